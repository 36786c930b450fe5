// What a unique art (5500..5529) costs the own fighter's inner force and the
// own character's 煞气 each time it is used in battle.
#include <string>

#include "app/stage_ctrl.h"
#include "battle/engine/battle_checks.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "world/own/role.h"

namespace unique_art_costs {

// None marks an id outside 5500..5529 and Free a listed art without cost; UniqueArtCostRefusal
// lets both pass in its high-rank branch.
enum class TCostGroup : uint8_t { None, Plain, Heavy, Light, Dear, Free };

// 5508 dear; 5503, 5504, 5521, 5527 heavy; 5505 light; the other listed arts
// plain; 5506 and 5511..5520 free.
TCostGroup GroupOf(int32_t Art) {
  if (Art < 5500 || Art > 5529) return TCostGroup::None;
  if (Art == 5506 || (Art >= 5511 && Art <= 5520)) return TCostGroup::Free;
  if (Art == 5508) return TCostGroup::Dear;
  if (Art == 5505) return TCostGroup::Light;
  if (Art == 5503 || Art == 5504 || Art == 5521 || Art == 5527) return TCostGroup::Heavy;
  return TCostGroup::Plain;
}

struct TFlatCost {
  int32_t InnerForce, KillingAura;
};

// The flat costs above level 250 for the high rank, normal and tenth mode.
TFlatCost FlatCost(TCostGroup Group, bool Tenth) {
  // Each normal aura figure equals what UniqueArtCostRule gives at level 250: Plain has 2000 + 100
  // * 80 = 10000, Light 500 + 100 * 20 = 2500. Change the two tables together.
  switch (Group) {
    case TCostGroup::Dear:
      return Tenth ? TFlatCost{8, 1100} : TFlatCost{75, 11000};
    case TCostGroup::Plain:
      return Tenth ? TFlatCost{10, 1000} : TFlatCost{100, 10000};
    case TCostGroup::Heavy:
      return Tenth ? TFlatCost{13, 500} : TFlatCost{125, 5000};
    case TCostGroup::Light:
      return Tenth ? TFlatCost{15, 250} : TFlatCost{150, 2500};
    default:
      return {0, 0};
  }
}

// Costs equal to the stock pass. When both run short the 煞气 text replaces the inner force one, and
// an empty result means no refusal.
std::string Refusal(int32_t InnerForce, int32_t KillingAura, int32_t Force, int32_t Aura) {
  std::string text;
  if (InnerForce > Force) text = GBK("内力不足");
  if (Aura < KillingAura) text = GBK("煞气不足");
  return text;
}

}  // namespace unique_art_costs

// Base costs hold at the minimum level 150 and grow by the per-level amounts above it. Plain at
// level 200 costs 200 + 50 * 1 = 250 inner force and 2000 + 50 * 80 = 6000 煞气.
TUniqueArtCostRule UniqueArtCostRule(int32_t ArtId) {
  using namespace unique_art_costs;
  switch (GroupOf(ArtId)) {
    case TCostGroup::Plain:
      return {150, 200, 1, 2000, 80};
    case TCostGroup::Heavy:
      return {150, 225, 1, 1000, 40};
    case TCostGroup::Light:
      return {150, 250, 1, 500, 20};
    case TCostGroup::Dear:
      return {150, 175, 1, 3000, 80};
    default:
      return {};
  }
}

std::string UniqueArtCostRefusal(int32_t ArtId, uint16_t Level) {
  using namespace unique_art_costs;
  if (!QMFight) return {};
  const uint8_t a = vr_StageCtrl ? vr_StageCtrl->SkillCostFlagA : 0;
  const uint8_t b = vr_StageCtrl ? vr_StageCtrl->SkillCostFlagB : 0;
  const int32_t force = QMFight->PlayerTable[0].InnerForce;
  const int32_t aura = vr_Role1 ? vr_Role1->FKillingAura : 0;
  const bool raised = vr_Role1 && vr_Role1->StatusCounter(23) > 0;
  // Adds 5 percent, rounded down, while status counter 23 runs: 250 becomes 250 + 12 = 262. Only
  // inner force goes through it, never 煞气.
  const auto raise = [raised](int32_t Cost) { return raised ? Cost + Cost * 5 / 100 : Cost; };
  // Above level 250 a high rank stops the growth: Plain stays at 100 and 10000, while without the
  // rank level 300 costs 350 and 14000.
  if (Level >= 251 && vr_Role1 && vr_Role1->FHighRank != 0) {
    const TCostGroup group = GroupOf(ArtId);
    if (group == TCostGroup::None || group == TCostGroup::Free) return {};
    const TFlatCost cost = FlatCost(group, a != 0 || b != 0);
    return Refusal(raise(cost.InnerForce), cost.KillingAura, force, aura);
  }
  const TUniqueArtCostRule rule = UniqueArtCostRule(ArtId);
  // Levels 1..150 all cost as level 150.
  const int32_t level = Level >= 1 && Level <= 150 ? 150 : Level;
  if (level < rule.MinimumLevel) return GBK("等级不符");
  const int32_t above = level - rule.MinimumLevel;
  const int32_t f = raise(above * rule.InnerForcePerLevel + rule.BaseInnerForce);
  const int32_t s = above * rule.KillingAuraPerLevel + rule.BaseKillingAura;
  // The tenth is taken after the raise and rounds down, so 262 inner force asks for 26.
  if (a == 1 || b == 1) {
    std::string text;
    if (f / 10 > force) text = GBK("内力不足");
    if (s / 10 > aura) text = GBK("煞气不足");
    return text;
  }
  return Refusal(f, s, force, aura);
}
