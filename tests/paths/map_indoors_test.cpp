// The camera's walk tests in house and headquarters interiors, on the diamond
// cells of the interior drawer of the scene kind.
#include <gtest/gtest.h>

#include <functional>

#include "features/housing/keld_kdraw.h"
#include "features/housing/sivo_kdraw.h"
#include "support/path_grids.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace {

using vdtest::AsciiGrid;

// A house interior (scene kind 8) with every cell free, the headquarters
// drawer beside it all blocked.
class MapIndoorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_.FSceneKind = 8;
    vr_SceneCtrl = &scene_;
    vr_SivoKDraw = &house_;
    vr_KDraw = &headquarters_;
    // 300 cells wide; the first rows of cells lie a little above the map's top.
    house_.FBlocks.SetRoomSize(28800, 320);
    house_.FBlocks.SetAllCells(false);
    headquarters_.FBlocks.SetRoomSize(28800, 320);
  }
  void TearDown() override {
    vr_SceneCtrl = nullptr;
    vr_SivoKDraw = nullptr;
    vr_KDraw = nullptr;
  }

 public:  // the rows' set-up steps build through these
  // Blocks the cells of a column (Col) from Row0 to Row1, or of a row.
  void WallDown(int32_t col, int32_t row0, int32_t row1) {
    for (int32_t r = row0; r <= row1; ++r) house_.SetCell(col, r, 1);
  }
  void WallAcross(int32_t row, int32_t col0, int32_t col1) {
    for (int32_t c = col0; c <= col1; ++c) house_.SetCell(c, row, 1);
  }
  TPoint Centre(int32_t col, int32_t row) const {
    TPoint p;
    house_.CellToPixel(col, row, p.X, p.Y);
    return p;
  }

  Tvr_SceneCtrl scene_;
  TSIVO_KDraw house_;
  TKeld_KDraw headquarters_;
  Tvr_MapCtrl camera_;
};

TEST_F(MapIndoorsTest, TheCellGeometryOfTheDrawers) {
  // Column steps go down-left, row steps down-right, 96 x 32 diamonds.
  const TPoint a = Centre(100, 100), b = Centre(101, 100), c = Centre(100, 101);
  EXPECT_EQ(b.X - a.X, -48);
  EXPECT_EQ(b.Y - a.Y, 16);
  EXPECT_EQ(c.X - a.X, 48);
  EXPECT_EQ(c.Y - a.Y, 16);
  int32_t col = 0, row = 0;
  for (const TPoint& off :
       {TPoint{0, 0}, TPoint{47, 0}, TPoint{-47, 0}, TPoint{0, 15}, TPoint{0, -15}, TPoint{20, 8}}) {
    house_.PixelToCell(a.X + off.X, a.Y + off.Y, col, row);
    EXPECT_EQ(col, 100) << off.X << "," << off.Y;
    EXPECT_EQ(row, 100) << off.X << "," << off.Y;
  }
  house_.PixelToCell(a.X + 30, a.Y + 10, col, row);  // past the lower-right edge
  EXPECT_EQ(col, 100);
  EXPECT_EQ(row, 101);
  // Far above the first cell: both results negative, clamped.
  const TPoint first = Centre(0, 0);
  house_.PixelToCell(first.X, first.Y - 5000, col, row);
  EXPECT_EQ(col, 0);
  EXPECT_EQ(row, 0);
  EXPECT_TRUE(house_.IsCellBlocked(-1, 5));
  EXPECT_TRUE(house_.IsCellBlocked(300, 5));
  EXPECT_TRUE(house_.IsCellBlocked(5, 300));
  EXPECT_FALSE(house_.IsCellBlocked(299, 299));
  house_.SetCell(9, 4, 1);
  EXPECT_TRUE(house_.IsCellBlocked(9, 4));
  EXPECT_FALSE(house_.IsCellBlocked(8, 4));
  EXPECT_FALSE(house_.IsCellBlocked(9, 5));
  house_.SetCell(9, 4, 2);
  EXPECT_FALSE(house_.IsCellBlocked(9, 4));
}

TEST_F(MapIndoorsTest, WalkingBetweenTwoCells) {
  struct WalkRow {
    const char* name;
    std::function<void(MapIndoorsTest&)> build;
    int32_t row1, col1, row2, col2;
    bool walkable;
  };
  const std::vector<WalkRow> rows = {
      {"open floor", [](MapIndoorsTest&) {}, 100, 100, 100, 106, true},
      {"a wall with no gap inside the box, open around it",
       [](MapIndoorsTest& t) {
         t.WallDown(103, 60, 82);
         t.WallDown(103, 84, 140);  // the gap at row 83 lies outside the box (rows 86..113)
       },
       100, 100, 100, 106, false},
      {"the same wall with a gap inside the box",
       [](MapIndoorsTest& t) {
         t.WallDown(103, 60, 109);
         t.WallDown(103, 111, 140);
       },
       100, 100, 100, 106, true},
      {"27 rows apart: searched", [](MapIndoorsTest&) {}, 100, 100, 127, 100, true},
      {"28 rows apart: not searched", [](MapIndoorsTest&) {}, 100, 100, 128, 100, false},
      {"27 columns apart", [](MapIndoorsTest&) {}, 100, 100, 110, 127, true},
      {"28 columns apart", [](MapIndoorsTest&) {}, 100, 100, 100, 72, false},
      {"the first cell walled in on all eight sides",
       [](MapIndoorsTest& t) {
         t.WallAcross(99, 99, 101);
         t.WallAcross(101, 99, 101);
         t.house_.SetCell(99, 100, 1);
         t.house_.SetCell(101, 100, 1);
       },
       100, 100, 100, 104, false},
      {"a diagonal gap lets the wave through",
       [](MapIndoorsTest& t) {
         t.WallAcross(99, 99, 101);
         t.WallAcross(101, 99, 100);
         t.house_.SetCell(99, 100, 1);
         t.house_.SetCell(101, 100, 1);
       },
       100, 100, 104, 104, true},
      {"the second cell blocked", [](MapIndoorsTest& t) { t.house_.SetCell(106, 100, 1); }, 100, 100, 100, 106, false},
      {"the first cell blocked", [](MapIndoorsTest& t) { t.house_.SetCell(100, 100, 1); }, 100, 100, 100, 106, false},
      {"the same cell, even blocked", [](MapIndoorsTest& t) { t.house_.SetCell(100, 100, 1); }, 100, 100, 100, 100,
       true},
      {"at the interior's corner, outside counts as blocked", [](MapIndoorsTest&) {}, 0, 0, 3, 5, true},
  };
  for (const WalkRow& r : rows) {
    SCOPED_TRACE(r.name);
    house_.FBlocks.SetAllCells(false);
    r.build(*this);
    EXPECT_EQ(camera_.CanWalkIndoors(r.row1, r.col1, r.row2, r.col2), r.walkable);
  }
}

TEST_F(MapIndoorsTest, TheDrawerFollowsTheSceneKind) {
  headquarters_.FBlocks.SetAllCells(false);
  headquarters_.FBlocks.SetCell(50, 52, 1);
  scene_.FSceneKind = 8;
  EXPECT_TRUE(camera_.CanWalkIndoors(50, 50, 52, 50));
  scene_.FSceneKind = 6;
  EXPECT_FALSE(camera_.CanWalkIndoors(50, 50, 52, 50));
  scene_.FSceneKind = 0;
  EXPECT_FALSE(camera_.CanWalkIndoors(50, 50, 52, 50));
  vr_KDraw = nullptr;
  EXPECT_FALSE(camera_.CanWalkIndoors(50, 50, 52, 50));
}

TEST_F(MapIndoorsTest, SnappingAFollowerToACellReachableFromTheOwnMan) {
  struct SnapRow {
    const char* name;
    std::function<void(MapIndoorsTest&)> build;
    int32_t tCol, tRow;  // the follower's cell; the own man stands on (100, 100)
    bool result;
    int32_t dx, dy;  // how far the point moves
  };
  const std::vector<SnapRow> rows = {
      {"two cells away on open floor: stays", [](MapIndoorsTest&) {}, 102, 101, true, 0, 0},
      {"the same cell", [](MapIndoorsTest&) {}, 100, 100, true, 0, 0},
      {"behind a wall two columns on: moved 2 cells back", [](MapIndoorsTest& t) { t.WallDown(102, 94, 106); }, 103,
       100, true, -32, -32},
      {"behind a wall two rows on: moved 2 rows back", [](MapIndoorsTest& t) { t.WallAcross(102, 94, 106); }, 100, 103,
       true, -96, 96},
      {"reached round the end of a wall: stays", [](MapIndoorsTest& t) { t.WallDown(102, 94, 101); }, 103, 100, true, 0,
       0},
      {"six columns apart", [](MapIndoorsTest&) {}, 106, 100, false, 0, 0},
      {"six rows apart", [](MapIndoorsTest&) {}, 100, 94, false, 0, 0},
      {"on a blocked cell next to the man: moved onto his cell",
       [](MapIndoorsTest& t) { t.house_.SetCell(101, 100, 1); }, 101, 100, true, -16, -16},
      // The wave that touches the follower's cell takes no new cell, so the
      // waves stop without the answer and the nearest reached cell (the own
      // man's) counts.
      {"touched by a wave that takes nothing",
       [](MapIndoorsTest& t) {
         for (int32_t r = 94; r <= 106; ++r)
           for (int32_t c = 94; c <= 106; ++c)
             if (!(r == 100 && (c == 100 || c == 101))) t.house_.SetCell(c, r, 1);
       },
       101, 100, true, -16, -16},
  };
  for (const SnapRow& r : rows) {
    SCOPED_TRACE(r.name);
    house_.FBlocks.SetAllCells(false);
    r.build(*this);
    const TPoint man = Centre(100, 100), follower = Centre(r.tCol, r.tRow);
    uint16_t x = static_cast<uint16_t>(follower.X), y = static_cast<uint16_t>(follower.Y);
    EXPECT_EQ(camera_.SnapToReachableIndoors(x, y, static_cast<uint16_t>(man.X), static_cast<uint16_t>(man.Y)),
              r.result);
    EXPECT_EQ(x - follower.X, r.dx);
    EXPECT_EQ(y - follower.Y, r.dy);
  }
}

TEST_F(MapIndoorsTest, MovingAPointOffABlockedCell) {
  struct FreeRow {
    const char* name;
    std::vector<TPoint> freeNeighbours;  // (d column, d row) around (100, 100), which is blocked
    TPoint offset;                       // of the point from the cell's centre
    TPoint winner;                       // the neighbour whose centre the point moves to; (9, 9): stays
  };
  const std::vector<FreeRow> rows = {
      {"right and left equally near: right, first in order", {{-1, 0}, {1, 0}}, {0, 0}, {1, 0}},
      {"a later neighbour strictly nearer wins", {{1, 0}, {-1, 0}}, {10, -4}, {-1, 0}},
      {"all free: straight below is nearest",
       {{1, 0}, {0, -1}, {-1, 0}, {0, 1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}},
       {0, 0},
       {1, 1}},
      {"no free neighbour: stays", {}, {0, 0}, {9, 9}},
  };
  for (const FreeRow& r : rows) {
    SCOPED_TRACE(r.name);
    house_.FBlocks.SetAllCells(true);
    for (const TPoint& n : r.freeNeighbours) house_.SetCell(100 + n.X, 100 + n.Y, 0);
    const TPoint centre = Centre(100, 100);
    int32_t x = centre.X + r.offset.X, y = centre.Y + r.offset.Y;
    camera_.SnapToFreeCellIndoors(x, y);
    const TPoint expected = r.winner == TPoint{9, 9} ? TPoint{centre.X + r.offset.X, centre.Y + r.offset.Y}
                                                     : Centre(100 + r.winner.X, 100 + r.winner.Y);
    EXPECT_EQ(x, expected.X);
    EXPECT_EQ(y, expected.Y);
  }
  // A point on a free cell stays, off-centre as it is.
  house_.FBlocks.SetAllCells(false);
  const TPoint centre = Centre(100, 100);
  int32_t x = centre.X + 7, y = centre.Y - 3;
  camera_.SnapToFreeCellIndoors(x, y);
  EXPECT_EQ(x, centre.X + 7);
  EXPECT_EQ(y, centre.Y - 3);
}

}  // namespace
