// The dodge-the-arrows game through the host on the test clock: the
// steering limits, a figure that no arrow line crosses surviving the minute
// (the archers walking on after it), and a figure in an arrow's path
// falling, which freezes the field.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "features/minigames/enemy_fight.h"
#include "features/minigames/stage_player.h"
#include "platform/random.h"
#include "support/stage_game_fixtures.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"

namespace {

// Game 3 started by a scene effect of kind 26, with every archer standing
// still at the play-area point (X, Y) and the mouse on the figure's own
// target, so that it stays where it was placed.
struct ArrowField {
  ArrowField(int32_t X, int32_t Y) {
    vd::Rng().Seed(7);
    p = std::make_unique<vdtest::StageGamePlay>(3);
    vr_EnemyFight->FWalkSpeed = 0;
    for (ArcherRecord& a : vr_Archers) {
      a.X = a.OriginX = a.TargetX = X;
      a.Y = a.OriginY = a.TargetY = Y;
    }
    TPlayer& f = *vr_StagePlayer;
    f.FX = 300;
    f.FY = 250;
    MenuHandler->FMouseX = f.FX + 54 + 74;
    MenuHandler->FMouseY = f.FY + 72 + 4;
  }
  std::unique_ptr<vdtest::StageGamePlay> p;
};

}  // namespace

TEST(ArrowGame, SteeringLimits) {
  struct Row {
    int32_t tx, ty, x, y;
  };
  const std::vector<Row> rows = {
      {100, 500, 135, 435},  // left of the room and below it
      {700, 0, 600, 120},    // right of it, above the line
      {300, 100, 300, 345},  // above the line 570 - 3x/4
      {300, 440, 300, 435},  // below the bottom
      {135, 300, 135, 435},  // the line lies below the bottom there
      {400, 300, 400, 300},  // inside
  };
  for (const Row& r : rows) {
    int32_t x = r.tx, y = r.ty;
    TPlayer::LimitTarget(x, y);
    EXPECT_EQ(x, r.x) << r.tx << "," << r.ty;
    EXPECT_EQ(y, r.y) << r.tx << "," << r.ty;
  }
  // The figure starts below the line and walks no further than the target.
  const uint32_t now = vr_NowTime;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    vd::Rng().Seed(seed);
    TPlayer f;
    EXPECT_GT(f.FY, 560 - 3 * f.FX / 4);
    vr_NowTime += 5000;
    f.Update(400, 300);
    EXPECT_EQ(f.FX, 400 - 54);
    EXPECT_EQ(f.FY, 300 - 72);
  }
  vr_NowTime = now;
}

TEST(ArrowGame, SurvivingTheMinuteWins) {
  // Arrows from (600, -90) fly down the line y = x - 737, far from the figure.
  ArrowField g(600, -90);
  TPlayer& f = *vr_StagePlayer;
  g.p->Frames(95);
  EXPECT_EQ(vr_EnemyFight->FArrow->FActive, 0) << "no arrow in the first two seconds";
  g.p->Frames(10);
  EXPECT_EQ(vr_EnemyFight->FArrow->FActive, 1);
  EXPECT_EQ(vr_EnemyFight->FCountdown, 60);
  ASSERT_TRUE(g.p->FramesUntil([] { return vr_EnemyFight->FCountdown == 0; }, 3200));
  EXPECT_EQ(f.FHit, 0);
  g.p->Frames(1);
  EXPECT_EQ(vr_GameResult, 1);
  const uint32_t won = vr_NowTime;
  // The archers walk on (at their own pace again) while "Winner!" shows;
  // the arrows stay where they stopped.
  vr_EnemyFight->FWalkSpeed = 20;
  const ArcherRecord archer = vr_Archers[0];
  g.p->Frames(10);
  ASSERT_TRUE(g.p->Running());
  EXPECT_TRUE(vr_Archers[0].X != archer.X || vr_Archers[0].Y != archer.Y) << "the archers walk on after the win";
  EXPECT_EQ(vr_Archers[0].ArrowX, archer.ArrowX);
  EXPECT_EQ(vr_Archers[0].ArrowY, archer.ArrowY);
  g.p->Frames(200);
  EXPECT_FALSE(g.p->Running());
  EXPECT_GE(vr_NowTime - won, 3000u);
  EXPECT_EQ(g.p->h.Ran(), std::vector<int32_t>{3});
  EXPECT_EQ(vr_StagePlayer, nullptr);
  EXPECT_TRUE(vr_Archers.empty());
}

TEST(ArrowGame, AnArrowInTheBodyLoses) {
  // From (100, 117) the tips run along y = x - 30 through the body box.
  ArrowField g(100, 117);
  ASSERT_TRUE(g.p->FramesUntil([] { return vr_StagePlayer->FHit == 1; }, 400));
  EXPECT_EQ(vr_GameResult, 0);
  const int32_t countdown = vr_EnemyFight->FCountdown;
  // Even at their own pace the archers stand still once the figure is hit.
  vr_EnemyFight->FWalkSpeed = 20;
  const int32_t archerX = vr_Archers[0].X, archerY = vr_Archers[0].Y;
  g.p->Frames(100);
  EXPECT_EQ(vr_EnemyFight->FCountdown, countdown) << "the countdown stops at the hit";
  EXPECT_EQ(vr_Archers[0].X, archerX);
  EXPECT_EQ(vr_Archers[0].Y, archerY);
  EXPECT_EQ(vr_StagePlayer->FFallFrame, 3);
  EXPECT_EQ(vr_StagePlayer->FSoundOn, 0);
  g.p->Frames(60);
  EXPECT_FALSE(g.p->Running());
  EXPECT_EQ(g.p->h.Ran(), std::vector<int32_t>{4});
}
