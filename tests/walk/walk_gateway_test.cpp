// The headless client on a generated tile map walks a click route with two
// turns, stops, and lets an aura and a heart ride end; the walk, stand-at,
// 112 and 163 requests reach the loopback gateway byte-exact, and no two
// walk requests leave closer than 600 ms.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/frame_tick.h"
#include "net/commute.h"
#include "support/request_pattern.h"
#include "support/test_gateway.h"
#include "support/walk_world.h"
#include "ui/now_time.h"

namespace {

TPoint BlockCentre(int32_t x, int32_t y) {
  return TPoint{x * 16 + 8, y * 16 + 8};
}

// Every block blocked but a corridor: along row 2 from column 2 to 12, then
// diagonally down to (22, 12), then along row 12 to column 32.
std::vector<std::string> CorridorRows() {
  std::vector<std::string> rows(16, std::string(40, '#'));
  for (int c = 2; c <= 12; ++c) rows[2][static_cast<size_t>(c)] = '.';
  for (int k = 0; k <= 10; ++k) rows[static_cast<size_t>(2 + k)][static_cast<size_t>(12 + k)] = '.';
  for (int c = 22; c <= 32; ++c) rows[12][static_cast<size_t>(c)] = '.';
  return rows;
}

int32_t Distance(TPoint a, TPoint b) {
  return static_cast<int32_t>(std::trunc(std::hypot(double(a.X - b.X), double(a.Y - b.Y))));
}

TEST(WalkGateway, ARouteAStopAnAuraAndAHeartRideArriveByteExact) {
  vdtest::WalkWorld w;
  w.UseTileRows(CorridorRows());
  w.Camera();
  w.stage.Stage = 3;  // in game: the stage's frame sends held-back walks
  w.stage.AddressReported = true;
  const TPoint start = BlockCentre(2, 2);
  Tvr_Man& own = w.PlaceOwn(5, start.X, start.Y);

  vdtest::TestGateway gw;
  ASSERT_TRUE(vdtest::ConnectThroughHandshake(gw, w.stage, *w.host));

  // One client frame with the man table's pass (the scene's frame does not
  // run it yet); the tick of every walk request that leaves is noted.
  std::vector<uint32_t> walkTicks;
  uint32_t lastWalk = w.stage.LastWalkTick;
  auto frame = [&] {
    vdtest::RunClientFrame(w.stage, *w.host);
    w.men.Update();
    if (w.stage.LastWalkTick != lastWalk) {
      lastWalk = w.stage.LastWalkTick;
      walkTicks.push_back(lastWalk);
    }
  };
  std::vector<std::string> got;
  auto receive = [&](size_t n) {
    for (int i = 0; i < 5000 && got.size() < n; ++i) {
      frame();
      for (const auto& r : gw.TakeReceived()) got.push_back(r.Bytes());
    }
    return got.size() >= n;
  };

  // The route: two turns, three legs.
  const TPoint goal = BlockCentre(32, 12);
  w.men.ClickWalkTiles(goal.X, goal.Y);
  if (w.stage.LastWalkTick != lastWalk) {
    lastWalk = w.stage.LastWalkTick;
    walkTicks.push_back(lastWalk);
  }
  ASSERT_EQ(w.tilePaths.FTurnCount, 3);
  const TPoint turn1 = BlockCentre(12, 2), turn2 = BlockCentre(22, 12);
  ASSERT_EQ(own.FTargetX, turn1.X);
  for (int i = 0; i < 3000 && !(own.FAction == 0 && w.men.FLegIndex < 1); ++i) frame();
  ASSERT_EQ(own.FX, goal.X);
  ASSERT_EQ(own.FY, goal.Y);

  // A short walk inside the goal's block, stopped on its way.
  w.men.ClickWalkTiles(goal.X + 6, goal.Y + 6);
  frame();
  frame();
  own.StopMove();
  const TPoint stop{own.FX, own.FY};
  const uint8_t stopDir = own.FDir;

  // The aura runs out.
  w.sender.SetSerial(7000);
  own.FAura = 2;
  own.FAuraTime = vr_NowTime;
  own.FAuraLength = 200;
  for (int i = 0; i < 11; ++i) frame();
  EXPECT_EQ(own.FAura, 0);
  const int32_t auraSerial = w.sender.GetSerial();

  // The heart ride reaches its top and ends.
  own.FHeartPaired = 1;
  own.FHeartEnding = 1;
  own.FHeartSpeed = 100;
  own.FMarks = 2;
  own.SetAction(6, 0, 100, 8);
  own.FStartX = own.FX;
  own.FStartY = own.FY;
  own.FTargetX = own.FX;
  own.FTargetY = own.FY - 10;
  own.FStepTime = vr_NowTime;
  ASSERT_TRUE(receive(7));
  EXPECT_EQ(own.FAction, 0);
  EXPECT_EQ(own.FMarks, 0);

  const std::vector<std::string> expected = {
      vdtest::WalkRequest(start.X, start.Y, turn1.X, turn1.Y, 0),
      vdtest::WalkRequest(turn1.X, turn1.Y, turn2.X, turn2.Y, Distance(start, turn1)),
      vdtest::WalkRequest(turn2.X, turn2.Y, goal.X, goal.Y, Distance(turn1, turn2)),
      // Every fourth walk carries a closing 2.
      vdtest::WalkRequest(goal.X, goal.Y, goal.X + 6, goal.Y + 6, Distance(turn2, goal)) + std::string(1, 2),
      vdtest::StandAtRequest(stop.X, stop.Y, stopDir),
      vdtest::RequestPattern().Byte(112).Byte(1).Serial().Build(auraSerial),
      vdtest::RequestPattern().Byte(163).Byte(11).Build(),
  };
  EXPECT_EQ(got, expected);
  ASSERT_EQ(walkTicks.size(), 4u);
  for (size_t k = 1; k < walkTicks.size(); ++k) EXPECT_GT(walkTicks[k] - walkTicks[k - 1], 600u) << k;
  EXPECT_EQ(gw.BadFrames(), 0);
}

TEST(WalkGateway, AWalkAskedForTooSoonWaitsAndLeavesLater) {
  vdtest::WalkWorld w;
  w.UseTileRows({});
  w.Camera();
  w.stage.Stage = 3;
  w.stage.AddressReported = true;
  Tvr_Man& own = w.PlaceOwn(5, 100, 100);
  w.men.ClickWalkTiles(300, 100);
  w.Step(5);  // 100 ms later: another click
  w.men.ClickWalkTiles(100, 300);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::WalkRequest(100, 100, 300, 100, 0)});
  // The stage's frames send the held-back walk once 600 ms have passed.
  std::vector<std::string> later;
  int frames = 0;
  while (later.empty() && frames++ < 100) {
    w.Step();
    w.stage.SendPendingWalk();
    later = w.Requests();
  }
  EXPECT_EQ(frames, 26);  // the first frame past 600 ms after the first walk
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0].substr(5, 4), vdtest::RequestPattern().Word(100).Word(300).Build());
  (void)own;
}

}  // namespace
