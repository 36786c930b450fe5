// The cells a fighter's formation covers around its own cell.
#include <array>

#include "battle/engine/qm_fight.h"
#include "platform/range_error.h"

namespace {

struct TFormationOffset {
  int8_t Col, Row;
};

// Column and row offsets of the five cells of formation kinds 1..4.
constexpr std::array<std::array<TFormationOffset, 5>, 4> kFormationPatterns = {{
    {{{0, 0}, {-2, 0}, {-1, -1}, {1, 1}, {2, 2}}},
    {{{0, 0}, {-2, 0}, {-1, -1}, {1, -1}, {2, 0}}},
    {{{0, 0}, {-2, -2}, {-1, -1}, {1, 1}, {1, 2}}},
    {{{0, 0}, {-1, 1}, {-1, 2}, {1, -1}, {1, -2}}},
}};

// A formation cell entry is six bytes: column, row and four bytes left alone.
constexpr size_t kFormationCellBytes = 6;

}  // namespace

void TQM_Fight::MarkFormationCells(int32_t Index, int32_t Kind) {
  vd::CheckIndex(Index, 0, kTableSize - 1);
  vd::CheckIndex(Kind, 1, 4);
  Human& h = PlayerTable[static_cast<size_t>(Index)];
  const auto& pattern = kFormationPatterns[static_cast<size_t>(Kind - 1)];
  for (size_t s = 0; s < pattern.size(); ++s) {
    const int32_t col = h.Col + pattern[s].Col;
    const int32_t row = h.Row + pattern[s].Row;
    // Cells before the first row or column, or past the grid, are no cells.
    if (col < 0 || row < 0 || col >= kGridSide || row >= kGridSide) continue;
    ++CellRecord(row, col).SpecialFormationCount[static_cast<size_t>(Kind - 1)];
    h.SpecialFormationCells[s * kFormationCellBytes] = static_cast<uint8_t>(col);
    h.SpecialFormationCells[s * kFormationCellBytes + 1] = static_cast<uint8_t>(row);
  }
}
