// Movement-cost and reach fields, the screen line test, walk plans and the
// small cell steps of the NPCs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "battle/client/qm.h"
#include "platform/headless_host.h"
#include "platform/range_error.h"
#include "support/battle_state_builder.h"

namespace {

using vdtest::BattleStateBuilder;

std::vector<std::string> OpenField(int Side) {
  return std::vector<std::string>(static_cast<size_t>(Side), std::string(static_cast<size_t>(Side), '.'));
}

// -- The fields as the loops over the whole square state them ----------------

bool PlainUsable(const TQM_Fight& f, int i, int j) {
  // The bounds are tested first, and the short circuit keeps Grid from being read at a negative
  // index or past GridMax.
  return i >= 0 && j >= 0 && i <= f.GridMax && j <= f.GridMax && f.Grid(i, j).Usable != 0;
}

// Costs are 16 bits wide, so sums are taken in 32 bits and held at 65535. Without this 65535 + 99
// would wrap to 98 and a blocked cell would look cheap.
uint16_t PlainCap(uint32_t v) {
  return static_cast<uint16_t>(v > 65535 ? 65535 : v);
}

// Adds up the presence of camps 0 to TopCamp, takes off the mover's own camp and adds the rest to
// the cell's move cost. The step cost must already be in MoveCost when this is called. An enemy's
// 99 on a cell with step cost 1 thus gives 100.
void PlainPresence(TQM_Fight& f, int i, int j, uint8_t camp) {
  const BattleCellRecord& rec = f.CellRecord(i, j);
  uint32_t t = 0;
  for (int c = 0; c <= f.TopCamp; ++c) t += rec.CampPresence[static_cast<size_t>(c)];
  f.TotalPresence(i, j) = PlainCap(t);
  // The difference is taken as a signed int, since the total may have been capped and could then
  // be smaller than the own camp's share; a negative result becomes 0.
  const int other = static_cast<int>(f.TotalPresence(i, j)) - rec.CampPresence[camp];
  f.OtherPresence(i, j) = static_cast<uint16_t>(other > 0 ? other : 0);
  f.MoveCost(i, j) = PlainCap(f.MoveCost(i, j) + f.OtherPresence(i, j));
}

// The slow reference for BuildMoveCostField. It fills the square with 99, prices the cells beside
// the start, then works outward ring by ring, letting each cell take its cheapest neighbour plus
// its own terrain and foreign presence. Rings are not revisited, so a way that leads outward and
// back in again is not found.
void PlainMoveField(TQM_Fight& f, int a, int b, uint8_t camp, int radius, int mode) {
  // Three sources for the radius: the leap range in mode 1, the caller's value for kind 19, and 13
  // otherwise.
  const int R = mode == 1 ? f.PlayerTable[0].LeapRange : f.BattleKind == 19 ? radius : 13;
  auto inSquare = [&](int i, int j) { return i >= 0 && j >= 0 && i <= f.GridMax && j <= f.GridMax; };
  f.MoveCost(a, b) = 1;
  for (int i = a - R; i <= a + R; ++i)
    for (int j = b - R; j <= b + R; ++j) {
      if (!inSquare(i, j)) continue;
      // Holes keep this 99, and so does the start cell, whose distance to itself is 0 and not 1;
      // the tests below expect 99 at the centre.
      f.MoveCost(i, j) = 99;
      if (PlainUsable(f, i, j) && CellDistance(i, j, a, b) == 1) {
        f.MoveCost(i, j) = mode == 1 ? 1 : f.Grid(i, j).TerrainCost;
        PlainPresence(f, i, j, camp);
      }
    }
  if (R < 2) return;
  for (int k = 2; k <= R; ++k)
    for (int i = a - R; i <= a + R; ++i)
      for (int j = b - R; j <= b + R; ++j) {
        if (!inSquare(i, j) || !PlainUsable(f, i, j) || CellDistance(i, j, a, b) != k) continue;
        uint16_t u = f.MoveCost(i, j);
        for (int m = a - R; m <= a + R; ++m)
          for (int w = b - R; w <= b + R; ++w) {
            if (!inSquare(m, w) || !PlainUsable(f, m, w) || CellDistance(m, w, i, j) != 1) continue;
            const uint16_t B = f.MoveCost(m, w);
            // u holds the cost of the best neighbour so far, not of the cell itself. While it is
            // 99 a neighbour is accepted even if it is no cheaper, so a usable open cell with
            // nothing but 99 around it ends at 100.
            if (B < u || u == 99) {
              // The cost is assigned afresh before the presence is added, so a second, better
              // neighbour does not count the enemies twice.
              f.MoveCost(i, j) = mode == 1 ? 1 : PlainCap(B + f.Grid(i, j).TerrainCost);
              PlainPresence(f, i, j, camp);
              u = B;
            }
          }
      }
}

// The slow reference for both reach builders. With steps set, a cell costs 1 whatever its terrain,
// shape 3 is not doubled and the diagonal rules are off. Presence plays no part in either case.
void PlainReachField(TQM_Fight& f, int a, int b, int radius, int shape, bool steps) {
  const int R = !steps && shape == 3 ? 2 * radius : radius;
  auto inSquare = [&](int i, int j) { return i >= 0 && j >= 0 && i <= f.GridMax && j <= f.GridMax; };
  auto terrain = [&](int i, int j) { return steps ? 1 : f.Grid(i, j).TerrainCost; };
  f.ReachCost(a, b) = 1;
  for (int i = a - R; i <= a + R; ++i)
    for (int j = b - R; j <= b + R; ++j) {
      // Unlike in the move field, holes are skipped before the 99 is written and keep the value
      // they had, so both battles must start from equal tables to compare equal.
      if (!inSquare(i, j) || !PlainUsable(f, i, j)) continue;
      f.ReachCost(i, j) = 99;
      if (CellDistance(i, j, a, b) == 1) f.ReachCost(i, j) = terrain(i, j);
    }
  if (R < 2) return;
  for (int k = 2; k <= R; ++k)
    for (int i = a - R; i <= a + R; ++i)
      for (int j = b - R; j <= b + R; ++j) {
        if (!inSquare(i, j) || !PlainUsable(f, i, j) || CellDistance(i, j, a, b) != k) continue;
        uint16_t u = f.ReachCost(i, j);
        for (int m = a - R; m <= a + R; ++m)
          for (int w = b - R; w <= b + R; ++w) {
            if (!inSquare(m, w) || !PlainUsable(f, m, w)) continue;
            const int d = CellDistance(m, w, i, j);
            if (d == 1) {
              // On the diagonal through the start, once the best neighbour so far costs more than
              // 99, further side neighbours are passed over.
              if (!steps && u > 99 && a - i == b - j) continue;
              const uint16_t B = f.ReachCost(m, w);
              if (B < u || u == 99) {
                f.ReachCost(i, j) = PlainCap(B + terrain(i, j));
                u = B;
              }
            } else if (!steps && d == 2 && m - i == w - j && CellDistance(m, w, a, b) < k && m != a && w != b) {
              u = f.ReachCost(m, w);
              f.ReachCost(i, j) = PlainCap(u + terrain(i, j));
            }
          }
      }
}

// A random grid: holes, rough and blocked cells, fighters of four camps.
BattleStateBuilder RandomBattle(std::mt19937& rng, int side) {
  std::vector<std::string> rows(static_cast<size_t>(side), std::string(static_cast<size_t>(side), '.'));
  for (auto& row : rows)
    for (char& ch : row) {
      // One cell in twenty is drawn for each of the four special marks, and the remaining sixteen
      // in twenty are open.
      const int r = static_cast<int>(rng() % 20);
      ch = r == 0 ? '#' : r == 1 ? 'X' : r == 2 ? '5' : r == 3 ? '3' : '.';
    }
  BattleStateBuilder b;
  // Kind 19 uses the radius it is given and kind 5 the fixed 13, so both choices come up in the
  // random rounds.
  b.Kind(static_cast<uint8_t>(rng() % 2 ? 19 : 5)).Grid(rows);
  const int fighters = static_cast<int>(rng() % 12);
  for (int n = 0; n < fighters; ++n) {
    const int row = static_cast<int>(rng() % static_cast<unsigned>(side));
    const int col = static_cast<int>(rng() % static_cast<unsigned>(side));
    const auto camp = static_cast<uint8_t>(rng() % 4);
    // Shape 0 is listed twice and is drawn two times in five. Positions are not checked against
    // holes, edges or other fighters, so overlapping bodies are part of the test.
    const uint8_t shapes[] = {0, 0, 3, 4, 5};
    b.Npc(n, row, col, camp, shapes[rng() % 5]);
  }
  return b;
}

// ASSERT_EQ in a helper returns from the helper alone: the first differing cell is reported, and
// the calling test goes on with its next field.
void ExpectSameCells(const TQM_Fight& want, const TQM_Fight& got, const std::string& what) {
  for (int i = 0; i <= want.GridMax; ++i)
    for (int j = 0; j <= want.GridMax; ++j) {
      ASSERT_EQ(want.MoveCost(i, j), got.MoveCost(i, j)) << what << " MoveCost at " << i << "," << j;
      ASSERT_EQ(want.ReachCost(i, j), got.ReachCost(i, j)) << what << " ReachCost at " << i << "," << j;
      ASSERT_EQ(want.TotalPresence(i, j), got.TotalPresence(i, j)) << what << " TotalPresence at " << i << "," << j;
      ASSERT_EQ(want.OtherPresence(i, j), got.OtherPresence(i, j)) << what << " OtherPresence at " << i << "," << j;
    }
}

TEST(BattleFieldBuilds, EqualTheWholeSquareScanOnRandomGrids) {
  platform::ScopedHeadlessHost host;
  // A fixed seed gives the same battles on each run, so the round number in a failure message is
  // enough to find the case again.
  std::mt19937 rng(20261215);
  for (int round = 0; round < 16; ++round) {
    const int side = 8 + static_cast<int>(rng() % 10);
    BattleStateBuilder b = RandomBattle(rng, side);
    // Two separate battles from one builder start out equal. Whatever is changed on one before the
    // comparison, such as the leap range or a footprint, has to be changed on the other too.
    auto fast = b.Build();
    auto plain = b.Build();
    const int a = static_cast<int>(rng() % static_cast<unsigned>(side));
    const int c = static_cast<int>(rng() % static_cast<unsigned>(side));
    const auto camp = static_cast<uint8_t>(rng() % 4);
    const auto radius = static_cast<uint8_t>(rng() % 16);
    const auto mode = static_cast<uint8_t>(rng() % 2);
    fast->PlayerTable[0].LeapRange = plain->PlayerTable[0].LeapRange = static_cast<uint8_t>(rng() % 6);
    // Every other round the first NPC walks off its cell again.
    if (round % 2 == 1 && fast->NpcTable[0].Present != 0)
      for (auto* f : {fast.get(), plain.get()}) {
        const Human& n = f->NpcTable[0];
        f->UnmarkFootprint(1, n.Row, n.Col, n.Camp, n.ShapeCode);
      }
    const std::string what = "round " + std::to_string(round);
    fast->BuildMoveCostField(static_cast<uint8_t>(a), static_cast<uint8_t>(c), camp, radius, mode);
    PlainMoveField(*plain, a, c, camp, radius, mode);
    ExpectSameCells(*plain, *fast, what + " move");
    // Shape 3 is drawn in at least half of the rounds because it is the one that doubles the
    // radius; the rest are spread over 0 to 12.
    const auto shape = static_cast<uint8_t>(rng() % 2 ? 3 : rng() % 13);
    const auto reach = static_cast<uint8_t>(rng() % 8);
    fast->BuildReachField(static_cast<uint8_t>(a), static_cast<uint8_t>(c), camp, reach, shape);
    PlainReachField(*plain, a, c, reach, shape, false);
    ExpectSameCells(*plain, *fast, what + " reach");
    // Row and column are swapped to give another start cell. The field is built over the one just
    // compared, so cells that must be left alone are checked with old values in them.
    fast->BuildStepReachField(static_cast<uint8_t>(c), static_cast<uint8_t>(a), camp, reach, shape);
    PlainReachField(*plain, c, a, reach, shape, true);
    ExpectSameCells(*plain, *fast, what + " steps");
  }
}

TEST(BattleFieldBuilds, EnemiesCostAndAlliesPassInTheMoveField) {
  platform::ScopedHeadlessHost host;
  BattleStateBuilder b;
  // Kind 1 is not 19, so the radius of 40 passed below is not used and the field is built with 13.
  b.Kind(1).Grid(OpenField(16));
  b.Player(0, 8, 3, 1);
  b.Npc(0, 8, 8, 2);      // a one-cell enemy
  b.Npc(1, 4, 4, 2, 4);   // a 2 x 2 enemy body anchored on (4, 4)
  b.Npc(2, 11, 3, 1);     // an ally
  auto f = b.Build();
  f->BuildMoveCostField(8, 3, 1, 40, 0);
  auto cost = [&](int r, int c) { return f->MoveCost(r, c); };
  EXPECT_EQ(cost(8, 3), 99);  // the centre
  EXPECT_EQ(cost(8, 4), 1);
  EXPECT_EQ(cost(8, 6), 3);
  // Beside the one-cell enemy: one more than its neighbour path.
  EXPECT_EQ(cost(8, 7), 5);
  EXPECT_GE(cost(8, 8), 99 + 1);
  // The 2 by 2 body extends from its anchor toward lower rows and columns, so (4, 4) also covers
  // (3, 3), (3, 4) and (4, 3).
  for (auto [r, c] : {std::pair{4, 4}, std::pair{3, 3}, std::pair{3, 4}, std::pair{4, 3}})
    EXPECT_GE(cost(r, c), 100) << r << "," << c;
  // The ally's cell and its neighbours cost what open ground costs.
  EXPECT_EQ(cost(11, 3), 3);
  EXPECT_EQ(cost(10, 3), 2);
  EXPECT_EQ(f->OtherPresence(11, 3), 0);
  EXPECT_EQ(f->TotalPresence(8, 8), 99);
}

// A fighter beyond the battle's last row or column (the grid is smaller than
// the dense tables) has no square on the grid: the field writes nothing, in
// particular nothing past the end of the cost table.
TEST(BattleFieldBuilds, ACentreOffTheGridWritesNothing) {
  platform::ScopedHeadlessHost host;
  BattleStateBuilder b;
  b.Kind(19).Grid(OpenField(12));
  auto f = b.Build();
  // The tables are filled from index -1 because they have a border there. 7777 is a value the
  // build would not leave behind, so any write shows up.
  for (int r = -1; r < TQM_Fight::kGridSide; ++r)
    for (int c = -1; c < TQM_Fight::kGridSide; ++c) f->MoveCost(r, c) = 7777;
  const struct {
    uint8_t row, col, radius;
  } centres[] = {{3, 200, 13}, {3, 200, 250}, {200, 3, 250}, {200, 200, 13}, {12, 5, 250}, {5, 12, 2}, {250, 250, 250}};
  // Both modes run for each centre. (12, 5) and (5, 12) are the close cases: the last index is 11,
  // so their squares overlap the grid, and still nothing may be written.
  for (const auto& c : centres) {
    f->BuildMoveCostField(c.row, c.col, 1, c.radius, 0);
    f->BuildMoveCostField(c.row, c.col, 1, c.radius, 1);
    for (int r = -1; r < TQM_Fight::kGridSide; ++r)
      for (int col = -1; col < TQM_Fight::kGridSide; ++col)
        ASSERT_EQ(f->MoveCost(r, col), 7777) << int{c.row} << "," << int{c.col} << " wrote " << r << "," << col;
  }
}

TEST(BattleFieldBuilds, RadiusLeapModeAndDoubledReach) {
  platform::ScopedHeadlessHost host;
  BattleStateBuilder b;
  b.Kind(7).Grid(OpenField(40));
  auto f = b.Build();
  for (int c = 0; c < 40; ++c) f->MoveCost(5, c) = 7777;
  // Kind 7 builds 13 whatever radius it is given.
  f->BuildMoveCostField(5, 5, 1, 20, 0);
  // Column 5 + 13 = 18 is the last one written; column 19 still holds the 7777 set above. With
  // kind 19 and radius 20 the edge moves to column 25.
  EXPECT_EQ(f->MoveCost(5, 18), 13);
  EXPECT_EQ(f->MoveCost(5, 19), 7777);
  f->BattleKind = 19;
  f->BuildMoveCostField(5, 5, 1, 20, 0);
  EXPECT_EQ(f->MoveCost(5, 25), 20);
  EXPECT_EQ(f->MoveCost(5, 26), 7777);
  // Mode 1: every cell within the leap range costs 1, enemies add theirs.
  f->BattleKind = 7;
  f->PlayerTable[0].LeapRange = 3;
  f->MarkFootprint(1, 20, 22, 2, 0);
  // The presence sum stops at the highest known camp. The footprint was marked by hand, without a
  // fighter being placed, so camp 2 has to be made known or its presence would not be counted.
  f->RaiseTopCamp(2);
  f->BuildMoveCostField(20, 20, 1, 13, 1);
  EXPECT_EQ(f->MoveCost(20, 20), 99);
  EXPECT_EQ(f->MoveCost(17, 20), 1);
  // The leap cost of 1 plus the 1 that the enemy at (20, 22) lays on its neighbours; on the
  // enemy's own cell it is 1 + 99 = 100.
  EXPECT_EQ(f->MoveCost(21, 22), 2);
  EXPECT_EQ(f->MoveCost(20, 22), 100);
  EXPECT_EQ(f->MoveCost(18, 18), 99);  // in the square, off the diamond
  // Shape 3 with radius 4 reaches 8 steps.
  f->BuildReachField(20, 20, 1, 4, 3);
  EXPECT_EQ(f->ReachCost(20, 28), 8);
  // The doubled reach ends at column 28, so a value placed in column 29 must survive the second
  // build.
  f->ReachCost(20, 29) = 4242;
  f->BuildReachField(20, 20, 1, 4, 3);
  EXPECT_EQ(f->ReachCost(20, 29), 4242);
}

TEST(BattleLineAndPlans, StraightLineAndBlockedLine) {
  platform::ScopedHeadlessHost host;
  BattleStateBuilder b;
  b.Grid({"..........",
          "..........",
          "..........",
          "......#...",
          "..........",
          "..........",
          ".........."});
  auto f = b.Build();
  f->BuildMoveCostField(1, 1, 1, 13, 0);
  uint8_t lr = 9, lc = 9;
  EXPECT_TRUE(f->LineIsClear(1, 5, 1, 1, lr, lc));
  // Straight down the screen from (1, 1) to (6, 6) the hole at (3, 6) is
  // off the line; from (3, 1) to (3, 8) along the row it is met.
  EXPECT_TRUE(f->LineIsClear(6, 6, 1, 1, lr, lc));
  // The target comes first and the start second. Going from column 1 toward column 8, the line is
  // stopped by the hole in column 6, and the outputs give the last clear cell before it, (3, 5).
  EXPECT_FALSE(f->LineIsClear(3, 8, 3, 1, lr, lc));
  EXPECT_EQ(lr, 3);
  EXPECT_EQ(lc, 5);
}

TEST(BattleLineAndPlans, StraightAndCorridorPlans) {
  platform::ScopedHeadlessHost host;
  {
    BattleStateBuilder b;
    b.Grid(OpenField(8)).Player(0, 3, 3, 1);
    auto f = b.Build();
    f->PlayerTable[0].MoveRange = 5;
    f->BuildMoveCostField(3, 3, 1, 5, 0);
    f->PlanMoveStep(0, 3, 4, 3, 3, 1, 0);
    const Human& h = f->PlayerTable[0];
    // A plan is stored backwards: entry 0 is the target, the last entry is the start, and
    // PathIndex begins at the last one and counts down. A straight move has no corner, so its
    // middle entry repeats the target.
    EXPECT_EQ(h.PathCount, 3);
    EXPECT_EQ(h.PathIndex, 2);
    EXPECT_EQ((std::pair{h.PathPoints[0].Row, h.PathPoints[0].Col}), (std::pair<uint8_t, uint8_t>{3, 4}));
    EXPECT_EQ((std::pair{h.PathPoints[1].Row, h.PathPoints[1].Col}), (std::pair<uint8_t, uint8_t>{3, 4}));
    EXPECT_EQ((std::pair{h.PathPoints[2].Row, h.PathPoints[2].Col}), (std::pair<uint8_t, uint8_t>{3, 3}));
  }
  {
    BattleStateBuilder b;
    b.Grid({"#######",
            "#.....#",
            "#####.#",
            "#####.#",
            "#####.#",
            "#####.#",
            "#######"});
    b.Npc(4, 1, 1, 2);
    auto f = b.Build();
    Human& n = f->NpcTable[4];
    n.MoveRange = 13;
    f->BuildMoveCostField(1, 1, 2, 13, 0);
    f->PlanMoveStep(0, 5, 5, 1, 1, 2, 4);
    ASSERT_EQ(n.PathCount, 3);
    EXPECT_EQ(n.PathIndex, 2);
    // The corridor runs along row 1 and then down column 5, so the middle entry is its corner, (1,
    // 5).
    const std::pair<uint8_t, uint8_t> want[] = {{5, 5}, {1, 5}, {1, 1}};
    for (size_t k = 0; k < 3; ++k)
      EXPECT_EQ((std::pair{n.PathPoints[k].Row, n.PathPoints[k].Col}), want[k]) << k;
  }
}

TEST(BattleLineAndPlans, FollowPathWalksAndResets) {
  platform::ScopedHeadlessHost host;
  BattleStateBuilder b;
  b.Grid({"......", "......", "..#...", "......"}).Player(0, 1, 1, 1);
  auto f = b.Build();
  Human& h = f->PlayerTable[0];
  // Puts the fighter's drawing position on a cell. The fixed offsets of 81 and 91 lie between a
  // cell's screen position and the fighter's drawing origin; FollowPath compares these positions
  // to see whether a waypoint has been reached.
  auto drawAt = [&](int r, int c) {
    h.DrawX = f->CellRecord(r, c).ScreenX - 81;
    h.DrawY = f->CellRecord(r, c).ScreenY - 91;
  };
  h.PathPoints[0] = {3, 1, 0};  // column, row
  h.PathPoints[1] = {1, 1, 0};
  h.PathIndex = 1;
  drawAt(1, 1);
  f->FollowPath(1, 0);
  EXPECT_EQ(h.PathIndex, 0);  // arrived at entry 1
  // The first call just counts the index down on arrival; this second one sets the waypoint to
  // entry 0, column 3 of row 1.
  f->FollowPath(1, 0);
  EXPECT_EQ(h.WaypointDrawX, f->CellRecord(1, 3).ScreenX - 81);
  EXPECT_EQ(h.PathIndex, 0);
  struct Row {
    PathPoint entry;
    const char* why;
  };
  // Either bad entry drops the plan: the index goes to 0 and entry 0 is overwritten with the
  // fighter's own cell, (3, 4), so the walk leads back there.
  for (const Row& r : {Row{{0, 0, 0}, "entry (0, 0)"}, Row{{2, 2, 0}, "unusable cell"}}) {
    h.Row = 3;
    h.Col = 4;
    h.PathPoints[2] = r.entry;
    h.PathIndex = 2;
    drawAt(0, 5);
    f->FollowPath(1, 0);
    EXPECT_EQ(h.PathIndex, 0) << r.why;
    EXPECT_EQ(h.PathPoints[0].Row, 3) << r.why;
    EXPECT_EQ(h.PathPoints[0].Col, 4) << r.why;
    EXPECT_EQ(h.WaypointDrawX, f->CellRecord(3, 4).ScreenX - 81) << r.why;
  }
}

TEST(BattleCellSteps, EightWayStepsAndOpenCells) {
  platform::ScopedHeadlessHost host;
  BattleStateBuilder b;
  b.Grid({"..#..", ".....", ".....", ".....", "....."});
  auto f = b.Build();
  struct Row {
    uint8_t dir, row, col, wantRow, wantCol;
  };
  // Codes 1 and 5 change the column by +1 and -1, codes 3 and 7 the row by -1 and +1, and code 0
  // steps diagonally from (2, 2) to (3, 3). Code 9 is no direction and gives (0, 0).
  for (const Row& r : {Row{3, 0, 1, 0, 1},    // up from row 0 stays on row 0
                       Row{1, 0, 1, 0, 0},    // into the hole: one column back
                       Row{0, 2, 2, 3, 3}, Row{7, 1, 1, 2, 1}, Row{9, 3, 3, 0, 0},
                       Row{5, 0, 3, 0, 4},    // into the hole from the right: step right
                       Row{1, 1, 0, 1, 1}}) {
    uint8_t row = r.row, col = r.col;
    f->StepEightWay(r.dir, row, col);
    EXPECT_EQ(row, r.wantRow) << int(r.dir) << " from " << int(r.row) << "," << int(r.col);
    EXPECT_EQ(col, r.wantCol) << int(r.dir) << " from " << int(r.row) << "," << int(r.col);
  }
  // The step back from column 0 toward -1 is not taken.
  f->Grid(4, 1).Usable = 0;
  uint8_t row = 4, col = 0;
  f->StepEightWay(1, row, col);
  EXPECT_EQ(col, 0);

  BattleStateBuilder open;
  open.Grid(OpenField(12)).Npc(0, 5, 5, 2);
  auto g = open.Build();
  g->NpcTable[0].MoveRange = 2;
  g->BuildMoveCostField(5, 5, 2, 13, 0);
  uint8_t r = 9, c = 9;
  g->FindOpenCellInRange(0, r, c);
  // Cells beside the centre (99) are refused; ties of cost 2 go to the
  // last in row-major order.
  EXPECT_EQ((std::pair{r, c}), (std::pair<uint8_t, uint8_t>{7, 5}));
  // With 99 everywhere no cell qualifies, and the search answers (0, 0) instead of leaving the
  // earlier result in the outputs.
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) g->MoveCost(i, j) = 99;
  g->FindOpenCellInRange(0, r, c);
  EXPECT_EQ((std::pair{r, c}), (std::pair<uint8_t, uint8_t>{0, 0}));
}

TEST(BattleCellSteps, ScreenPointsFindTheirDiamond) {
  platform::ScopedHeadlessHost host;
  BattleStateBuilder b;
  b.Grid(OpenField(12));
  auto f = b.Build();
  for (int r = 0; r < 12; r += 3)
    for (int c = 0; c < 12; c += 4) {
      const BattleCellRecord& rec = f->CellRecord(r, c);
      struct Probe {
        int dx, dy;
      };
      // The middle and points just inside the four corners of the diamond.
      for (Probe p : {Probe{48, 16}, Probe{2, 16}, Probe{94, 16}, Probe{48, 1}, Probe{48, 31}}) {
        int32_t row = -1, col = -1;
        TQM::ScreenToCell(row, col, rec.ScreenX + p.dx, rec.ScreenY + p.dy, f->ViewX, f->ViewY, f->AreaExtentX,
                          f->AreaExtentY);
        EXPECT_EQ(row, r) << r << "," << c << " +" << p.dx << "," << p.dy;
        EXPECT_EQ(col, c) << r << "," << c << " +" << p.dx << "," << p.dy;
      }
    }
  // The corner of the bounding box belongs to the neighbour; above the grid
  // the cell is clamped to 0.
  const BattleCellRecord& rec = f->CellRecord(5, 5);
  int32_t row = 0, col = 0;
  TQM::ScreenToCell(row, col, rec.ScreenX + 2, rec.ScreenY + 2, 0, 0, f->AreaExtentX, f->AreaExtentY);
  EXPECT_EQ((std::pair{row, col}), (std::pair{5, 4}));
  TQM::ScreenToCell(row, col, -5000, -5000, 0, 0, f->AreaExtentX, f->AreaExtentY);
  EXPECT_EQ((std::pair{row, col}), (std::pair{0, 0}));
  // The grid's last row: a taller map is cut to the 251 rows of the grid.
  EXPECT_EQ(TQM::GridExtent(800), 50);
  EXPECT_EQ(TQM::GridExtent(4015), 250);
  EXPECT_EQ(TQM::GridExtent(4095), 250);
  EXPECT_EQ(TQM::GridExtent(-40), 0);
}

}  // namespace
