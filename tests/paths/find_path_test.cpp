// The wave search on rectangular grids: the walkers follow the exact cells it
// returns, so the rows below list whole paths.
#include "world/scene/find_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "platform/range_error.h"
#include "support/path_grids.h"

namespace {

using vdtest::AsciiGrid;

std::vector<TPoint> PathOf(const Tvr_FindPath& finder) {
  return std::vector<TPoint>(finder.FPath.begin(), finder.FPath.begin() + finder.FPathCount);
}

std::vector<uint16_t> TurnsOf(const Tvr_FindPath& finder) {
  return std::vector<uint16_t>(finder.FTurns.begin(), finder.FTurns.begin() + finder.FTurnCount);
}

Tvr_FindPath MakePathFinder(const AsciiGrid& grid, int32_t limit, const std::string& blockedMarkers = "") {
  Tvr_FindPath finder;
  finder.SetGridSize(grid.Width(), grid.Height());
  finder.SetPathCapacity(limit);
  vdtest::FillFindPath(finder, grid, blockedMarkers);
  return finder;
}

TEST(FindPathDirections, CodesOfTheEightUnitSteps) {
  EXPECT_EQ(StepDirectionCode(0, -1), 0);
  EXPECT_EQ(StepDirectionCode(-1, -1), 1);
  EXPECT_EQ(StepDirectionCode(-1, 0), 2);
  EXPECT_EQ(StepDirectionCode(-1, 1), 3);
  EXPECT_EQ(StepDirectionCode(0, 1), 4);
  EXPECT_EQ(StepDirectionCode(1, 1), 5);
  EXPECT_EQ(StepDirectionCode(1, 0), 6);
  EXPECT_EQ(StepDirectionCode(1, -1), 7);
  EXPECT_EQ(StepDirectionCode(0, 0), -1);
  EXPECT_EQ(StepDirectionCode(2, 0), -1);
  EXPECT_EQ(StepDirectionCode(-1, -2), -1);
}

// F: From, T: To, S: both; B: From standing on a blocked cell, X: To on a blocked cell.
struct SearchRow {
  const char* name;
  std::vector<std::string> rows;
  bool found;
  std::vector<TPoint> path;
};

TEST(FindPathSearch, RowsOfTheSearch) {
  const std::vector<SearchRow> rows = {
      {"From equals To", {"...", ".S.", "..."}, true, {{1, 1}}},
      {"To blocked next to a free From", {"FX", ".."}, false, {}},
      {"From on a blocked cell is still reached", {"B..", "..T"}, true, {{0, 0}, {1, 0}, {2, 1}}},
      {"a diagonal gap between two blocked cells", {"F#", "#T"}, true, {{0, 0}, {1, 1}}},
      {"no way through", {"F#.", "##.", "..T"}, false, {}},
      {"around a wall", {"F#T", ".#.", "..."}, true, {{0, 0}, {0, 1}, {1, 2}, {2, 1}, {2, 0}}},
  };
  for (const SearchRow& row : rows) {
    SCOPED_TRACE(row.name);
    AsciiGrid grid{row.rows};
    auto find = [&grid](const char* markers) {
      for (const char* m = markers; *m; ++m)
        for (const std::string& r : grid.rows)
          if (r.find(*m) != std::string::npos) return grid.Find(*m);
      return TPoint{-1, -1};
    };
    const TPoint from = find("FBS"), to = find("TXS");
    Tvr_FindPath finder = MakePathFinder(grid, 50, "BX");
    EXPECT_EQ(finder.SearchPath(from.X, from.Y, to.X, to.Y), row.found);
    EXPECT_EQ(PathOf(finder), row.path) << vdtest::DrawPath(grid, PathOf(finder));
  }
}

TEST(FindPathSearch, FromEqualsToGivesOneCellAndNoTurns) {
  AsciiGrid grid{{"...", "...", "..."}};
  Tvr_FindPath finder = MakePathFinder(grid, 10);
  ASSERT_TRUE(finder.SearchPath(2, 1, 2, 1));
  EXPECT_EQ(finder.FPathCount, 1);
  EXPECT_EQ(finder.FPath[0], (TPoint{2, 1}));
  finder.MarkTurns();
  EXPECT_EQ(finder.FTurnCount, 0);
}

// Among shortest paths the neighbour order from the walker's cell decides:
// up, left, down, right before the diagonals.
TEST(FindPathSearch, TiesAreDecidedByTheNeighbourOrder) {
  struct TieRow {
    const char* name;
    std::vector<std::string> rows;
    std::vector<TPoint> path;
  };
  const std::vector<TieRow> rows = {
      {"right before down-right", {"F.T", "..."}, {{0, 0}, {1, 0}, {2, 0}}},
      {"down before down-right", {"F.", "..", "T."}, {{0, 0}, {0, 1}, {0, 2}}},
      {"up before up-left and up-right", {"..T..", ".....", "..F.."}, {{2, 2}, {2, 1}, {2, 0}}},
      {"left before the diagonals", {"T....", ".....", "....F"}, {{4, 2}, {3, 2}, {2, 2}, {1, 1}, {0, 0}}},
      {"a straight step first, the diagonal after", {"F..", "..T"}, {{0, 0}, {1, 0}, {2, 1}}},
      {"left when up is no nearer", {"T..", "..F"}, {{2, 1}, {1, 1}, {0, 0}}},
      {"a diagonal when the straight cell is blocked", {"F#T", "..."}, {{0, 0}, {1, 1}, {2, 0}}},
      {"down-left before down-right", {".F.", ".#.", ".T."}, {{1, 0}, {0, 1}, {1, 2}}},
      {"up-left before up-right", {".T.", ".#.", ".F."}, {{1, 2}, {0, 1}, {1, 0}}},
  };
  for (const TieRow& row : rows) {
    SCOPED_TRACE(row.name);
    AsciiGrid grid{row.rows};
    const TPoint from = grid.Find('F'), to = grid.Find('T');
    Tvr_FindPath finder = MakePathFinder(grid, 50);
    ASSERT_TRUE(finder.SearchPath(from.X, from.Y, to.X, to.Y));
    EXPECT_EQ(PathOf(finder), row.path) << vdtest::DrawPath(grid, PathOf(finder));
  }
}

// A serpentine corridor on the scene grid: the path is as long as the corridor
// makes it, and the capacity ends the waves exactly there.
TEST(FindPathSearch, ATargetBeyondTheLimitIsNotFound) {
  AsciiGrid grid;
  for (int32_t y = 0; y < 31; ++y) {
    std::string row(41, '.');
    if (y % 2 == 1) {
      row.assign(41, '#');
      row[y % 4 == 1 ? 40 : 0] = '.';
    }
    grid.rows.push_back(row);
  }
  // From on the 8th corridor: about 300 cells of walking from (0, 0).
  Tvr_FindPath open = MakePathFinder(grid, 1000);
  ASSERT_TRUE(open.SearchPath(10, 14, 0, 0));
  const int32_t length = open.FPathCount;
  EXPECT_GT(length, 288);
  EXPECT_LT(length, 320);

  Tvr_FindPath scene = MakePathFinder(grid, 288);
  EXPECT_FALSE(scene.SearchPath(10, 14, 0, 0));
  EXPECT_EQ(scene.FPathCount, 0);

  Tvr_FindPath exact = MakePathFinder(grid, length);
  EXPECT_TRUE(exact.SearchPath(10, 14, 0, 0));
  Tvr_FindPath shortByOne = MakePathFinder(grid, length - 1);
  EXPECT_FALSE(shortByOne.SearchPath(10, 14, 0, 0));

  // The last turns of so long a path lie beyond cell 255.
  open.MarkTurns();
  ASSERT_GT(open.FTurnCount, 2);
  const uint16_t last = open.FTurns[static_cast<size_t>(open.FTurnCount - 1)];
  EXPECT_GT(last, 255);
  const TPoint a = open.FPath[last], b = open.FPath[last + 1u], before = open.FPath[last - 1u];
  EXPECT_NE(StepDirectionCode(b.X - a.X, b.Y - a.Y), StepDirectionCode(a.X - before.X, a.Y - before.Y));
}

TEST(FindPathSearch, FailureEmptiesThePath) {
  AsciiGrid grid{{"F.#.", "..#T"}};
  Tvr_FindPath finder = MakePathFinder(grid, 20);
  ASSERT_TRUE(finder.SearchPath(0, 0, 1, 1));
  EXPECT_EQ(finder.FPathCount, 2);
  vdtest::FillFindPath(finder, grid);
  EXPECT_FALSE(finder.SearchPath(0, 0, 3, 1));
  EXPECT_EQ(finder.FPathCount, 0);
}

TEST(FindPathSearch, StampsAreLeftForTheCallerToRefill) {
  AsciiGrid grid{{"F..T"}};
  Tvr_FindPath finder = MakePathFinder(grid, 20);
  ASSERT_TRUE(finder.SearchPath(0, 0, 3, 0));
  EXPECT_EQ(finder.GetCell(3, 0), 1);
  EXPECT_EQ(finder.GetCell(2, 0), 2);
  EXPECT_EQ(finder.GetCell(1, 0), 3);
  EXPECT_EQ(finder.GetCell(0, 0), 4);
  // Without refilling, the stamped cells block: the same search fails.
  EXPECT_FALSE(finder.SearchPath(0, 0, 3, 0));
}

TEST(FindPathSearch, CellsOutsideTheGridAreRangeErrors) {
  Tvr_FindPath finder;
  finder.SetGridSize(4, 3);
  finder.SetPathCapacity(10);
  EXPECT_THROW(finder.SetCell(4, 0, 0), vd::RangeError);
  EXPECT_THROW(finder.SetCell(0, -1, 0), vd::RangeError);
  EXPECT_THROW(finder.GetCell(-1, 0), vd::RangeError);
  EXPECT_THROW(finder.SearchPath(0, 0, 0, 3), vd::RangeError);
  EXPECT_THROW(finder.LinePath(0, 0, 4, 0), vd::RangeError);
  EXPECT_THROW(finder.SetGridSize(0, 5), vd::RangeError);
  EXPECT_THROW(finder.SetPathCapacity(-1), vd::RangeError);
  // A From outside the grid is never reached; the grid's cells are not mistaken for it.
  EXPECT_FALSE(finder.SearchPath(-1, 0, 3, 2));
  EXPECT_FALSE(finder.SearchPath(4, 2, 0, 0));
}

TEST(FindPathLine, RowsOfTheStraightWalk) {
  struct LineRow {
    const char* name;
    std::vector<std::string> rows;
    TPoint from, to;
    std::vector<TPoint> cells;
  };
  const std::vector<LineRow> rows = {
      {"x-major, error starting at 0",
       {".....", ".....", "....."},
       {0, 0},
       {4, 2},
       {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {"y-major upwards to the left",
       {"...", "...", "...", "...", "..."},
       {2, 4},
       {0, 0},
       {{2, 4}, {2, 3}, {1, 2}, {1, 1}, {0, 0}}},
      {"an equal diagonal moves on both axes",
       {"....", "....", "....", "...."},
       {3, 0},
       {0, 3},
       {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
      {"straight down", {".", ".", "."}, {0, 0}, {0, 2}, {{0, 0}, {0, 1}, {0, 2}}},
      {"straight left", {"...."}, {3, 0}, {0, 0}, {{3, 0}, {2, 0}, {1, 0}, {0, 0}}},
      {"From equals To", {".."}, {1, 0}, {1, 0}, {{1, 0}}},
      {"stops before a wall", {"...#.."}, {0, 0}, {5, 0}, {{0, 0}, {1, 0}, {2, 0}}},
      {"stops before a wall on a slant", {"......", "...#..", "......"}, {0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 0}}},
      {"From blocked: nothing", {"#.."}, {0, 0}, {2, 0}, {}},
  };
  for (const LineRow& row : rows) {
    SCOPED_TRACE(row.name);
    AsciiGrid grid{row.rows};
    Tvr_FindPath finder = MakePathFinder(grid, 20);
    finder.LinePath(row.from.X, row.from.Y, row.to.X, row.to.Y);
    EXPECT_EQ(PathOf(finder), row.cells) << vdtest::DrawPath(grid, PathOf(finder));
  }
}

TEST(FindPathLine, AWalkLongerThanTheCapacityIsARangeError) {
  AsciiGrid grid{{"......"}};
  Tvr_FindPath finder = MakePathFinder(grid, 4);
  EXPECT_THROW(finder.LinePath(0, 0, 5, 0), vd::RangeError);
  finder.LinePath(0, 0, 3, 0);
  EXPECT_EQ(finder.FPathCount, 4);
}

TEST(FindPathTurns, RowsOfTheTurnMarks) {
  struct TurnRow {
    const char* name;
    std::vector<TPoint> path;
    std::vector<uint16_t> turns;
  };
  const std::vector<TurnRow> rows = {
      {"two straight runs", {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}}, {0, 2}},
      {"one run", {{0, 0}, {0, 1}, {0, 2}}, {0}},
      {"two cells", {{5, 5}, {4, 4}}, {0}},
      {"one cell", {{1, 1}}, {}},
      {"a turn at every step", {{0, 0}, {1, 0}, {1, 1}, {2, 1}}, {0, 1, 2}},
      {"a jump keeps the previous code", {{0, 0}, {1, 0}, {3, 0}, {4, 0}, {4, 1}}, {0, 3}},
      {"a jump at the start gives no code", {{0, 0}, {5, 5}, {6, 5}}, {1}},
  };
  for (const TurnRow& row : rows) {
    SCOPED_TRACE(row.name);
    Tvr_FindPath finder;
    finder.SetGridSize(10, 10);
    finder.SetPathCapacity(10);
    for (size_t i = 0; i < row.path.size(); ++i) finder.FPath[i] = row.path[i];
    finder.FPathCount = static_cast<int32_t>(row.path.size());
    finder.MarkTurns();
    EXPECT_EQ(TurnsOf(finder), row.turns);
  }
}

// The flat grid with its border must give exactly what the rules give when
// written out plainly: same answer, same cells, same stamps left behind.
// A search's grid: Width x Height with Percent % blocked, From and To (To
// kept near the middle: the waves grow wide), and From walled in (the waves
// then flood everything they reach).
struct RandomSearch {
  int32_t minSide, maxW, maxH, maxPercent, maxLimit;
  bool toInTheMiddle, wallFromIn;
};

void ExpectSameAsPlainSearch(std::mt19937& random, int32_t rounds, const RandomSearch& kind) {
  auto upTo = [&random](int32_t low, int32_t high) {
    return low + static_cast<int32_t>(random() % static_cast<uint32_t>(high - low + 1));
  };
  for (int32_t round = 0; round < rounds; ++round) {
    const int32_t w = upTo(kind.minSide, kind.maxW);
    const int32_t h = upTo(kind.minSide, kind.maxH);
    const int32_t percent = upTo(0, kind.maxPercent);
    const int32_t limit = upTo(1, kind.maxLimit);
    AsciiGrid grid = vdtest::RandomBlocks(w, h, percent, static_cast<uint32_t>(random()));
    const TPoint from{upTo(0, w - 1), upTo(0, h - 1)};
    const TPoint to = kind.toInTheMiddle ? TPoint{upTo(w / 3, w * 2 / 3), upTo(h / 3, h * 2 / 3)}
                                         : TPoint{upTo(0, w - 1), upTo(0, h - 1)};
    if (kind.wallFromIn)
      for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) {
          const TPoint n{from.X + dx, from.Y + dy};
          if ((dx || dy) && !(n == to) && n.X >= 0 && n.X < w && n.Y >= 0 && n.Y < h)
            grid.rows[static_cast<size_t>(n.Y)][static_cast<size_t>(n.X)] = '#';
        }
    SCOPED_TRACE((w * h < 2000 ? vdtest::DrawPath(grid, {}) : std::string()) + "round " + std::to_string(round));

    Tvr_FindPath finder = MakePathFinder(grid, limit);
    std::vector<int16_t> plain(static_cast<size_t>(w * h));
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) plain[static_cast<size_t>(y * w + x)] = grid.Blocked(x, y) ? -1 : 0;

    const bool found = finder.SearchPath(from.X, from.Y, to.X, to.Y);
    const vdtest::WaveResult expected = vdtest::ReferenceWaveSearch(plain, w, h, limit, from, to);
    ASSERT_EQ(found, expected.found);
    ASSERT_EQ(PathOf(finder), expected.path);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        ASSERT_EQ(finder.GetCell(x, y), plain[static_cast<size_t>(y * w + x)]) << x << "," << y;
  }
}

TEST(FindPathSearch, MatchesThePlainSearchOnRandomGrids) {
  std::mt19937 random(36);
  ExpectSameAsPlainSearch(random, 400, RandomSearch{1, 30, 24, 49, 60, false, false});
}

// Waves of more than 448 cells take the wide step.
TEST(FindPathSearch, MatchesThePlainSearchOnGridsWithWideWaves) {
  std::mt19937 random(512);
  ExpectSameAsPlainSearch(random, 4, RandomSearch{300, 400, 360, 25, 100000, true, false});
  ExpectSameAsPlainSearch(random, 4, RandomSearch{300, 400, 360, 25, 100000, true, true});
}

}  // namespace

namespace {

// The cell test handed over instead of written cells: the same paths and the
// same walks as the written grid, on grids narrow and wide, with one finder
// reused search after search (each starts from the test's answers, not from
// the stamps of the one before), and the test asked only about the cells
// reached.
TEST(FindPathCellTest, SameWalksAsTheWrittenGridSearchAfterSearch) {
  std::mt19937 random(215);
  auto upTo = [&random](int32_t low, int32_t high) {
    return low + static_cast<int32_t>(random() % static_cast<uint32_t>(high - low + 1));
  };
  Tvr_FindPath asked;
  int32_t askedW = 0, askedH = 0;
  for (int32_t round = 0; round < 120; ++round) {
    const bool wide = round % 20 == 19;
    const int32_t w = wide ? upTo(300, 400) : upTo(1, 30), h = wide ? upTo(300, 360) : upTo(1, 24);
    const int32_t limit = wide ? 100000 : upTo(1, 60);
    const AsciiGrid grid = vdtest::RandomBlocks(w, h, upTo(0, wide ? 25 : 49), static_cast<uint32_t>(random()));
    SCOPED_TRACE((w * h < 2000 ? vdtest::DrawPath(grid, {}) : std::string()) + "round " + std::to_string(round));
    if (askedW != w || askedH != h) {
      asked.SetGridSize(w, h);
      askedW = w;
      askedH = h;
    }
    asked.SetPathCapacity(limit);
    for (int32_t search = 0; search < 3; ++search) {
      int32_t questions = 0;
      asked.UseCells([&grid, &questions](int32_t X, int32_t Y) {
        ++questions;
        return grid.Blocked(X, Y);
      });
      const TPoint from{upTo(0, w - 1), upTo(0, h - 1)};
      const TPoint to =
          wide ? TPoint{upTo(w / 3, w * 2 / 3), upTo(h / 3, h * 2 / 3)} : TPoint{upTo(0, w - 1), upTo(0, h - 1)};
      Tvr_FindPath written = MakePathFinder(grid, limit);
      ASSERT_EQ(asked.GetCell(to.X, to.Y), written.GetCell(to.X, to.Y));
      if (std::max(std::abs(to.X - from.X), std::abs(to.Y - from.Y)) < limit) {
        written.LinePath(from.X, from.Y, to.X, to.Y);
        asked.LinePath(from.X, from.Y, to.X, to.Y);
        ASSERT_EQ(PathOf(asked), PathOf(written));
      }
      const bool found = written.SearchPath(from.X, from.Y, to.X, to.Y);
      ASSERT_EQ(asked.SearchPath(from.X, from.Y, to.X, to.Y), found) << "search " << search;
      ASSERT_EQ(PathOf(asked), PathOf(written)) << "search " << search;
      // Eight cells are asked at a time, each run at most once per search.
      EXPECT_LE(questions, w * h);
      // Again without handing the test over: from its answers, not the stamps.
      ASSERT_EQ(asked.SearchPath(from.X, from.Y, to.X, to.Y), found) << "again " << search;
      ASSERT_EQ(PathOf(asked), PathOf(written)) << "again " << search;
      // The same stamps left behind, and the test's answers elsewhere.
      for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) ASSERT_EQ(asked.GetCell(x, y), written.GetCell(x, y)) << x << "," << y;
    }
  }
}

TEST(FindPathCellTest, WritingACellEndsTheTest) {
  const AsciiGrid open{{"....", "...."}};
  Tvr_FindPath finder;
  finder.SetGridSize(4, 2);
  finder.SetPathCapacity(20);
  int32_t questions = 0;
  finder.UseCells([&questions](int32_t, int32_t) {
    ++questions;
    return false;
  });
  ASSERT_TRUE(finder.SearchPath(0, 0, 3, 0));
  ASSERT_TRUE(finder.SearchPath(0, 0, 3, 0));
  const int32_t asked = questions;
  EXPECT_GT(asked, 0);
  // Written cells: the caller writes them all, and the stamps stay.
  vdtest::FillFindPath(finder, open);
  ASSERT_TRUE(finder.SearchPath(0, 0, 3, 0));
  EXPECT_FALSE(finder.SearchPath(0, 0, 3, 0));
  EXPECT_EQ(questions, asked);
}

}  // namespace
