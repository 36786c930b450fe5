// The own character's skill values: the skill-value message, the queries on
// the learned arts, the study result, reading martial-arts books, healing
// another player and the life-skill title.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "battle/engine/qm_fight.h"
#include "data/kf_manager.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace role_skill_detail {

template <size_t N>
void QueueProbeAnswer(const std::array<uint8_t, N>& Bytes) {
  // Without a connection object the answer is dropped. The string is built from the byte range, so
  // zero bytes inside the answer are kept.
  if (!vr_Commute) return;
  vr_Commute->QueueMessage(std::string(Bytes.begin(), Bytes.end()));
}

void SkillNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The name of a martial art without its padding; empty without the database.
std::string TrimmedSkillName(int32_t SkillId) {
  std::string name = vr_KFManager ? vr_KFManager->GetSkillName(SkillId) : std::string();
  const size_t first = name.find_first_not_of(" \t\r\n");
  // A name made only of blanks has no first character to keep and comes back empty, like a missing
  // one.
  if (first == std::string::npos) return std::string();
  const size_t last = name.find_last_not_of(" \t\r\n");
  return name.substr(first, last - first + 1);
}

// The decimal number in front of the next "@" of Text, which is removed with
// it; a missing "@" or a text that is no number is a range error.
int64_t TakeStudyNumber(std::string& Text) {
  // Repeated calls eat the text from the front: "12@340@" gives 12 and leaves "340@" for the next
  // call.
  const size_t at = Text.find('@');
  if (at == std::string::npos) throw vd::RangeError("study result: missing '@'");
  const std::string digits = Text.substr(0, at);
  Text.erase(0, at + 1);
  size_t i = 0;
  bool negative = false;
  if (i < digits.size() && (digits[i] == '-' || digits[i] == '+')) negative = digits[i++] == '-';
  // Refuses an empty field and a lone sign. At most 18 digits keep the value below 10^18, so the
  // multiplication in the loop cannot overflow an int64_t.
  if (i >= digits.size() || digits.size() - i > 18) throw vd::RangeError("study result: not a number");
  int64_t v = 0;
  for (; i < digits.size(); ++i) {
    if (digits[i] < '0' || digits[i] > '9') throw vd::RangeError("study result: not a number");
    v = v * 10 + (digits[i] - '0');
  }
  return negative ? -v : v;
}

constexpr const char* kReadingCursorFile = "cursor\\cur29_02.ani";
constexpr int32_t kReadingCursorKind = 15;
constexpr uint16_t kHealArtA = 1906;
constexpr uint16_t kHealArtB = 1322;
constexpr int32_t kHealForceKind = 9;

// The reading cursor holds as a pick from now on: the hover does not replace
// it, and the item slots refuse another book until its time has passed. The
// pick has no callback of its own: the one an earlier pick left (a heal, a
// flower's receiver) is dropped, so that a click during the reading does
// not run that pick again on whoever is under the mouse.
void ShowReadingCursor() {
  if (!vr_Cursor) return;
  vr_Cursor->LoadSlotFile(kReadingCursorKind, kReadingCursorFile);
  vr_Cursor->SetKind(kReadingCursorKind);
  vr_Cursor->PickPending = 1;
  vr_Cursor->OnPick = nullptr;
  vr_Cursor->StartTick = vr_NowTime;
}

void SendReadRequest(uint16_t ItemId, uint16_t Value, uint8_t Durability) {
  if (vr_MsgSender) vr_MsgSender->SendCmd96({ItemId, Value, Durability});
}

// The target pick of the heal command: a man under the mouse that is not in
// activity mode 2 gets the internal-force request.
void HealTargetPicked(int32_t, uint32_t) {
  // The callback ignores its own arguments and asks the cursor who is under the mouse at the
  // moment of the pick. When any lookup on the way finds nobody, it ends without a notice or a
  // request.
  if (!vr_Cursor || !vr_Cursor->World.HoverManId || !vr_Mans) return;
  const int32_t id = vr_Cursor->World.HoverManId();
  if (id == 0) return;
  const int32_t slot = vr_Mans->IndexOfId(id);
  if (slot < 0) return;
  const Tvr_Man* man = vr_Mans->ManAt(slot);
  if (!man) return;
  const int32_t target = man->GetTargetIdUnlessMode2();
  if (target == -1) return;
  if (vr_MsgSender) vr_MsgSender->SendUseForce(kHealForceKind, target);
}

}  // namespace role_skill_detail

// Table picks the list, Index is the zero-based entry and Field the member to write; one field
// number per table asks for a fixed answer instead. An unknown table or field returns at once and
// leaves the fight's sync flag alone.
void Tvr_Role::SetSkillValue(uint16_t Table, int32_t Index, int64_t Value, uint8_t Field) {
  using namespace role_skill_detail;
  switch (Table) {
    case 100:
      if (Field == 3) {
        // Leaves the switch instead of returning, so a probe also reaches the StatusSyncWanted
        // line at the end.
        QueueProbeAnswer(protocol::kSkillProbeAnswer100);
        break;
      }
      if (Field != 1 && Field != 2) return;
      // The index is checked only after the field is known to write an entry, so a probe is
      // answered whatever its index is.
      vd::CheckIndex(Index, 0, kArtSlotCount - 1);
      if (Field == 1)
        FBasicSkills[static_cast<size_t>(Index)].Level = vd::Narrow<uint16_t>(Value);
      else
        FBasicSkills[static_cast<size_t>(Index)].Proficiency = vd::Narrow<int32_t>(Value);
      break;
    case 181: {
      if (Field == 5) {
        QueueProbeAnswer(protocol::kSkillProbeAnswer181);
        break;
      }
      if (Field < 1 || Field > 4) return;
      // Field 4 can fill or empty an entry through its SkillId, but FSkillCount stays as it was.
      // SkillLevel and TestSkillLevel look only at that many entries.
      vd::CheckIndex(Index, 0, kLearnedSkillCount - 1);
      LearnedSkillEntry& e = FSkills[static_cast<size_t>(Index)];
      if (Field == 1) e.ServerByte = vd::Narrow<uint8_t>(Value);
      if (Field == 2) e.Level = vd::Narrow<uint16_t>(Value);
      if (Field == 3) e.Proficiency = vd::Narrow<int32_t>(Value);
      if (Field == 4) e.SkillId = vd::Narrow<uint16_t>(Value);
      break;
    }
    case 190:
      if (Field == 3) {
        QueueProbeAnswer(protocol::kSkillProbeAnswer190);
        break;
      }
      if (Field != 1 && Field != 2) return;
      vd::CheckIndex(Index, 0, kLifeSkillCount - 1);
      if (Field == 1)
        FWorkSkillsA[static_cast<size_t>(Index)].Level = vd::Narrow<uint8_t>(Value);
      else
        FWorkSkillsA[static_cast<size_t>(Index)].Value = vd::Narrow<int32_t>(Value);
      break;
    default:
      return;
  }
  if (QMFight) QMFight->StatusSyncWanted = 1;
}

// Looks only at the first FSkillCount entries, so a skill behind a gap can be missed;
// CloseSkillGaps moves the entries together. The count is capped at the array size. An unlearned
// skill gives 0.
uint16_t Tvr_Role::SkillLevel(uint16_t SkillId) const {
  const int32_t used = std::min<int32_t>(FSkillCount, kLearnedSkillCount);
  for (int32_t i = 0; i < used; ++i)
    if (FSkills[static_cast<size_t>(i)].SkillId == SkillId) return FSkills[static_cast<size_t>(i)].Level;
  return 0;
}

bool Tvr_Role::TestSkillLevel(uint16_t SkillId, int32_t Mode, int32_t Value) const {
  const int32_t used = std::min<int32_t>(FSkillCount, kLearnedSkillCount);
  for (int32_t i = 0; i < used; ++i) {
    const LearnedSkillEntry& e = FSkills[static_cast<size_t>(i)];
    if (e.SkillId == SkillId) return CompareSigned64(e.Level, Mode, Value);
  }
  // A skill that was not learned passes modes 1 and 3 whatever Value is, and fails every other
  // mode. It is not compared as level 0.
  return Mode == 1 || Mode == 3;
}

bool Tvr_Role::HasFiveDigitSkill() const {
  // Searches the whole array, not just the first FSkillCount entries. Empty entries have id 0 and
  // cannot match.
  return std::any_of(FSkills.begin(), FSkills.end(), [](const LearnedSkillEntry& e) { return e.SkillId > 9999; });
}

// Moves the learned arts to the front in their old order: ids 7, 0, 0, 9 become 7, 9, 0, 0. The
// last entry needs no turn of its own, as nothing follows it.
void Tvr_Role::CloseSkillGaps() {
  for (int32_t i = 0; i < kLearnedSkillCount - 1; ++i) {
    if (FSkills[static_cast<size_t>(i)].SkillId != 0) continue;
    for (int32_t j = i + 1; j < kLearnedSkillCount; ++j) {
      if (FSkills[static_cast<size_t>(j)].SkillId == 0) continue;
      FSkills[static_cast<size_t>(i)] = FSkills[static_cast<size_t>(j)];
      // The source must be emptied: otherwise the art would stand in the list twice, and its old
      // place would not be filled by a later one.
      FSkills[static_cast<size_t>(j)] = LearnedSkillEntry{};
      break;
    }
  }
}

// Text holds five numbers, each ended by "@": skill id, level, proficiency, study points and 精.
// "8003@12@340@5@80@" sets basic skill 2 to level 12 and proficiency 340, the study points to 5
// and 精 to 80.
void Tvr_Role::ApplyStudyResult(const std::string& Text, bool Quiet) {
  using namespace role_skill_detail;
  std::string rest = Text;
  std::array<int64_t, 5> n{};
  // All five numbers are read before any member changes, so a text that breaks off early or holds
  // a non-number throws with the character untouched.
  for (int64_t& v : n) v = TakeStudyNumber(rest);
  const int64_t skillId = n[0], level = n[1], proficiency = n[2];
  FStudyPoints = vd::Narrow<uint16_t>(n[3]);
  FEssence = vd::Narrow<uint16_t>(n[4]);

  // Ids 8001 to 8015 are the basic skills and map to indices 0 to 14.
  if (skillId >= 8001 && skillId <= 8015) {
    TBasicSkill& b = FBasicSkills[static_cast<size_t>(skillId - 8001)];
    b.Level = vd::Narrow<uint16_t>(level);
    b.Proficiency = vd::Narrow<int32_t>(proficiency);
  } else if (skillId == 55555) {
    FLiteracyLevel = vd::Narrow<uint16_t>(level);
    FLiteracyExp = vd::Narrow<int32_t>(proficiency);
  } else {
    // An entry that already has this id is looked for in the whole list first, so that a repeated
    // study updates it instead of adding a second one.
    LearnedSkillEntry* target = nullptr;
    for (LearnedSkillEntry& e : FSkills)
      if (e.SkillId == skillId) {
        target = &e;
        break;
      }
    if (target) {
      target->Level = vd::Narrow<uint16_t>(level);
      target->Proficiency = vd::Narrow<int32_t>(proficiency);
    } else {
      // A new art takes the first empty entry. With no empty entry left it is not stored, while
      // the study points and 精 above have already been taken over.
      for (LearnedSkillEntry& e : FSkills)
        if (e.SkillId == 0) {
          e.SkillId = vd::Narrow<uint16_t>(skillId);
          e.Level = vd::Narrow<uint16_t>(level);
          e.Proficiency = vd::Narrow<int32_t>(proficiency);
          break;
        }
    }
    // Recounted from the entries instead of raised by one, so updating a known art leaves the
    // number right.
    FSkillCount = static_cast<uint8_t>(
        std::count_if(FSkills.begin(), FSkills.end(), [](const LearnedSkillEntry& e) { return e.SkillId != 0; }));
  }
  if (!Quiet)
    SkillNotice(GBK("研读") + TrimmedSkillName(static_cast<int32_t>(skillId)) + GBK("后，") + GBK("目前的精：") +
                std::to_string(FEssence));
}

// Checks what the book needs and then either sends the read request or says why not. No value of
// the character changes here. Three books have rules of their own; every other id is taken as a
// book that teaches a special art.
void Tvr_Role::UseSkillBook(uint16_t ItemId, uint16_t Value, uint8_t Durability) {
  using namespace role_skill_detail;
  switch (ItemId) {
    case 35041:
      if (FSpirit <= 14) {
        SkillNotice(GBK("神不足"));
      } else if (FLiteracyLevel < 51) {
        SendReadRequest(ItemId, Value, Durability);
        ShowReadingCursor();
      } else {
        SkillNotice(GBK("此书已阅读完毕"));
      }
      return;
    case 35048:
      if (FSpirit <= 19) {
        SkillNotice(GBK("神不足"));
      } else if (FKillingAura > 0) {
        SendReadRequest(ItemId, Value, Durability);
        ShowReadingCursor();
      } else {
        SkillNotice(GBK("煞气已除"));
      }
      return;
    case 35052:
      if (FEssence <= 19)
        SkillNotice(GBK("精不足"));
      else if (FSpirit <= 19)
        SkillNotice(GBK("神不足"));
      else if (FStudyPoints == 0)
        SkillNotice(GBK("学习点数不足"));
      else if (HasSkillLevel(1007, 30, 1))
        SendReadRequest(ItemId, Value, Durability);
      else
        SkillNotice(GBK("武功等级过高，无法再练"));
      return;
    default:
      // A full list refuses before 神 is looked at. Otherwise half of FWit counts toward the 20
      // needed: with FWit 31 that is 15, so 神 must be at least 5. However high FWit is, 神 must be
      // at least 2.
      if (FSkillCount == kLearnedSkillCount)
        SkillNotice(GBK("可以学习的特殊武功已经满了"));
      else if (FSpirit + FWit / 2 >= 20 && FSpirit >= 2)
        SendReadRequest(ItemId, 0, 0);
      else
        SkillNotice(GBK("神不足"));
      return;
  }
}

// Checks the equipped art, then 神, then 精, and names only the first thing that is missing. No
// request is sent here: that happens in HealTargetPicked once a target is chosen, and these checks
// are not repeated there.
void Tvr_Role::BeginHealTarget() {
  using namespace role_skill_detail;
  const bool equipped =
      std::any_of(FArtSlots.begin(), FArtSlots.end(), [](uint16_t s) { return s == kHealArtA || s == kHealArtB; });
  if (!equipped) {
    SkillNotice(GBK("须装备") + TrimmedSkillName(kHealArtA) + GBK("或") + TrimmedSkillName(kHealArtB));
    return;
  }
  if (FSpirit == 0) {
    SkillNotice(GBK("神不足"));
    return;
  }
  if (FEssence == 0) {
    SkillNotice(GBK("精不足"));
    return;
  }
  if (!vr_Cursor) return;
  vr_Cursor->SetKind(6);
  vr_Cursor->StartTargetPick(HealTargetPicked);
}

// Packs the highest life skill and its tier into one number: index 3 at level 47 gives 4 + 30 =
// 34. Levels above 100 count as 100, so each skill has the ten codes from 10 * index + 1 to 10 *
// index + 10.
uint8_t Tvr_Role::LifeSkillTitle() const {
  size_t best = 0;
  // The strict comparison keeps the lower index when two skills have the same level.
  for (size_t i = 1; i < FWorkSkillsA.size(); ++i)
    if (FWorkSkillsA[i].Level > FWorkSkillsA[best].Level) best = i;
  const int32_t level = FWorkSkillsA[best].Level;
  // Without this, level 5 in skill 3 would give 0 + 30 = 30, which is the code of level 100 in
  // skill 2.
  if (level < 10) return 0;
  return static_cast<uint8_t>(std::min(level, 100) / 10 + 10 * static_cast<int32_t>(best));
}

void Tvr_Role::ReplaceLearnedSkills(const std::string& Raw) {
  constexpr size_t kEntryBytes = 9;
  TPayloadReader in(Raw);
  // The length for the whole table is asked for before the first entry is overwritten. An entry
  // takes 1 + 2 + 4 + 2 = 9 bytes.
  in.Need(kEntryBytes * kLearnedSkillCount);
  for (LearnedSkillEntry& e : FSkills) {
    // The reads must stay in this order, as each one takes the next bytes of the payload.
    // FSkillCount is not recounted here.
    e.ServerByte = in.Byte();
    e.Level = in.UInt16();
    e.Proficiency = in.Int32();
    e.SkillId = in.UInt16();
  }
}
