// The local free-cell grid and the ring search: moving, reserving and
// snapping points of people and their followers.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/people_world.h"
#include "world/scene/map_ctrl.h"

namespace {

// A scene of Rows x Cols free 20-pixel cells with the own man far from the
// points the tests place.
class FreeCellTest : public ::testing::Test {
 protected:
  FreeCellTest() : grid_(world_.UseScene(200, 200)), camera_(world_.Camera()) {
    Tvr_Man& own = world_.AddOwnMan(42);
    own.SetX(150 * 20 + 3);
    own.SetY(150 * 20 + 3);
    own.NowMap = 1000;
  }
  void Block(int32_t col, int32_t row) {
    grid_.WalkGrid[static_cast<size_t>(row) * TVQ_SceneHandle::kGridSide + static_cast<size_t>(col)] = 1;
  }
  int16_t LocalAt(int32_t col, int32_t row) const {
    return camera_
        .FLocalGrid[static_cast<size_t>(col - camera_.FGridOriginX)][static_cast<size_t>(row - camera_.FGridOriginY)];
  }

  vdtest::PeopleWorld world_;
  TVQ_SceneHandle& grid_;
  Tvr_MapCtrl& camera_;
};

TEST_F(FreeCellTest, AFreePointStillMovesButIsKeptWhenReserved) {
  // Cell (60, 70), 5 and 7 pixels inside it.
  uint16_t x = 60 * 20 + 5, y = 70 * 20 + 7;
  EXPECT_TRUE(camera_.MoveToFreeCell(x, y, 50));
  // The top-left corner of ring 1, the place inside the cell kept.
  EXPECT_EQ(x, 59 * 20 + 5);
  EXPECT_EQ(y, 69 * 20 + 7);

  camera_.BuildGridAroundOwnMan();
  EXPECT_EQ(camera_.FGridOriginX, 100);
  EXPECT_EQ(camera_.FGridOriginY, 100);
  x = 120 * 20 + 5;
  y = 130 * 20 + 7;
  EXPECT_TRUE(camera_.ReserveFreeCell(x, y, 50));
  EXPECT_EQ(x, 120 * 20 + 5);
  EXPECT_EQ(y, 130 * 20 + 7);
  EXPECT_EQ(LocalAt(120, 130), Tvr_MapCtrl::kCellReserved);
}

TEST_F(FreeCellTest, TwoMembersAtOnePointEndOnDifferentCells) {
  // The top-left corner of ring 1 is blocked: the next cell of the top edge.
  Block(119, 129);
  camera_.BuildGridAroundOwnMan();
  uint16_t ax = 120 * 20 + 1, ay = 130 * 20 + 2;
  uint16_t bx = ax, by = ay;
  EXPECT_TRUE(camera_.ReserveFreeCell(ax, ay, 50));
  EXPECT_TRUE(camera_.ReserveFreeCell(bx, by, 50));
  EXPECT_EQ(ax, 120 * 20 + 1);
  EXPECT_EQ(ay, 130 * 20 + 2);
  EXPECT_EQ(bx, 120 * 20 + 1);
  EXPECT_EQ(by, 129 * 20 + 2);
  EXPECT_EQ(LocalAt(120, 129), Tvr_MapCtrl::kCellReserved);
}

TEST_F(FreeCellTest, MenAndBlocksFillTheGridButNotTheOwnMansCell) {
  world_.AddManAt(7, 152 * 20, 151 * 20);
  world_.AddManAt(8, 153 * 20, 151 * 20, 2000);  // on another map
  Block(149, 150);
  camera_.BuildGridAroundOwnMan();
  EXPECT_EQ(LocalAt(150, 150), Tvr_MapCtrl::kCellFree);
  EXPECT_EQ(LocalAt(152, 151), Tvr_MapCtrl::kCellMan);
  EXPECT_EQ(LocalAt(153, 151), Tvr_MapCtrl::kCellFree);
  EXPECT_EQ(LocalAt(149, 150), Tvr_MapCtrl::kCellBlocked);
  // Beyond the scene's 200 columns the cells are blocked.
  EXPECT_EQ(LocalAt(200, 150), Tvr_MapCtrl::kCellBlocked);

  // Built around a cell, the own man holds his cell too.
  camera_.BuildGridAround(100, 100);
  EXPECT_EQ(LocalAt(150, 150), Tvr_MapCtrl::kCellMan);
}

TEST_F(FreeCellTest, NoFreeCellInFiftyRingsLeavesThePoint) {
  // A one-cell scene: every ring cell lies off it.
  grid_.GridRows = 1;
  grid_.GridCols = 1;
  uint16_t x = 5, y = 6;
  EXPECT_FALSE(camera_.MoveToFreeCell(x, y, 50));
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
  // A reservation stays on its own free cell; one on a taken cell stays too.
  camera_.BuildGridAround(-50, -50);
  EXPECT_TRUE(camera_.ReserveFreeCell(x, y, 50));
  EXPECT_TRUE(camera_.ReserveFreeCell(x, y, 50));
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
}

TEST_F(FreeCellTest, RingCellsOffTheLocalGridAreSkipped) {
  camera_.BuildGridAround(10, 10);
  // Around local cell (0, 0) the top and left edges lie off the grid: the
  // first listed cell on it is the bottom edge's right end.
  camera_.SearchRing(10, 10, 1);
  ASSERT_EQ(camera_.FRingCount, 1);
  EXPECT_EQ(camera_.FRingCells[0], (TPoint{1, 1}));
  // Around the far corner only the top edge's start lies on the grid.
  camera_.SearchRing(110, 110, 1);
  ASSERT_EQ(camera_.FRingCount, 1);
  EXPECT_EQ(camera_.FRingCells[0], (TPoint{99, 99}));
  // A ring wholly off the grid finds nothing.
  camera_.SearchRing(300, 300, 2);
  EXPECT_EQ(camera_.FRingCount, 0);
}

TEST_F(FreeCellTest, TheRingIsListedEdgeByEdge) {
  camera_.BuildGridAround(0, 0);
  // Ring 2 around (50, 50): leave free only the cell each row names.
  struct Row {
    const char* edge;
    TPoint free;
  };
  const std::vector<Row> rows = {
      {"top, left to right", {51, 48}},
      {"left, top to bottom", {48, 52}},
      {"bottom, right to left", {49, 52}},
      {"right, bottom to top", {52, 49}},
  };
  for (const Row& r : rows) {
    for (int32_t x = 48; x <= 52; ++x)
      for (int32_t y = 48; y <= 52; ++y) camera_.FLocalGrid[static_cast<size_t>(x)][static_cast<size_t>(y)] = -1;
    camera_.FLocalGrid[static_cast<size_t>(r.free.X)][static_cast<size_t>(r.free.Y)] = 0;
    camera_.SearchRing(50, 50, 2);
    ASSERT_EQ(camera_.FRingCount, 1) << r.edge;
    EXPECT_EQ(camera_.FRingCells[0], r.free) << r.edge;
  }
  // The bottom edge starts at its right end, the right edge above it.
  for (int32_t x = 48; x <= 52; ++x)
    for (int32_t y = 48; y <= 52; ++y) camera_.FLocalGrid[static_cast<size_t>(x)][static_cast<size_t>(y)] = -1;
  camera_.FLocalGrid[52][52] = 0;
  camera_.FLocalGrid[52][51] = 0;
  camera_.SearchRing(50, 50, 2);
  EXPECT_EQ(camera_.FRingCells[0], (TPoint{52, 52}));
}

TEST_F(FreeCellTest, OtherSceneKindsKeepThePoint) {
  world_.scene.FSceneKind = 6;
  uint16_t x = 100, y = 120;
  EXPECT_TRUE(camera_.MoveToFreeCellNear(x, y, 50));
  EXPECT_TRUE(camera_.ReserveFreeCell(x, y, 50));
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 120);
}

TEST(FreeBlockSnap, AFreeBlockKeepsThePointExactly) {
  vdtest::PeopleWorld w;
  w.UseOutdoorMap(10, 10, {{5, 5}, {6, 5}});
  Tvr_MapCtrl& camera = w.Camera();
  int32_t x = 3 * 16 + 1, y = 4 * 16 + 15;
  camera.SnapToFreeBlock(x, y);
  EXPECT_EQ(x, 3 * 16 + 1);
  EXPECT_EQ(y, 4 * 16 + 15);
  // A blocked block moves to the first free neighbour's centre: (6, 5) is
  // blocked, so (5, 4).
  x = 5 * 16 + 2;
  y = 5 * 16 + 3;
  camera.SnapToFreeBlock(x, y);
  EXPECT_EQ(x, 5 * 16 + 8);
  EXPECT_EQ(y, 4 * 16 + 8);
}

}  // namespace
