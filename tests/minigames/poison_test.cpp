// The poison cauldron through the host on the test clock: the player carries
// the wanted creature into the cauldron until the minute runs out; creatures
// let go elsewhere, the one-grab rule, the wanted draw, the pause points and
// the countdown that runs in the drawing.
#include "features/minigames/poison.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/random.h"
#include "support/stage_game_fixtures.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/scene/scene_ctrl.h"

namespace {

struct PoisonRng {
  explicit PoisonRng(uint32_t Seed) { vd::Rng().Seed(Seed); }
};

struct Cauldron {
  explicit Cauldron(int32_t Id = 49) : seed(11), p(Id, 26) {}
  TPoison& game() { return *vr_Poison; }
  PoisonCreature& creature(int32_t I) { return game().FCreatures[static_cast<size_t>(I)]; }
  void MouseTo(int32_t X, int32_t Y) {
    MenuHandler->FMouseX = X + 74;
    MenuHandler->FMouseY = Y + 4;
  }
  // Presses on creature I's body, carries it to (X, Y) on the play area and
  // lets it go there.
  void Carry(int32_t I, int32_t X, int32_t Y) {
    const TRect body = game().BodyRect(I);
    const int32_t px = (body.Left + body.Right) / 2, py = (body.Top + body.Bottom) / 2;
    MouseTo(px, py);
    p.MouseDown(px + 74, py + 4);
    p.Frames(1);
    MouseTo(X, Y);
    p.Frames(1);
    p.MouseUp(X + 74, Y + 4);
    p.Frames(1);
  }
  // A running creature of the wave wholly inside the play area, Wanted or
  // not; -1 when none.
  int32_t Pick(bool Wanted) {
    for (int32_t i = 0; i < 5; ++i) {
      const PoisonCreature& c = creature(i);
      const TRect body = game().BodyRect(i);
      if (!game().IsMember(i) || c.Resting || c.Held || c.InCauldron) continue;
      if ((i == game().FWanted) != Wanted) continue;
      if (body.Left >= 0 && body.Right < 640 && body.Top >= 0 && body.Bottom < 480) return i;
    }
    return -1;
  }
  PoisonRng seed;
  vdtest::StageGamePlay p;
};

}  // namespace

TEST(PoisonGame, CarryingTheWantedOnesUntilTheTimeIsUp) {
  Cauldron g;
  EXPECT_EQ(vr_Cursor->Hidden, 1);
  EXPECT_NE(g.game().FWanted, 0) << "the first pick is never creature 0";
  int32_t expected = 0;
  std::set<int32_t> scored;
  while (g.game().FSecondsLeft > 0) {
    const int32_t i = g.Pick(true);
    if (i < 0) {
      g.p.Frames(1);
      continue;
    }
    const uint16_t before = g.game().FTotal;
    g.Carry(i, 280, 420);
    if (g.game().FTotal != before) {
      EXPECT_EQ(g.game().FTotal, before + i + 1);
      expected += i + 1;
      scored.insert(i);
    }
  }
  EXPECT_GT(expected, 0);
  EXPECT_EQ(g.game().FTotal, expected);
  EXPECT_EQ(vr_GameResult, expected);
  // The outcome stays three seconds; then the host takes 25 points or more as
  // a success of the effect that started the game.
  const uint32_t timeOut = g.game().FTimeOutTick;
  ASSERT_TRUE(g.p.FramesUntil([&] { return vr_NowTime - timeOut >= 3000; }, 200));
  g.p.Frames(1);
  EXPECT_FALSE(g.p.Running());
  EXPECT_EQ(g.p.h.Ran(), std::vector<int32_t>{expected >= 25 ? 3 : 4});
  EXPECT_EQ(vr_Cursor->Hidden, 0);
}

TEST(PoisonGame, NothingCaughtScoresNothing) {
  Cauldron g;
  g.p.Frames(3100);  // 62 s
  ASSERT_TRUE(g.p.Running());
  EXPECT_EQ(g.game().FSecondsLeft, 0);
  EXPECT_EQ(vr_GameResult, 0);
  g.p.Frames(120);
  EXPECT_FALSE(g.p.Running());
  EXPECT_EQ(g.p.h.Ran(), std::vector<int32_t>{4});
}

TEST(PoisonGame, LettingGoElsewhereAndOneGrabATick) {
  Cauldron g;
  TPoison& game = g.game();
  // Two creatures on one spot: the lower index is grabbed, once.
  game.FMembers = "24";
  game.FWaveSize = 2;
  game.FWanted = 4;
  for (int32_t i : {2, 4}) {
    PoisonCreature& c = g.creature(i);
    c.Resting = 0;
    c.X = c.LegStartX = 200;
    c.Y = c.LegStartY = c.DrawnY = 200;
    c.TargetX = 600;
    c.TargetY = 450;
    c.LegTime = vr_NowTime;
  }
  const TRect box = game.BodyRect(2);
  g.MouseTo(box.Left + 20, box.Top + 10);
  g.p.MouseDown(box.Left + 20 + 74, box.Top + 10 + 4);
  g.p.Frames(1);
  EXPECT_EQ(g.creature(2).Held, 1);
  EXPECT_EQ(g.creature(4).Held, 0);
  EXPECT_EQ(game.FHandState, 3);
  // Not the wanted one: over the cauldron it is only set down.
  g.MouseTo(280, 420);
  g.p.MouseUp(280 + 74, 420 + 4);
  g.p.Frames(1);
  EXPECT_EQ(g.creature(2).Held, 0);
  EXPECT_EQ(game.FTotal, 0);
  EXPECT_EQ(game.FHeldIndex, TPoison::kNoneHeld);
  EXPECT_EQ(g.creature(2).LegStartX, 280 - 34 / 2);
  EXPECT_EQ(g.creature(2).LegStartY, 420 - 29 / 2);
  EXPECT_GE(g.creature(2).TargetX, 280 - 25);
  EXPECT_LT(g.creature(2).TargetX, 280 + 25);
  EXPECT_LE(g.creature(2).TargetY, 420 - 20);
  // A press on nothing: the empty grab, then the open hand again.
  g.p.MouseDown(700, 30);
  g.p.Frames(1);
  EXPECT_EQ(game.FHandState, 2);
  EXPECT_EQ(game.FPressed, 0);
  g.p.Frames(30);
  EXPECT_EQ(game.FHandState, 1);
  // A release over the cauldron with nothing held changes nothing.
  g.p.MouseUp(280 + 74, 420 + 4);
  g.p.Frames(1);
  EXPECT_EQ(game.FTotal, 0);
}

TEST(PoisonGame, WantedDrawPausePointsAndHoles) {
  Cauldron g;
  TPoison& game = g.game();
  std::vector<int32_t> counts(5, 0);
  for (int32_t i = 0; i < 500; ++i) {
    const uint8_t before = game.FWanted;
    game.NewWanted();
    EXPECT_NE(game.FWanted, before);
    ++counts[game.FWanted];
  }
  // Weights 10, 7, 4, 3, 2: creature 0 is wanted most, creature 4 least.
  EXPECT_GT(counts[0], counts[2]);
  EXPECT_GT(counts[1], counts[4]);

  struct Row {
    uint8_t from, to;
    int32_t x, y;
    bool pause;
  };
  const std::vector<Row> rows = {
      {1, 2, 301, 0, true},    {1, 2, 300, 500, false}, {2, 1, 299, 0, true},    {1, 3, 100, 186, true},
      {1, 3, 208, 185, false}, {3, 2, 300, 160, true},  {2, 3, 400, 161, false}, {3, 4, 300, 329, true},
      {4, 3, 208, 328, false}, {3, 5, 449, 0, true},    {5, 3, 448, 298, false}, {4, 5, 351, 0, true},
      {5, 4, 350, 0, false},   {1, 4, 0, 0, false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(TPoison::IsPausePoint(r.from, r.to, r.x, r.y), r.pause) << int{r.from} << "->" << int{r.to};
  EXPECT_EQ(TPoison::HoleX(3), 293);
  EXPECT_EQ(TPoison::HoleY(5), 317);
  EXPECT_EQ(TPoison::HoleX(9), 103) << "any other number is hole 1";
  EXPECT_EQ(TPoison::CreatureSpeed(4), 44);
}

TEST(PoisonGame, TheCountdownRunsInTheDrawing) {
  Cauldron g;
  for (int32_t i = 0; i < 200; ++i) {
    g.p.h.w.ui.Advance(20);
    g.p.h.w.scene.UpdateStageGame();
  }
  EXPECT_EQ(g.game().FSecondsLeft, 60);
  g.p.Frames(1);
  EXPECT_EQ(g.game().FSecondsLeft, 59);
}
