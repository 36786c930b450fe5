// How a child moves: timed legs, leaps, the appear, fade and vanish effects,
// the own route child's check and the table's per-frame step.
#include <gtest/gtest.h>

#include "features/sea/boat_manager.h"
#include "support/child_world.h"
#include "ui/now_time.h"
#include "world/own/child_manager.h"

namespace {

// Adds a child and places it facing 4. The id must not be in the table yet, because AddChild gives
// -1 for a held id and ChildAt(-1) is null, which this helper dereferences.
TMarn_ChildMan& NewChild(vdtest::ChildWorld& w, int32_t id, int32_t x, int32_t y) {
  TMarn_ChildMan& c = *w.children.ChildAt(w.children.AddChild(id));
  c.PlaceAt(x, y, 4);
  return c;
}

// A leg covers half the speed number in pixels per second, so 130 pixels at the creation speed of
// 260 take 1000 ms, or 50 frames of 20 ms. The child must still be walking at frame 49 and stand
// exactly on the target at frame 50.
TEST(ChildMovement, OneHundredThirtyPixelsTakeOneSecondAtSpeed260) {
  vdtest::ChildWorld w;
  TMarn_ChildMan& c = NewChild(w, 30000001, 100, 200);
  c.WalkTo(230, 200);
  EXPECT_EQ(c.FDir, 6);
  w.Steps(49);  // 980 ms
  EXPECT_EQ(c.FAction, 1);
  EXPECT_LT(c.FX, 230);
  w.Step();  // 1000 ms
  EXPECT_EQ(c.FX, 230);
  EXPECT_EQ(c.FY, 200);
  EXPECT_EQ(c.FAction, 0) << "arrived";
}

TEST(ChildMovement, PositionsOnTheWayHaveAnEvenSum) {
  vdtest::ChildWorld w;
  TMarn_ChildMan& c = NewChild(w, 30000001, 100, 100);
  // 173 + 158 is 331, so the target breaks the even-sum rule that positions on the way keep. The
  // sum is therefore checked only while the action is still 1, since arrival sets the exact
  // target.
  c.WalkTo(173, 158);  // an odd target
  bool odd = false;
  for (int i = 0; i < 100 && c.FAction == 1; ++i) {
    w.Step();
    if (c.FAction == 1 && ((c.FX + c.FY) & 1) != 0) odd = true;
  }
  EXPECT_FALSE(odd);
  EXPECT_EQ(c.FX, 173) << "the target itself may be odd";
  EXPECT_EQ(c.FY, 158);
}

TEST(ChildMovement, AChildWalksThroughAnythingAndFarLegsAreNotCut) {
  vdtest::ChildWorld w;
  w.UseOutdoorMap(40, 40, {{10, 10}, {11, 10}, {12, 10}});
  TMarn_ChildMan& c = NewChild(w, 30000001, 100, 160);
  // At 20000 the child covers 10,000 pixels a second, so 4000 pixels take 400 ms or 20 frames: ten
  // frames end midway and sixty are ample.
  c.FSpeed = 20000;
  c.WalkTo(4100, 160);  // 4000 pixels: longer than a man's leg, over blocked cells
  w.Steps(10);
  EXPECT_GT(c.FX, 100);
  EXPECT_LT(c.FX, 4100);
  w.Steps(50);
  EXPECT_EQ(c.FX, 4100);
}

TEST(ChildMovement, SetActionWithTheSameActionKeepsTheAnimation) {
  vdtest::ChildWorld w;
  TMarn_ChildMan& c = NewChild(w, 30000001, 0, 0);
  c.SetAction(1, 3, 70, 5);
  // Action 1 is already running, so the new frame, interval and count are ignored. Otherwise each
  // repeated call would restart the walk animation.
  c.SetAction(1, 0, 100, 8);
  EXPECT_EQ(c.FFrame, 3);
  EXPECT_EQ(c.FFrameInterval, 70);
  EXPECT_EQ(c.FFrameCount, 5);
}

TEST(ChildMovement, AKindTwoEffectFadesInAndEnds) {
  vdtest::ChildWorld w;
  Tvr_Man& owner = w.AddManAt(9, 300, 300);
  // The man with id 9 owns child 30000009. His speed is set before StartEffect, which is where the
  // child takes it over.
  owner.FSpeed = 350;
  NewChild(w, 30000009, 300, 300);
  w.children.StartEffect(0, 2);
  TMarn_ChildMan& c = *w.children.ChildAt(0);
  EXPECT_EQ(c.FFade, 40);
  EXPECT_EQ(c.FEffectKind, 2);
  EXPECT_EQ(c.FSpeed, 350) << "the owner's pace";
  std::vector<std::pair<int, int>> fades;  // (step, fade) at each change
  int last = c.FFade;
  int steps = 0;
  // Bit 2 of the flags stays set while the effect runs. The effect needs 24 steps of six frames,
  // about 144 frames, so the limit of 400 only stops a test that would hang.
  for (int i = 0; i < 400 && (c.FEffectFlags & 2) != 0; ++i) {
    const int before = c.FEffectStep;
    w.Step();
    // Effect steps are counted instead of frames, because a step spans several frames. The fade
    // drops by 10 on every sixth step, from 40 to 0 at step 24.
    if (c.FEffectStep != before) ++steps;
    if (c.FFade != last) {
      fades.emplace_back(steps, c.FFade);
      last = c.FFade;
    }
  }
  EXPECT_EQ(fades, (std::vector<std::pair<int, int>>{{6, 30}, {12, 20}, {18, 10}, {24, 0}}));
  EXPECT_EQ(c.FEffectFlags & 2, 0);
}

TEST(ChildMovement, AKindThreeEffectRemovesTheChildAfterItsLastStep) {
  vdtest::ChildWorld w;
  NewChild(w, 30000001, 300, 300);
  NewChild(w, 30000002, 330, 300);
  w.children.StartEffect(1, 3);
  TMarn_ChildMan& c = *w.children.ChildAt(1);
  EXPECT_EQ(c.FFade, 0);
  // No man with id 2 exists in this world, so the child keeps its creation speed of 260.
  EXPECT_EQ(c.FSpeed, 260);
  // 24 steps of more than 100 ms: at least 2.4 s.
  w.Steps(115);  // 2.3 s
  ASSERT_NE(w.children.ChildAt(1), nullptr);
  int frames = 0;
  // The child is looked up by id each time, since the effect takes it out of the table and the
  // reference c must not be used after that.
  while (w.children.IndexOfChild(30000002) != -1 && frames < 100) {
    w.Step();
    ++frames;
  }
  EXPECT_EQ(w.children.IndexOfChild(30000002), -1);
  EXPECT_GE(115 + frames, 24 * 6) << "each step waits more than 100 ms (six 20 ms frames)";
  // The removed child held the highest slot, so the top drops from 2 to 1.
  EXPECT_EQ(w.children.FTop, 1);
}

TEST(ChildMovement, TheChildSpinsEveryFrameMoreThanFiftyMsAfterTheLastTurn) {
  vdtest::ChildWorld w;
  NewChild(w, 30000001, 300, 300);
  w.children.StartEffect(0, 2);
  TMarn_ChildMan& c = *w.children.ChildAt(0);
  // Starting at 6 lets nine frames show the wrap: the direction goes 6, 7, 0, 1, so 7 is followed
  // by 0.
  c.FDir = 6;
  std::vector<int> dirs;
  for (int i = 0; i < 9; ++i) {
    w.Step();
    dirs.push_back(c.FDir);
  }
  // Turns at 60, 120, 180 ms (a frame more than 50 ms after the last turn).
  EXPECT_EQ(dirs, (std::vector<int>{6, 6, 7, 7, 7, 0, 0, 0, 1}));
}

TEST(ChildMovement, ALeapingChildLandsOnItsTargetWhenItsHeightTurnsPositive) {
  vdtest::ChildWorld w;
  TMarn_ChildMan& c = NewChild(w, 30000001, 200, 200);
  // The first pair is the start of the leap and the second its target. The loop below ends when
  // the landing sets the action back to 0, and 500 frames is only a guard.
  c.LeapTo(200, 200, 400, 300);
  ASSERT_EQ(c.FAction, 4);
  EXPECT_GT(c.FLeap.Time, 0);
  bool odd = false;
  int frames = 0;
  while (c.FAction == 4 && frames < 500) {
    w.Step();
    ++frames;
    if (c.FAction == 4 && ((c.FX + c.FY) & 1) != 0) odd = true;
  }
  EXPECT_FALSE(odd);
  EXPECT_EQ(c.FAction, 0);
  EXPECT_EQ(c.FX, 400);
  EXPECT_EQ(c.FY, 300);
}

TEST(ChildMovement, ALeapOfNoLengthPutsAChildStandingElsewhereOnTheTarget) {
  vdtest::ChildWorld w;
  TMarn_ChildMan& c = NewChild(w, 30000001, 50, 60);
  // Start and target are equal, so there is no arc to fly, but the child stands at 50, 60 and must
  // still end up on the target at once.
  c.LeapTo(300, 300, 300, 300);
  EXPECT_EQ(c.FAction, 0);
  EXPECT_EQ(c.FX, 300);
  EXPECT_EQ(c.FY, 300);
  w.Steps(5);
  EXPECT_EQ(c.FX, 300);
  c.LeapTo(10, 10, 300, 300);  // the target is where it stands: nothing
  EXPECT_EQ(c.FX, 300);
  EXPECT_EQ(c.FAction, 0);
}

TEST(ChildMovement, TheOwnRouteChildChecksItsRouteEveryFiveMinutes) {
  vdtest::ChildWorld w;
  w.AddOwnMan(4711);
  TMarn_ChildMan& own = NewChild(w, 30004711, 100, 100);
  own.FState = 5;
  own.FRouteCheckTime = vr_NowTime;
  // Taking the requests empties the list, so whatever the setup sent cannot be mistaken for a
  // route check.
  w.TakeRequests();
  w.Steps(15000);  // 300 s: not yet more than 300,000 ms
  EXPECT_TRUE(w.TakeRequests().empty());
  w.Step();
  // The braces build a string of two bytes, 164 and 29, not a run of repeated characters.
  EXPECT_EQ(w.TakeRequests(), (std::vector<std::string>{std::string{static_cast<char>(164), 29}}));
  EXPECT_EQ(own.FRouteCheckTime, vr_NowTime);
  w.Step();
  EXPECT_TRUE(w.TakeRequests().empty());
  // Another player's route child sends nothing.
  TMarn_ChildMan& other = NewChild(w, 30000001, 100, 100);
  other.FState = 6;
  w.Steps(15100);
  for (const std::string& r : w.TakeRequests()) EXPECT_EQ(r, (std::string{static_cast<char>(164), 29}));
}

TEST(ChildMovement, AtSeaTheSeaPositionWalksAndNothingElseRuns) {
  vdtest::ChildWorld w;
  TMarn_BoatManager boats;
  boats.FDeckView = 1;
  // The global points at a local object, so it has to be set back to null before the test returns.
  vr_BoatManager = &boats;
  TMarn_ChildMan& c = NewChild(w, 30000001, 100, 100);
  c.FSeaX = 1000;
  c.FSeaY = 1000;
  c.WalkToAtSea(1130, 1000);
  w.Steps(50);
  EXPECT_EQ(c.FSeaX, 1130);
  EXPECT_EQ(c.FX, 100) << "the land position stays";
  EXPECT_EQ(c.FAction, 0);
  vr_BoatManager = nullptr;
}

}  // namespace
