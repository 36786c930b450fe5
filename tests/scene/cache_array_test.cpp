/*
 * Checks a grid that acts as a moving window over tiles, each cell pairing a pointer to a reusable
 * record with a state byte, where 0 marks a cell to be filled anew. Filled supplies a grid with
 * known contents, a test scrolls it to a new origin, and ExpectShifted compares every cell with
 * the place it came from. The rule behind most checks is that records are never lost or doubled:
 * those of leaving cells move to entering ones. The last test checks the same rule over many
 * random scrolls against a model keyed by tile.
 */
#include "world/scene/cache_array.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/range_error.h"
#include "support/allocation_probe.h"
#include "world/scene/keld_draw.h"

namespace {

// A grid whose every cell holds its own record, with the state of cell (c, r)
// set to a value that tells the cells apart.
template <class TItem>
class Filled {
 public:
  Filled(int32_t cols, int32_t rows) : rows_(rows) {
    grid.SetSize(cols, rows);
    for (int32_t c = 0; c < cols; ++c)
      for (int32_t r = 0; r < rows; ++r) {
        items.push_back(std::make_unique<TItem>());
        grid.SetItem(c, r, items.back().get());
        grid.SetState(c, r, StateOf(c, r));
      }
  }
  // In a 16 x 11 grid the values run from 1 to 1 + 15 * 13 + 10 = 206 without repeats, which
  // leaves 0 to mean an entering cell.
  static uint8_t StateOf(int32_t c, int32_t r) { return static_cast<uint8_t>(1 + c * 13 + r); }
  // The item first stored in cell (c, r).
  TItem* ItemAt(int32_t c, int32_t r) const { return items[static_cast<size_t>(c * rows_ + r)].get(); }

  // The grid is given plain pointers; items owns the records, and each keeps its address while the
  // vector grows.
  Tvr_CacheArray<TItem> grid;
  std::vector<std::unique_ptr<TItem>> items;

 private:
  // The row count at construction, which ItemAt needs to find records stored column by column. It
  // must not follow a later resize of the grid.
  int32_t rows_;
};

// Returns the text of the range error f throws, or an empty string if it throws nothing; other
// exceptions pass through.
std::string RangeMessage(const std::function<void()>& f) {
  try {
    f();
  } catch (const vd::RangeError& e) {
    return e.what();
  }
  return "";
}

TEST(CacheArray, SizesBelowThreeAreRefused) {
  struct Case {
    int32_t cols, rows;
    bool ok;
  };
  const Case cases[] = {{2, 11, false}, {11, 2, false}, {3, 3, true}, {0, 0, false}, {-1, 5, false}, {20, 15, true}};
  for (const Case& c : cases) {
    Tvr_CacheArray<Tvr_CahPic> grid;
    const std::string msg = RangeMessage([&] { grid.SetSize(c.cols, c.rows); });
    EXPECT_EQ(msg, c.ok ? "" : "invalid row, col") << c.cols << " x " << c.rows;
    EXPECT_EQ(grid.Columns, c.ok ? c.cols : 0);
    EXPECT_EQ(grid.Rows, c.ok ? c.rows : 0);
  }
}

TEST(CacheArray, ResizingKeepsTheCellsThatStayAndAddsEmptyOnes) {
  Filled<Tvr_PlainPic> f(3, 3);
  f.grid.SetSize(4, 5);
  EXPECT_EQ(f.grid.GetCell(2, 2).Item, f.ItemAt(2, 2));
  EXPECT_EQ(f.grid.GetCell(2, 2).State, f.StateOf(2, 2));
  for (auto [c, r] : {std::pair{3, 0}, std::pair{0, 4}, std::pair{3, 4}}) {
    EXPECT_EQ(f.grid.GetCell(c, r).State, 0);
    EXPECT_EQ(f.grid.GetCell(c, r).Item, nullptr);
  }
  // A refused size leaves the grid as it was.
  EXPECT_THROW(f.grid.SetSize(2, 2), vd::RangeError);
  EXPECT_EQ(f.grid.Columns, 4);
  EXPECT_EQ(f.grid.GetCell(2, 2).Item, f.ItemAt(2, 2));
}

TEST(CacheArray, IndexesOutsideTheGridAreRefusedAndWriteNothing) {
  Filled<Tvr_PlainPic> f(16, 11);
  Tvr_PlainPic other;
  struct Case {
    const char* what;
    std::function<void()> call;
  };
  // Each index needs its own check. In a flat column-by-column layout (0, 11) would be position
  // 11, the same as cell (1, 0), so a check of the position alone would let it through and the
  // write would change another cell.
  const std::vector<Case> cases = {
      {"GetCell(-1, 0)", [&] { f.grid.GetCell(-1, 0); }},
      {"SetState(16, 0)", [&] { f.grid.SetState(16, 0, 9); }},
      {"SetState(0, 11)", [&] { f.grid.SetState(0, 11, 9); }},
      {"SetItem(0, -1)", [&] { f.grid.SetItem(0, -1, &other); }},
      {"GetCell(15, 11)", [&] { f.grid.GetCell(15, 11); }},
  };
  for (const Case& c : cases) EXPECT_EQ(RangeMessage(c.call), "invalid index") << c.what;
  for (int32_t c = 0; c < 16; ++c)
    for (int32_t r = 0; r < 11; ++r) {
      ASSERT_EQ(f.grid.GetCell(c, r).Item, f.ItemAt(c, r));
      ASSERT_EQ(f.grid.GetCell(c, r).State, f.StateOf(c, r));
    }
}

// Checks a scroll by (dc, dr) from a filled grid: kept cells hold the old
// cell (c + dc, r + dr) with its state, entering cells have state 0 and hold
// the items that left, each item once.
template <class TItem>
void ExpectShifted(const Filled<TItem>& f, int32_t dc, int32_t dr, int32_t expectKept) {
  const int32_t cols = f.grid.Columns, rows = f.grid.Rows;
  std::set<TItem*> seen, leaving, entering;
  int32_t kept = 0;
  for (int32_t c = 0; c < cols; ++c)
    for (int32_t r = 0; r < rows; ++r) {
      const auto cell = f.grid.GetCell(c, r);
      EXPECT_TRUE(seen.insert(cell.Item).second) << "item twice at " << c << "," << r;
      // New cell (c, r) shows what was at (c + dc, r + dr). With dc = 1 and 16 columns, column 15
      // would need old column 16 and so is entering, while old column 0 is leaving.
      const bool inOld = c + dc >= 0 && c + dc < cols && r + dr >= 0 && r + dr < rows;
      if (inOld) {
        ++kept;
        EXPECT_EQ(cell.Item, f.ItemAt(c + dc, r + dr)) << c << "," << r;
        EXPECT_EQ(cell.State, f.StateOf(c + dc, r + dr)) << c << "," << r;
      } else {
        EXPECT_EQ(cell.State, 0) << c << "," << r;
        entering.insert(cell.Item);
      }
      // Old cells that no new cell takes are the ones leaving.
      if (c - dc < 0 || c - dc >= cols || r - dr < 0 || r - dr >= rows) leaving.insert(f.ItemAt(c, r));
    }
  EXPECT_EQ(kept, expectKept);
  EXPECT_EQ(entering, leaving);
}

TEST(CacheArray, OneColumnRightKeepsFifteenColumns) {
  Filled<Tvr_PlainPic> f(16, 11);
  f.grid.Reset(100, 50);
  // Reset has set the states to 0, so they are stored again; otherwise kept and entering cells
  // would look alike.
  for (int32_t c = 0; c < 16; ++c)
    for (int32_t r = 0; r < 11; ++r) f.grid.SetState(c, r, f.StateOf(c, r));
  f.grid.Scroll(101, 50);
  ExpectShifted(f, 1, 0, 15 * 11);
  // The entering column holds the former lowest column's items.
  for (int32_t r = 0; r < 11; ++r) EXPECT_EQ(f.grid.GetCell(15, r).Item, f.ItemAt(0, r));
  EXPECT_EQ(f.grid.OriginCol, 101);
  EXPECT_EQ(f.grid.OriginRow, 50);
}

TEST(CacheArray, TwoColumnsLeftAndThreeRowsDown) {
  Filled<Tvr_PlainPic> f(20, 15);
  // Scroll takes the new origin, not a distance; from the initial origin (0, 0) the two are equal.
  // 18 columns and 12 rows stay.
  f.grid.Scroll(-2, 3);
  ExpectShifted(f, -2, 3, 18 * 12);
  for (int32_t r = 0; r < 15; ++r) {
    EXPECT_EQ(f.grid.GetCell(0, r).State, 0);
    EXPECT_EQ(f.grid.GetCell(1, r).State, 0);
  }
  for (int32_t c = 0; c < 20; ++c)
    for (int32_t r = 12; r < 15; ++r) EXPECT_EQ(f.grid.GetCell(c, r).State, 0);
}

TEST(CacheArray, AShiftOfTheWholeWidthOrHeightIsAReset) {
  struct Case {
    int32_t dc, dr;
  };
  // One direction is enough: in the last case the rows move by only 3, but 40 columns leave
  // nothing of the old window.
  for (const Case& k : {Case{16, 0}, Case{-16, 0}, Case{0, 11}, Case{0, -11}, Case{40, -3}}) {
    Filled<Tvr_PlainPic> f(16, 11);
    f.grid.Scroll(k.dc, k.dr);
    EXPECT_EQ(f.grid.OriginCol, k.dc);
    EXPECT_EQ(f.grid.OriginRow, k.dr);
    for (int32_t c = 0; c < 16; ++c)
      for (int32_t r = 0; r < 11; ++r) {
        EXPECT_EQ(f.grid.GetCell(c, r).State, 0);
        // Items stay where they are.
        EXPECT_EQ(f.grid.GetCell(c, r).Item, f.ItemAt(c, r));
      }
  }
  // One less than the width still keeps a column.
  Filled<Tvr_PlainPic> f(16, 11);
  f.grid.Scroll(15, 0);
  ExpectShifted(f, 15, 0, 11);
}

TEST(CacheArray, ScrollsAllocateNothing) {
  if (!vdtest::AllocationProbe::Available()) GTEST_SKIP() << "allocations are only seen in sanitized builds";
  Filled<TKeld_CahPic> f(20, 15);
  size_t largest = 0;
  {
    // The grid is built before the probe starts, and the figure is copied out before the check, so
    // neither is measured. The calls cover small shifts in both directions and a far jump.
    vdtest::AllocationProbe probe;
    f.grid.ScrollAndClear(1, 0);
    f.grid.ScrollAndClear(-3, 4);
    f.grid.ScrollAndClear(100, 100);
    f.grid.Scroll(98, 101);
    largest = probe.Largest();
  }
  EXPECT_EQ(largest, 0u);
}

TEST(CacheArray, ScrollingToTheSameOriginChangesNothing) {
  Filled<Tvr_PlainPic> f(5, 4);
  f.grid.Scroll(0, 0);
  ExpectShifted(f, 0, 0, 20);
}

TEST(CacheArray, ClearingScrollsClearTheRecordsOfEnteringCellsOnly) {
  Filled<TKeld_CahPic> f(4, 3);
  for (const auto& item : f.items) {
    item->Frame = 2;
    item->Ready = {1, 1, 1};
    item->Frames[0].Pixels[0] = 0x1234;
  }
  f.grid.ScrollAndClear(1, 0);
  for (int32_t c = 0; c < 4; ++c)
    for (int32_t r = 0; r < 3; ++r) {
      // Entering column 3 holds the records of old column 0, now with Frame and Ready cleared.
      const TKeld_CahPic* rec = f.grid.GetCell(c, r).Item;
      const bool entering = c == 3;
      EXPECT_EQ(rec->Frame, entering ? 0 : 2) << c << "," << r;
      EXPECT_EQ(rec->Ready, (entering ? std::array<uint8_t, 3>{} : std::array<uint8_t, 3>{1, 1, 1}));
      // The pictures a record adds are its own.
      EXPECT_EQ(rec->Frames[0].Pixels[0], 0x1234);
    }
  // A far jump clears every record; so does ResetAndClear.
  f.grid.ScrollAndClear(100, 0);
  for (const auto& item : f.items) EXPECT_EQ(item->Frame, 0);
  // The jump has just cleared the records, so a flag is set again to give ResetAndClear something
  // to clear.
  for (const auto& item : f.items) item->Ready = {0, 1, 0};
  f.grid.ResetAndClear(7, 8);
  for (const auto& item : f.items) EXPECT_EQ(item->Ready, (std::array<uint8_t, 3>{}));
  EXPECT_EQ(f.grid.OriginCol, 7);
  EXPECT_EQ(f.grid.OriginRow, 8);
}

TEST(CacheArray, RandomScrollsKeepEveryItemOnceAndKeptCellsTheirState) {
  // A model of the tiles the grid stands for: tile -> (item, state). After
  // each scroll every tile still in the window must be in the cell that
  // stands for it now, with its item and state.
  constexpr int32_t kCols = 7, kRows = 5;
  Filled<Tvr_CahPic> f(kCols, kRows);
  std::mt19937 rng(20240611);
  // About one step in ten is tripled, up to 12 cells, which exceeds both 7 columns and 5 rows and
  // so also exercises the reset path.
  std::uniform_int_distribution<int32_t> step(-4, 4), jump(0, 9);
  std::map<std::pair<int32_t, int32_t>, std::pair<Tvr_CahPic*, uint8_t>> shown;
  uint8_t nextState = 1;
  auto record = [&] {
    shown.clear();
    for (int32_t c = 0; c < kCols; ++c)
      for (int32_t r = 0; r < kRows; ++r) {
        // The value goes from 250 back to 1 and never becomes 0, so a filled cell cannot pass for
        // an entering one.
        if (f.grid.GetCell(c, r).State == 0) f.grid.SetState(c, r, nextState = nextState % 250 + 1);
        const auto cell = f.grid.GetCell(c, r);
        shown[{f.grid.OriginCol + c, f.grid.OriginRow + r}] = {cell.Item, cell.State};
      }
  };
  record();
  for (int i = 0; i < 400; ++i) {
    const int32_t dc = jump(rng) == 0 ? step(rng) * 3 : step(rng);
    const int32_t dr = jump(rng) == 0 ? step(rng) * 3 : step(rng);
    const int32_t col = f.grid.OriginCol + dc, row = f.grid.OriginRow + dr;
    if (i % 3 == 0)
      f.grid.ScrollAndClear(col, row);
    else
      f.grid.Scroll(col, row);
    ASSERT_EQ(f.grid.OriginCol, col);
    std::set<Tvr_CahPic*> seen;
    for (int32_t c = 0; c < kCols; ++c)
      for (int32_t r = 0; r < kRows; ++r) {
        const auto cell = f.grid.GetCell(c, r);
        ASSERT_TRUE(seen.insert(cell.Item).second) << "step " << i;
        // Looks up the tile this cell stands for now. If it was in the window before the scroll,
        // its record and state must have come along.
        auto it = shown.find({col + c, row + r});
        if (it != shown.end()) {
          ASSERT_EQ(cell.Item, it->second.first) << "step " << i;
          ASSERT_EQ(cell.State, it->second.second) << "step " << i;
        } else {
          ASSERT_EQ(cell.State, 0) << "step " << i;
        }
      }
    ASSERT_EQ(seen.size(), f.items.size());
    for (const auto& item : f.items) ASSERT_TRUE(seen.count(item.get())) << "step " << i;
    // Done only after the checks, since it fills the empty states and makes this window the model
    // for the next step.
    record();
  }
}

}  // namespace
