// The battle-state operations the server's battle events use: the cell-mark
// lists and the death check of a fighter.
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

void TQM_Fight::CheckFighterDeath(int32_t Index, int32_t Table) {
  if (Index < 0 || Index >= kTableSize) throw vd::RangeError("fighter index outside 0..249");
  if (Table != 1 && Table != 2) throw vd::RangeError("fighter table other than 1 or 2");
  Human& h = (Table == 1 ? PlayerTable : NpcTable)[static_cast<size_t>(Index)];
  if (!h.Present || h.Life > 0) return;
  h.Dead = 1;
  h.StateMark = 0;
  h.StateFlag = 0;
  h.StateAFlag = 0;
  h.StateACounter = 0;
  h.StateBFlag = 0;
  h.StateBCounters = {};
  h.LabelShown = 0;
}
