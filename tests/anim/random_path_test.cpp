/*
 * Tests a figure that wanders along the edges of a fixed graph of 16 points. Start picks a point
 * and a neighbour, Step moves the figure by the time since StartTick, and NextTarget chooses the
 * next edge on arrival. Time comes from vr_NowTime, which the fixture refreshes from a headless
 * clock, and choices come from a seeded random generator. Tests set the edge or the seed by hand,
 * so each position can be worked out exactly.
 */
#include "ui/random_path.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/headless_host.h"
#include "platform/random.h"
#include "ui/now_time.h"

namespace {

// The wanderer stepped over the headless clock in 20 ms frames.
class RandomPathTest : public ::testing::Test {
 protected:
  RandomPathTest() {
    UpdateFrameTick();
    path.Speed = 0.004f;
  }
  // Moving the host clock alone does not change what the path sees. vr_NowTime has to be refreshed
  // from it as well.
  void Advance(uint32_t ms) {
    host->Advance(ms);
    UpdateFrameTick();
  }
  // On the edge From -> Target, starting now.
  void PutOnEdge(int32_t from, int32_t target) {
    // Sets by hand the state that Start would otherwise choose at random. Both ticks are set to
    // now, so walking time and toggle time count from zero.
    path.From = from;
    path.Target = target;
    path.X = path.Points[static_cast<size_t>(from)].X;
    path.Y = path.Points[static_cast<size_t>(from)].Y;
    path.StartTick = vr_NowTime;
    path.LastToggleTick = vr_NowTime;
  }
  // The targets NextTarget chooses on arriving at `at` from `from`, over many seeds.
  std::set<int32_t> ChoicesAt(int32_t from, int32_t at) {
    std::set<int32_t> seen;
    // Sixty seeds for at most three possible targets make it very unlikely that an allowed one is
    // missed. The set drops the repeats.
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      vd::Rng().Seed(seed);
      path.From = from;
      path.Target = at;
      path.NextTarget();
      EXPECT_EQ(path.From, at);
      seen.insert(path.Target);
    }
    return seen;
  }

  platform::ScopedHeadlessHost host;
  Tvr_RandomPath path;
};

TEST_F(RandomPathTest, TheGraphListsEveryEdgeAtBothEnds) {
  struct Row {
    int32_t x, y;
    std::vector<int32_t> neighbours;
  };
  const Row rows[16] = {
      {43, 15, {1}},         {43, 33, {0, 2, 3, 4}},   {23, 39, {1, 6}},       {49, 41, {1, 4, 5, 7}},
      {63, 37, {1, 3, 8}},   {32, 47, {3, 6}},         {17, 57, {2, 5, 9}},    {44, 58, {3, 9, 10}},
      {67, 58, {4, 10, 13}}, {28, 64, {6, 7, 11, 12}}, {57, 65, {7, 8, 12}},   {16, 73, {9, 14}},
      {44, 70, {9, 10}},     {71, 73, {8, 14, 15}},    {44, 85, {11, 13, 15}}, {66, 87, {13, 14}},
  };
  ASSERT_EQ(path.PointCount, 16);
  for (size_t i = 0; i < 16; ++i) {
    const auto& p = path.Points[i];
    EXPECT_EQ(p.X, rows[i].x) << i;
    EXPECT_EQ(p.Y, rows[i].y) << i;
    // Only the first Count entries of Neighbours belong to the point, so comparisons stop there.
    std::vector<int32_t> n(p.Neighbours.begin(), p.Neighbours.begin() + p.Count);
    EXPECT_EQ(n, rows[i].neighbours) << i;
    // Each neighbour must list this point in return. A one-way edge would let the figure reach a
    // point from which NextTarget could not recognise the way it came.
    for (int32_t m : n) {
      const auto& q = path.Points[static_cast<size_t>(m)];
      EXPECT_NE(std::find(q.Neighbours.begin(), q.Neighbours.begin() + q.Count, static_cast<int32_t>(i)),
                q.Neighbours.begin() + q.Count)
          << i << "-" << m;
    }
  }
}

TEST_F(RandomPathTest, StartPicksAPointAndOneOfItsNeighbours) {
  std::set<int32_t> starts;
  // Many seeds are needed because the test also demands that each of the 16 points turns up as a
  // start.
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    vd::Rng().Seed(seed);
    path.Start();
    ASSERT_GE(path.From, 0);
    ASSERT_LT(path.From, 16);
    starts.insert(path.From);
    const auto& from = path.Points[static_cast<size_t>(path.From)];
    EXPECT_NE(std::find(from.Neighbours.begin(), from.Neighbours.begin() + from.Count, path.Target),
              from.Neighbours.begin() + from.Count);
    EXPECT_EQ(path.GetPosition(), (TPoint{from.X, from.Y}));
    EXPECT_EQ(path.StartTick, vr_NowTime);
  }
  EXPECT_EQ(starts.size(), 16u);
}

TEST_F(RandomPathTest, WalksAnEdgeAtItsSpeedThenTurnsOntoTheNext) {
  PutOnEdge(0, 1);  // 18 px straight down at 0.004 px/ms: 4,500 ms
  // 2,000 ms at 0.004 px/ms is 8 px, so Y goes from 15 to 23.
  Advance(2000);
  path.Step();
  EXPECT_EQ(path.GetPosition(), (TPoint{43, 23}));
  // 4,480 ms have now passed, 20 short of the 4,500 the edge takes. From must still be 0 although
  // the rounded position is already the end point.
  Advance(2480);
  path.Step();
  EXPECT_EQ(path.From, 0);
  EXPECT_EQ(path.GetPosition(), (TPoint{43, 33}));  // 17.92 px rounds to the end, not yet arrived
  Advance(20);
  vd::Rng().Seed(3);
  path.Step();
  EXPECT_EQ(path.From, 1);
  EXPECT_EQ(path.GetPosition(), (TPoint{43, 33}));
  // Point 1 has other neighbours, so going straight back to 0 is not allowed.
  EXPECT_NE(path.Target, 0);
  EXPECT_EQ(path.StartTick, vr_NowTime);

  // A diagonal edge: 1 (43, 33) -> 4 (63, 37), about 20.4 px.
  PutOnEdge(1, 4);
  // 2,550 ms give 10.2 px, half the edge's length. Half of the 20 by 4 offset is 10 by 2, so the
  // figure is at 53, 35.
  Advance(2550);
  path.Step();
  EXPECT_EQ(path.GetPosition(), (TPoint{53, 35}));
}

TEST_F(RandomPathTest, NextTargetNeverTurnsBackExceptAtADeadEnd) {
  struct Case {
    int32_t from, at;
    std::set<int32_t> choices;
  };
  // When the figure comes from a point not in the list, the count starts behind the last entry.
  // For 2 -> 4 the list is 1, 3, 8: going on by 1 or 2 from position 3 wraps to positions 1 and 2,
  // so the choices are 3 and 8.
  const Case cases[] = {
      {1, 0, {1}},                          // dead end: back
      {0, 1, {2, 3, 4}},                    // four ways: the three others
      {9, 12, {10}},                        // two ways: the other
      {10, 12, {9}},       {5, 12, {9}},    // arriving from elsewhere: the first neighbour
      {1, 4, {3, 8}},                       // three ways: the two others
      {8, 13, {14, 15}},   {2, 4, {3, 8}},  // arriving from elsewhere: counted from past the list's end
      {0, 9, {7, 11, 12}}, {12, 9, {6, 7, 11}},
  };
  for (const Case& c : cases) EXPECT_EQ(ChoicesAt(c.from, c.at), c.choices) << c.from << "->" << c.at;
}

TEST_F(RandomPathTest, ToggleFlipsAtMostOncePer251Ms) {
  // This edge is about 22 px long and takes over 5 seconds, so the figure does not arrive during
  // the one second tested.
  PutOnEdge(14, 15);
  std::vector<uint32_t> flips;
  int32_t last = path.Toggle;
  const uint32_t t0 = vr_NowTime;
  for (int i = 0; i < 50; ++i) {
    Advance(20);
    for (int k = 0; k < 3; ++k) path.Step();  // however often it is stepped
    if (path.Toggle != last) flips.push_back(vr_NowTime - t0);
    last = path.Toggle;
  }
  // With 20 ms frames the first one past 250 ms is at 260. Each interval counts from the last
  // flip, giving 520 and 780. The next would be 1,040, after the loop ends.
  EXPECT_EQ(flips, (std::vector<uint32_t>{260, 520, 780}));
}

TEST_F(RandomPathTest, AHiddenFigureJumpsNoFurtherThanItsEdgeEnd) {
  PutOnEdge(11, 14);
  // 600,000 ms would be 2,400 px, while the edge is about 30 px. One Step completes this edge only
  // and drops the surplus time.
  Advance(600000);
  vd::Rng().Seed(5);
  path.Step();
  EXPECT_EQ(path.GetPosition(), (TPoint{44, 85}));
  EXPECT_EQ(path.From, 14);
}

TEST_F(RandomPathTest, KeepsWalkingAcrossTheTickWrap) {
  // Written directly rather than through Advance, which would overwrite the value with the host
  // clock's.
  vr_NowTime = 0xFFFFFF00u;  // 256 ms before the tick wraps
  PutOnEdge(0, 1);
  // The unsigned sum wraps to 1,744. The unsigned difference from StartTick is still 2,000 ms,
  // hence the same 8 px as without a wrap.
  vr_NowTime += 2000;
  ASSERT_NO_THROW(path.Step());
  EXPECT_EQ(path.GetPosition(), (TPoint{43, 23}));
}

}  // namespace
