#include "battle/battle_role_table.h"

const std::array<TBattleRole, kBattleRoleCount>& BattleRoleTable() {
  // The role names and signature arts are game content the client does not
  // carry: they stay empty.
  static constexpr uint16_t kAppearance[kBattleRoleCount] = {10023, 10051, 10534, 10114, 10015, 10390, 10102, 10086,
                                                             10532, 10416, 10134, 10254, 10558, 10049, 10178, 10300,
                                                             10162, 10271, 10166, 10216, 10217, 10369, 10368};
  static constexpr uint8_t kMovePoints[kBattleRoleCount] = {4, 4, 4, 4, 4, 4, 4, 5, 5, 6, 3, 3,
                                                            4, 4, 4, 4, 4, 5, 4, 6, 6, 6, 6};
  static const std::array<TBattleRole, kBattleRoleCount> table = [] {
    std::array<TBattleRole, kBattleRoleCount> t{};
    for (size_t n = 0; n < t.size(); ++n) {
      t[n].MovePoints = kMovePoints[n];
      t[n].Appearance = kAppearance[n];
    }
    return t;
  }();
  return table;
}
