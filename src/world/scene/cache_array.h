#pragma once
// The tile cache grid: a fixed grid of cells around the view, each holding a
// picture or tile record made once by the grid's owner and a state byte that
// says whether the item already holds the tile the cell stands for. When the
// view moves by whole tiles the cells are exchanged, never copied: kept cells
// keep item and state, and the items of the cells that fall out of the window
// are handed to the cells that come in, with state 0 so that the owner loads
// them again before drawing. Nothing is allocated after SetSize.
//
// Column is always the first index, row the second. The item type is the
// owner's: the background painter keeps 64 x 64 pictures, the outdoor map
// tile records (Tvr_CahPic children), and only the latter can be cleared by
// ResetAndClear and ScrollAndClear.
#include <array>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/range_error.h"

// The base of the tile records: the water frame the record shows and one
// prepared flag per frame.
class Tvr_CahPic {
 public:
  virtual ~Tvr_CahPic() = default;

  // Frame 0 and no frame prepared; what a child adds is not touched.
  void ClearRecord() {
    Frame = 0;
    Ready.fill(0);
  }

  int32_t Frame = 0;
  std::array<uint8_t, 3> Ready{};
};

template <class TItem>
struct Tvr_CacheCell {
  // 0: the item does not hold the cell's tile yet. Other values are the owner's.
  uint8_t State = 0;
  TItem* Item = nullptr;  // the owner's; the grid never creates or frees it
};

template <class TItem>
class Tvr_CacheArray {
 public:
  using TCell = Tvr_CacheCell<TItem>;

  // Sizes the grid. Cells that did not exist before are empty (state 0, no
  // item); the cells that stay keep what they hold.
  void SetSize(int32_t NewColumns, int32_t NewRows) {
    if (NewColumns < 3 || NewRows < 3) throw vd::RangeError("invalid row, col");
    Cells.resize(static_cast<size_t>(NewColumns));
    for (std::vector<TCell>& column : Cells) column.resize(static_cast<size_t>(NewRows));
    Columns = NewColumns;
    Rows = NewRows;
  }

  // The grid stands for (Col, Row) now and no cell holds its tile.
  void Reset(int32_t Col, int32_t Row) {
    OriginCol = Col;
    OriginRow = Row;
    for (std::vector<TCell>& column : Cells)
      for (TCell& cell : column) cell.State = 0;
  }
  void ResetAndClear(int32_t Col, int32_t Row) requires std::derived_from<TItem, Tvr_CahPic> {
    Reset(Col, Row);
    for (std::vector<TCell>& column : Cells)
      for (TCell& cell : column)
        if (cell.Item) cell.Item->ClearRecord();
  }

  void Scroll(int32_t Col, int32_t Row) { ScrollTo(Col, Row, false); }
  void ScrollAndClear(int32_t Col, int32_t Row) requires std::derived_from<TItem, Tvr_CahPic> {
    ScrollTo(Col, Row, true);
  }

  // Exchanges two cells whole; both lie inside the grid.
  void SwapCells(int32_t Col1, int32_t Row1, int32_t Col2, int32_t Row2) {
    std::swap(Cells[static_cast<size_t>(Col1)][static_cast<size_t>(Row1)],
              Cells[static_cast<size_t>(Col2)][static_cast<size_t>(Row2)]);
  }

  void SetItem(int32_t Col, int32_t Row, TItem* Item) { At(Col, Row).Item = Item; }
  void SetState(int32_t Col, int32_t Row, uint8_t State) { At(Col, Row).State = State; }
  TCell GetCell(int32_t Col, int32_t Row) const {
    CheckIndex(Col, Row);
    return Cells[static_cast<size_t>(Col)][static_cast<size_t>(Row)];
  }

  int32_t OriginCol = 0;
  int32_t OriginRow = 0;
  int32_t Rows = 0;
  int32_t Columns = 0;

 private:
  void CheckIndex(int32_t Col, int32_t Row) const {
    if (Col < 0 || Col >= Columns || Row < 0 || Row >= Rows) throw vd::RangeError("invalid index");
  }
  TCell& At(int32_t Col, int32_t Row) {
    CheckIndex(Col, Row);
    return Cells[static_cast<size_t>(Col)][static_cast<size_t>(Row)];
  }

  void ScrollTo(int32_t NewCol, int32_t NewRow, bool Clear) {
    const int64_t dC = int64_t{NewCol} - OriginCol;
    const int64_t dR = int64_t{NewRow} - OriginRow;
    if (std::llabs(dC) >= Columns || std::llabs(dR) >= Rows) {
      // Nothing of the old window survives.
      Reset(NewCol, NewRow);
      if (Clear) ClearAllRecords();
      return;
    }
    const auto dc = static_cast<int32_t>(dC), dr = static_cast<int32_t>(dR);
    // Each exchange brings a kept cell to its place and carries the cell it
    // replaces on towards the side the view moved away from, so the leaving
    // items end up in the entering cells. A positive shift is walked from the
    // low index upward, a negative one from the high index downward, so that
    // a cell's old contents are taken before its place is filled.
    if (dc > 0) {
      for (int32_t c = 0; c + dc < Columns; ++c)
        for (int32_t r = 0; r < Rows; ++r) SwapCells(c, r, c + dc, r);
    } else if (dc < 0) {
      for (int32_t c = Columns - 1; c + dc >= 0; --c)
        for (int32_t r = 0; r < Rows; ++r) SwapCells(c, r, c + dc, r);
    }
    if (dr > 0) {
      for (int32_t r = 0; r + dr < Rows; ++r)
        for (int32_t c = 0; c < Columns; ++c) SwapCells(c, r, c, r + dr);
    } else if (dr < 0) {
      for (int32_t r = Rows - 1; r + dr >= 0; --r)
        for (int32_t c = 0; c < Columns; ++c) SwapCells(c, r, c, r + dr);
    }
    for (int32_t c = 0; c < Columns; ++c)
      for (int32_t r = 0; r < Rows; ++r) {
        const bool kept = c + dc >= 0 && c + dc < Columns && r + dr >= 0 && r + dr < Rows;
        if (kept) continue;
        TCell& cell = Cells[static_cast<size_t>(c)][static_cast<size_t>(r)];
        cell.State = 0;
        if (Clear) ClearRecord(cell);
      }
    OriginCol = NewCol;
    OriginRow = NewRow;
  }

  void ClearAllRecords() {
    for (std::vector<TCell>& column : Cells)
      for (TCell& cell : column) ClearRecord(cell);
  }
  static void ClearRecord(TCell& cell) {
    if constexpr (std::derived_from<TItem, Tvr_CahPic>) {
      if (cell.Item) cell.Item->ClearRecord();
    }
  }

  std::vector<std::vector<TCell>> Cells;  // Columns entries of Rows cells
};
