/*
 * Checks the questions asked of a scene's walk grid and battle blocks: whether a cell is blocked,
 * where the nearest free point is, which block is closest, and which cells a large figure takes
 * up. No scene entry is loaded; the fixture sets the size and writes the cells itself. Points are
 * in pixels with x first, cells are row first, and one cell is 20 pixels.
 */
#include <gtest/gtest.h>

#include "features/housing/build_anchor_cell.h"
#include "support/scene_world.h"

namespace {

class SceneGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.WriteTo(w.dir);
    scene = &w.MakeScene();
    Size(30, 40);
  }
  // A loaded-looking grid of Rows x Cols free cells, 20 pixels each.
  void Size(uint16_t rows, uint16_t cols) {
    scene->GridRows = rows;
    scene->GridCols = cols;
    scene->PixelWidth = static_cast<uint16_t>(cols * 20);
    scene->PixelHeight = static_cast<uint16_t>(rows * 20);
    // Clears the whole array and not just rows x cols, because footprints can mark cells beyond
    // the scene's size.
    std::fill(scene->WalkGrid.begin(), scene->WalkGrid.end(), uint8_t{0});
  }
  void Set(int row, int col, uint8_t value) {
    // Rows are kGridSide cells apart whatever the scene's own width is.
    scene->WalkGrid[static_cast<size_t>(row) * TVQ_SceneHandle::kGridSide + col] = value;
  }
  void BlockAll() {
    for (int r = 0; r < scene->GridRows; ++r)
      for (int c = 0; c < scene->GridCols; ++c) Set(r, c, 1);
  }
  // The search rewrites its arguments, so x and y are taken by value and handed back as a pair.
  std::pair<int32_t, int32_t> Nearest(int32_t x, int32_t y) const {
    scene->NearestFreeCell(x, y);
    return {x, y};
  }

  vdtest::SceneWorld w;
  vdtest::SceneFiles files;
  TVQ_SceneHandle* scene = nullptr;
};

TEST_F(SceneGridTest, OutsideTheGridIsBlockedAndInsideOnlyTheValueOne) {
  Set(3, 4, 1);
  Set(3, 5, 2);
  EXPECT_TRUE(scene->IsBlocked(-1, 5));
  EXPECT_TRUE(scene->IsBlocked(30, 0));
  EXPECT_TRUE(scene->IsBlocked(0, -1));
  EXPECT_TRUE(scene->IsBlocked(0, 40));
  EXPECT_FALSE(scene->IsBlocked(29, 39));
  EXPECT_TRUE(scene->IsBlocked(3, 4));
  EXPECT_FALSE(scene->IsBlocked(3, 5));
}

// Each axis is checked alone, and the last pixel already counts as off: in the 800 x 600 scene x =
// 799 becomes 200 while y = 100 stays.
TEST_F(SceneGridTest, APointOffTheSceneIsTakenTo200AndAFreePointStays) {
  EXPECT_EQ(Nearest(799, 100), std::pair(200, 100)) << "x = width - 1";
  EXPECT_EQ(Nearest(798, 599), std::pair(798, 200)) << "y = height - 1";
  EXPECT_EQ(Nearest(-1, -7), std::pair(200, 200));
  EXPECT_EQ(Nearest(0, 0), std::pair(0, 0));
  EXPECT_EQ(Nearest(415, 333), std::pair(415, 333));
}

// The first probe is (-10, 100). Integer division gives -10 / 20 = 0, so it reads the blocked cell
// (5, 0), and the second probe (-10, 80) reads the free cell (4, 0). The answer can therefore have
// a negative x.
TEST_F(SceneGridTest, TheFirstProbeTruncatesIntoColumnZero) {
  Set(5, 0, 1);
  EXPECT_EQ(Nearest(10, 100), std::pair(-10, 80));
}

// Eight probes form a ring, and the answer is the probe point itself, not the corner of its cell.
// Each round leaves one cell free. Probe 8 repeats the point of probe 6, so the expected answer is
// the first probe on that cell.
TEST_F(SceneGridTest, ProbesFollowTheSpiralAndTheFirstFreeOneIsTheAnswer) {
  const int32_t x = 410, y = 310;  // cell (15, 20), the centre of a cell
  const std::pair<int32_t, int32_t> spiral[] = {
      {x - 20, y},      {x - 20, y - 20}, {x + 20, y - 20}, {x + 40, y - 20}, {x + 40, y + 20}, {x + 40, y + 40},
      {x - 20, y + 40}, {x - 40, y + 40}, {x - 20, y + 40}, {x - 20, y - 60}, {x + 60, y - 60}, {x + 80, y - 60},
      {x + 80, y + 60}, {x + 80, y + 80}, {x - 60, y + 80}, {x - 80, y + 80},
  };
  for (size_t k = 0; k < std::size(spiral); ++k) {
    BlockAll();
    Set(spiral[k].second / 20, spiral[k].first / 20, 0);
    // An earlier probe on the same cell answers first.
    size_t first = k;
    for (size_t j = 0; j < k; ++j)
      if (spiral[j].first / 20 == spiral[k].first / 20 && spiral[j].second / 20 == spiral[k].second / 20) {
        first = j;
        break;
      }
    EXPECT_EQ(Nearest(x, y), spiral[first]) << "probe " << k;
  }
}

TEST_F(SceneGridTest, ASearchThatLeavesTheGridWithoutAFreeCellKeepsThePoint) {
  BlockAll();
  EXPECT_EQ(Nearest(410, 310), std::pair(410, 310));
  Size(350, 343);
  BlockAll();
  EXPECT_EQ(Nearest(6000, 3500), std::pair(6000, 3500));
  Size(0, 0);  // no scene: every cell blocked, the point taken to 200
  scene->PixelWidth = 0;
  scene->PixelHeight = 0;
  EXPECT_EQ(Nearest(37, 41), std::pair(200, 200));
  // A free cell reached only by a late ring is still found.
  Size(30, 40);
  BlockAll();
  Set(29, 0, 0);
  // Ring n begins at (x - 20, y + 40 * n), which for n = 14 gives (10, 30 + 560) and so cell (29,
  // 0).
  EXPECT_EQ(Nearest(30, 30), std::pair(10, 590)) << "the first probe of ring 14";
}

// The distance is |dx| + |dy|. From (50, 50) both blocks are 100 away and the later one wins; from
// (49, 50) it is 99 against 101. The result 0 also stands for no block found, so a caller has to
// check the block count itself.
TEST_F(SceneGridTest, TheNearestBattleBlockCountsAxisDistancesAndALaterBlockWinsATie) {
  EXPECT_EQ(scene->NearestBattleBlock(50, 50), 0) << "no blocks";
  scene->BattleBlockCount = 2;
  scene->BattleBlocks[0].OriginX = 0;
  scene->BattleBlocks[0].OriginY = 0;
  scene->BattleBlocks[1].OriginX = 100;
  scene->BattleBlocks[1].OriginY = 100;
  EXPECT_EQ(scene->NearestBattleBlock(50, 50), 1);
  EXPECT_EQ(scene->NearestBattleBlock(49, 50), 0);
  EXPECT_EQ(scene->NearestBattleBlock(200, -300), 1);
  scene->BattleBlockCount = 3;
  scene->BattleBlocks[2].OriginX = 0;
  scene->BattleBlocks[2].OriginY = 0;
  EXPECT_EQ(scene->NearestBattleBlock(49, 50), 2);
  EXPECT_EQ(scene->NearestBattleBlock(200000, 0), 0) << "every block beyond 100000";
}

TEST_F(SceneGridTest, LargeFiguresBlockTheirFootprintInsideTheGridsRoomOnly) {
  scene->MarkNpcFootprint(41387, 400, 200);
  // First and last column of each footprint row, relative to the figure's cell (10, 20) and both
  // included. The fifth row, -8..7, covers columns 12 to 27.
  const std::pair<int, int> rows[] = {{-6, 5}, {-6, 5}, {-7, 5}, {-7, 6}, {-8, 7}, {-6, 5}, {-4, 3}, {-1, 0}};
  for (int r = 0; r < 40; ++r)
    for (int c = 0; c < 60; ++c) {
      const int k = r - 10;
      const bool marked = k >= 0 && k < 8 && c - 20 >= rows[k].first && c - 20 <= rows[k].second;
      ASSERT_EQ(scene->WalkCell(r, c), marked ? 1 : 0) << r << "," << c;
    }
  EXPECT_EQ(scene->WalkCell(10, 14), 1);
  EXPECT_EQ(scene->WalkCell(10, 25), 1);
  EXPECT_EQ(scene->WalkCell(14, 12), 1);
  EXPECT_EQ(scene->WalkCell(14, 27), 1);

  Size(30, 40);
  // Looks 41378 to 41390 leave a footprint; the ids just outside and 0 leave none.
  for (uint16_t look : {41377, 41391, 0}) scene->MarkNpcFootprint(look, 400, 200);
  EXPECT_EQ(std::count(scene->WalkGrid.begin(), scene->WalkGrid.end(), 1), 0);
  scene->MarkNpcFootprint(41378, 400, 200);
  scene->MarkNpcFootprint(41390, 1000, 100);
  EXPECT_EQ(scene->WalkCell(5, 50), 1) << "beyond the scene's 40 columns, inside the room";

  // At the edges of the room only what lies inside it is marked.
  Size(30, 40);
  scene->MarkNpcFootprint(41380, 0, 6960);  // rows 348.., columns -8..7
  EXPECT_EQ(scene->WalkCell(348, 0), 1);
  EXPECT_EQ(scene->WalkCell(349, 5), 1);
  // The first row would cover columns 343 to 354 and keeps seven cells. Without the cut at 349 the
  // rest would land at the start of the next row of the flat array.
  scene->MarkNpcFootprint(41380, 6990, 0);  // column 349 and beyond
  EXPECT_EQ(scene->WalkCell(0, 349), 1);
  EXPECT_EQ(scene->WalkCell(0, 343), 1);
  EXPECT_EQ(scene->WalkCell(1, 0), 0) << "nothing wrapped into the next row";
  // Rows 348 and 349 of the first (6 cells each), columns up to 349 of the second.
  EXPECT_EQ(std::count(scene->WalkGrid.begin(), scene->WalkGrid.end(), 1), 6 + 6 + (7 + 7 + 8 + 8 + 9 + 7 + 5 + 2));
}

// The square includes both ends, so size 5 from (10, 2) covers 10..15 and 2..7. The editor's
// anchor only has to be set; it need not equal the corner passed in, as the INT32_MIN case shows.
// It is a global and is emptied again at the end for the tests that follow.
TEST_F(SceneGridTest, TheAnchorSquareNeedsTheEditorsAnchor) {
  BuildAnchorCell = {};
  EXPECT_FALSE(scene->InAnchorSquare(5, 12, 7, 10, 2));
  BuildAnchorCell = {10, 2};
  struct Case {
    int32_t a, b;
    bool inside;
  };
  const Case cases[] = {{12, 7, true}, {10, 2, true},  {15, 7, true}, {16, 7, false},
                        {9, 2, false}, {12, 8, false}, {12, 1, false}};
  for (const Case& c : cases) EXPECT_EQ(scene->InAnchorSquare(5, c.a, c.b, 10, 2), c.inside) << c.a << "," << c.b;
  EXPECT_TRUE(scene->InAnchorSquare(0, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN));
  // INT32_MAX minus INT32_MIN does not fit into 32 bits, so the comparison must not rely on a
  // 32-bit difference.
  EXPECT_FALSE(scene->InAnchorSquare(255, INT32_MAX, 0, INT32_MIN, 0)) << "no overflow";
  BuildAnchorCell = {};
}

}  // namespace
