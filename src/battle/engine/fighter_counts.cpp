// The ring of recent deaths.
#include "battle/engine/qm_fight.h"

void TQM_Fight::RecordRecentCell(uint8_t Table, int32_t Index) {
  if ((Table != 1 && Table != 2) || Index < 0 || Index >= kTableSize) return;
  const Human& h = (Table == 1 ? PlayerTable : NpcTable)[static_cast<size_t>(Index)];
  if (h.Dead == 0) return;
  RecentDeathCells[RecentDeathNext] = CellPair{h.Row, h.Col};
  RecentDeathNext = RecentDeathNext >= 30 ? 0 : static_cast<uint8_t>(RecentDeathNext + 1);
}
