#pragma once
// The poison mines of a battle: a mine item and the camp that laid it on
// cells of the battle grid (rows and columns 0..250), the list of mined
// cells that the drawing walks, and the flag that asks it to refresh them.
//
// Placeholder: the battle grid's mine fields, kept apart until the cell
// records of the battle grid exist.
// TODO(battlefield engine): the mine fields of the battle grid's cell records
// and their drawing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class TMineField {
 public:
  static constexpr int32_t kSide = 251;  // rows and columns 0..250
  // The mined-cell list holds at most one entry per cell of the grid.
  static constexpr size_t kListMost = static_cast<size_t>(kSide) * kSide;

  struct TCell {
    uint16_t MineItem = 0;  // 0 = no mine
    uint16_t MineCamp = 0;
  };
  // One entry of the mined-cell list (6 bytes in the battle state): byte 0
  // the column, byte 1 the row; the rest unused here.
  struct TListEntry {
    uint8_t Col = 0;
    uint8_t Row = 0;
    std::array<uint8_t, 4> Spare{};
  };

  // The cell at (Row, Col), both 0..250 (the caller checks).
  TCell& Cell(int32_t Row, int32_t Col) { return FCells[static_cast<size_t>(Row) * kSide + static_cast<size_t>(Col)]; }

  std::vector<TCell> FCells = std::vector<TCell>(static_cast<size_t>(kSide) * kSide);
  std::vector<TListEntry> FList;
  uint8_t FChanged = 0;  // the drawing refreshes the mines while set
};
