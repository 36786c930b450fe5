/*
 * Runs the advanced professions on the client: the start, continue and stop messages of a work,
 * its results, the checks before it, the choice of an exploration target and the timers that go on
 * afterwards. Work results write level and experience into the own role's FWorkSkillsB, which the
 * grade checks and the exploration list then read. Update compares the running timers with one
 * reading of vr_NowTime, and a tick of 0 means that a timer is off. Most methods accept a missing
 * role or message sender and then skip that part.
 */
#include "features/professions/high_level_skill.h"

#include <algorithm>

#include "base/file_log.h"
#include "data/const_tables.h"
#include "data/item_table.h"
#include "data/pill_effect_texts.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/host.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "windows/items/choice_professions.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

Ttolv_HighLevelSkill* vr_HighLevelSkill = nullptr;

namespace high_level_skill_detail {

constexpr uint32_t kPorterRetryMs = 5000;
constexpr uint32_t kInUseReminderMs = 600000;
constexpr uint32_t kBuffMs = 1200000;
// The server clears an ended buff with its own message; until then the end
// is asked again no more often than this.
constexpr uint32_t kBuffAskAgainMs = 5000;
// A porter stores an item once fifty of it are free in the bags.
constexpr int32_t kPorterBatch = 50;

void SkillNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// How long each timed effect runs (0: effect 13, which ends by the date),
// whether its end asks the server, and whether it shows its end text.
struct TTimedEffectRow {
  uint32_t Ms;
  bool Request;
  bool Message;
};
// Indexed by slot, which is the effect number less one: row 0 is effect 1 with 7200000 ms, two
// hours, and row 12 is effect 13. Effects 14 and 15 end without a request or a text. A new effect
// needs its row in the same place as its slot.
const TTimedEffectRow kTimedEffectRows[Ttolv_HighLevelSkill::kTimedEffects] = {
    {7200000, true, true},  {600000, true, true},   {600000, true, true},   {600000, true, true},
    {600000, true, true},   {180000, true, true},   {1800000, true, true},  {1800000, true, true},
    {900000, true, true},   {300000, true, true},   {7200000, true, true},  {43200000, true, true},
    {0, false, true},       {600000, false, false}, {600000, false, false}, {1200000, false, true},
    {1200000, false, true},
};

// Searches by profession and tier together. The pointer leads into the role's list, so it holds
// only until that list changes. Index is written only on a hit, and a hit also proves that
// vr_Role1 exists.
const Tvr_Role::TCraftSkill* FindCraftEntry(int32_t Profession, int32_t Tier, size_t* Index = nullptr) {
  if (!vr_Role1) return nullptr;
  for (size_t i = 0; i < vr_Role1->FWorkSkillsB.size(); ++i) {
    const Tvr_Role::TCraftSkill& e = vr_Role1->FWorkSkillsB[i];
    if (e.Code == Profession && e.Group == Tier) {
      if (Index) *Index = i;
      return &e;
    }
  }
  return nullptr;
}

}  // namespace high_level_skill_detail

Ttolv_HighLevelSkill::Ttolv_HighLevelSkill() = default;

// -- The work cycle ------------------------------------------------------------------

void Ttolv_HighLevelSkill::SendWork(uint8_t Step, uint8_t Kind, uint16_t AreaId, uint16_t ToolId, uint16_t ToolValue,
                                    uint8_t ToolByte) {
  // Step is 1 to start, 2 to continue and 3 to stop; the three callers below differ mainly in this
  // and in the local state they change.
  if (vr_MsgSender) vr_MsgSender->SendProfessionWork(0, Step, Kind, AreaId, ToolId, ToolValue, ToolByte);
}

void Ttolv_HighLevelSkill::StartWork(uint8_t Kind, uint16_t AreaId, uint16_t ToolId, uint16_t ToolValue,
                                     uint8_t ToolByte) {
  using namespace high_level_skill_detail;
  // Farming starts without a word.
  if (Kind != 4) {
    if (vr_Role1) vr_Role1->FWorkState = 2;
    SkillNotice(GBK("工作中... 自动做进阶技能启动"));
  }
  SendWork(1, Kind, AreaId, ToolId, ToolValue, ToolByte);
}

void Ttolv_HighLevelSkill::ContinueWork(uint8_t Kind, uint16_t AreaId, uint16_t ToolId, uint16_t ToolValue,
                                        uint8_t ToolByte) {
  SendWork(2, Kind, AreaId, ToolId, ToolValue, ToolByte);
}

void Ttolv_HighLevelSkill::StopWork(uint8_t Kind, uint16_t AreaId, uint16_t ToolId, uint16_t ToolValue,
                                    uint8_t ToolByte) {
  using namespace high_level_skill_detail;
  // Everything local is reset at once without waiting for an answer. The role's FWorkState goes to
  // 0, while this object's own field of the same name goes to 1 below; they are two separate
  // states.
  if (vr_Role1) vr_Role1->FWorkState = 0;
  SendWork(3, Kind, AreaId, ToolId, ToolValue, ToolByte);
  FWorkState = 1;
  // FResultEntry holds a list index plus one, so 0 means that no result is marked.
  FResultEntry = 0;
  FBookEntry = 0;
  if (vr_Cursor) {
    vr_Cursor->SetKind(0);
    vr_Cursor->WorkStep = 0;
  }
  if (vr_SceneCtrl) vr_SceneCtrl->FActionOn = 0;
  SkillNotice(GBK("工作结束"));
}

void Ttolv_HighLevelSkill::OnWorkResult(const std::string& Payload) {
  using namespace high_level_skill_detail;
  // [item 2][count][tier][profession][level][experience 4]
  if (Payload.size() < 10) throw vd::RangeError("work result: short payload");
  TNetCommon_Read in;
  in.SetMessage(Payload, 1);
  // The fields take 2 + 1 + 1 + 1 + 1 + 4 = 10 bytes, which is the size checked above; the reads
  // must keep this order.
  const uint16_t item = in.ReadWord();
  const uint8_t count = in.ReadByte();
  const uint8_t tier = in.ReadByte();
  const uint8_t profession = in.ReadByte();
  const uint8_t level = in.ReadByte();
  const int32_t experience = in.ReadInt();
  // Checked before the name lookup and before any change to the role, so a bad item leaves bag and
  // skill as they were.
  if (ItemSlotOfId(item) > 30000) throw vd::RangeError("work result: item outside the item table");
  // A count of 0 is a try that gained nothing. Kinds 1 to 3 get their own line of text, other
  // kinds stay silent, and level and experience are still taken over below.
  if (count == 0) {
    static const char* const kFlavour[] = {"好硬的木头,手都长水泡了...", "鱼都不吃饵,等到快睡着...",
                                           "好难挖,手都长水泡了..."};
    if (FWorkKind >= 1 && FWorkKind <= 3) SkillNotice(platform::Utf8ToGbk(kFlavour[FWorkKind - 1]));
  } else {
    std::string text = GBK("得到 ") + ItemRecordOfId(item).Name.str();
    // GBK characters can take two bytes, so the cut near 69 goes through GbkCutPoint instead of a
    // plain resize that could split one.
    text.resize(vd::GbkCutPoint(text, 69));
    SkillNotice(text);
    if (vr_Role1) vr_Role1->ChangeItemCount(item, count, 0);
  }
  size_t index = 0;
  // A skill the role does not have ends the handling here, after the item has already been counted
  // into the bag.
  if (!FindCraftEntry(profession, tier, &index)) return;
  Tvr_Role::TCraftSkill& entry = vr_Role1->FWorkSkillsB[index];
  entry.Level = level;
  entry.Experience = experience;
  FResultEntry = static_cast<uint8_t>(index + 1);
  FResultTick = vr_NowTime;
}

// Each row holds the three tools of one work kind: 45266 fits kind 2 but not kind 1. Kinds outside
// 1 to 3 fit no tool, and the test also keeps the row index in range.
bool Ttolv_HighLevelSkill::ToolFitsKind(uint16_t ToolId, uint8_t Kind) {
  static constexpr uint16_t kTools[3][3] = {{45251, 45302, 45354}, {45211, 45266, 45318}, {45204, 45259, 45311}};
  if (Kind < 1 || Kind > 3) return false;
  const uint16_t* row = kTools[Kind - 1];
  return std::find(row, row + 3, ToolId) != row + 3;
}

// X and Y are relative to the view, so the view's corner is taken off the own position first.
// Without a tool in hand, or without a role, any point is in reach.
bool Ttolv_HighLevelSkill::InReach(int32_t X, int32_t Y) const {
  if (!vr_Role1 || vr_Role1->FToolId == 0) return true;
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  const int64_t vx = vr_MapCtrl ? vr_MapCtrl->FViewX : 0, vy = vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
  const int64_t dx = (own ? own->GetX() : 0) - vx - X;
  const int64_t dy = (own ? own->GetY() : 0) - vy - Y;
  // Limits are squared distances, which saves the root: 32400 is 180 units and 12800 about 113.
  // With dx 100 and dy 80 the sum is 16400, too far for 45204 but in reach for 45211. The tools of
  // kinds 1 and 3 share the short limit.
  int64_t limit = 32800;
  switch (vr_Role1->FToolId) {
    case 45204:
    case 45251:
    case 45259:
    case 45302:
    case 45311:
    case 45354:
      limit = 12800;
      break;
    case 45211:
    case 45266:
    case 45318:
      limit = 32400;
      break;
    default:
      break;
  }
  return dx * dx + dy * dy <= limit;
}

bool Ttolv_HighLevelSkill::HasWorkEnergy() const {
  if (!vr_Role1) return false;
  const Tvr_Role& r = *vr_Role1;
  // Strength and constitution lower the essence needed by one for each full 8 points: 50 + 46 = 96
  // gives 12, so 18 is enough. From a sum of 240 on, the need is 0 or less.
  return int32_t{r.FEssence} >= 30 - (int32_t{r.FStrength} + int32_t{r.FConstitution}) / 8;
}

// Takes the first match in the third bag. Despite the const it also changes the role's tool value
// and byte, but not FToolId, so it suits replacing a tool by another of the same id. On false,
// Value and Byte keep what the caller put there.
bool Ttolv_HighLevelSkill::FindBagItem(uint16_t ItemId, uint16_t& Value, uint8_t& Byte) const {
  if (!vr_Role1) return false;
  for (const BagEntry& e : vr_Role1->FBags[2].Entries) {
    if (e.ItemId != ItemId || ItemId == 0) continue;
    Value = e.Value;
    Byte = e.Durability;
    // The spare becomes the tool in hand.
    vr_Role1->FToolValue = e.Value;
    vr_Role1->FToolByte = e.Durability;
    return true;
  }
  return false;
}

// -- Exploration -----------------------------------------------------------------------

int32_t Ttolv_HighLevelSkill::CraftGrade(int32_t Level) {
  if (Level <= 0) return 0;
  // Grades widen by level: 1 to 4 give 1, 5 to 9 give 2, and 25 to 29 give 6. From 30 on, three
  // levels make a grade, so 30 gives 7 and 95 gives 65 / 3 + 7 = 28. Integer division drops the
  // rest.
  if (Level <= 29) return Level / 5 + 1;
  if (Level <= 95) return (Level - 30) / 3 + 7;
  if (Level <= 99) return 29;
  return 30;
}

bool Ttolv_HighLevelSkill::HasGrade(int32_t Needed, int32_t Profession, int32_t Tier) const {
  const Tvr_Role::TCraftSkill* e = high_level_skill_detail::FindCraftEntry(Profession, Tier);
  // Level 0 counts as not learned, so it fails even when Needed is 0.
  if (!e || e->Level == 0) return false;
  return CraftGrade(e->Level) >= Needed;
}

void Ttolv_HighLevelSkill::ChooseExploreTarget(int32_t Profession, int32_t Tier) {
  using namespace high_level_skill_detail;
  const Tvr_Role::TCraftSkill* e = FindCraftEntry(Profession, Tier);
  // A missing skill and one at level 0 both end up as grade 0 and get the same notice.
  const int32_t grade = e ? CraftGrade(e->Level) : 0;
  if (grade == 0) {
    SkillNotice(GBK("此进阶技能等级不足 无法探勘"));
    return;
  }
  if (!vr_MarnForm) return;
  const std::vector<std::string>& names = ExploreResourceNames(Profession, Tier);
  TMarn_Form& w = *vr_MarnForm;
  w.FPicName = "cwugon2";
  w.SetBounds(280, 140, 295, 326);
  w.FTitle = GBK("请选择欲探勘的资源");
  w.OnChoose = [](int32_t Row) { ExploreTargetChoose(Row); };
  // One resource opens per grade, in list order: level 30 is grade 7 and shows the first seven
  // names. The size of the name list caps this, so a short list is not overrun.
  const size_t rows = std::min<size_t>(static_cast<size_t>(std::min(grade, 30)), names.size());
  for (size_t i = 0; i < rows; ++i) w.AddLine(names[i]);
  w.ShowChoice(kMarnListMode);
  w.SetVisibleRows(20);
}

// Clearing the tick is what stops the porter step in Update; the route and the waiting items are
// emptied so that the next job starts without leftovers.
void Ttolv_HighLevelSkill::EndPorterJob() {
  FPorterTick = 0;
  FPorterViaBank = 0;
  FPorterItems.fill({});
}

// -- Upkeep ----------------------------------------------------------------------------

void Ttolv_HighLevelSkill::Update() {
  using namespace high_level_skill_detail;
  const uint32_t now = vr_NowTime;
  // 1. The porter tries again while items wait.
  if (FPorterTick != 0 && now - FPorterTick > kPorterRetryMs) {
    FPorterTick = now;
    for (const TPorterEntry& p : FPorterItems) {
      // The free entries as the own character counts them (his item's bag).
      if (p.ItemId == 0 || !vr_Role1 || vr_Role1->CountFreeItemEntries(p.ItemId) < kPorterBatch) continue;
      if (vr_MsgSender) {
        // Both routes carry the same item id, value, byte and a count of 50; only the message
        // differs.
        if (FPorterViaBank == 1)
          vr_MsgSender->SendBankItem(0, TItemTriple{p.ItemId, p.Value, p.Byte}, kPorterBatch);
        else
          vr_MsgSender->SendCmd153_37(WordToLEStr(p.ItemId) + WordToLEStr(p.Value) +
                                      std::string(1, static_cast<char>(p.Byte)) +
                                      WordToLEStr(static_cast<uint16_t>(kPorterBatch)));
      }
      SkillNotice(GBK("脚夫正在帮你存放东西"));
    }
  }
  // 2. The practice step; a practice that ended gives the cursor back.
  if (FPracticeTick != 0) {
    // While the tick runs, the practice owns the cursor. Once it is 0, a cursor still of kind 88
    // is the sign of a practice just ended, and resetting the kind makes this branch run only
    // once.
    PracticeStep(now);
  } else if (vr_Cursor && vr_Cursor->Kind == 88) {
    vr_Cursor->SetKind(0);
    vr_Cursor->SetActionMode(false);
    if (vr_Role1) vr_Role1->FWorkState = 0;
  }
  // 3. The reminder of an item in continuous use.
  if (FInUseTick != 0 && now - FInUseTick > kInUseReminderMs) {
    SkillNotice(FInUseName + GBK(" 使用中"));
    // Restarting the tick repeats the reminder about every ten minutes for as long as the item is
    // in use.
    FInUseTick = now;
  }
  // 4. Element buffs past their time ask the server to end them.
  for (size_t n = 0; n < FBuffTimers.size(); ++n) {
    // Forgetting the last request here lets the next buff in this place ask as soon as its own
    // time is up.
    if (FBuffTimers[n] == 0) {
      FBuffEndAsked[n] = 0;
      continue;
    }
    // A buff started at tick 1000 first asks at 1201000, then at most every five seconds. Its
    // timer is left running here, so the requests go on until something else clears it.
    if (now - FBuffTimers[n] < kBuffMs) continue;
    if (FBuffEndAsked[n] != 0 && now - FBuffEndAsked[n] < kBuffAskAgainMs) continue;
    if (vr_MsgSender) vr_MsgSender->SendCmd158_74(std::string(1, static_cast<char>(n + 1)));
    // 0 stands for not asked yet, so a clock reading of exactly 0 is stored as 1.
    FBuffEndAsked[n] = now == 0 ? 1 : now;
  }
  // 5. Timed item effects.
  for (int32_t slot = 0; slot < kTimedEffects; ++slot) {
    TTimedEffect& e = FTimedEffects[static_cast<size_t>(slot)];
    if (e.Start == 0) continue;
    const TTimedEffectRow& row = kTimedEffectRows[slot];
    // A row without a duration ends by the wall clock: it stays until the present time is later
    // than FEffectEndDate. The other rows compare elapsed ticks and end once the full duration is
    // reached.
    if (row.Ms == 0) {
      if (platform::NowDateTime() <= FEffectEndDate) continue;
      FEffectEndDate = 0;
    } else if (now - e.Start < row.Ms) {
      continue;
    }
    e = TTimedEffect{};
    if (row.Request && vr_MsgSender) {
      std::string fields(1, static_cast<char>(slot + 1));
      fields += WordToLEStr(e.ItemId) + WordToLEStr(e.Value) + std::string(1, static_cast<char>(e.Byte));
      vr_MsgSender->SendCmd158_80(fields);
    }
    if (row.Message) SkillNotice(PillEndText(slot + 1));
  }
}

// Low byte first, and missing bytes count as 0: the bytes 34 12 in hex give 0x1234, a single 05
// gives 5 and an empty piece gives 0.
uint16_t Ttolv_HighLevelSkill::ReadWord(const std::string& Piece) {
  const auto b = [&](size_t i) { return i < Piece.size() ? static_cast<uint8_t>(Piece[i]) : 0u; };
  return static_cast<uint16_t>(b(0) | b(1) << 8);
}

int32_t Ttolv_HighLevelSkill::ReadDWord(const std::string& Piece) {
  // Unlike ReadWord, an empty piece is an error here, while one to three bytes are filled up with
  // zeros: 2C 01 in hex gives 300. A set top bit in the fourth byte makes the result negative.
  if (Piece.empty()) throw vd::RangeError("advanced professions: empty value");
  const auto b = [&](size_t i) {
    return i < Piece.size() ? static_cast<uint32_t>(static_cast<uint8_t>(Piece[i])) : 0u;
  };
  return static_cast<int32_t>(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
}

// -- The third bag's counts ------------------------------------------------------------

bool Ttolv_HighLevelSkill::Bag57Full() const {
  // Without a role the bag counts as not full, so a false result does not prove that there is
  // room.
  if (!vr_Role1) return false;
  int32_t n = 0;
  for (const BagEntry& e : vr_Role1->FBags[2].Entries)
    if (e.ItemId >= 57001 && e.ItemId <= 57499) ++n;
  // Counts entries, not amounts: twenty entries with ids from 57001 to 57499 make it full,
  // whatever their values.
  return n >= 20;
}

bool Ttolv_HighLevelSkill::Bag56Full(int32_t Mode) const {
  if (!vr_Role1 || (Mode != 1 && Mode != 2)) return false;
  int32_t n = 0;
  for (const BagEntry& e : vr_Role1->FBags[2].Entries)
    if (e.ItemId >= 56000 && e.ItemId <= 56999) ++n;
  // Mode 1 is full from 15 entries on and mode 2 from 20: with 17 entries, mode 1 says full and
  // mode 2 does not. Any other mode has already returned false.
  return Mode == 1 ? n > 14 : n >= 20;
}

// Gives the number of entries with this id in the third bag only; an entry counts as one whatever
// its Value.
int32_t Ttolv_HighLevelSkill::CountBagItem(uint16_t ItemId) const {
  if (!vr_Role1) return 0;
  int32_t n = 0;
  for (const BagEntry& e : vr_Role1->FBags[2].Entries)
    if (e.ItemId == ItemId) ++n;
  return n;
}
