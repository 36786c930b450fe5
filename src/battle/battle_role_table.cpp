#include "battle/battle_role_table.h"

#include "features/events/famous_fight_tables.h"

const std::array<TBattleRole, kBattleRoleCount>& BattleRoleTable() {
  // The role kinds are the masters of the story duels: the duel choice names
  // the master the player takes on, and the battle shows the same name, art,
  // figure and move points for him.
  static_assert(kBattleRoleCount == kDuelFighterCount);
  static const std::array<TBattleRole, kBattleRoleCount> table = [] {
    std::array<TBattleRole, kBattleRoleCount> t{};
    for (size_t n = 0; n < t.size(); ++n) {
      const TDuelFighter& master = DuelFighters[n];
      t[n].Name = FightTableText(master.Name);
      t[n].ArtName = FightTableText(master.Technique);
      t[n].MovePoints = master.Speed;
      t[n].Appearance = master.Look;
    }
    return t;
  }();
  return table;
}
