// Find the fire toad played through the host with its keys on the test
// clock: the toad reached along the paths while ducking the bats, three
// frames on fire, and the time running out.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "features/minigames/vq_fire_toad_handle.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/stage_game_fixtures.h"
#include "ui/now_time.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr uint16_t kToadSpaceKey = 32, kToadLeftKey = 37, kToadUpKey = 38, kToadRightKey = 39, kToadDownKey = 40;
using ToadCell = std::pair<int32_t, int32_t>;  // column, row

// The shortest path of safe cells from the start to the toad's cell.
std::vector<ToadCell> ToadPath(const TVQ_FireToadHandle& Game) {
  const ToadCell from{9, 47}, to{58, 37};
  std::map<ToadCell, ToadCell> came{{from, from}};
  std::deque<ToadCell> open{from};
  while (!open.empty()) {
    const ToadCell c = open.front();
    open.pop_front();
    if (c == to) break;
    for (auto [dj, dk] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
      const ToadCell n{c.first + dj, c.second + dk};
      if (n.first < 1 || n.first > 64 || n.second < 1 || n.second > 48) continue;
      if (!Game.Cell(n.first, n.second).Safe || came.contains(n)) continue;
      came[n] = c;
      open.push_back(n);
    }
  }
  std::vector<ToadCell> path;
  if (!came.contains(to)) return path;
  for (ToadCell c = to; c != from; c = came[c]) path.insert(path.begin(), c);
  return path;
}

// The feet point in the middle of a cell, as the figure reaches it.
TPoint ToadCellFeet(const ToadCell& C) {
  return TPoint{70 + 10 * C.first + 4, 10 * C.second + 5};
}

struct ToadField {
  ToadField() { vd::Rng().Seed(3); }
  TVQ_FireToadHandle& game() { return *vr_FireToad; }
  // A bat within reach of the body by the next frame.
  bool BatNear() {
    const TRect& b = game().FBody;
    for (const auto& bat : game().FBats) {
      const TRect& h = bat.Hit;
      if (h.Left < b.Right + 8 && b.Left < h.Right + 8 && h.Top < b.Bottom + 8 && b.Top < h.Bottom + 8) return true;
    }
    return false;
  }
  // One frame of a careful player: ducks while a bat is near.
  void Frame() {
    const bool near = BatNear();
    if (near && game().FPose == 0) p.KeyDown(kToadSpaceKey);
    if (!near && game().FPose == 1) p.KeyUp(kToadSpaceKey);
    p.Frames(1);
  }
  // The arrow keys along the path, cell by cell, ducking the bats, until
  // the game ends; each cell is reached while it runs.
  void WalkTo(const std::vector<ToadCell>& Path) {
    for (const ToadCell& cell : Path) {
      const TPoint target = ToadCellFeet(cell);
      const uint16_t key = target.X > game().FFeet.X   ? kToadRightKey
                           : target.X < game().FFeet.X ? kToadLeftKey
                           : target.Y < game().FFeet.Y ? kToadUpKey
                                                       : kToadDownKey;
      p.KeyDown(key);
      for (int32_t i = 0; i < 2000 && game().FFeet != target && game().FState != 2; ++i) Frame();
      if (game().FState == 2) return;
      ASSERT_EQ(game().FFeet, target);
    }
  }
  // Both bats over the figure, keeping their course through the next frame.
  void BatsOnFigure() {
    for (auto& bat : game().FBats) {
      bat.X = game().FX;
      bat.Y = game().FY;
      bat.CourseTime = vr_NowTime;
    }
  }
  vdtest::StageGamePlay p{15};
};

}  // namespace

TEST(FireToadGame, FireMapAndGrid) {
  ToadField f;
  TVQ_FireToadHandle& game = f.game();
  ASSERT_EQ(game.FGrid.size(), 64u * 48u);
  struct Row {
    int32_t j, k;
    bool safe;
    TRect rect;
  };
  const std::vector<Row> rows = {{1, 1, false, {80, 10, 90, 20}},     {9, 47, true, {160, 470, 170, 480}},
                                 {8, 47, false, {150, 470, 160, 480}}, {58, 37, true, {650, 370, 660, 380}},
                                 {64, 48, false, {710, 480, 720, 490}}, {56, 6, true, {630, 60, 640, 70}}};
  for (const Row& r : rows) {
    EXPECT_EQ(game.Cell(r.j, r.k).Safe, r.safe ? 1 : 0) << r.j << "," << r.k;
    EXPECT_EQ(game.Cell(r.j, r.k).Rect, r.rect) << r.j << "," << r.k;
  }
  EXPECT_EQ(game.FFeet, (TPoint{164, 475}));
}

TEST(FireToadGame, ReachingTheToadSucceedsUntilABatKnocksTheFigureDown) {
  ToadField f;
  TVQ_FireToadHandle& game = f.game();
  const std::vector<ToadCell> path = ToadPath(game);
  ASSERT_FALSE(path.empty());
  // No key yet: the figure stands.
  f.p.Frames(10);
  EXPECT_EQ(game.FX, 145);
  EXPECT_EQ(game.FY, 440);
  f.WalkTo(path);
  ASSERT_EQ(game.FState, 2);
  EXPECT_EQ(game.FSuccess, 1);
  EXPECT_EQ(game.FFireCount, 0) << "cell borders are no fire";
  // Until the result is taken the checks go on: the figure cannot duck any
  // more, and a bat on it knocks it down and turns the success into a
  // failure, which stands when the bat flies off again.
  const int32_t x = game.FX;
  f.p.KeyDown(kToadSpaceKey);
  f.p.KeyDown(kToadLeftKey);
  f.BatsOnFigure();
  f.p.Frames(1);
  EXPECT_EQ(game.FPose, 2);
  EXPECT_EQ(game.FSuccess, 0);
  EXPECT_EQ(game.FX, x);
  vr_GameResult = 7;
  f.p.Frames(150);
  EXPECT_FALSE(f.p.Running());
  EXPECT_EQ(vr_GameResult, 0);
  EXPECT_EQ(f.p.h.w.Notices(), std::vector<std::string>{GBK("被火烧伤...路人救至破庙...")});
}

// Reached and left alone, the toad's success is the result 3 s later.
TEST(FireToadGame, TheToadReachedAndNoBatIsASuccess) {
  ToadField f;
  TVQ_FireToadHandle& game = f.game();
  const std::vector<ToadCell> path = ToadPath(game);
  ASSERT_FALSE(path.empty());
  f.WalkTo(path);
  ASSERT_EQ(game.FSuccess, 1);
  // The bats fly every frame, far from the figure.
  vr_GameResult = 7;
  for (int32_t i = 0; i < 150 && f.p.Running(); ++i) {
    for (auto& bat : game.FBats) {
      bat.X = 100;
      bat.Y = 40;
    }
    f.p.Frames(1);
    if (!f.p.Running()) break;
    EXPECT_NE(std::pair(game.FBats[0].X, game.FBats[0].Y), std::pair(100, 40)) << "the bats keep flying";
  }
  EXPECT_FALSE(f.p.Running());
  EXPECT_EQ(vr_GameResult, 1);
  EXPECT_TRUE(f.p.h.w.Notices().empty());
  EXPECT_EQ(f.p.h.Ran(), std::vector<int32_t>{3});
}

TEST(FireToadGame, ThirdFrameOnFireFails) {
  ToadField f;
  TVQ_FireToadHandle& game = f.game();
  f.p.Frames(1);
  f.p.KeyDown(kToadLeftKey);
  // Feet x: 162 and 160 (a border) are safe, 158 and 156 burn, 154 ends it.
  const std::vector<std::pair<int32_t, int32_t>> steps = {{162, 0}, {160, 0}, {158, 1}, {156, 2}, {154, 3}};
  for (const auto& [feetX, fire] : steps) {
    f.p.Frames(1);
    EXPECT_EQ(game.FFeet.X, feetX);
    EXPECT_EQ(game.FFireCount, fire) << feetX;
    EXPECT_EQ(game.FState, fire > 2 ? 2 : 1) << feetX;
  }
  EXPECT_EQ(game.FPose, 2);
  f.p.KeyDown(kToadRightKey);
  EXPECT_EQ(game.FDirection, 2) << "keys do nothing after the end";
  f.p.Frames(151);
  EXPECT_FALSE(f.p.Running());
  EXPECT_EQ(vr_GameResult, 0);
  EXPECT_EQ(f.p.h.w.Notices(), std::vector<std::string>{GBK("被火烧伤...路人救至破庙...")});
  EXPECT_EQ(f.p.h.Ran(), std::vector<int32_t>{4});
}

TEST(FireToadGame, TimeRunsOutAfterTwoMinutes) {
  ToadField f;
  TVQ_FireToadHandle& game = f.game();
  // Ducked the whole time: no bat can hit.
  f.p.KeyDown(kToadSpaceKey);
  f.p.Frames(1199, 100);
  EXPECT_EQ(game.FState, 0);
  EXPECT_EQ(game.FRemaining, 1);
  f.p.Frames(2, 100);
  EXPECT_EQ(game.FState, 2);
  EXPECT_EQ(game.FRemaining, 0);
  EXPECT_EQ(game.FSuccess, 0);
  f.p.Frames(31, 100);
  EXPECT_FALSE(f.p.Running());
  EXPECT_EQ(vr_GameResult, 0);
  EXPECT_EQ(f.p.h.w.Notices().size(), 1u);
  EXPECT_EQ(f.p.h.Ran(), std::vector<int32_t>{4});
}

TEST(FireToadGame, BatKnocksDownUnlessDucking) {
  ToadField f;
  TVQ_FireToadHandle& game = f.game();
  f.p.KeyDown(kToadSpaceKey);
  // A bat sitting on the figure does nothing while it ducks...
  for (int32_t i = 0; i < 5; ++i) {
    f.BatsOnFigure();
    f.p.Frames(1);
  }
  EXPECT_EQ(game.FState, 0);
  // ...and knocks it down one frame after Space is let go.
  f.p.KeyUp(kToadSpaceKey);
  f.BatsOnFigure();
  f.p.Frames(1);
  EXPECT_EQ(game.FState, 2);
  EXPECT_EQ(game.FPose, 2);
  EXPECT_EQ(game.FSuccess, 0);
}
