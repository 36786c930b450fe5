// What item use calls back on the inventory window: the sect copies, the
// three practice checks and the answers of the item-use confirmations.
#include <array>
#include <string>

#include "base/file_log.h"
#include "battle/engine/qm_fight.h"
#include "data/kf_manager.h"
#include "features/events/sivo_show_bmp.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/control_form.h"
#include "windows/items/item_form.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace item_form_use_detail {

// Checks the conditions of item use and carries out the confirmed answers. A practice check walks
// its conditions in order, stops at the first failure with a notice, and on success spends essence
// and spirit and loads the practice cursor. A confirmation first records the list-3 entry it is
// about; the answer uses that entry only if it is unchanged, and only then adjusts the character's
// numbers. Handlers therefore depend on AskEntryConfirm or HoldEntry having run before them. The
// key handlers use no entry and only open a treasure box.
constexpr const char* kPracticeCursor = "cursor\\cur50_02.ani";
// The three action numbers tell the cursor which practice was armed; each check passes its own.
constexpr int32_t kUltimateAction = 65;
constexpr int32_t kSectArtAction = 67;
constexpr int32_t kGradedAction = 47;
// Serves both as the minimum for the two art practices and as the amount the study-point swap
// fills in.
constexpr uint16_t kFullStudyPoints = 65200;
constexpr int32_t kAuraStep = 500000;
constexpr uint16_t kGoldenKeyItem = 37333;

// Pairs a copy with the one sect that may use it.
struct TSectCopy {
  uint16_t ItemId;
  uint16_t SectId;
};
// Each item id appears once and the table is searched from the start, so the order of the rows has
// no effect.
constexpr std::array<TSectCopy, 16> kSectCopies = {{{33542, 27},
                                                    {33617, 14},
                                                    {33781, 13},
                                                    {58184, 10},
                                                    {58185, 11},
                                                    {58186, 12},
                                                    {58187, 15},
                                                    {58188, 23},
                                                    {58189, 25},
                                                    {58190, 19},
                                                    {58191, 32},
                                                    {58192, 36},
                                                    {58193, 33},
                                                    {58194, 26},
                                                    {64806, 21},
                                                    {64807, 22}}};

// Percent applies to the maximum of both essence and spirit, and is the share required as well as
// the share spent. Combat experience is in units of ten thousand.
struct TPracticeGrade {
  uint16_t StudyPoints;
  int32_t Percent;
  uint16_t ReadingLevel;
  int32_t CombatTenThousands;
};
// The index is the grade. Grade 1 needs 2000 study points, 80 percent of both maxima, reading
// level 40 and 500 * 10000 = 5,000,000 combat experience. Higher grades cost a smaller share but
// ask more of the rest.
constexpr std::array<TPracticeGrade, 3> kPracticeGrades = {
    {{1000, 100, 20, 30}, {2000, 80, 40, 500}, {6000, 50, 70, 1000}}};

// Basic skills by their place in the own character's table.
constexpr size_t kBasicInner = 5;
constexpr size_t kBasicLight = 7;
constexpr size_t kBasicParry = 13;
constexpr size_t kBasicDodge = 12;
// Also the level asked of the sect skill by both art practices.
constexpr uint16_t kBasicNeeded = 100;

// The result is false in every case, so a check can show its reason and fail in one return
// statement.
bool UseNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
  return false;
}

// Without the skill manager the name is empty and the notice shows only its fixed part.
std::string SkillName(uint16_t SkillId) {
  return vr_KFManager ? vr_KFManager->GetSkillName(SkillId) : std::string();
}

// The caller must have checked that neither amount exceeds what the character has; the fields are
// 16-bit words and a larger amount would wrap round to a high value.
void ArmPractice(Tvr_Role& Role, int32_t Action, uint16_t EssenceSpent, uint16_t SpiritSpent) {
  Role.FEssence = static_cast<uint16_t>(Role.FEssence - EssenceSpent);
  Role.FSpirit = static_cast<uint16_t>(Role.FSpirit - SpiritSpent);
  if (vr_Cursor) vr_Cursor->LoadCursorFile(1, Action, kPracticeCursor);
}

// Asks for equality with the maximum, not for a minimum. Essence is tested first, so its notice
// wins when both are short.
bool FullEssenceAndSpirit(const Tvr_Role& Role) {
  if (Role.FEssence != Role.FMaxEssence) return UseNotice(GBK("精需要全满"));
  if (Role.FSpirit != Role.FMaxSpirit) return UseNotice(GBK("神需要全满"));
  return true;
}

// The status test of the graded practice: the bar's status names when it
// exists, else the own character's counters 1..27 with no names.
bool HasAnyStatus(const Tvr_Role& Role, std::string& Text) {
  // When the bar exists its answer is final and the counters are not looked at.
  if (vr_ControlForm) {
    if (!vr_ControlForm->HasStatus()) return false;
    Text = vr_ControlForm->StatusText();
    return true;
  }
  for (int32_t n = 1; n <= 27; ++n)
    if (Role.StatusCounter(n) != 0) return true;
  return false;
}

}  // namespace item_form_use_detail

using namespace item_form_use_detail;

// -- Sect copies and practices --------------------------------------------------------

void Tvr_ItemForm::UseSectCopy(uint16_t ItemId) {
  for (const TSectCopy& c : kSectCopies) {
    if (c.ItemId != ItemId) continue;
    if (vr_Role1 && vr_Role1->MyFactionId() == c.SectId) {
      if (vr_MsgSender) vr_MsgSender->SendCommand163(1, std::string());
      return;
    }
    // The copy is known but the sect differs; the search ends and the same notice follows as for
    // an item missing from the table.
    break;
  }
  UseNotice(GBK("此抄本非所属门派的物品"));
}

// Reads the own character without a null check, so callers must have made sure there is one.
bool Tvr_ItemForm::BasicSkillsReady() {
  const Tvr_Role& role = *vr_Role1;
  if (role.FBasicSkills[kBasicInner].Level < kBasicNeeded) return UseNotice(GBK("基本内功等级不足"));
  if (role.FBasicSkills[kBasicLight].Level < kBasicNeeded) return UseNotice(GBK("基本轻功等级不足"));
  if (role.FBasicSkills[kBasicParry].Level < kBasicNeeded) return UseNotice(GBK("拆招卸力等级不足"));
  if (role.FBasicSkills[kBasicDodge].Level < kBasicNeeded) return UseNotice(GBK("闪躲踪跃等级不足"));
  return true;
}

bool Tvr_ItemForm::BeginUltimateArtPractice(uint16_t SkillId) {
  if (!vr_Role1) return false;
  Tvr_Role& role = *vr_Role1;
  if (!role.HasSkillLevel(SkillId, 1, 3)) return UseNotice(SkillName(SkillId) + GBK("等级不足"));
  if (role.RoleTotalCombatExp() < 10000000) return UseNotice(GBK("实战不足"));
  // A value of 1 in the confirm dialog's FOilUsed lifts the study-point condition; every other
  // condition still applies.
  const bool waived = vr_ConfirmForm && vr_ConfirmForm->FOilUsed == 1;
  if (!waived && role.FStudyPoints < kFullStudyPoints) return UseNotice(GBK("学点不足"));
  if (role.FMaxEssence < 888) return UseNotice(GBK("精最大值不够喔"));
  if (role.FMaxQi < 8888) return UseNotice(GBK("气最大值不够喔"));
  if (role.FMaxSpirit < 888) return UseNotice(GBK("神最大值不够喔"));
  // The second test runs only when the first passed, so no more than one notice appears.
  if (!FullEssenceAndSpirit(role) || !BasicSkillsReady()) return false;
  if (role.FSectSkillLevel < kBasicNeeded) return UseNotice(GBK("门派技能等级不足"));
  // Both amounts are copied when passed, and both are at their maximum here, so the practice
  // leaves essence and spirit at 0.
  ArmPractice(role, kUltimateAction, role.FEssence, role.FSpirit);
  return true;
}

// Unlike the ultimate art there is no waiver of the study points, and the basic skills are tested
// before essence and spirit, which changes the notice seen when both fall short.
bool Tvr_ItemForm::BeginSectArtPractice(uint16_t SkillId) {
  if (!vr_Role1) return false;
  Tvr_Role& role = *vr_Role1;
  if (!role.FLifetimeNpcSchool) return UseNotice(GBK("你不是NPC门派终身制人员"));
  if (!role.HasSkillLevel(SkillId, 100, 2)) return UseNotice(SkillName(SkillId) + GBK("等级不足"));
  if (role.FSectSkillLevel < kBasicNeeded) return UseNotice(GBK("门派技能等级不足"));
  if (role.RoleTotalCombatExp() < 5000000) return UseNotice(GBK("实战经验不足"));
  if (role.FStudyPoints < kFullStudyPoints) return UseNotice(GBK("学点不足"));
  if (!BasicSkillsReady() || !FullEssenceAndSpirit(role)) return false;
  ArmPractice(role, kSectArtAction, role.FEssence, role.FSpirit);
  return true;
}

bool Tvr_ItemForm::BeginGradedPractice(int32_t Grade) {
  if (!vr_Role1) return false;
  // The grade indexes the table directly, so anything outside 0 to 2 is logged and refused before
  // the lookup.
  if (Grade < 0 || Grade >= static_cast<int32_t>(kPracticeGrades.size())) {
    WriteErrorLog("graded practice: no grade " + std::to_string(Grade));
    return false;
  }
  Tvr_Role& role = *vr_Role1;
  const TPracticeGrade& g = kPracticeGrades[static_cast<size_t>(Grade)];
  // Multiplying before dividing keeps the precision, and the rest is dropped: a maximum of 999 at
  // 80 percent gives 79920 / 100 = 799. The same number is the minimum, the amount in the notice
  // and the amount spent.
  const int32_t j = role.FMaxEssence * g.Percent / 100;
  const int32_t s = role.FMaxSpirit * g.Percent / 100;
  if (role.FStudyPoints < g.StudyPoints) return UseNotice(GBK("学习点数不足"));
  if (role.FEssence < j) return UseNotice(GBK("「精」必须") + std::to_string(j) + GBK("以上"));
  if (role.FSpirit < s) return UseNotice(GBK("「神」必须") + std::to_string(s) + GBK("以上"));
  if (role.FLiteracyLevel < g.ReadingLevel)
    return UseNotice(GBK("读书识字必须") + std::to_string(g.ReadingLevel) + GBK("级以上"));
  if (role.RoleTotalCombatExp() < int64_t{g.CombatTenThousands} * 10000)
    return UseNotice(GBK("实战经验必须") + std::to_string(g.CombatTenThousands) + GBK("万以上"));
  std::string status;
  // The status names open the sentence; when they came from the counters the text is empty and
  // only the fixed part is shown.
  if (HasAnyStatus(role, status)) return UseNotice(status + GBK("不能修练"));
  // Not while in battle, busy in an activity (the activity mode, the low six
  // bits of the mode byte) or riding a carriage.
  const Tvr_Man* own = Tvr_Role::OwnMan();
  if (QMFight || (own && (own->FMode & 0x3F) != 0) || role.FGetOnCartID != 0) return UseNotice(GBK("目前状态无法修练"));
  // Both amounts were compared with the current values above, so they fit a word and the
  // subtraction cannot wrap.
  ArmPractice(role, kGradedAction, static_cast<uint16_t>(j), static_cast<uint16_t>(s));
  return true;
}

// -- Confirmations --------------------------------------------------------------------------

Tvr_ItemForm::TEntryQuestion Tvr_ItemForm::EntryQuestionOf(int32_t Index) {
  // Starts with Index -1, so each early return hands back a record that means no entry.
  TEntryQuestion q;
  if (!vr_Role1 || Index < 0 || Index >= Tvr_Role::kBagEntries) return q;
  // FBags counts from 0, so this is list 3, the same list UseBagEntry is given below.
  const BagEntry& e = vr_Role1->FBags[2].Entries[static_cast<size_t>(Index)];
  if (e.ItemId == 0) return q;
  q.Index = Index;
  q.ItemId = e.ItemId;
  q.Value = e.Value;
  q.Byte = e.Durability;
  return q;
}

bool Tvr_ItemForm::StillHolds(const TEntryQuestion& Q) {
  // Reads the same position afresh and compares it with the record. The test for Index >= 0 is
  // needed because two empty records would otherwise match each other.
  const TEntryQuestion now = EntryQuestionOf(Q.Index);
  if (Q.Index >= 0 && now.Index == Q.Index && now.ItemId == Q.ItemId && now.Value == Q.Value && now.Byte == Q.Byte)
    return true;
  WriteErrorLog("item confirmation: the entry asked about holds another item now; left alone");
  return false;
}

void Tvr_ItemForm::AskEntryConfirm(int32_t Index, const std::string& Prompt, TConfirmHandler Handler) {
  // There is one record for asked entries, so a new question replaces the former one, even when no
  // dialog exists to show it.
  FAskedEntry = EntryQuestionOf(Index);
  if (!vr_ConfirmForm || !Handler) return;
  // The answer goes to the window alive then: the dialog may outlive a stage.
  vr_ConfirmForm->Confirm(Index, Prompt, [Handler](bool OK, int32_t Tag) {
    if (vr_ItemForm) (vr_ItemForm->*Handler)(OK, Tag);
  });
}

// Kept apart from the asked entry, so a question put through AskEntryConfirm does not overwrite
// it.
void Tvr_ItemForm::HoldEntry(int32_t Index) {
  FHeldEntry = EntryQuestionOf(Index);
}

bool Tvr_ItemForm::UseAskedEntry(int32_t Tag) {
  const TEntryQuestion q = FAskedEntry;
  // Cleared before the checks, so one question can use its entry at most once; a second answer
  // finds Index -1 and fails.
  FAskedEntry = TEntryQuestion{};
  // The tag must match as well, so an answer to an older question cannot use the entry of a newer
  // one.
  if (q.Index < 0 || q.Index != Tag || !vr_Role1 || !StillHolds(q)) return false;
  vr_Role1->UseBagEntry(3, Tag);
  return true;
}

// The aura changes only after the entry was really used. A true result also means the character
// exists, which is why no null check follows; the other handlers built on UseAskedEntry rely on
// this too.
void Tvr_ItemForm::ConfirmStoreAura(bool OK, int32_t Tag) {
  if (OK && UseAskedEntry(Tag))
    vr_Role1->FKillingAura = vd::Narrow<int32_t>(int64_t{vr_Role1->FKillingAura} - kAuraStep);
}

// The counterpart of ConfirmStoreAura. The sum is formed in 64 bits, so it cannot overflow before
// it is narrowed.
void Tvr_ItemForm::ConfirmReleaseAura(bool OK, int32_t Tag) {
  if (OK && UseAskedEntry(Tag))
    vr_Role1->FKillingAura = vd::Narrow<int32_t>(int64_t{vr_Role1->FKillingAura} + kAuraStep);
}

// The tag carries no index here, so the position comes from the held record, which an OK clears
// whether or not the entry is used.
void Tvr_ItemForm::ConfirmUseHeldEntry(bool OK, int32_t /*Tag*/) {
  if (!OK) return;
  const TEntryQuestion q = FHeldEntry;
  FHeldEntry = TEntryQuestion{};
  if (q.Index >= 0 && vr_Role1 && StillHolds(q)) vr_Role1->UseBagEntry(3, q.Index);
}

void Tvr_ItemForm::OpenTreasureBox(int32_t Kind) {
  // Also the way out for callers that pass -1 for no box.
  if (Kind < 0 || Kind > 3) return;
  // Created at the first opening and reused afterwards, so it is registered with the menu handler
  // only that once.
  if (!vr_SivoShowBmp) {
    vr_SivoShowBmp = new TSivo_ShowBmp();
    if (MenuHandler) MenuHandler->RegisterForm(vr_SivoShowBmp);
  }
  vr_SivoShowBmp->Open(static_cast<uint8_t>(Kind));
}

void Tvr_ItemForm::ConfirmClassicKey(bool OK, int32_t Tag) {
  if (!OK) return;
  // Tag 0 opens box 0 and tag 1 opens box 2; any other tag becomes -1 and opens nothing.
  OpenTreasureBox(Tag == 0 ? 0 : Tag == 1 ? 2 : -1);
}

void Tvr_ItemForm::ConfirmUltimateKey(bool OK, int32_t /*Tag*/) {
  if (!OK) return;
  OpenTreasureBox(1);
  // A gold or silver key opens the box in the keys' own layout: the key
  // item of an earlier opening whose box never came (a golden key the server
  // refused) is forgotten.
  if (vr_Role1) vr_Role1->FTreasureKeyItem = 0;
}

void Tvr_ItemForm::ConfirmGoldenKey(bool OK, int32_t /*Tag*/) {
  if (!OK) return;
  OpenTreasureBox(3);
  // Marks the opening as a golden-key one; ConfirmUltimateKey resets the same field to 0.
  if (vr_Role1) vr_Role1->FTreasureKeyItem = kGoldenKeyItem;
}

void Tvr_ItemForm::ConfirmSwapStudyPoints(bool OK, int32_t Tag) {
  if (!OK || !UseAskedEntry(Tag)) return;
  uint16_t& points = vr_Role1->FStudyPoints;
  // Points of 65200 or more drop to 0, and exactly 0 becomes 65200; an amount from 1 to 65199 is
  // not changed.
  if (points >= kFullStudyPoints)
    points = 0;
  else if (points == 0)
    points = kFullStudyPoints;
}

// The four fixed-step handlers differ only in the signed amount; each leaves the points alone when
// the entry could not be used.
void Tvr_ItemForm::ConfirmStore10000Points(bool OK, int32_t Tag) {
  if (OK && UseAskedEntry(Tag)) ClampAddWord(vr_Role1->FStudyPoints, -10000);
}

void Tvr_ItemForm::ConfirmTake10000Points(bool OK, int32_t Tag) {
  if (OK && UseAskedEntry(Tag)) ClampAddWord(vr_Role1->FStudyPoints, 10000);
}

void Tvr_ItemForm::ConfirmStore25000Points(bool OK, int32_t Tag) {
  if (OK && UseAskedEntry(Tag)) ClampAddWord(vr_Role1->FStudyPoints, -25000);
}

void Tvr_ItemForm::ConfirmTake25000Points(bool OK, int32_t Tag) {
  if (OK && UseAskedEntry(Tag)) ClampAddWord(vr_Role1->FStudyPoints, 25000);
}

// For entries whose use needs no change of the character's numbers here, so the result is not
// looked at.
void Tvr_ItemForm::ConfirmUseEntry(bool OK, int32_t Tag) {
  if (OK) UseAskedEntry(Tag);
}
