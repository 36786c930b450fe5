// The fighter counts the loops of the battle run over, the players per
// camp, the ring of recent deaths and the NPC footprint extents.
#include <string>

#include "battle/engine/qm_fight.h"
#include "platform/range_error.h"

namespace fighter_counts_detail {

int32_t CountUpToLastPresent(const std::vector<Human>& Table) {
  for (int32_t i = TQM_Fight::kTableSize - 1; i >= 0; --i)
    if (Table[static_cast<size_t>(i)].Present != 0) return i + 1;
  return 0;
}

}  // namespace fighter_counts_detail

int32_t TQM_Fight::RecountFighters() {
  const int32_t players = fighter_counts_detail::CountUpToLastPresent(PlayerTable);
  const int32_t npcs = fighter_counts_detail::CountUpToLastPresent(NpcTable);
  PlayerCount = static_cast<uint8_t>(players);
  NpcCount = static_cast<uint8_t>(npcs);
  const int32_t sum = players + npcs;
  if (sum > kTableSize) {
    MergedCount = kTableSize;
  } else if (sum > 0) {
    MergedCount = static_cast<uint8_t>(sum);
  } else {
    // An empty battle still runs its loops over a fixed span.
    const bool wide = BattleKind == 5 || BattleKind == 11 || BattleKind == 13 || BattleKind == 15 || BattleKind == 28 ||
                      (BattleKind == 12 && MapId >= 9601 && MapId <= 9603);
    MergedCount = wide ? 250 : 50;
    PlayerCount = NpcCount = MergedCount;
  }
  return sum;
}

void TQM_Fight::CountPlayersByCamp() {
  if (BattleKind == 5 || BattleKind == 11 || BattleKind == 13 || BattleKind == 15) return;
  int32_t camp1 = 0, camp2 = 0, other = 0;
  const int32_t n = std::min<int32_t>(PlayerCount, kTableSize);
  for (int32_t i = 0; i < n; ++i) {
    const Human& h = PlayerTable[static_cast<size_t>(i)];
    if (h.Present == 0) continue;
    if (h.Camp == 1)
      ++camp1;
    else if (h.Camp == 2)
      ++camp2;
    else if (h.Camp >= 3)
      ++other;
  }
  PlayersCamp1 = vd::Narrow<uint8_t>(camp1);
  PlayersCamp2 = vd::Narrow<uint8_t>(camp2);
  PlayersOther = vd::Narrow<uint8_t>(other);
}

void TQM_Fight::RecordRecentCell(uint8_t Table, int32_t Index) {
  if ((Table != 1 && Table != 2) || Index < 0 || Index >= kTableSize) return;
  const Human& h = (Table == 1 ? PlayerTable : NpcTable)[static_cast<size_t>(Index)];
  if (h.Dead == 0) return;
  RecentDeathCells[RecentDeathNext] = CellPair{h.Row, h.Col};
  RecentDeathNext = RecentDeathNext >= 30 ? 0 : static_cast<uint8_t>(RecentDeathNext + 1);
}

void TQM_Fight::SetNpcExtent(int32_t N) {
  if (N < 0 || N >= kTableSize) throw vd::RangeError("NPC extent of entry " + std::to_string(N));
  Human& h = NpcTable[static_cast<size_t>(N)];
  if (h.TypeId >= 50001 && h.TypeId <= 50005) {
    h.ExtentRows = h.ExtentCols = 21;
    h.ShapeCode = 4;
    h.ShapeUnits = 2;
    return;
  }
  switch (h.ShapeCode) {
    case 3:
      h.ExtentRows = 2;
      h.ExtentCols = 2;
      break;
    case 4:
      h.ExtentRows = 1;
      h.ExtentCols = 1;
      break;
    case 5:
      h.ExtentRows = 1;
      h.ExtentCols = 2;
      break;
    case 8:
      h.ExtentRows = 7;
      h.ExtentCols = 0;
      break;
    case 9:
      h.ExtentRows = 2;
      h.ExtentCols = 0;
      break;
    default:
      h.ExtentRows = h.ExtentCols = 0;
      h.ShapeCode = 0;
      break;
  }
}
