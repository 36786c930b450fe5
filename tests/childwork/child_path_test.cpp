// The own child following its man: the spot beside the man's target, the
// path searches on the tile map, at sea and in interiors, and the legs it
// walks one stop after another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/child_work_world.h"
#include "world/own/child_manager.h"
#include "world/people/people_ops.h"

namespace {

constexpr int32_t kSentinel = 77;

// A window-sized tile grid (51 x 39), every tile blocked except Open.
std::vector<std::string> WallsExcept(const std::vector<std::pair<int, int>>& open) {
  std::vector<std::string> rows(39, std::string(51, '#'));
  for (const auto& [x, y] : open) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '.';
  return rows;
}

int32_t Centre(int32_t tile) {
  return tile * 16 + 8;
}

class ChildPath : public ::testing::Test {
 protected:
  // Frames until the child heads for another stop (or stands with no path
  // left); that stop.
  std::pair<int32_t, int32_t> NextStop(TMarn_ChildMan& c) {
    const std::pair<int32_t, int32_t> from{c.FTargetX, c.FTargetY};
    for (int i = 0; i < 500; ++i) {
      w.StepChildren();
      if (std::make_pair(c.FTargetX, c.FTargetY) != from) break;
      if (c.FAction == 0 && w.children.FPathStep < 1) break;
    }
    return {c.FTargetX, c.FTargetY};
  }

  vdtest::ChildWorkWorld w;
};

TEST_F(ChildPath, AWalkWithinTheChildsTileGoesStraightWithoutASearch) {
  w.UseTileRows({"."});
  int32_t sx = 0, sy = 0;
  ASSERT_TRUE(FindWalkableSpotAround(400, 400, 60, 6, sx, sy));
  TMarn_ChildMan& child = w.AddOwnChild((sx / 16) * 16 + 1, (sy / 16) * 16 + 1);
  w.kidTilePaths.FPathCount = kSentinel;
  w.children.OwnChildFollow(400, 400, 6);
  EXPECT_EQ(child.FAction, 1);
  EXPECT_EQ(child.FTargetX, sx);
  EXPECT_EQ(child.FTargetY, sy);
  EXPECT_EQ(w.children.FPathStep, -1);
  EXPECT_EQ(w.kidTilePaths.FPathCount, kSentinel);
}

TEST_F(ChildPath, TheOwnMansWalkLeadsTheChild) {
  w.UseTileRows({"."});
  Tvr_Man& own = w.PlaceOwn(vdtest::ChildWorkWorld::kOwnId, 300, 300);
  own.FHasChild = 1;
  TMarn_ChildMan& child = w.AddOwnChild(300, 340);
  int32_t sx = 0, sy = 0;
  own.WalkTo(500, 300);
  ASSERT_TRUE(FindWalkableSpotAround(500, 300, 60, own.FDir, sx, sy));
  EXPECT_EQ(child.FAction, 1);
  EXPECT_EQ(child.FTargetX, sx);
  EXPECT_EQ(child.FTargetY, sy);
}

TEST_F(ChildPath, ABlockedSpotIsWalkedAsFarAsTheStraightLineReaches) {
  std::vector<std::string> rows(20, std::string(30, '.'));
  for (int x = 8; x < 30; ++x) rows[5][static_cast<size_t>(x)] = '#';
  w.UseTileRows(rows);
  TMarn_ChildMan& child = w.AddOwnChild(Centre(2), Centre(5));
  w.children.FPathStep = 3;
  w.children.OwnChildPathOnTileMap(Centre(12), Centre(5));
  EXPECT_EQ(child.FAction, 1);
  EXPECT_EQ(child.FTargetX, Centre(7));
  EXPECT_EQ(child.FTargetY, Centre(5));
  EXPECT_EQ(w.children.FPathStep, -1);

  // A blocked spot right beside the child: the line has one cell, no walk.
  TMarn_ChildMan& again = child;
  again.PlaceAt(Centre(7), Centre(5), 4);
  w.children.FPathStep = 3;
  w.children.OwnChildPathOnTileMap(Centre(8), Centre(5));
  EXPECT_EQ(again.FAction, 0);
  EXPECT_EQ(w.children.FPathStep, 3);
}

TEST_F(ChildPath, APathWithThreeTurnPointsIsWalkedStopByStop) {
  // A corridor right along row 2, then down column 10: the walk cuts the
  // corner, so the path runs right, down-right and down.
  std::vector<std::pair<int, int>> open;
  for (int x = 2; x <= 10; ++x) open.emplace_back(x, 2);
  for (int y = 2; y <= 10; ++y) open.emplace_back(10, y);
  w.UseTileRows(WallsExcept(open));
  TMarn_ChildMan& child = w.AddOwnChild(Centre(2), Centre(2));
  const std::pair<int32_t, int32_t> goal{Centre(10) + 3, Centre(10) + 2};
  w.children.OwnChildPathOnTileMap(goal.first, goal.second);
  EXPECT_EQ(w.kidTilePaths.FTurnCount, 3);
  EXPECT_EQ(w.children.FPathStep, 1);
  EXPECT_EQ(std::make_pair(child.FTargetX, child.FTargetY), std::make_pair(Centre(9), Centre(2)));
  EXPECT_EQ(NextStop(child), std::make_pair(Centre(10), Centre(3)));
  EXPECT_EQ(w.children.FPathStep, 2);
  EXPECT_EQ(NextStop(child), goal);
  EXPECT_EQ(w.children.FPathStep, -1);
  NextStop(child);
  EXPECT_EQ(std::make_pair(child.FX, child.FY), goal);
  EXPECT_EQ(child.FAction, 0);
}

TEST_F(ChildPath, ScenesAndHousesNeverSearch) {
  w.UseSceneRows({"...."});
  TMarn_ChildMan& child = w.AddOwnChild(100, 100);
  w.kidScenePaths.FPathCount = kSentinel;
  w.kidTilePaths.FPathCount = kSentinel;
  int32_t sx = 0, sy = 0;
  ASSERT_TRUE(FindWalkableSpotAround(600, 400, 60, 2, sx, sy));
  w.children.OwnChildFollow(600, 400, 2);
  EXPECT_EQ(child.FTargetX, sx);
  EXPECT_EQ(child.FTargetY, sy);
  EXPECT_EQ(w.kidScenePaths.FPathCount, kSentinel);
  EXPECT_EQ(w.kidTilePaths.FPathCount, kSentinel);

  w.UseInteriorRows(8, 0, 0, {"...."});
  child.PlaceAt(200, 200, 4);
  w.kidInteriorPaths.FWalkCount = kSentinel;
  if (FindWalkableSpotAround(260, 260, 60, 4, sx, sy)) {
    w.children.OwnChildFollow(260, 260, 4);
    EXPECT_EQ(child.FTargetX, sx);
    EXPECT_EQ(child.FTargetY, sy);
  }
  EXPECT_EQ(w.kidInteriorPaths.FWalkCount, kSentinel);
}

TEST_F(ChildPath, WorkingAndRouteChildrenIgnoreTheirMansWalks) {
  w.UseTileRows({"."});
  TMarn_ChildMan& child = w.AddOwnChild(300, 300);
  for (uint8_t state : {1, 4, 5, 6, 7}) {
    child.FState = state;
    w.children.OwnChildFollow(600, 300, 6);
    w.children.OwnChildFollowAtSea(600, 300, 6);
    EXPECT_EQ(child.FAction, 0) << int(state);
    EXPECT_EQ(child.FTargetX, 300) << int(state);
  }
}

TEST_F(ChildPath, NoWalkableSpotAroundTheTargetLeavesTheChildStanding) {
  // Everything blocked but the child's own tile.
  w.UseTileRows(WallsExcept({{2, 2}}));
  TMarn_ChildMan& child = w.AddOwnChild(Centre(2), Centre(2));
  w.children.OwnChildFollow(Centre(20), Centre(20), 4);
  EXPECT_EQ(child.FAction, 0);
  EXPECT_EQ(child.FX, Centre(2));
}

TEST_F(ChildPath, ATargetOutsideTheWindowIsWalkedStraight) {
  w.UseTileRows({"."});
  TMarn_ChildMan& child = w.AddOwnChild(300, 300);
  w.children.FPathStep = 4;
  w.children.OwnChildPathOnTileMap(3000, 300);  // tile 187: beyond the 51 columns
  EXPECT_EQ(child.FAction, 1);
  EXPECT_EQ(child.FTargetX, 3000);
  EXPECT_EQ(w.children.FPathStep, -1);
}

TEST_F(ChildPath, AtSeaTheChildWalksItsSeaPositionOnTheSceneGrid) {
  std::vector<std::string> rows(10, std::string(40, '.'));
  for (int y = 0; y < 8; ++y) rows[static_cast<size_t>(y)][5] = '#';
  w.UseSceneRows(rows);
  w.scene.FSceneKind = 0;
  TMarn_ChildMan& child = w.AddOwnChild(0, 0);
  child.FSeaX = 2 * 20 + 10;
  child.FSeaY = 2 * 20 + 10;
  w.children.OwnChildPathAtSea(8 * 20 + 10, 2 * 20 + 10);
  EXPECT_EQ(child.FAction, 1);
  EXPECT_GE(w.children.FPathStep, 1);
  EXPECT_TRUE(w.children.FPathAtSea);
  // The first leg goes down beside the wall at column 5 (rows 0..7).
  EXPECT_LE(child.FTargetX, 5 * 20 + 10);
  EXPECT_GE(child.FTargetY, 2 * 20 + 10);
  EXPECT_EQ(child.FX, 0);  // the land position stays
}

TEST_F(ChildPath, InteriorPathsPullTheStringAroundAWall) {
  // Headquarters seen from cell (20, 20): the search window holds columns
  // 11..38 and rows 20..47. A wall on column 20, rows 20..44, stands between
  // the child at cell (15, 25) and its goal at cell (25, 25).
  std::vector<std::string> rows(28, std::string(28, '.'));
  for (int y = 0; y <= 24; ++y) rows[static_cast<size_t>(y)][9] = '#';
  w.UseInteriorRows(6, 11, 20, rows);
  int32_t vx = 0, vy = 0, fx = 0, fy = 0, gx = 0, gy = 0;
  vr_KDraw->CellToPixel(20, 20, vx, vy);
  vr_KDraw->CellToPixel(15, 25, fx, fy);
  vr_KDraw->CellToPixel(25, 25, gx, gy);
  w.Camera().FViewX = vx;
  w.Camera().FViewY = vy;
  TMarn_ChildMan& child = w.AddOwnChild(fx, fy);
  w.children.OwnChildPathInInterior(gx, gy);
  ASSERT_GE(w.kidInteriorPaths.FWalkCount, 2);
  const TPoint last = w.kidInteriorPaths.FWalkPoints[static_cast<size_t>(w.kidInteriorPaths.FWalkCount - 1)];
  EXPECT_EQ(last.X, gx);
  EXPECT_EQ(last.Y, gy);
  EXPECT_EQ(child.FAction, 1);
  EXPECT_EQ(w.children.FPathStep, 1);
  // Every leg is clear of the wall: no waypoint lies on a blocked cell.
  for (int32_t i = 0; i < w.kidInteriorPaths.FWalkCount; ++i) {
    const TPoint p = w.kidInteriorPaths.FWalkPoints[static_cast<size_t>(i)];
    EXPECT_FALSE(vr_KDraw->IsPixelBlocked(p.X, p.Y)) << i;
  }
  // The waypoints are walked one per stop, the goal last.
  for (int i = 0; i < 20 && w.children.FPathStep != -1; ++i) NextStop(child);
  NextStop(child);
  EXPECT_EQ(child.FX, gx);
  EXPECT_EQ(child.FY, gy);
}

TEST_F(ChildPath, InteriorWithoutAPathApproachesUpToTheWall) {
  // The goal walled in on every side: the child goes as far as the free
  // pixels reach in 6-pixel steps.
  std::vector<std::string> rows(28, std::string(28, '.'));
  for (int y = 3; y <= 7; ++y)
    for (int x = 12; x <= 16; ++x) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
  rows[5][14] = '.';
  w.UseInteriorRows(6, 11, 20, rows);
  int32_t vx = 0, vy = 0, fx = 0, fy = 0, gx = 0, gy = 0;
  vr_KDraw->CellToPixel(20, 20, vx, vy);
  vr_KDraw->CellToPixel(15, 25, fx, fy);
  vr_KDraw->CellToPixel(25, 25, gx, gy);
  w.Camera().FViewX = vx;
  w.Camera().FViewY = vy;
  TMarn_ChildMan& child = w.AddOwnChild(fx, fy);
  w.children.OwnChildPathInInterior(gx, gy);
  ASSERT_EQ(w.kidInteriorPaths.FWalkCount, 1);
  EXPECT_EQ(w.children.FPathStep, -1);
  EXPECT_EQ(child.FAction, 1);
  EXPECT_FALSE(vr_KDraw->IsPixelBlocked(child.FTargetX, child.FTargetY));
  EXPECT_LT(std::abs(child.FTargetX - fx) + std::abs(child.FTargetY - fy), std::abs(gx - fx) + std::abs(gy - fy));
}

}  // namespace
