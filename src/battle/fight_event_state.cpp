// The battle-state operations the server's battle events use: the cell-mark
// lists.
#include "battle/engine/qm_fight.h"
#include "platform/range_error.h"

int32_t TQM_Fight::FindCellMark(int32_t List, int32_t Col, int32_t Row) const {
  const std::array<CellMark, kMarkEntries>& l = CellMarkList(List);
  for (int32_t i = 0; i < kMarkEntries; ++i) {
    const CellMark& e = l[static_cast<size_t>(i)];
    if (e.Present && e.Col == Col && e.Row == Row) return i;
  }
  return -1;
}

void TQM_Fight::SetCellMark(int32_t Col, int32_t Row, int32_t List, int32_t Value, uint8_t Flag) {
  std::array<CellMark, kMarkEntries>& l = CellMarkList(List);
  int32_t& count = CellMarkCounts[static_cast<size_t>(List - 1)];
  if (Flag == 0) {
    // Appended into the first free entry, so that removals leave no holes
    // that the count would skip.
    if (count >= kMarkEntries) throw vd::RangeError("cell-mark list full");
    for (CellMark& e : l)
      if (!e.Present) {
        e = {1, Value, Col, Row};
        ++count;
        return;
      }
    throw vd::RangeError("cell-mark list full");
  }
  const int32_t i = FindCellMark(List, Col, Row);
  if (i < 0) return;
  l[static_cast<size_t>(i)] = {};
  if (count > 0) --count;
}
