#include "data/contest_tables.h"

#include "platform/code_page.h"

const std::array<TContestPrizeRow, kContestPrizeGroups>& PrizeItemTable() {
  static const std::array<TContestPrizeRow, kContestPrizeGroups> rows = {{
      {12020, 11025, 12021, 14013, 15016, 12044, 11024, 12023, 27003, 18031, 13061, 11197, 11198, 18136, 18137},
      {12170, 11173, 12172, 14090, 15114, 12174, 11175, 12176, 27172, 18111, 13100, 11195, 11196, 18134, 18135},
      {12169, 11172, 12171, 14089, 15113, 12173, 11174, 12175, 27171, 18110, 13099, 11193, 11194, 18132, 18133,
       14830, 15830, 12844, 18836, 12845, 12846, 11835, 27845, 13830, 11836, 11837, 11838, 18837, 18838, 12847},
  }};
  return rows;
}

const std::array<TNpcContestRole, kNpcContestRoleCount>& NpcContestRoles() {
  // Stand-ins: the game's role and technique names are not known to the
  // client, so each role reads "角色N" and its technique "特技N" (numbered by
  // role), with technique id 0 and class byte 0; the move ranges are the
  // game's (roles 1..12: 4, 13..24: 6, 25..33: 8, 34..36: 2).
  static const auto roles = [] {
    std::array<TNpcContestRole, kNpcContestRoleCount> r;
    for (int32_t n = 1; n <= kNpcContestRoleCount; ++n) {
      TNpcContestRole& role = r[static_cast<size_t>(n - 1)];
      role.Name = GBK("角色") + std::to_string(n);
      role.Technique = GBK("特技") + std::to_string(n);
      role.MoveRange = n <= 12 ? 4 : n <= 24 ? 6 : n <= 33 ? 8 : 2;
    }
    return r;
  }();
  return roles;
}

const std::array<uint16_t, kNpcContestRoleCount>& NpcContestRoleFigures() {
  static const std::array<uint16_t, kNpcContestRoleCount> figures = {
      10178, 10369, 10534, 10177, 10071, 10101, 10328, 10515, 10114, 10330, 10366, 10021,
      10390, 10533, 10102, 10009, 10086, 10532, 10233, 10506, 10241, 10066, 10398, 10066,
      10140, 10416, 10240, 10216, 10217, 10171, 10359, 10155, 10411, 10134, 10157, 10358};
  return figures;
}

const TNpcContestRole* NpcContestRoleOf(int32_t Role) {
  if (Role < 1 || Role > kNpcContestRoleCount) return nullptr;
  return &NpcContestRoles()[static_cast<size_t>(Role - 1)];
}
