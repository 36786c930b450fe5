// Catch fish played through the host on the test clock: the power held up
// with the button, throws over the water, the order fish are caught in, the
// far-fish limit and the end after 60 seconds with the host's reading of
// the two counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/minigames/vq_catch_fish_handle.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/stage_game_fixtures.h"
#include "ui/cursor.h"
#include "world/scene/scene_ctrl.h"

namespace {

struct FishPool {
  explicit FishPool(int32_t Id = 11, uint8_t Kind = 18) : p(Id, Kind) { vd::Rng().Seed(4); }
  TVQ_CatchFishHandle& game() { return *vr_CatchFish; }
  // A near fish of the kind at (X, Y) facing Direction, last of its array.
  void PutNear(bool Second, int32_t X, int32_t Y, int32_t Direction) {
    TVQ_CatchFishHandle::TFish far;
    far.StepMs = 100000;  // it does not move during the test
    if (Second)
      game().AddNearFish2(far);
    else
      game().AddNearFish(far);
    TVQ_CatchFishHandle::TFish& f = Second ? game().FNear2.back() : game().FNear.back();
    f.X = X;
    f.Y = Y;
    f.Direction = Direction;
  }
  vdtest::StageGamePlay p;
};

}  // namespace

TEST(CatchFishGame, PowerAndThrows) {
  struct Row {
    const char* name;
    int32_t held;  // frames with the button down
    int32_t x, y;
    bool thrown;
  };
  const std::vector<Row> rows = {
      {"18: the last yellow token throws nothing", 18, 400, 400, false},
      {"19 over the pool", 19, 400, 400, true},
      {"19 over the far water", 19, 300, 300, true},
      {"held long, outside the water", 40, 400, 200, false},
      {"held long, on the pool's right edge", 40, 782, 400, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    FishPool f;
    EXPECT_EQ(vr_Cursor->Hidden, 1);
    f.p.MouseDown(r.x, r.y);
    f.p.Frames(r.held);
    EXPECT_EQ(f.game().FPower, std::min(r.held, 22));
    f.p.MouseUp(r.x, r.y);
    EXPECT_EQ(f.game().FPower, 0);
    EXPECT_EQ(f.game().FHolding, 0);
    EXPECT_EQ(f.game().FHand.Running, r.thrown ? 1 : 0);
    EXPECT_EQ(f.game().FEffect.Running, r.thrown ? 1 : 0);
    if (r.thrown) {
      EXPECT_EQ(f.game().FEffect.Y, r.y - 20);
      // The effect runs seven frames, then the empty animation at the point.
      f.p.Frames(8);
      EXPECT_EQ(f.game().FEmptyAnim.Running, 1);
      EXPECT_EQ(f.game().FEmptyAnim.X, r.x - 90);
      EXPECT_EQ(f.game().FEmptyAnim.Y, r.y - 260);
    }
  }
}

TEST(CatchFishGame, FirstFishInOrderIsCaught) {
  FishPool f;
  f.p.MouseDown(400, 400);
  f.p.Frames(19);
  for (auto& fish : f.game().FNear) fish.Alive = 0;
  for (auto& fish : f.game().FNear2) fish.Alive = 0;
  // Three fish under (420, 430): a second-kind fish first, then two of the
  // first kind (one facing right, one facing down).
  f.PutNear(true, 385, 405, 0);
  f.PutNear(false, 380, 400, 0);
  f.PutNear(false, 370, 400, 1);
  const size_t n = f.game().FNear.size();
  const TVQ_CatchFishHandle::TFish& right = f.game().FNear[n - 2];
  const TVQ_CatchFishHandle::TFish& down = f.game().FNear[n - 1];
  const int32_t live = f.game().FLiveNear, live2 = f.game().FLiveNear2;
  f.p.MouseUp(420, 430);
  EXPECT_EQ(right.Alive, 0);
  EXPECT_EQ(down.Alive, 1);
  EXPECT_EQ(f.game().FNear2.back().Alive, 1);
  EXPECT_EQ(f.game().FCaughtFirst, 1);
  EXPECT_EQ(f.game().FCaughtSecond, 0);
  EXPECT_EQ(f.game().FLiveNear, live - 1);
  EXPECT_EQ(f.game().FLiveNear2, live2);
  EXPECT_EQ(f.game().FLastCaught, 1);
  f.p.Frames(8);
  EXPECT_EQ(f.game().FCatchAnim.Running, 1);
  // The hit boxes' edges: x + 91 is outside a side-facing first-kind fish.
  struct Row {
    const char* name;
    bool second;
    int32_t direction, x, y;
    bool caught;
  };
  const std::vector<Row> rows = {
      {"first kind, side, last column", false, 2, 90, 39, true},
      {"first kind, side, past the box", false, 2, 91, 20, false},
      {"second kind, side, past the box", true, 0, 90, 20, false},
      {"second kind, side, inside", true, 0, 30, 20, true},
      {"facing up, past the bottom", true, 3, 50, 45, false},
      {"facing up, top row", true, 3, 40, 12, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    f.p.MouseDown(400, 400);
    f.p.Frames(19);
    for (auto& fish : f.game().FNear) fish.Alive = 0;
    for (auto& fish : f.game().FNear2) fish.Alive = 0;
    f.PutNear(r.second, 300, 380, r.direction);
    f.p.MouseUp(300 + r.x, 380 + r.y);
    EXPECT_EQ((r.second ? f.game().FNear2 : f.game().FNear).back().Alive, r.caught ? 0 : 1);
  }
}

TEST(CatchFishGame, FarFishLimit) {
  FishPool f;
  TVQ_CatchFishHandle& g = f.game();
  g.FFar.clear();
  g.FNear.clear();
  g.FNear2.clear();
  g.FLiveFar = g.FLiveNear = g.FLiveNear2 = 0;
  for (int32_t i = 0; i < 4; ++i) g.AddFarFish(i);
  for (int32_t i = 0; i < 6; ++i) g.AddNearFish(g.FFar[0]);
  g.SpawnFarFish();
  EXPECT_EQ(g.FFar.size(), 4u) << "6 near and 4 far fish are the limit";
  g.FNear[0].Alive = 0;
  --g.FLiveNear;
  g.AddNearFish2(g.FFar[0]);
  g.SpawnFarFish();
  EXPECT_EQ(g.FFar.size(), 5u) << "second-kind fish do not count";
  EXPECT_EQ(g.FFar.back().Y, 280);
  EXPECT_EQ(g.FFar.back().X, 234 + 100 * g.FFar.back().Lane);
}

TEST(CatchFishGame, EndsAfterSixtySecondsAndTheHostReadsTheCounts) {
  struct Row {
    const char* name;
    int32_t id, first, second;
    std::vector<int32_t> ran;
    std::vector<std::string> notices;
  };
  const std::vector<Row> rows = {
      {"53: 6 + 4 succeed", 53, 6, 4, {3}, {}},
      {"53: 6 + 3 fail", 53, 6, 3, {4}, {}},
      {"11: 5 and 2 give 110", 11, 5, 2, {}, {GBK("基本内功熟练度上升110点")}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    FishPool f(r.id, 26);
    f.p.h.w.Take();
    f.p.Frames(599, 100);
    ASSERT_EQ(f.game().FEnded, 0);
    f.game().FCaughtFirst = r.first;
    f.game().FCaughtSecond = r.second;
    f.p.Frames(1, 100);
    EXPECT_EQ(f.game().FEnded, 1);
    // Throws are ignored once ended.
    f.p.MouseDown(400, 400);
    f.p.Frames(20, 100);
    f.p.MouseUp(400, 400);
    EXPECT_EQ(f.game().FHand.Running, 0);
    f.p.Frames(10, 100);
    ASSERT_FALSE(f.p.Running());
    EXPECT_EQ(f.p.h.Ran(), r.ran);
    EXPECT_EQ(f.p.h.w.Notices(), r.notices);
    if (r.id == 11) {
      const std::vector<std::string> sent = f.p.h.w.Take();
      EXPECT_NE(std::find(sent.begin(), sent.end(), f.p.h.Report(10, 11)), sent.end());
    }
    f.p.h.w.scene.UpdateStageGame();  // the ended game is freed
    EXPECT_EQ(vr_Cursor->Hidden, 0);
    EXPECT_EQ(vr_Cursor->Shown(), 0);
  }
}
