// Cells of the scenario maps that have a fixed role no map file describes:
// obstacles added at the start, cells an NPC does not move to, cells a click
// may not choose, teleport and escape cells.
//
// Every set holds exactly the cells of its runs below; a map without runs
// answers false everywhere. The cell lists of the other scenario maps are
// map data that has to come with those maps.
#include <array>

#include "battle/engine/qm_fight.h"
#include "world/people/man_manager.h"

namespace {

enum class TCellSet : uint8_t { Block, Keep, LineBarrier, ArenaBarrier };

// Rows R0..R1 and columns C0..C1 of the set on one map (the scene map for
// the arena sets); Hole: the run is taken out of the set instead.
struct TCellRun {
  TCellSet Set;
  int32_t Map;
  uint8_t R0, R1, C0, C1;
  bool Hole;
};

constexpr int32_t kAnyMap = -1;
// Battle kind 13 blocks its cells on maps 9601..9605, all alike.
constexpr int32_t kKind13Maps = -2;

constexpr std::array<TCellRun, 25> kScenarioRuns{{
    // Obstacles laid at the start of battle kinds 13, 20 and 14.
    {TCellSet::Block, kKind13Maps, 73, 73, 52, 52, false},
    {TCellSet::Block, kKind13Maps, 67, 67, 57, 57, false},
    {TCellSet::Block, kKind13Maps, 68, 68, 55, 55, false},
    {TCellSet::Block, kKind13Maps, 30, 30, 54, 54, false},
    {TCellSet::Block, kAnyMap, 32, 32, 70, 70, false},
    {TCellSet::Block, kAnyMap, 31, 31, 55, 55, false},
    {TCellSet::Block, kAnyMap, 58, 58, 52, 52, false},
    {TCellSet::Block, kAnyMap, 75, 75, 62, 62, false},
    {TCellSet::Block, 1713400, 24, 24, 53, 53, false},
    {TCellSet::Block, 1713400, 23, 23, 57, 57, false},
    {TCellSet::Block, 1713400, 46, 46, 75, 75, false},
    {TCellSet::Block, 1713400, 51, 51, 66, 66, false},
    // The keeps of the headquarters maps.
    {TCellSet::Keep, 9606, 81, 88, 100, 106, false},
    {TCellSet::Keep, 9606, 82, 83, 101, 102, true},
    {TCellSet::Keep, 9608, 88, 88, 93, 93, false},
    {TCellSet::Keep, 9608, 119, 119, 93, 93, false},
    {TCellSet::Keep, 9612, 88, 88, 93, 93, false},
    {TCellSet::Keep, 9612, 119, 119, 93, 93, false},
    // The line barriers of battle kind 26.
    {TCellSet::LineBarrier, 1733400, 79, 79, 36, 87, false},
    {TCellSet::LineBarrier, 1733400, 80, 80, 36, 87, false},
    {TCellSet::LineBarrier, 1733400, 81, 81, 36, 86, false},
    {TCellSet::LineBarrier, 1733600, 20, 20, 36, 71, false},
    {TCellSet::LineBarrier, 1733600, 21, 21, 36, 71, false},
    {TCellSet::LineBarrier, 1733600, 22, 22, 36, 71, false},
    // The arena battleground: every row past 97 of scene map 17339.
    {TCellSet::ArenaBarrier, 17339, 98, 250, 0, 250, false},
}};

bool InCellSet(TCellSet Set, int32_t Map, int32_t Row, int32_t Col) {
  bool in = false;
  for (const TCellRun& r : kScenarioRuns) {
    if (r.Set != Set || r.Map != Map) continue;
    if (Row < r.R0 || Row > r.R1 || Col < r.C0 || Col > r.C1) continue;
    if (r.Hole) return false;
    in = true;
  }
  return in;
}

int32_t OwnSceneMap() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->NowMap : 0;
}

}  // namespace

void TQM_Fight::BlockScenarioCells() {
  int32_t key = 0;
  if (BattleKind == 13 && MapId >= 9601 && MapId <= 9605)
    key = kKind13Maps;
  else if (BattleKind == 20)
    key = kAnyMap;
  else if (BattleKind == 14 && MapId == 1713400)
    key = 1713400;
  else
    return;
  for (const TCellRun& r : kScenarioRuns) {
    if (r.Set != TCellSet::Block || r.Map != key) continue;
    for (int32_t i = r.R0; i <= r.R1 && i <= GridMax; ++i)
      for (int32_t j = r.C0; j <= r.C1 && j <= GridMax; ++j) Grid(i, j).TerrainCost = 99;
  }
}

bool TQM_Fight::IsKeepCell(int32_t Row, int32_t Col) const {
  return BattleKind == 5 && InCellSet(TCellSet::Keep, MapId, Row, Col);
}

bool TQM_Fight::IsBarrierCellA(int32_t /*Row*/, int32_t /*Col*/) const {
  return false;  // maps 430200, 460000 and 480200: no cells known
}

bool TQM_Fight::IsBarrierCellB(int32_t /*Row*/, int32_t /*Col*/) const {
  return false;  // maps 645500, 645600 and 819100: no cells known
}

bool TQM_Fight::IsEscapeCell(int32_t /*Row*/, int32_t /*Col*/) const {
  return false;  // maps 1711100, 1711400 and 1711700: no cells known
}

bool TQM_Fight::IsTeleportCell(int32_t /*Row*/, int32_t /*Col*/) const {
  return false;  // maps 1710900..1712700: no cells known
}

bool TQM_Fight::IsLineBarrierCell(int32_t Row, int32_t Col) const {
  return BattleKind == 26 && InCellSet(TCellSet::LineBarrier, MapId, Row, Col);
}

bool TQM_Fight::IsScenarioExitCell(int32_t /*Row*/, int32_t /*Col*/, uint8_t /*Kind*/, uint8_t /*Type*/) const {
  return false;  // maps 1595100 and 1739000..1739600: no cells known
}

bool TQM_Fight::IsTeleportCellKind25(int32_t /*Row*/, int32_t /*Col*/) const {
  return false;  // maps 1733700..1736300: no cells known
}

bool TQM_Fight::IsArenaBarrierCell(int32_t Row, int32_t Col) const {
  return BattleKind == 19 && InCellSet(TCellSet::ArenaBarrier, OwnSceneMap(), Row, Col);
}

bool TQM_Fight::IsArenaNoClickCell(int32_t /*Row*/, int32_t /*Col*/) const {
  return false;  // scene maps 17001..17003, 17128 and 17129: no cells known
}

bool TQM_Fight::IsArenaTeleportCell(int32_t /*Row*/, int32_t /*Col*/) const {
  return false;  // scene maps 17128, 17129 and 17164..17172: no cells known
}

// The cells the ground marks of battle kinds 23, 24 and 31 show with the
// exit-point picture are the escape points of those maps: one cell list.
bool TQM_Fight::InHealZone(int32_t Row, int32_t Col) const {
  return IsEscapeCell(Row, Col);
}
