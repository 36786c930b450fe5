// The best-first search of the interiors: straight runs are preferred, and
// among equal costs the cell reached first wins. The heap that picks the next
// cell must pick exactly what the walk of the reached list picks.
#include "world/scene/find_diamond_path.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/range_error.h"
#include "support/path_grids.h"

namespace {

using vdtest::AsciiGrid;

AsciiGrid OpenGrid(int32_t size = 28) {
  return AsciiGrid{std::vector<std::string>(static_cast<size_t>(size), std::string(static_cast<size_t>(size), '.'))};
}

Tvr_FindDiamondPath MakeFinder(const AsciiGrid& grid, int32_t limit = 224) {
  Tvr_FindDiamondPath finder;
  finder.SetGridSize(grid.Width(), grid.Height());
  finder.SetPathCapacity(limit);
  vdtest::FillDiamondPath(finder, grid);
  return finder;
}

std::vector<TCellIJ> TurnsOf(const Tvr_FindDiamondPath& finder) {
  return std::vector<TCellIJ>(finder.FTurns.begin(), finder.FTurns.begin() + finder.FTurnCount);
}

TEST(FindDiamondPath, StartEqualToGoalIsFoundWithoutATrace) {
  Tvr_FindDiamondPath finder = MakeFinder(OpenGrid());
  ASSERT_TRUE(finder.SearchPath(3, 3, 3, 6));
  ASSERT_EQ(finder.FTurnCount, 1);
  finder.ResetGrid();
  EXPECT_TRUE(finder.SearchPath(4, 4, 4, 4));
  EXPECT_EQ(finder.FPathCount, 0);
  // Nothing else is touched: the turns of the last search stay.
  EXPECT_EQ(finder.FTurnCount, 1);
  EXPECT_EQ(finder.FTurns[0], (TCellIJ{3, 6}));
}

TEST(FindDiamondPath, OneStep) {
  Tvr_FindDiamondPath finder = MakeFinder(OpenGrid());
  ASSERT_TRUE(finder.SearchPath(7, 7, 7, 8));
  EXPECT_EQ(finder.FPathCount, 1);
  EXPECT_EQ(TurnsOf(finder), (std::vector<TCellIJ>{{7, 8}}));
  EXPECT_EQ(finder.FFirstStep[0], (TCellIJ{7, 8}));
}

TEST(FindDiamondPath, AStraightRunCostsTenAStepAndBeatsABend) {
  Tvr_FindDiamondPath finder = MakeFinder(OpenGrid());
  ASSERT_TRUE(finder.SearchPath(5, 5, 5, 8));
  EXPECT_EQ(finder.Cell(5, 8).G, 30);
  EXPECT_EQ(finder.FPathCount, 3);
  EXPECT_EQ(finder.FTurnCount, 1);
  EXPECT_EQ(finder.FFirstStep[0], (TCellIJ{5, 6}));
  const TDiamondSearchCell seven = finder.Cell(5, 7), eight = finder.Cell(5, 8);
  EXPECT_EQ((TCellIJ{eight.ParentI, eight.ParentJ}), (TCellIJ{5, 7}));
  EXPECT_EQ((TCellIJ{seven.ParentI, seven.ParentJ}), (TCellIJ{5, 6}));
}

TEST(FindDiamondPath, AStraightCorridor) {
  AsciiGrid grid = OpenGrid(12);
  for (std::string& row : grid.rows) row.assign(12, '#');
  grid.rows[5] = "##........##";
  Tvr_FindDiamondPath finder = MakeFinder(grid);
  ASSERT_TRUE(finder.SearchPath(5, 2, 5, 9));
  EXPECT_EQ(finder.FPathCount, 7);
  EXPECT_EQ(finder.FTurnCount, 1);
  EXPECT_EQ(finder.Cell(5, 9).G, 70);
  EXPECT_EQ(finder.FFirstStep[0], (TCellIJ{5, 3}));
}

// The turns are listed from the goal back towards the start: the goal, then
// the last cell of each straight run before it.
TEST(FindDiamondPath, TurnsRunFromTheGoalBack) {
  AsciiGrid grid{{
      "........",
      "S.......",
      "######..",
      "........",
      "......G.",
  }};
  Tvr_FindDiamondPath finder = MakeFinder(grid);
  const TPoint s = grid.Find('S'), g = grid.Find('G');
  ASSERT_TRUE(finder.SearchPath(s.Y, s.X, g.Y, g.X));
  ASSERT_GE(finder.FTurnCount, 2);
  EXPECT_EQ(finder.FTurns[0], (TCellIJ{4, 6}));
  // Walk the parents: every listed turn lies on the path, in order from the goal.
  std::vector<TCellIJ> path;
  for (TCellIJ c{4, 6}; !(c == TCellIJ{1, 0});) {
    path.push_back(c);
    const TDiamondSearchCell cell = finder.Cell(c.I, c.J);
    c = TCellIJ{cell.ParentI, cell.ParentJ};
  }
  EXPECT_EQ(finder.FPathCount, static_cast<int32_t>(path.size()));
  EXPECT_EQ(finder.FFirstStep[0], path.back());
  size_t at = 0;
  for (const TCellIJ& turn : TurnsOf(finder)) {
    while (at < path.size() && !(path[at] == turn)) ++at;
    EXPECT_LT(at, path.size()) << turn.I << "," << turn.J;
  }
}

TEST(FindDiamondPath, AWalledOffGoalFailsAndKeepsTheLastResults) {
  Tvr_FindDiamondPath finder = MakeFinder(OpenGrid());
  ASSERT_TRUE(finder.SearchPath(2, 2, 6, 9));
  const int32_t pathCount = finder.FPathCount;
  const std::vector<TCellIJ> turns = TurnsOf(finder);
  const TCellIJ first = finder.FFirstStep[0];

  AsciiGrid grid = OpenGrid();
  grid.rows[19].replace(19, 3, "###");
  grid.rows[20].replace(19, 3, "#G#");
  grid.rows[21].replace(19, 3, "###");
  vdtest::FillDiamondPath(finder, grid);
  EXPECT_FALSE(finder.SearchPath(2, 2, 20, 20));
  EXPECT_EQ(finder.FPathCount, pathCount);
  EXPECT_EQ(TurnsOf(finder), turns);
  EXPECT_EQ(finder.FFirstStep[0], first);
  // Every reachable cell was expanded before giving up.
  EXPECT_EQ(finder.Cell(27, 27).Open, 0);
  EXPECT_EQ(finder.Cell(20, 20).Open, 1);
}

TEST(FindDiamondPath, ABlockedStartSpreadsToItsFreeNeighbours) {
  AsciiGrid grid{{"....", ".S..", "...G"}};
  Tvr_FindDiamondPath finder = MakeFinder(grid);
  finder.SetCell(1, 1, 1);
  ASSERT_TRUE(finder.SearchPath(1, 1, 2, 3));
  EXPECT_EQ(finder.FPathCount, 2);
}

TEST(FindDiamondPath, RangeChecks) {
  Tvr_FindDiamondPath finder;
  EXPECT_THROW(finder.SetGridSize(128, 10), vd::RangeError);
  EXPECT_THROW(finder.SetGridSize(0, 10), vd::RangeError);
  EXPECT_THROW(finder.SetGridSize(60, 60), vd::RangeError);  // costs beyond 16 bits
  finder.SetGridSize(28, 28);
  finder.SetPathCapacity(224);
  finder.ResetGrid();
  EXPECT_THROW(finder.SetCell(28, 0, 1), vd::RangeError);
  EXPECT_THROW(finder.SetCell(0, -1, 1), vd::RangeError);
  EXPECT_THROW(finder.SearchPath(-1, 0, 5, 5), vd::RangeError);
  EXPECT_THROW(finder.Cell(0, 28), vd::RangeError);
  // A goal outside the grid is never reached; nothing of the grid is taken for it.
  EXPECT_FALSE(finder.SearchPath(0, 0, 0, 28));
  finder.ResetGrid();
  EXPECT_FALSE(finder.SearchPath(0, 0, -1, 5));
}

TEST(FindDiamondPath, MoreTurnsThanTheCapacityLeaveTheLastResults) {
  AsciiGrid grid{{
      "S#...",
      ".#.#.",
      "...#G",
  }};
  Tvr_FindDiamondPath finder = MakeFinder(grid, 3);
  ASSERT_TRUE(finder.SearchPath(0, 2, 0, 4));
  const std::vector<TCellIJ> before = TurnsOf(finder);
  vdtest::FillDiamondPath(finder, grid);
  EXPECT_THROW(finder.SearchPath(0, 0, 2, 4), vd::RangeError);
  EXPECT_EQ(TurnsOf(finder), before);
}

// The heap must pick what the walk of the reached list picks: the same
// answer, the same trace and the same state left in every cell, on grids
// full of equal costs.
TEST(FindDiamondPath, MatchesTheListWalkOnRandomGrids) {
  std::mt19937 random(3628);
  for (int32_t round = 0; round < 300; ++round) {
    const int32_t w = 1 + static_cast<int32_t>(random() % 28);
    const int32_t h = 1 + static_cast<int32_t>(random() % 28);
    const int32_t percent = static_cast<int32_t>(random() % 45);
    AsciiGrid grid = vdtest::RandomBlocks(w, h, percent, static_cast<uint32_t>(random()));
    const TCellIJ start{static_cast<int32_t>(random() % h), static_cast<int32_t>(random() % w)};
    const TCellIJ goal{static_cast<int32_t>(random() % h), static_cast<int32_t>(random() % w)};
    SCOPED_TRACE(vdtest::DrawPath(grid, {}) + "round " + std::to_string(round));

    Tvr_FindDiamondPath finder = MakeFinder(grid, w * h);
    vdtest::ReferenceDiamondSearch plain(w, h);
    plain.Reset();
    for (int32_t i = 0; i < h; ++i)
      for (int32_t j = 0; j < w; ++j) plain.SetCell(i, j, grid.Blocked(j, i) ? 1 : 0);

    const bool found = finder.SearchPath(start.I, start.J, goal.I, goal.J);
    ASSERT_EQ(found, plain.Search(start.I, start.J, goal.I, goal.J));
    if (found && !(start == goal)) {
      ASSERT_EQ(finder.FPathCount, plain.pathCount);
      ASSERT_EQ(finder.FFirstStep[0], plain.firstStep);
      ASSERT_EQ(TurnsOf(finder), plain.turns);
    }
    for (int32_t i = 0; i < h; ++i)
      for (int32_t j = 0; j < w; ++j) {
        const TDiamondSearchCell a = finder.Cell(i, j), b = plain.At(i, j);
        ASSERT_EQ(a.Open, b.Open) << i << "," << j;
        ASSERT_EQ(a.ParentI, b.ParentI) << i << "," << j;
        ASSERT_EQ(a.ParentJ, b.ParentJ) << i << "," << j;
        ASSERT_EQ(a.PrevI, b.PrevI) << i << "," << j;
        ASSERT_EQ(a.PrevJ, b.PrevJ) << i << "," << j;
        ASSERT_EQ(a.NextI, b.NextI) << i << "," << j;
        ASSERT_EQ(a.NextJ, b.NextJ) << i << "," << j;
        if (a.ParentI >= 0) {
          ASSERT_EQ(a.G, b.G) << i << "," << j;
          ASSERT_EQ(a.F, b.F) << i << "," << j;
        }
      }
  }
}

}  // namespace
