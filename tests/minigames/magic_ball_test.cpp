// The magic-ball game through the host on the test clock: groups that burst
// or send garbage, the arrow keys, the computer player's targets, the rising
// rows and pace, and games played to their ends with the host's result.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "features/minigames/qe_magic_ball.h"
#include "platform/random.h"
#include "support/stage_game_fixtures.h"
#include "ui/now_time.h"
#include "world/scene/scene_ctrl.h"

namespace {

struct BallRng {
  explicit BallRng(uint32_t Seed) { vd::Rng().Seed(Seed); }
};

struct BallTable {
  explicit BallTable(uint32_t Seed = 7) : seed(Seed), p(20, 26) {}
  Tqe_MagicBall& game() { return *vr_MagicBall; }
  Tqe_Ball& cell(int32_t S, int32_t R, int32_t C) { return game().FSides[S].Board[R][C]; }
  void Put(int32_t S, int32_t R, int32_t C, uint8_t Colour) {
    Tqe_Ball& b = cell(S, R, C);
    b.Color = Colour;
    b.Used = b.Shown = 1;
    b.Look = 1;
  }
  // The colours of column C of side S from the top, 0 for an empty cell.
  std::vector<int32_t> Column(int32_t S, int32_t C) {
    std::vector<int32_t> out;
    for (int32_t r = 0; r < Tqe_MagicBall::kRows; ++r) out.push_back(cell(S, r, C).Holds() ? cell(S, r, C).Color : 0);
    return out;
  }
  int32_t Garbage(int32_t S) {
    int32_t n = 0;
    for (auto& row : game().FSides[S].Board)
      for (Tqe_Ball& b : row) n += b.Holds() && b.Color == Tqe_MagicBall::kGarbage ? 1 : 0;
    return n;
  }
  void Press(uint16_t Key, int32_t Times = 1) {
    for (int32_t i = 0; i < Times; ++i) p.KeyDown(Key);
  }
  BallRng seed;
  vdtest::StageGamePlay p;
};

// A column of Count balls of Colour from the bottom of column C.
std::vector<std::pair<int32_t, int32_t>> Stack(int32_t C, int32_t Count) {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (int32_t i = 0; i < Count; ++i) out.push_back({14 - i, C});
  return out;
}

}  // namespace

TEST(MagicBallGame, GroupsBurstAndSendGarbage) {
  struct Row {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> cells;  // colour 2 on side 0
    std::pair<int32_t, int32_t> garbage;             // beside the group
    bool burst;
    int32_t score, garbageSent;
  };
  const std::vector<Row> rows = {
      {"a pair stays", {{14, 0}, {14, 1}}, {14, 2}, false, 0, 0},
      {"three in a row stay", {{14, 0}, {14, 1}, {14, 2}}, {14, 3}, false, 0, 0},
      {"a square of four", {{13, 0}, {13, 1}, {14, 0}, {14, 1}}, {14, 2}, true, 300, 0},
      {"five", {{14, 0}, {14, 1}, {14, 2}, {14, 3}, {14, 4}}, {14, 5}, true, 500, 0},
      {"six send a part row", {{14, 0}, {14, 1}, {14, 2}, {14, 3}, {14, 4}, {14, 5}}, {14, 6}, true, 9, 6},
      {"eight send a full row", Stack(0, 8), {14, 1}, true, 12, 8},
      {"eleven send a row and three",
       {{14, 0}, {14, 1}, {14, 2}, {14, 3}, {14, 4}, {14, 5}, {14, 6}, {14, 7}, {13, 7}, {12, 7}, {11, 7}},
       {10, 7},
       true,
       16,
       11},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    BallTable t;
    for (const auto& [row, col] : r.cells) t.Put(0, row, col, 2);
    // Garbage beside the group never joins it.
    t.Put(0, r.garbage.first, r.garbage.second, Tqe_MagicBall::kGarbage);
    const auto& [startRow, startCol] = r.cells.front();
    const bool burst = t.game().GroupSearch(startRow, startCol, 0);
    EXPECT_EQ(burst, r.burst);
    EXPECT_EQ(t.game().FSides[0].Score, r.score);
    EXPECT_EQ(t.Garbage(1), r.garbageSent);
    if (r.burst) {
      EXPECT_EQ(t.game().FSides[0].BoomCount, static_cast<int32_t>(r.cells.size()));
      for (const auto& [row, col] : r.cells)
        EXPECT_FALSE(t.cell(0, row, col).Holds() && t.cell(0, row, col).Color == 2);
    } else {
      for (const auto& [row, col] : r.cells) EXPECT_EQ(t.cell(0, row, col).Look, 3);
      EXPECT_EQ(t.cell(0, r.garbage.first, r.garbage.second).Look, 1);
    }
  }
}

TEST(MagicBallGame, ColumnsCloseUpAndGarbageRows) {
  BallTable t;
  // A square of four under a red and a garbage ball in column 0.
  t.Put(0, 14, 0, 3);
  t.Put(0, 14, 1, 3);
  t.Put(0, 13, 0, 3);
  t.Put(0, 13, 1, 3);
  t.Put(0, 12, 0, 5);
  t.Put(0, 11, 0, Tqe_MagicBall::kGarbage);
  ASSERT_TRUE(t.game().GroupSearch(14, 0, 0));
  std::vector<int32_t> col0(15, 0), col1(15, 0);
  col0[13] = Tqe_MagicBall::kGarbage;
  col0[14] = 5;
  EXPECT_EQ(t.Column(0, 0), col0);
  EXPECT_EQ(t.Column(0, 1), col1);
  EXPECT_EQ(t.game().FSides[0].Booms[0].Color, 4) << "colour 3 bursts in colour 4";
  EXPECT_EQ(t.game().FSides[0].Booms[0].X, 70 - 58);

  // Eleven garbage balls reach the other board as a row of 8 and 3 more.
  BallTable g;
  g.Put(1, 14, 0, 6);
  g.game().RiseColumns(1, 8);
  g.game().RiseColumns(1, 3);
  std::vector<int32_t> expected(15, 0);
  expected[12] = 6;
  expected[13] = expected[14] = Tqe_MagicBall::kGarbage;
  EXPECT_EQ(g.Column(1, 0), expected);
  EXPECT_EQ(g.Column(1, 3), (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10}));
  // A rescan never starts a group at garbage.
  g.game().FSides[1].State = 2;
  g.game().Rescan(1);
  EXPECT_EQ(g.game().FSides[1].State, 3);
  EXPECT_EQ(g.Garbage(1), 11);
}

TEST(MagicBallGame, ArrowKeys) {
  BallTable t;
  Tqe_MagicBall& b = t.game();
  b.FComputerOn = 0;
  b.FSides[0].Column = 3;
  // Column 2 stands 12 balls high: its top ball is in row 3, whose cell above
  // begins 50 pixels below the board top.
  for (int32_t r = 3; r < 15; ++r) t.Put(0, r, 2, r % 2 == 0 ? 1 : 4);
  b.FSides[0].Offset = 51;
  t.Press(37);
  EXPECT_EQ(b.FSides[0].Column, 3) << "not above the stack any more";
  b.FSides[0].Offset = 50;
  t.Press(37);
  EXPECT_EQ(b.FSides[0].Column, 2);
  t.Press(37, 5);
  EXPECT_EQ(b.FSides[0].Column, 0);
  t.Press(39, 10);
  EXPECT_EQ(b.FSides[0].Column, 7);
  // Down: 10 pixels and a point per key until the offset reaches 350.
  b.FSides[0].Offset = 325;
  const int32_t score = b.FSides[0].Score;
  t.Press(40, 5);
  EXPECT_EQ(b.FSides[0].Offset, 355);
  EXPECT_EQ(b.FSides[0].Score, score + 3);
  // Other keys and the right board are left alone.
  t.Press(65);
  EXPECT_EQ(b.FSides[1].Column, 3);
}

TEST(MagicBallGame, ComputerPlayerTargets) {
  struct Row {
    const char* name;
    std::vector<std::pair<std::pair<int32_t, int32_t>, uint8_t>> cells;  // side 1
    uint8_t from, target, stepTo;
  };
  const std::vector<Row> rows = {
      {"fill the gap between two", {{{14, 2}, 5}, {{14, 4}, 5}, {{14, 3}, 0}}, 0, 3, 1},
      {"beside one of its colour", {{{14, 5}, 5}, {{14, 4}, 1}}, 7, 6, 6},
      {"on top when walled in", {{{14, 0}, 5}, {{14, 1}, 2}}, 3, 0, 2},
      {"no colour: the lowest free cell", {{{14, 0}, 10}, {{14, 1}, 3}}, 5, 2, 4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    BallTable t;
    Tqe_MagicBall& b = t.game();
    for (const auto& [at, colour] : r.cells)
      if (colour != 0) t.Put(1, at.first, at.second, colour);
    b.FSides[1].Falling.Color = 5;
    b.FSides[1].Column = r.from;
    b.FSides[1].Offset = 0;
    b.FLastMove = vr_NowTime - 501;
    b.FLastDrop = vr_NowTime;
    b.ComputerMove();
    EXPECT_EQ(b.FTarget, r.target);
    EXPECT_EQ(b.FSides[1].Column, r.stepTo);
    EXPECT_EQ(b.FSides[1].Offset, 0) << "no drop off target";
    // On its target it drops 9 pixels and a point at the drop pace.
    b.FSides[1].Column = r.target;
    b.FLastMove = vr_NowTime;
    b.FLastDrop = vr_NowTime - 101;
    b.ComputerMove();
    EXPECT_EQ(b.FSides[1].Offset, 9);
    EXPECT_EQ(b.FSides[1].Score, 1);
  }
}

TEST(MagicBallGame, RowsRiseAfterTwoMinutesAndThePaceQuickens) {
  BallTable t;
  Tqe_MagicBall& b = t.game();
  const uint32_t start = b.FStartTick;
  // Keep the right board from filling: the computer player stays off.
  b.FComputerOn = 0;
  t.p.Frames(600, 100);  // 60 s
  EXPECT_EQ(b.FSides[0].FallStep, 1);
  t.p.Frames(11, 100);
  EXPECT_EQ(b.FSides[0].FallStep, 5);
  EXPECT_EQ(b.FSides[1].FallInterval, 100);
  EXPECT_EQ(b.FMoveInterval, 300);
  ASSERT_TRUE(t.p.FramesUntil([&] { return vr_NowTime - start > 120000; }, 700, 100));
  t.p.Frames(1, 100);
  EXPECT_EQ(b.FSides[0].FallStep, 10);
  EXPECT_EQ(b.FLastRise, start) << "not before the elapsed seconds pass 120";
  ASSERT_TRUE(t.p.FramesUntil([&] { return b.FLastRise != start; }, 30, 100));
  EXPECT_GE(b.FElapsed, 121);
  for (int32_t s = 0; s < 2; ++s)
    for (int32_t c = 0; c < 8; ++c) EXPECT_EQ(t.cell(s, 14, c).Color, Tqe_MagicBall::kGarbage);
  const uint32_t firstRise = b.FLastRise;
  t.p.Frames(590, 100);
  EXPECT_EQ(b.FLastRise, firstRise);
  ASSERT_TRUE(t.p.FramesUntil([&] { return b.FLastRise != firstRise; }, 30, 100));
  EXPECT_EQ(b.FSides[0].FallStep, 12);
  EXPECT_EQ(b.FSides[0].FallInterval, 50);
  EXPECT_EQ(b.FMoveInterval, 190);
}

TEST(MagicBallGame, PlayedToItsEnd) {
  // The player drops every ball into column 0 with the keys until his board
  // is full: lost, the host's result 0.
  {
    BallTable t;
    for (int32_t step = 0; step < 2000 && t.game().FGameState == 4; ++step) {
      const Tqe_MagicBall::Side& mine = t.game().FSides[0];
      if (mine.State == 1 && mine.Offset < 350) {
        t.Press(37, 8);
        t.Press(40, 36);
      }
      t.p.Frames(1);
    }
    ASSERT_EQ(t.game().FGameState, 5);
    EXPECT_EQ(t.game().FOutcome, 0);
    EXPECT_EQ(t.game().GetResult(), 1);
    EXPECT_TRUE(t.cell(0, 0, 0).Holds());
    t.p.Frames(30);
    ASSERT_TRUE(t.p.Running()) << "the outcome stays on the screen for 31 ticks";
    t.p.Frames(1);
    EXPECT_FALSE(t.p.Running());
    EXPECT_EQ(vr_MagicBall, nullptr);
    EXPECT_EQ(t.p.h.Ran(), std::vector<int32_t>{4});
  }
  // Board scenarios: who filled the top row decides; both at once, the scores.
  struct Row {
    const char* name;
    bool mine, theirs;
    int32_t myScore, theirScore;
    int32_t outcome, result;
  };
  const std::vector<Row> rows = {
      {"the computer's board fills", false, true, 0, 0, 1, 3},
      {"both, higher score", true, true, 900, 300, 2, 3},
      {"both, equal scores", true, true, 300, 300, 2, 3},
      {"both, lower score", true, true, 300, 900, 2, 4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    BallTable t;
    EXPECT_EQ(t.game().GetResult(), -1);
    if (r.mine) t.Put(0, 0, 4, Tqe_MagicBall::kGarbage);
    if (r.theirs) t.Put(1, 0, 4, Tqe_MagicBall::kGarbage);
    t.game().FSides[0].Score = r.myScore;
    t.game().FSides[1].Score = r.theirScore;
    t.p.Frames(1);
    ASSERT_EQ(t.game().FGameState, 5);
    EXPECT_EQ(t.game().FOutcome, r.outcome);
    t.p.Frames(40);
    EXPECT_FALSE(t.p.Running());
    EXPECT_EQ(t.p.h.Ran(), std::vector<int32_t>{r.result});
  }
}
