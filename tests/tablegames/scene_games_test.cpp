// The odd-or-even and the inner-force games through the host on the test
// clock: the throw waits for a choice, the roll of 13 steps, the result and
// the leave 3 seconds later; the inner force's start press, the drain made
// up after a long frame, the fall past the last frame and a minute held.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "features/tablegames/tolv_inter_force.h"
#include "features/tablegames/tolv_odd_even_game.h"
#include "features/tablegames/tolv_pass_river.h"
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

struct River {
  River() : p(31) {}
  Ttolv_PassRiver& game() { return *vr_PassRiver; }
  void Press(const Rtolv_RiverPerson& P) { p.MouseDown(P.X + 25, P.Y + 50); }
  void Row() { p.MouseDown(450, 450); }
  // The raft takes exactly Who across, from whichever bank it lies at.
  void Cross(std::initializer_list<size_t> Who) {
    // Off first, then on: the raft has two seats.
    for (uint8_t aboard : {1, 0})
      for (size_t i = 0; i < 8; ++i) {
        const Rtolv_RiverPerson& person = game().FPeople[i];
        const bool wanted = std::find(Who.begin(), Who.end(), i) != Who.end();
        if (person.OnRaft == aboard && wanted != (aboard == 1)) Press(person);
      }
    Row();
    ASSERT_EQ(game().FRaftMoving, 1);
    ASSERT_TRUE(p.FramesUntil([this] { return game().FRaftMoving == 0; }, 200));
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

TEST(RiverCrossing, TheRulesOnTheRaftAndTheBanks) {
  River r;
  r.p.Frames(10);
  EXPECT_EQ(r.game().FStarted, 0);
  r.p.MouseDown(10, 10);
  // Without a rower the raft stays.
  r.Press(r.game().FPeople[1]);
  r.Press(r.game().FPeople[3]);
  r.Press(r.game().FPeople[4]);
  EXPECT_EQ(r.game().FPeople[4].OnRaft, 0) << "a third person finds no seat";
  r.Row();
  EXPECT_EQ(r.game().FRaftMoving, 0);
  EXPECT_EQ(r.game().FNoRower, 1);
  r.Press(r.game().FPeople[1]);
  r.Press(r.game().FPeople[3]);
  EXPECT_EQ(r.game().FSeat1Taken + r.game().FSeat2Taken, 0);
  // The hero rowing alone leaves the bandit with the others.
  r.Press(r.game().FPeople[0]);
  r.Row();
  EXPECT_EQ(r.game().FNoRower, 0);
  r.p.Frames(3);
  EXPECT_EQ(r.game().FFailKind, 1);
  EXPECT_EQ(r.game().FFailShown, 1);
  EXPECT_EQ(vr_GameResult, 0);
  r.p.Frames(160);
  EXPECT_FALSE(r.p.Running());
  EXPECT_EQ(r.p.h.Ran(), std::vector<int32_t>{4});
}

TEST(RiverCrossing, AllAcrossWinsAndTheTimeRunsOut) {
  River r;
  r.p.MouseDown(10, 10);
  const std::vector<std::vector<size_t>> trips = {{0, 1}, {0}, {0, 3}, {0, 1}, {2, 4}, {2}, {2, 5}, {5}, {0, 1},
                                                  {2},    {2, 5}, {5}, {5, 6}, {0, 1}, {0, 7}, {0}, {0, 1}};
  for (const std::vector<size_t>& trip : trips) {
    SCOPED_TRACE(trip.size() == 1 ? std::to_string(trip[0]) : std::to_string(trip[0]) + "+" + std::to_string(trip[1]));
    if (trip.size() == 1) r.Cross({trip[0]});
    else r.Cross({trip[0], trip[1]});
    ASSERT_EQ(r.game().FLost, 0);
  }
  EXPECT_EQ(vr_GameResult, 1);
  // Counted from the first step of the last crossing.
  r.p.Frames(200);
  EXPECT_TRUE(r.p.Running()) << "the win stays 6 seconds";
  r.p.Frames(120);
  EXPECT_FALSE(r.p.Running());
  EXPECT_EQ(r.p.h.Ran(), std::vector<int32_t>{3});

  River t;
  vr_GameResult = 0;  // as the scene trigger leaves it
  t.p.MouseDown(10, 10);
  ASSERT_TRUE(t.p.FramesUntil([&t] { return t.game().FFailShown == 1; }, 6100));
  EXPECT_EQ(t.game().FFailKind, 0);
  EXPECT_EQ(vr_GameResult, 0);
  t.p.Frames(160);
  EXPECT_FALSE(t.p.Running());
}
