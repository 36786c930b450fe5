#pragma once
// Constant tables of the contests: the prize table of the martial-arts
// contest groups, and the hero roles of the NPC contest with their figures.
#include <array>
#include <cstdint>
#include <string>

// The prize table: three rows of 30 item ids, 0 an empty place (rows 1 and 2
// hold 15 ids, row 3 all 30). Row group - 1 holds the prizes of contest
// group 1..3, of which the prize window offers the first 15. Every id of the
// table is special equipment: it glows on men on the map and in battle, is
// refused as a wedding gift and is barred in contests and the special arenas.
inline constexpr int32_t kContestPrizeGroups = 3;
inline constexpr int32_t kContestPrizeEntries = 30;
inline constexpr int32_t kContestPrizesOffered = 15;
using TContestPrizeRow = std::array<uint16_t, kContestPrizeEntries>;
const std::array<TContestPrizeRow, kContestPrizeGroups>& PrizeItemTable();

// One hero role of the NPC contest: its name, the name of its contest
// technique, the technique id, its class byte and the range of its moves in
// cells.
struct TNpcContestRole {
  std::string Name;       // GBK
  std::string Technique;  // GBK
  int32_t TechniqueId = 0;
  uint8_t Extra1 = 0;
  uint8_t MoveRange = 0;
};
inline constexpr int32_t kNpcContestRoleCount = 36;
// Role number n (1..36) at [n - 1].
const std::array<TNpcContestRole, kNpcContestRoleCount>& NpcContestRoles();
// Appearance id of the figure of role n (1..36) at [n - 1].
const std::array<uint16_t, kNpcContestRoleCount>& NpcContestRoleFigures();
// The role of number 1..36; nullptr for any other number.
const TNpcContestRole* NpcContestRoleOf(int32_t Role);
