#include "battle/battle_role_table.h"

const std::array<TBattleRole, kBattleRoleCount>& BattleRoleTable() {
  // TODO(battlefield engine): the 23 role kinds of the game content.
  static const std::array<TBattleRole, kBattleRoleCount> table{};
  return table;
}
