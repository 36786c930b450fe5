/*
 * Fills a vd::DataWorld with small functions that read, and in two cases change, the global role,
 * battle, settings and form objects, then installs it. Those that go through a pointer test it at
 * each call and fall back to a default. Learners and fighters are built as fresh values per call,
 * so editing one does not reach the game.
 */
#include "app/data_world_binding.h"

#include <algorithm>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "base/settings.h"
#include "battle/engine/qm_fight.h"
#include "data/data_world.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"

// Fighter and EndStatusPop check their index against kTableSize, so a caller that counts to
// kKFFighterSlots must mean the same range.
static_assert(vd::kKFFighterSlots == TQM_Fight::kTableSize);

namespace {

vd::KFLearner LearnerOf(const Tvr_Role& role) {
  vd::KFLearner l;
  // The copy's size sets the bound, so FSkills must hold at least as many entries.
  for (size_t k = 0; k < l.Skills.size(); ++k) l.Skills[k] = {role.FSkills[k].SkillId, role.FSkills[k].Level};
  const Tvr_Role::TBag& bag = role.FBags[2];
  // A negative UsedLength gives an empty list and one beyond the bag stops at its last entry: with
  // 30 entries, 35 becomes 30.
  const int32_t n = std::clamp<int32_t>(bag.UsedLength, 0, static_cast<int32_t>(bag.Entries.size()));
  l.CarriedItemIds.reserve(static_cast<size_t>(n));
  for (int32_t k = 0; k < n; ++k) l.CarriedItemIds.push_back(bag.Entries[static_cast<size_t>(k)].ItemId);
  l.FactionId = role.MyFactionId();
  l.Gender = role.FGender;
  l.Castrated = role.FCastrated;
  l.SectSkillLevel = role.FSectSkillLevel;
  l.LiteracyLevel = role.FLiteracyLevel;
  l.TradingLevel = role.FTradingLevel;
  for (size_t k = 0; k < l.BasicSkillLevels.size(); ++k) l.BasicSkillLevels[k] = role.FBasicSkills[k].Level;
  l.Strength = role.FStrength;
  l.Courage = role.FCourage;
  l.Wit = role.FWit;
  l.Fortune = role.FFortune;
  l.Composure = role.FComposure;
  l.Agility = role.FAgility;
  l.Constitution = role.FConstitution;
  l.Attack = role.FAttack;
  l.Defence = role.FDefence;
  l.CombatExp = role.FCombatExp;
  l.KillingAura = role.FKillingAura;
  l.PkValue = role.FPkValue;
  l.Fame = role.FFame;
  l.WorldExp = role.FWorldExp;
  l.SkillTendency = role.FSkillTendency;
  l.GoodEvil = role.FGoodEvil;
  return l;
}

}  // namespace

void BindDataWorld() {
  vd::DataWorld w;
  w.OwnEffectBits = []() -> std::optional<uint32_t> {
    if (!vr_Role1) return std::nullopt;
    return vr_Role1->FEffectBits;
  };
  w.SetOwnEffectBits = [](uint32_t bits) {
    if (vr_Role1) vr_Role1->FEffectBits = bits;
  };
  w.OwnSkillLevel = [](int32_t skillId) -> int32_t {
    if (!vr_Role1) return 0;
    // The first match wins; a skill not found gives 0, just as a missing role does.
    for (const Tvr_Role::TLearnedSkill& s : vr_Role1->FSkills)
      if (s.SkillId == skillId) return s.Level;
    return 0;
  };
  w.OwnGameMaster = [] { return GameMasterFlag != 0; };
  w.OwnPlayTime = [] { return vr_StageCtrl ? vr_StageCtrl->FPlayTime : 0; };
  // Without settings the answer is true.
  w.ShowAllSkillEffects = [] { return !vr_GameSet || vr_GameSet->Special(TSpecialOption::ArtLightEffects) != 0; };
  w.OwnLearner = []() -> std::optional<vd::KFLearner> {
    if (!vr_Role1) return std::nullopt;
    return LearnerOf(*vr_Role1);
  };
  w.MasterStudy = [] { return vr_CommandForm && vr_CommandForm->FMasterStudy; };
  w.BattleStateExists = [] { return QMFight != nullptr; };
  w.Fighter = [](int32_t index) -> vd::KFFighter {
    if (!QMFight || index < 0 || index >= TQM_Fight::kTableSize) return {};
    const Human& h = QMFight->PlayerTable[static_cast<size_t>(index)];
    // Values are matched to KFFighter's fields by position, so this order must follow its
    // declaration.
    return {h.ManId, h.ActionId, static_cast<uint16_t>(h.ActionLevel), h.StatusType1, h.StatusType2, h.InnerArtType};
  };
  w.EndStatusPop = [](int32_t index, bool specialArt) {
    if (!QMFight || index < 0 || index >= TQM_Fight::kTableSize) return;
    Human& h = QMFight->PlayerTable[static_cast<size_t>(index)];
    // StatusType2 is cleared in both cases; specialArt picks which one of the other two goes with
    // it.
    h.StatusType2 = 0;
    if (specialArt)
      h.StatusType1 = 0;
    else
      h.InnerArtType = 0;
  };
  vd::InstallDataWorld(std::move(w));
}
