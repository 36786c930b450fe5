// Whether the own character may learn a martial art: the conditions of its
// learning rule, tested in a fixed order; the first unmet one is told.
#include <algorithm>
#include <optional>
#include <string>

#include "data/data_world.h"
#include "data/item_table.h"
#include "data/kf_manager.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"

namespace {

// Decides whether the own character may learn a skill and words the refusal. CheckLearnRules takes
// a snapshot of the learner, finds the skill's rule and runs through its conditions, with the
// helpers above it testing single slots and building texts. An empty string means learning is
// allowed, so a refusal must never be empty. The order of the tests decides which text the player
// sees when several conditions fail.
constexpr size_t kMissingItemTextMax = 68;

std::string Num(int64_t v) {
  return std::to_string(v);
}

// "<prefix>N级"
std::string NeedLevel(const std::string& prefix, int64_t n) {
  return prefix + Num(n) + GBK("级");
}

// The number must be 1 to 15, as the array is read without a check; the caller skips other values
// first.
const std::string& BasicSkillText(int no) {
  static const std::string* const texts[15] = {
      &GBK("基本刀法等级需要"), &GBK("基本枪法等级需要"), &GBK("基本剑法等级需要"), &GBK("基本鞭法等级需要"),
      &GBK("基本棍法等级需要"), &GBK("基本内功等级需要"), &GBK("基本刺术等级需要"), &GBK("基本轻功等级需要"),
      &GBK("基本毒术等级需要"), &GBK("基本医术等级需要"), &GBK("基本阵法等级需要"), &GBK("搏击格斗等级需要"),
      &GBK("闪躲纵跃等级需要"), &GBK("拆招卸力等级需要"), &GBK("基本暗器等级需要"),
  };
  return *texts[no - 1];
}

// The attribute test of one slot; an empty text when it is met or the code
// is not one the rules know.
std::string AttributeRefusal(const vd::KFLearner& role, uint8_t code, int32_t v) {
  // Every comparison is made in 64 bits, so the unsigned 32-bit attributes
  // keep their full range and a required value of -1 is always met.
  const int64_t need = v;
  // Equal is enough. The text is an argument, so it is built even when the condition is met and
  // then dropped.
  auto atLeast = [need](int64_t own, const std::string& text) { return need <= own ? std::string() : text; };
  switch (code) {
    case 30:
      return atLeast(role.Strength, NeedLevel(GBK("臂力等级需要"), need));
    case 31:
      return atLeast(role.Courage, NeedLevel(GBK("胆识等级需要"), need));
    case 32:
      return atLeast(role.Wit, NeedLevel(GBK("悟性等级需要"), need));
    case 33:
      return atLeast(role.Fortune, NeedLevel(GBK("福缘等级需要"), need));
    case 34:
      return atLeast(role.Composure, NeedLevel(GBK("定力等级需要"), need));
    case 35:
      return atLeast(role.Agility, NeedLevel(GBK("机敏等级需要"), need));
    case 36:
      return atLeast(role.Constitution, NeedLevel(GBK("根骨等级需要"), need));
    case 41:
      return atLeast(role.Attack, NeedLevel(GBK("攻击力等级需要"), need));
    case 42:
      return atLeast(role.Defence, NeedLevel(GBK("防御力等级需要"), need));
    case 43:
      return atLeast(role.CombatExp, GBK("实战经验需要") + Num(need));
    case 55:
      return atLeast(role.KillingAura, GBK("煞气需要") + Num(need));
    case 56:
      // The one upper limit among these codes: with a limit of 5, a value of 5 passes and 6 is
      // refused.
      return role.PkValue <= need ? std::string() : GBK("pk值不可高于") + Num(need);
    case 61:
      return atLeast(role.Fame, GBK("名声需要") + Num(need));
    case 68:
      return atLeast(role.WorldExp, GBK("江湖历练需要") + Num(need));
    case 80:
      return atLeast(role.SkillTendency, GBK("武功顷向不符无法学习"));
    default:
      return {};
  }
}

// Id and level must match in the same entry; a skill below the level doesn't end the search.
bool HasSkillAtLevel(const vd::KFLearner& role, uint16_t skillId, uint16_t level) {
  for (const vd::KFLearner::Skill& s : role.Skills)
    if (s.SkillId == skillId && s.Level >= level) return true;
  return false;
}

// Both ends count, so a rule for a single item has low and high equal.
bool CarriesItemInRange(const vd::KFLearner& role, int32_t low, int32_t high) {
  for (const int32_t id : role.CarriedItemIds)
    if (id >= low && id <= high) return true;
  return false;
}

}  // namespace

std::string TVQ_KFManager::CheckLearnRules(int32_t skillId) const {
  // Studying from a master, the master decides what may be learned.
  if (vd::AskMasterStudy()) return {};
  // Only the study window asks, and it exists only with the own character.
  const std::optional<vd::KFLearner> learner = vd::AskOwnLearner();
  if (!learner) return {};
  const vd::KFLearner& role = *learner;

  // The first rule for the skill counts; later ones with the same id are ignored. A skill without
  // a rule is open to learning.
  const TKFLearnRule* rule = nullptr;
  for (const TKFLearnRule& r : FLearnRules)
    if (r.SkillId == skillId) {
      rule = &r;
      break;
    }
  if (!rule) return {};

  // Sect 0 in the rule stands for no sect condition.
  if (rule->SectId != 0 && rule->SectId != static_cast<int16_t>(role.FactionId)) return GBK("门派不符,无法学习");

  switch (rule->GenderRule) {
    case kfgMaleOnly:
      if (role.Gender != 1) return GBK("性别不符,无法学习");
      break;
    case kfgFemaleOnly:
      if (role.Gender != 2) return GBK("性别不符,无法学习");
      break;
    case kfgClosedToCastrated:
      // Two things must hold to refuse: the learner's flag and the skill being in the closed set.
      // The rule alone doesn't block.
      if (role.Castrated == 1 && IsClosedToCastratedLearning(skillId)) return GBK("自宫者无法学习");
      break;
    case kfgCastratedOnly:
      if (role.Castrated != 1) return GBK("自宫者才可学习");
      break;
    default:
      break;
  }

  for (size_t k = 0; k < rule->NeedSkillIds.size(); ++k) {
    const uint16_t id = rule->NeedSkillIds[k];
    // Id 0 marks an unused slot. The first slot that fails gives the text, so a player missing two
    // skills hears of the second only after gaining the first.
    if (id != 0 && !HasSkillAtLevel(role, id, rule->NeedSkillLevels[k]))
      return NeedLevel(GetSkillName(id) + GBK("等级需要"), rule->NeedSkillLevels[k]);
  }

  // Codes and levels are parallel arrays, paired by slot; an unknown code sets no condition.
  for (size_t k = 0; k < rule->LifeSkillCodes.size(); ++k) {
    const uint8_t need = rule->LifeSkillLevels[k];
    switch (rule->LifeSkillCodes[k]) {
      case kfSectSkill:
        if (role.SectSkillLevel < need) return NeedLevel(GBK("门派技能等级需要"), need);
        break;
      case kfLiteracy:
        if (role.LiteracyLevel < need) return NeedLevel(GBK("读书识字等级需要"), need);
        break;
      case kfTrading:
        if (role.TradingLevel < need) return NeedLevel(GBK("交易之道等级需要"), need);
        break;
      default:
        break;
    }
  }

  for (size_t k = 0; k < rule->BasicSkillNos.size(); ++k) {
    const int no = rule->BasicSkillNos[k];
    // Other numbers mean an unused slot. The check also guards both the level array and the text
    // table, which are read at no - 1: number 6 reads index 5.
    if (no < 1 || no > 15) continue;
    if (role.BasicSkillLevels[static_cast<size_t>(no - 1)] < rule->BasicSkillLevels[k])
      return NeedLevel(BasicSkillText(no), rule->BasicSkillLevels[k]);
  }

  for (size_t k = 0; k < rule->AttrCodes.size(); ++k) {
    std::string refusal = AttributeRefusal(role, rule->AttrCodes[k], rule->AttrValues[k]);
    // An empty text means the slot is met or its code is unknown, so the loop goes on to the next
    // one.
    if (!refusal.empty()) return refusal;
  }

  // The reverse of the life skill test above: having the skill at all, from level 1, refuses.
  switch (rule->ForbiddenLifeSkill) {
    case kfSectSkill:
      if (role.SectSkillLevel > 0) return GBK("不可以有门派技能");
      break;
    case kfLiteracy:
      if (role.LiteracyLevel > 0) return GBK("不可以有读书识字技能");
      break;
    case kfTrading:
      if (role.TradingLevel > 0) return GBK("不可以有交易之道技能");
      break;
    default:
      break;
  }

  // Both limits are themselves allowed: with 100 as the high limit, 100 passes and 101 is refused.
  if (role.GoodEvil > rule->GoodEvilHigh) return GBK("善恶值不可高于") + Num(rule->GoodEvilHigh);
  if (role.GoodEvil < rule->GoodEvilLow) return GBK("善恶值不可低于") + Num(rule->GoodEvilLow);

  // Low id 0 means no item is needed. One carried item from the range is enough, but the refusal
  // names only the item with the lowest id.
  if (rule->ItemIdLow != 0 && !CarriesItemInRange(role, rule->ItemIdLow, rule->ItemIdHigh)) {
    // An item id beyond 16 bits is a damaged rule.
    const Item3Record& item = ItemRecordOfId(vd::Narrow<uint16_t>(rule->ItemIdLow));
    std::string text = GBK("缺少") + item.Name.str();
    // GBK characters can take two bytes, so the length comes from GbkCutPoint rather than from
    // cutting at the limit directly.
    text.resize(vd::GbkCutPoint(text, kMissingItemTextMax));
    return text;
  }
  return {};
}
