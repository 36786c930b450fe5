// The stepping stones and the eagle flight through the host on the test
// clock: the jumper riding a still log for the minute, walking off it, the
// rocks, the thorns and the sinking log; the rider leaping up nine stages to
// the final flight, falling ten times and running out of time.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "features/minigames/big_eagle.h"
#include "features/minigames/fly_stone.h"
#include "features/minigames/player_jump.h"
#include "platform/random.h"
#include "resources/display_surfaces.h"
#include "resources/plain_pic.h"
#include "support/stage_game_fixtures.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"

namespace {

// Game 4 with the stones standing still: the jumper stays on log 0.
struct StillStones {
  StillStones() {
    // The play's world seeds the random source itself.
    p = std::make_unique<vdtest::StageGamePlay>(4);
    vr_FlyStone->FVerticalSpeed = vr_FlyStone->FHorizontalSpeed = 0;
    p->Frames(1);
    MouseOnJumper();
  }
  void MouseOnJumper() { MenuHandler->FMouseX = vr_PlayerJump->FX + 42 + 74; }
  TFlyStone& field() { return *vr_FlyStone; }
  TPlayerJump& jumper() { return *vr_PlayerJump; }
  std::unique_ptr<vdtest::StageGamePlay> p;
};

// Game 8 with eagles that do not fly sideways: every leap meets the next.
struct StillEagles {
  StillEagles() {
    p = std::make_unique<vdtest::StageGamePlay>(8);
    vr_BigEagle->FStageDigits = std::string(21, '1');
    vr_BigEagle->SetStageTypes();
  }
  TBigEagle& game() { return *vr_BigEagle; }
  // Leaps once the rider may and waits until he has landed or fallen.
  void Leap() {
    ASSERT_TRUE(p->FramesUntil([this] { return game().FRiderState == 1 && !game().FShifting; }, 2000));
    p->MouseDown(300, 300);
    ASSERT_EQ(game().FLeaping, 1);
    const uint32_t leapt = game().FLeapTick;
    p->Frames(2);
    p->MouseDown(300, 300);
    EXPECT_EQ(game().FLeapTick, leapt) << "no new leap while the rider leaps";
    ASSERT_TRUE(p->FramesUntil([this] { return !game().FLeaping && !game().FFalling; }, 500));
  }
  std::unique_ptr<vdtest::StageGamePlay> p;
};

}  // namespace

TEST(SteppingStones, StandingOutTheMinuteWins) {
  StillStones g;
  const int32_t life = g.jumper().FLife;
  g.p->Frames(200);
  EXPECT_EQ(g.jumper().FAirborne, 0);
  EXPECT_EQ(g.jumper().FY, g.field().FStones[0].Y + 7 - 75);
  EXPECT_GT(g.field().FActive, 1) << "more stones come in";
  ASSERT_TRUE(g.p->FramesUntil([&g] { return g.field().FSecondsLeft < 1; }, 3100));
  g.p->Frames(2);
  EXPECT_EQ(vr_GameResult, 1);
  EXPECT_EQ(g.jumper().FLife, life);
  // The life bar over the head, after the frame's copy.
  Tvr_PlainPic screen(800, 600);
  Tvr_PlainPic* const saved = BackSurface;
  BackSurface = &screen;
  g.jumper().FLife = 30;
  g.jumper().DrawLifeBar();
  const int32_t x = g.jumper().FX, y = g.jumper().FY;
  EXPECT_EQ(screen.PixelAt(x + 95, y - 4), 0xF800);
  EXPECT_EQ(screen.PixelAt(x + 124, y - 2), 0xF800);
  EXPECT_EQ(screen.PixelAt(x + 125, y - 2), 0xEF7F);
  EXPECT_EQ(screen.PixelAt(x + 131, y - 2), 0xEF7F);
  EXPECT_EQ(screen.PixelAt(x + 132, y - 2), 0);
  EXPECT_EQ(screen.PixelAt(x + 100, y - 1), 0);
  // On a 5-5-5 display the bar keeps its colours in the display's form.
  Tvr_PlainPic screen555(800, 600);
  BackSurface = &screen555;
  Display555 = true;
  g.jumper().DrawLifeBar();
  Display555 = false;
  EXPECT_EQ(screen555.PixelAt(x + 95, y - 4), 0x7C00);
  EXPECT_EQ(screen555.PixelAt(x + 125, y - 2), 0x77BF);
  BackSurface = saved;
  g.p->Frames(160);
  EXPECT_FALSE(g.p->Running());
  EXPECT_EQ(g.p->h.Ran(), std::vector<int32_t>{3});
}

TEST(SteppingStones, TheFieldBorderLetsTheStonesShowThrough) {
  // A field whose first log lies across the left edge: the border, redrawn
  // over the jumper and the stones, is keyed on black (the fixture's left
  // columns), so the log shows at the edge of the play area.
  std::unique_ptr<vdtest::StageGamePlay> p;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    p = std::make_unique<vdtest::StageGamePlay>(4, 26, [seed](vdtest::StageHostWorld&) { vd::Rng().Seed(seed); });
    if (vr_FlyStone->FStones[0].X < 0) break;
    p.reset();
  }
  ASSERT_TRUE(p);
  vr_FlyStone->FVerticalSpeed = vr_FlyStone->FHorizontalSpeed = 0;
  p->Frames(2);
  ASSERT_TRUE(p->Running());
  const FlyStoneItem& log = vr_FlyStone->FStones[0];
  ASSERT_EQ(log.Y, 463);
  EXPECT_NE(BackBuffer.PixelAt(100, 200), 0) << "the field itself is drawn";
  EXPECT_NE(BackBuffer.PixelAt(80, 475), 0) << "the log at x " << log.X << " shows under the border";
}

TEST(SteppingStones, WalkingOffTheLogLoses) {
  StillStones g;
  g.p->Frames(110);
  MenuHandler->FMouseX = 700;
  g.p->Frames(1);
  EXPECT_EQ(g.jumper().FWalkingRight, 1) << "the mouse 6 or more right of the jumper";
  ASSERT_TRUE(g.p->FramesUntil([&g] { return g.jumper().FLost == 1; }, 400));
  EXPECT_GT(g.jumper().FY, 480);
  g.p->Frames(1);
  EXPECT_EQ(vr_GameResult, 0);
  g.p->Frames(160);
  EXPECT_FALSE(g.p->Running());
  EXPECT_EQ(g.p->h.Ran(), std::vector<int32_t>{4});
}

TEST(SteppingStones, RocksThornsAndTheSinkingLog) {
  struct Row {
    const char* what;
    int32_t kind;
    bool thorn;
    int32_t life;    // after two seconds on it
    int32_t thrown;  // x moved to the stone's right end
  };
  const std::vector<Row> rows = {
      {"a log", 1, false, 37, 0},
      {"a throwing rock, walked back onto", 2, false, 27, 1},
      {"a rock", 3, false, 27, 0},
      {"a rock under the thorns", 3, true, 27, 0},
      {"thorns alone", 1, true, 35, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    StillStones g;
    g.p->Frames(110);
    FlyStoneItem& s = g.field().FStones[0];
    s.Kind = r.kind;
    const int32_t foot = TFlyStone::SizeOf(r.kind).Foot;
    if (r.thorn) s.Y = s.Y0 = 10 + 75 - foot;  // the jumper at y 10, among the thorns
    g.jumper().FY = s.Y + foot - 75;
    g.jumper().FHurtTick = vr_NowTime - 1600;
    g.p->Frames(1);
    const int32_t x = g.jumper().FX;
    EXPECT_EQ(x >= s.X + TFlyStone::SizeOf(r.kind).W, r.thrown == 1);
    g.p->Frames(100);
    EXPECT_EQ(g.jumper().FLife, r.life);
  }
  StillStones g;
  g.p->Frames(110);
  FlyStoneItem& s = g.field().FStones[0];
  s.Kind = 4;
  g.p->Frames(1);
  EXPECT_EQ(g.field().FSinking, 1);
  const int32_t y = g.jumper().FY;
  g.p->Frames(70);
  EXPECT_EQ(g.jumper().FY, y);
  g.p->Frames(10);
  EXPECT_GT(g.jumper().FY, y + 5) << "1.5 seconds later the log sinks";
}

TEST(EagleFlight, NineStagesAndTheFinalFlight) {
  StillEagles g;
  for (int stage = 1; stage <= 9; ++stage) {
    SCOPED_TRACE(stage);
    g.Leap();
    ASSERT_EQ(g.game().FEagles[1].Ridden, 1);
    EXPECT_EQ(g.game().FEagles[0].Ridden, 0);
    g.Leap();
    ASSERT_EQ(g.game().FStage, 2 * stage + 1);
    EXPECT_EQ(g.game().FShifting, 1);
  }
  EXPECT_EQ(g.game().FLives, 10);
  ASSERT_TRUE(g.p->FramesUntil([&g] { return g.game().FWon == 1; }, 2000));
  g.p->Frames(160);
  EXPECT_FALSE(g.p->Running());
  EXPECT_EQ(vr_GameResult, 9);
  EXPECT_EQ(g.p->h.Ran(), std::vector<int32_t>{3});
}

TEST(EagleFlight, TenFallsLose) {
  StillEagles g;
  g.game().FEagles[1].X = g.game().FEagles[2].X = 0;
  for (int fall = 1; fall <= 10; ++fall) {
    SCOPED_TRACE(fall);
    ASSERT_TRUE(g.p->FramesUntil([&g] { return g.game().FRiderState == 1; }, 2000));
    g.p->MouseDown(300, 300);
    ASSERT_TRUE(g.p->FramesUntil([&g] { return g.game().FRiderState == 0; }, 500));
    EXPECT_EQ(g.game().FLives, 10 - fall);
    EXPECT_EQ(g.game().FEagles[0].Ridden, 1);
    g.p->MouseDown(300, 300);
    EXPECT_EQ(g.game().FLeaping, 0) << "no leap right after a fall";
  }
  EXPECT_EQ(g.game().FLost, 1);
  g.p->Frames(160);
  EXPECT_FALSE(g.p->Running());
  EXPECT_EQ(vr_GameResult, 0);
  EXPECT_EQ(g.p->h.Ran(), std::vector<int32_t>{4});
}

TEST(EagleFlight, TheTimeRunsOut) {
  StillEagles g;
  g.Leap();
  g.Leap();
  ASSERT_EQ(g.game().FStage, 3);
  ASSERT_TRUE(g.p->FramesUntil([&g] { return g.game().FLost == 1; }, 121 * 50 + 100));
  EXPECT_EQ(g.game().FSecondsLeft, 0);
  g.p->Frames(160);
  EXPECT_FALSE(g.p->Running());
  EXPECT_EQ(vr_GameResult, 1);
  EXPECT_EQ(g.p->h.Ran(), std::vector<int32_t>{4});
}
