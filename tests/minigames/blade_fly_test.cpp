// The quick-blade duel and the fly game played through the host with their
// keys on the test clock, to each of their ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "features/minigames/durn_fast_blade.h"
#include "features/minigames/yk_flap_fly.h"
#include "platform/random.h"
#include "resources/plain_pic.h"
#include "support/reflex_game_fixtures.h"
#include "support/stage_game_fixtures.h"
#include "ui/now_time.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr uint16_t kBladeKeys[4] = {38, 40, 37, 39};  // the keys of arrows 0..3

// The duel from its first row; the seed fixes the arrows.
struct BladeDuel {
  BladeDuel() { vd::Rng().Seed(11); }
  TDurn_FastBlade& game() { return *vr_FastBlade; }
  // Frames until the row's arrows stopped and keys are taken.
  bool UntilInput() {
    return p.FramesUntil([] { return vr_FastBlade && vr_FastBlade->FInputOn; }, 400);
  }
  // The whole row typed right, one key a frame.
  void TypeRow() {
    for (int32_t i = 0; i < TDurn_FastBlade::kRowLength; ++i) {
      p.KeyDown(kBladeKeys[game().FTarget[static_cast<size_t>(i)]]);
      p.Frames(1);
    }
  }
  // A wrong first key.
  void MissRow() { p.KeyDown(kBladeKeys[(game().FTarget[0] + 1) % 4]); }
  vdtest::StageGamePlay p{28};
};

}  // namespace

TEST(QuickBladeDuel, FiveRowsWin) {
  BladeDuel d;
  ASSERT_NE(vr_FastBlade, nullptr);
  TDurn_FastBlade& game = d.game();
  for (size_t i = 0; i < game.FSprites.size(); ++i) ASSERT_NE(game.FSprites[i], nullptr) << i;
  ASSERT_NE(game.FBack, nullptr);
  // Keys while the arrows spin do nothing.
  d.p.Frames(10);
  EXPECT_EQ(game.FSpinning, 1);
  d.p.KeyDown(38);
  d.p.KeyDown(40);
  EXPECT_EQ(game.FInputPos, 0);
  for (int32_t row = 1; row <= 5; ++row) {
    SCOPED_TRACE(row);
    ASSERT_TRUE(d.UntilInput());
    EXPECT_EQ(game.FSpinning, 0);
    // Two keys in one frame: only the first counts.
    d.p.KeyDown(kBladeKeys[game.FTarget[0]]);
    d.p.KeyDown(kBladeKeys[game.FTarget[1]]);
    EXPECT_EQ(game.FInputPos, 1);
    d.p.Frames(1);
    for (int32_t i = 1; i < TDurn_FastBlade::kRowLength; ++i) {
      d.p.KeyDown(kBladeKeys[game.FTarget[static_cast<size_t>(i)]]);
      d.p.Frames(1);
    }
    EXPECT_EQ(game.FSuccesses, row);
    EXPECT_EQ(game.FLives, 5);
    if (row == 1) {
      // The player's strike: its second pose shows the blood and the left
      // bar cut by one success.
      ASSERT_TRUE(d.p.FramesUntil([&] { return game.FRightPose2 == 1; }, 40));
      d.p.Frames(1);
      EXPECT_EQ(BackBuffer.Row(30)[85 + 54 + 2], vdtest::ReflexSpriteColour("QKLeft"));
      EXPECT_EQ(BackBuffer.Row(30)[85 + 2], BackBuffer.Row(100)[80]) << "the cut part shows the background";
      EXPECT_EQ(game.FBloodShown, 1);
    }
  }
  ASSERT_TRUE(d.p.FramesUntil([&] { return game.FOutcome != 0; }, 400));
  EXPECT_EQ(game.FOutcome, 1);
  EXPECT_EQ(vr_GameResult, 1);
  // 3 seconds of "Winer!", then the game ends itself.
  d.p.Frames(149);
  ASSERT_TRUE(d.p.Running());
  d.p.Frames(3);
  EXPECT_FALSE(d.p.Running());
  EXPECT_EQ(vr_FastBlade, nullptr);
  EXPECT_EQ(d.p.h.Ran(), std::vector<int32_t>{3});
}

TEST(QuickBladeDuel, WrongKeysAndTimeOutLose) {
  BladeDuel d;
  TDurn_FastBlade& game = d.game();
  vr_GameResult = 9;
  for (int32_t row = 1; row <= 4; ++row) {
    SCOPED_TRACE(row);
    ASSERT_TRUE(d.UntilInput());
    d.p.KeyDown(kBladeKeys[game.FTarget[0]]);
    d.p.Frames(1);
    // The first wrong arrow ends the row at once.
    d.p.KeyDown(kBladeKeys[(game.FTarget[1] + 1) % 4]);
    EXPECT_EQ(game.FLives, 5 - row);
    EXPECT_EQ(game.FLeftStrike, 1);
    EXPECT_EQ(game.FInputOn, 0);
    d.p.KeyDown(kBladeKeys[game.FTarget[1]]);
    EXPECT_EQ(game.FInputPos, 1) << "no keys after the failure";
  }
  // The last row: no key at all; 3 seconds after the arrows stop the life
  // goes by itself.
  ASSERT_TRUE(d.UntilInput());
  d.p.Frames(148);
  EXPECT_EQ(game.FLives, 1);
  d.p.Frames(5);
  EXPECT_EQ(game.FLives, 0);
  EXPECT_EQ(game.FLeftStrike, 1);
  ASSERT_TRUE(d.p.FramesUntil([&] { return game.FOutcome != 0; }, 400));
  EXPECT_EQ(game.FOutcome, 2);
  EXPECT_EQ(vr_GameResult, 0);
  EXPECT_EQ(game.FSuccesses, 0);
  d.p.Frames(200);
  EXPECT_FALSE(d.p.Running());
  EXPECT_EQ(d.p.h.Ran(), std::vector<int32_t>{4});
}

TEST(QuickBladeDuel, CountdownFallsInStepsOfEightyMilliseconds) {
  BladeDuel d;
  TDurn_FastBlade& game = d.game();
  ASSERT_TRUE(d.UntilInput());
  EXPECT_FLOAT_EQ(game.FCountdown, 3.0f);
  d.p.Frames(5);  // 100 ms: one step
  EXPECT_NEAR(game.FCountdown, 3.0f - 0.0938f, 1e-5);
}

namespace {

constexpr uint16_t kFlyKeys[3] = {37, 38, 39};

// The fly game; a player that stabs a zone whenever a living fly is in it.
struct FlyField {
  FlyField() { vd::Rng().Seed(5); }
  Tyk_FlapFly& game() { return *vr_FlapFly; }
  // The zone (1..3) holding a living fly, 0 when none.
  int32_t ZoneWithFly() {
    for (const Tyk_Fly& fly : game().FFlies)
      for (int32_t z = 0; z < 3; ++z)
        if (!fly.FDead && fly.InZone(Tyk_FlapFly::kZones[static_cast<size_t>(z)])) return z + 1;
    return 0;
  }
  vdtest::StageGamePlay p{27};
};

}  // namespace

TEST(StabTheFlies, ZoneEdges) {
  struct Row {
    int32_t x, y;
    bool in;
  };
  const std::vector<Row> rows = {{75, 40, true}, {112, 75, true}, {113, 50, false}, {80, 76, false},
                                 {74, 50, false}, {80, 39, false}};
  for (const Row& r : rows) {
    Tyk_Fly fly(nullptr, r.x, r.y, 1);
    EXPECT_EQ(fly.InZone(Tyk_FlapFly::kZones[0]), r.in) << r.x << "," << r.y;
  }
}

TEST(StabTheFlies, AllFifteenStabbedSucceed) {
  FlyField f;
  Tyk_FlapFly& game = f.game();
  EXPECT_EQ(game.FRemaining, 15);
  bool heldOnce = false;
  for (int32_t frame = 0; frame < 2400 && game.FRemaining > 0; ++frame) {
    f.p.Frames(1);
    const int32_t zone = f.ZoneWithFly();
    if (zone == 0 || vr_NowTime - game.FStabTime <= 500) continue;
    const int32_t before = game.FRemaining;
    f.p.KeyDown(kFlyKeys[zone - 1]);
    ASSERT_LT(game.FRemaining, before);
    if (!heldOnce && game.FRemaining > 0) {
      // Held down, the key stabs no more, nor does another key.
      heldOnce = true;
      f.p.Frames(30);
      const int32_t held = game.FRemaining;
      for (uint16_t key : kFlyKeys) f.p.KeyDown(key);
      EXPECT_EQ(game.FRemaining, held);
      EXPECT_EQ(game.FKeyReleased, 0);
    }
    f.p.KeyUp(kFlyKeys[zone - 1]);
  }
  ASSERT_EQ(game.FRemaining, 0);
  const uint32_t lastKill = game.FLastKillTime;
  f.p.Frames(1);
  EXPECT_EQ(vr_GameResult, 1);
  // 5 seconds after the last kill the game ends itself.
  f.p.FramesUntil([] { return false; }, 400);
  EXPECT_FALSE(f.p.Running());
  EXPECT_GT(vr_NowTime - lastKill, 5000u);
  EXPECT_LE(vr_NowTime - lastKill, 5040u);
  EXPECT_EQ(f.p.h.Ran(), std::vector<int32_t>{3});
}

TEST(StabTheFlies, TimeRunsOut) {
  FlyField f;
  Tyk_FlapFly& game = f.game();
  vr_GameResult = 7;
  f.p.Frames(499, 100);  // 49.9 s
  EXPECT_EQ(vr_GameResult, 7);
  f.p.Frames(2, 100);
  EXPECT_EQ(vr_GameResult, 0);
  // Keys do nothing after 50 seconds.
  uint16_t key = 27;
  f.p.KeyDown(key);
  EXPECT_TRUE(f.p.Running());
  f.p.KeyDown(kFlyKeys[0]);
  EXPECT_EQ(game.FPose, 0);
  // The failure text shows until the fifth second after.
  f.p.Frames(48, 100);
  EXPECT_TRUE(f.p.Running());
  f.p.Frames(3, 100);
  EXPECT_FALSE(f.p.Running());
  EXPECT_EQ(f.p.h.Ran(), std::vector<int32_t>{4});
}

TEST(StabTheFlies, EscGivesUpWithResultZero) {
  FlyField f;
  vr_GameResult = 1;  // an earlier game's
  f.p.Frames(30);
  f.p.KeyDown(27);
  EXPECT_FALSE(f.p.Running());
  EXPECT_EQ(vr_GameResult, 0);
  EXPECT_EQ(vr_FlapFly, nullptr);
  EXPECT_EQ(f.p.h.Ran(), std::vector<int32_t>{4});
}
