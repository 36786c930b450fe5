/*
 * Decides whether an item may go on to be used or be placed on the shortcut bar. CheckItemUseRules
 * applies the general requirements found in the item record, while CheckSpecialItemUse applies
 * rules tied to single ids and may write to the character or a pill record on the way. Both work
 * on the global own character and return false when there is none. The small step functions show
 * their own notice and return false, so the public functions can pass their result straight on.
 */
#include "windows/items/item_use_rules.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "data/true_martial_caps.h"
#include "features/professions/high_level_skill.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/items/choice_item_use.h"
#include "world/own/role.h"

namespace item_use_rules_detail {

// While the first skill is below the swap level and the second has reached it, the second one
// stands in for the first in SkillStepPasses.
constexpr uint16_t kSkillOld = 3607;
constexpr uint16_t kSkillNew = 3616;
constexpr uint16_t kSkillSwapLevel = 60;
constexpr int32_t kMostSatiety = 100;
// Both combat bounds are inclusive: exactly 20,000,000 still passes the limit and exactly
// 5,000,000 passes the floor.
constexpr int64_t kCombatLimit = 20000000;
constexpr int64_t kCombatFloor = 5000000;
// An exclusive bound: the pieces carried after unpacking a bundle may come to 300 but not to 301.
constexpr int32_t kMostCarried = 301;
// 10,000 hours in units of 75 s.
constexpr int32_t kEffectOnlineUnits = 480000;

// Without the note form the text is dropped, but the caller still refuses.
void RuleNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

bool InRange(uint16_t Id, uint16_t First, uint16_t Last) {
  return Id >= First && Id <= Last;
}

// Level of a learned skill; -1 when not learned.
int32_t LearnedLevel(const Tvr_Role& Role, uint16_t SkillId) {
  // The count is capped at the size of the skill array, so a larger FSkillCount cannot lead the
  // loop past its end.
  const int32_t used = std::min<int32_t>(Role.FSkillCount, Tvr_Role::kLearnedSkillCount);
  for (int32_t i = 0; i < used; ++i) {
    const LearnedSkillEntry& s = Role.FSkills[static_cast<size_t>(i)];
    if (s.SkillId == SkillId) return s.Level;
  }
  return -1;
}

bool SkillStepPasses(const Tvr_Role& Role, uint16_t SkillId, uint16_t Level) {
  // Example: a book asks for 3607 at level 40 and the character has 3607 at 10 and 3616 at 65. The
  // check becomes 3616 at level 60, and 65 passes. A character without 3607 has level -1 and gets
  // the same swap.
  if (SkillId == kSkillOld && LearnedLevel(Role, kSkillOld) < kSkillSwapLevel &&
      LearnedLevel(Role, kSkillNew) >= kSkillSwapLevel) {
    SkillId = kSkillNew;
    Level = kSkillSwapLevel;
  }
  if (SkillId == 0) return true;
  const int32_t used = std::min<int32_t>(Role.FSkillCount, Tvr_Role::kLearnedSkillCount);
  for (int32_t i = 0; i < used; ++i) {
    const LearnedSkillEntry& s = Role.FSkills[static_cast<size_t>(i)];
    if (s.SkillId == SkillId && s.Level < Level) return false;
  }
  return true;
}

// A code joins an index and a field: the last digit picks level (1) or proficiency (2), and the
// two digits before it the basic skill. Code 52 compares the proficiency of skill 5, code 141 the
// level of skill 14. Codes 170 and 172 are taken out first because they read separate levels.
bool AttributeStepPasses(const Tvr_Role& Role, int32_t Code, uint16_t Need) {
  if (Code == 0) return true;
  if (Code == 170) return Role.FLiteracyLevel >= Need;
  if (Code == 172) return Role.FTradingLevel >= Need;
  // Negative codes never come in valid data; they check nothing rather than
  // index the basic skills with a negative number.
  if (Code < 0) return true;
  const int32_t f = (Code / 10) % 100;
  // The index ends at 14, so code 151 would give 15 and passes without a lookup.
  if (f > 14) return true;
  const Tvr_Role::TBasicSkill& b = Role.FBasicSkills[static_cast<size_t>(f)];
  switch (Code % 10) {
    case 1:
      return b.Level >= Need;
    case 2:
      return b.Proficiency >= static_cast<int32_t>(Need);
    default:
      return true;
  }
}

// Room for the bundle's weight and pieces on the own character.
bool SpaceFor(const Tvr_Role& Role, const TItemBundleLine* Bundle, int32_t LastIndex) {
  int32_t weight = 0, pieces = 0;
  SumItemBundle(Bundle, LastIndex, weight, pieces);
  // The sums are widened to 64 bits before adding. A bundle's own box counts as -1 piece, so box
  // 28315 brings 10+3+5+1-1 = 18 pieces: 282 carried pieces pass with 300, while 283 are refused.
  if (static_cast<int64_t>(Role.MaxLoad()) >= static_cast<int64_t>(Role.CarriedWeight()) + weight &&
      static_cast<int64_t>(Role.CountCarriedItems(false)) + pieces < kMostCarried)
    return true;
  RuleNotice(GBK("空间或负重不足"));
  return false;
}

bool CombatLimitPasses(const Tvr_Role& Role, bool WithFloor) {
  const int64_t exp = Role.RoleTotalCombatExp();
  if (exp > kCombatLimit) {
    RuleNotice(GBK("已超过使用之实战上限"));
    return false;
  }
  if (WithFloor && exp < kCombatFloor) {
    RuleNotice(GBK("未达使用之实战上限"));
    return false;
  }
  return true;
}

// Needs a character without a faction whose gender equals the given number; either mismatch gives
// the same notice.
bool FactionAndSex(const Tvr_Role& Role, uint8_t Sex) {
  if (Role.MyFactionId() != 0 || Role.FGender != Sex) {
    RuleNotice(GBK("使用条件不符"));
    return false;
  }
  return true;
}

bool HammerStep(Tvr_Role& Role, size_t Which, const char* Running) {
  if (Role.FHammerCounters[Which] != 0) {
    RuleNotice(Running);
    return false;
  }
  // Marks the hammer as active before the use is sent. Calling this twice for one use would make
  // the second call refuse.
  Role.FHammerCounters[Which] = 1;
  return true;
}

// Claims the effect record for this item. Without the skill manager or the record it fails without
// a notice, and a record with a nonzero start is left as it was.
bool PillRecordStep(int32_t Effect, uint16_t ItemId, uint16_t Value, uint8_t Byte, const std::string& Running) {
  Ttolv_HighLevelSkill::TTimedEffect* e = vr_HighLevelSkill ? vr_HighLevelSkill->PillEffect(Effect) : nullptr;
  if (!e) return false;
  if (e->Start != 0) {
    RuleNotice(Running);
    return false;
  }
  e->ItemId = ItemId;
  e->Value = Value;
  e->Byte = Byte;
  // A start at tick 0 would read as "not running".
  e->Start = vr_NowTime != 0 ? vr_NowTime : 1;
  return true;
}

bool EffectItemStep(Tvr_Role& Role, uint16_t ItemId) {
  // Play time is counted in units of 75 s, so 480,000 units are 36,000,000 s. A shorter time
  // refuses without a notice.
  if ((vr_StageCtrl ? vr_StageCtrl->FPlayTime : 0) < kEffectOnlineUnits) return false;
  // Five consecutive ids share one value: 48044 to 48048 give index 0 and 48074 to 48078 give
  // index 6. From 48079 on the index is 7 or more and the item is refused before the arrays are
  // read.
  const int32_t k = (ItemId - 48044) / 5;
  if (k > 6) return false;
  if (Role.TrueMartialValues[static_cast<size_t>(k)] >= kTrueMartialCaps[static_cast<size_t>(k)]) {
    RuleNotice(GBK("该效果已达上限"));
    return false;
  }
  return true;
}

// Items of kind 30 used without a rule of their own.
bool PlainSpecialItem(uint16_t Id) {
  static constexpr uint16_t kSingles[] = {28314, 28317, 37216, 37278, 37282, 37285, 37286, 37288, 37294, 37295, 37420,
                                          37762, 40953, 48011, 58213, 58424, 58583, 58584, 58996, 58997, 63560};
  for (uint16_t s : kSingles)
    if (s == Id) return true;
  static constexpr uint16_t kRanges[][2] = {{28319, 28321}, {33558, 33607}, {37206, 37209}, {37218, 37224},
                                            {37227, 37253}, {37258, 37267}, {37290, 37292}, {40937, 40941},
                                            {40975, 40978}, {58133, 58135}, {58496, 58501}, {58504, 58506}};
  for (const auto& r : kRanges)
    if (InRange(Id, r[0], r[1])) return true;
  return false;
}

}  // namespace item_use_rules_detail

using namespace item_use_rules_detail;

bool CheckItemUseRules(uint16_t ItemId) {
  if (!vr_Role1) return false;
  const Tvr_Role& role = *vr_Role1;
  const Item3Record& r = ItemRecordOfId(ItemId);
  // Applies when the first two attributes carry codes 40 and 52 in that order. The sum may reach
  // 100: a food worth 20 is accepted at satiety 80 and refused at 81.
  if (r.Attrs[0].Code == 40 && r.Attrs[1].Code == 52 &&
      static_cast<int64_t>(r.Attrs[1].Value) + role.FSatiety > kMostSatiety) {
    RuleNotice(GBK("饱食度太高，无法食用"));
    return false;
  }
  if (!SkillStepPasses(role, r.NeedArt, r.NeedArtLevel)) return false;
  if (!AttributeStepPasses(role, r.NeedKind, r.NeedValue)) return false;
  // A needed type of 0 means that either sex may use the item.
  if (r.NeedRoleType != 0 && r.NeedRoleType != role.FGender) return false;
  return true;
}

// LastIndex is inclusive, so a bundle of five lines passes 4. A null bundle or a negative
// LastIndex gives 0 for both results. An item id outside 0 to 65535 is looked up as id 0, yet its
// count still enters the pieces. Sums run in 64 bits and are cut to the 32-bit range at the end.
void SumItemBundle(const TItemBundleLine* Bundle, int32_t LastIndex, int32_t& Weight, int32_t& Pieces) {
  int64_t weight = 0, pieces = 0;
  for (int32_t i = 0; Bundle && i <= LastIndex; ++i) {
    const TItemBundleLine& line = Bundle[i];
    const uint16_t id = line.ItemId >= 0 && line.ItemId <= 0xFFFF ? static_cast<uint16_t>(line.ItemId) : 0;
    weight += static_cast<int64_t>(ItemRecordOfId(id).Weight) * line.Count;
    pieces += line.Count;
  }
  Weight = weight < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(weight, INT32_MAX));
  Pieces = pieces < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(pieces, INT32_MAX));
}

bool CheckSpecialItemUse(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  if (!vr_Role1) return false;
  Tvr_Role& role = *vr_Role1;
  // Ids without a rule leave here with true. An id that is in neither the plain lists, the switch
  // nor the range after it is refused.
  if (PlainSpecialItem(ItemId)) return true;
  switch (ItemId) {
    case 28315: {
      static constexpr std::array<TItemBundleLine, 5> kBundle = {
          {{58182, 10}, {40270, 3}, {28201, 5}, {58595, 1}, {28315, -1}}};
      return CombatLimitPasses(role, false) && SpaceFor(role, kBundle.data(), 4);
    }
    case 28316: {
      static constexpr std::array<TItemBundleLine, 5> kBundle = {
          {{58182, 10}, {40270, 3}, {63555, 2}, {28199, 1}, {28316, -1}}};
      return CombatLimitPasses(role, true) && SpaceFor(role, kBundle.data(), 4);
    }
    case 37217:
    case 37296:
    case 37301:
    case 37302:
      // One free place is required: 299 carried pieces pass, 300 do not.
      if (role.MaxLoad() >= role.CarriedWeight() && role.CountCarriedItems(false) < 300) return true;
      RuleNotice(GBK("空间或负重不足"));
      return false;
    case 33777:
    case 37731:
      return FactionAndSex(role, 1);
    case 37729:
    case 37730:
      return FactionAndSex(role, 2);
    case 37299:
      // The temporary string lives until the full return expression is done, so the pointer stays
      // valid throughout HammerStep.
      return HammerStep(role, 0, GBK("天命锤效果仍在").c_str());
    case 37306:
      return HammerStep(role, 1, GBK("黄金锤效果仍在").c_str());
    case 37307:
      if (QMFight) {
        RuleNotice(GBK("战斗中不能使用此物品"));
        return false;
      }
      return true;
    case 37321:
      if (role.FMoney <= 5800000) return true;
      RuleNotice(GBK("身上金钱空间不足。不可使用"));
      return false;
    case 37339:
      return PillRecordStep(14, ItemId, Value, Byte, GBK("无极武卷使用中..."));
    case 37340:
      return PillRecordStep(15, ItemId, Value, Byte, GBK("无极铠卷使用中..."));
    case 37466:
      // Returns false although the command was run, which keeps the caller from also using the bag
      // entry.
      if (vr_CommandForm) vr_CommandForm->DoCommand(8019);
      return false;
    case 37589:
      if (role.MyOrgId() != 0) return true;
      RuleNotice(GBK("你未加入组织"));
      return false;
    case 37750:
      AskRenameItem(ItemId);
      return false;
    case 64819:
      if (role.MyOrgId() != 0) return true;
      RuleNotice(GBK("没有组织不能使用"));
      return false;
    default:
      break;
  }
  // The range reaches up to 48103, but EffectItemStep accepts only the part up to 48078.
  if (InRange(ItemId, 48044, 48103)) return EffectItemStep(role, ItemId);
  return false;
}

bool CanPutOnShortcutBar(uint16_t ItemId) {
  const Item3Record& r = ItemRecordOfId(ItemId);
  // Use values 3 and 4 of use class 1 are the same two ticket types that ItemTicketRule opens
  // windows for.
  if (r.Kind == 44 || (r.UseClass == 1 && (r.UseValue == 3 || r.UseValue == 4))) {
    RuleNotice(GBK("此物品不能放置快捷列上"));
    return false;
  }
  // These two ids are refused without a notice, unlike the list that follows.
  if (ItemId == 23045 || ItemId == 23046) return false;
  if (ItemId == 28263 || InRange(ItemId, 28285, 28305) || ItemId == 28309 || ItemId == 28310 || ItemId == 28344 ||
      ItemId == 37284 || ItemId == 37300 || ItemId == 37338 || ItemId == 37368) {
    RuleNotice(GBK("此物品不能放置快捷列上"));
    return false;
  }
  return true;
}
