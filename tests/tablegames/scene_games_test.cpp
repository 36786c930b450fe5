// The odd-or-even and the inner-force games through the host on the test
// clock: the throw waits for a choice, the roll of 13 steps, the result and
// the leave 3 seconds later; the inner force's start press, the drain made
// up after a long frame, the fall past the last frame and a minute held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/tablegames/tolv_inter_force.h"
#include "features/tablegames/tolv_odd_even_game.h"
#include "platform/random.h"
#include "support/dice_fixtures.h"
#include "support/payload_builder.h"
#include "support/stage_game_fixtures.h"
#include "ui/now_time.h"

namespace {

using vdtest::Bytes;

const std::vector<std::string> kLeave = {Bytes({152, 190, 0, 3}), Bytes({152, 22, 5, 0})};

// The requests sent since the last call, without the end's own.
std::vector<std::string> LeaveRequests(vdtest::StageHostWorld& H) {
  std::vector<std::string> out;
  for (const std::string& r : H.w.Take())
    if (!r.empty() && static_cast<uint8_t>(r[0]) == 152) out.push_back(r);
  return out;
}

struct OddEven {
  OddEven() : p(21) {
    vdtest::WriteDiceArchives(p.h.w.data.Path());
    p.h.Rearm(26);
    vr_GameResult = 0;  // as the scene trigger leaves it
    p.h.w.scene.StartStageGame(21);
    p.h.w.Take();
  }
  Ttolv_OddEvenGame& game() { return *vr_OddEvenGame; }
  vdtest::StageGamePlay p;
};

struct InterForce {
  InterForce() : p(29) {}
  Ttolv_InterForce& game() { return *vr_InterForce; }
  // A press on person I.
  void Press(size_t I) {
    const TRect& r = game().FPersons[I].Rect;
    p.MouseDown(r.Left + 30, r.Top + 50);
  }
  vdtest::StageGamePlay p;
};

}  // namespace

TEST(OddEvenGame, ThrowWaitsForAChoiceAndTheResultEndsTheGame) {
  for (uint8_t guess : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(guess));
    OddEven g;
    g.p.MouseDown(250, 440);  // throw
    g.p.Frames(20);
    EXPECT_EQ(g.game().FRolling, 0) << "no throw before a choice";
    g.p.MouseDown(180, guess == 0 ? 100 : 170);
    g.p.Frames(1);
    EXPECT_EQ(g.game().FRolling, 1) << "the remembered throw starts at once";
    ASSERT_TRUE(g.p.FramesUntil([&g] { return g.game().FResultShown == 1; }, 200));
    EXPECT_EQ(g.game().FFrameCount, 13);
    const bool won = g.game().SumIsEven() == guess;
    EXPECT_EQ(vr_GameResult, won ? 1 : 0);
    g.p.h.w.Take();
    g.p.Frames(140);
    EXPECT_EQ(g.p.Running(), true) << "the result stays 3 seconds";
    g.p.Frames(20);
    EXPECT_FALSE(g.p.Running());
    EXPECT_EQ(LeaveRequests(g.p.h), kLeave);
    EXPECT_EQ(g.p.h.Ran(), std::vector<int32_t>{won ? 3 : 4});
  }
}

TEST(OddEvenGame, FacesAndLeavingWhileRolling) {
  Ttolv_OddEvenGame game;
  struct Row {
    int32_t die1, die2;
    uint8_t even;
  };
  for (const Row& r : std::vector<Row>{{2, 4, 1}, {0, 1, 0}, {5, 5, 1}, {3, 0, 0}}) {
    game.FDie1 = r.die1;
    game.FDie2 = r.die2;
    EXPECT_EQ(game.SumIsEven(), r.even) << r.die1 << "+" << r.die2;
  }
  OddEven g;
  g.p.MouseDown(180, 170);
  g.p.MouseDown(250, 440);
  g.p.Frames(10);
  ASSERT_EQ(g.game().FRolling, 1);
  g.p.MouseDown(550, 440);  // leave
  g.p.Frames(1);
  EXPECT_FALSE(g.p.Running());
  EXPECT_EQ(vr_GameResult, 0);
  EXPECT_EQ(LeaveRequests(g.p.h), kLeave);
}

TEST(InterForceGame, DrainsPressesAndTheFall) {
  InterForce g;
  g.p.Frames(50);
  EXPECT_EQ(g.game().FStarted, 0);
  int32_t levels = 0;
  for (const Rtolv_ForcePerson& p : g.game().FPersons) levels += p.Level;
  EXPECT_EQ(levels, 0) << "nothing drains before the first press";
  g.Press(0);
  EXPECT_EQ(g.game().FStarted, 1);
  EXPECT_EQ(g.game().FPersons[0].Level, 0) << "a full circle stays full";
  // A frame 300 ms after the last drain step makes six draws.
  g.game().FDrainTime = vr_NowTime - 300;
  g.game().DrainStep();
  levels = 0;
  for (const Rtolv_ForcePerson& p : g.game().FPersons) levels += p.Level;
  EXPECT_EQ(levels, 6);
  for (Rtolv_ForcePerson& p : g.game().FPersons) p.Level = 0;
  g.game().FPersons[3].Level = 15;
  g.p.Frames(1);
  EXPECT_EQ(g.game().FFailed, 0) << "the last frame still stands";
  g.game().FPersons[3].Level = 16;
  g.p.Frames(1);
  EXPECT_EQ(g.game().FFailed, 1);
  EXPECT_EQ(vr_GameResult, 0);
  g.p.h.w.Take();
  g.p.Frames(290);
  EXPECT_TRUE(g.p.Running());
  g.p.Frames(20);
  EXPECT_FALSE(g.p.Running());
  EXPECT_EQ(LeaveRequests(g.p.h), kLeave);
  EXPECT_EQ(g.p.h.Ran(), std::vector<int32_t>{4});
}

TEST(InterForceGame, HoldingTheMinuteWins) {
  vd::Rng().Seed(4);
  InterForce g;
  g.Press(0);
  while (g.p.Running() && !g.game().FWon) {
    for (size_t i = 0; i < 6; ++i)
      if (g.game().FPersons[i].Level > 8) g.Press(i);
    g.p.Frames(1);
  }
  ASSERT_EQ(g.game().FWon, 1);
  EXPECT_EQ(g.game().FFailed, 0);
  EXPECT_EQ(vr_GameResult, 1);
  g.p.Frames(320);
  EXPECT_FALSE(g.p.Running());
  EXPECT_EQ(g.p.h.Ran(), std::vector<int32_t>{3});
}
