// NPC movement: facings, timed legs with their rounding, patrols, wandering
// against a walk grid, bubbles and the shared ambient line index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/random.h"
#include "support/npc_world.h"
#include "support/sea_beast_messages.h"
#include "ui/menu_helpers.h"
#include "ui/now_time.h"

namespace {

using vdtest::NpcWorld;

// Makes an NPC that stands at its home, with position, step origin and home equal. Both timers
// start now and the rest is long, so nothing moves until a test wakes it or sets a walk.
Tvr_NPC& WalkNpc(NpcWorld& w, int32_t x, int32_t y, uint8_t move) {
  Tvr_NPC& n = *w.npcs.NpcAt(w.npcs.AddNpc(1, 39010, "walker"));
  n.FX = n.FStepX = n.FHomeX = x;
  n.FY = n.FStepY = n.FHomeY = y;
  n.FMoveKind = move;
  n.FRestStart = n.FFrameTime = vr_NowTime;
  n.FRestTime = 100000;  // rests until woken
  return n;
}

// The rest is over: the next frame starts a walk.
void Wake(Tvr_NPC& n) {
  // Puts the start of the rest one millisecond further back than its length. The subtraction is
  // unsigned, so it holds even when the clock is still smaller than the rest time.
  n.FRestStart = vr_NowTime - static_cast<uint32_t>(n.FRestTime) - 1;
}

TEST(NpcWalk, DirectionsBySector) {
  struct Row {
    int32_t dx, dy;
    uint8_t dir;
  };
  // The eight facings run from 0 at negative y through 2 at negative x and 4 at positive y to 6 at
  // positive x. No distance at all gives 4. A sector ends 22.5 degrees from its axis: 40 on 100 is
  // about 21.8 degrees and still 6, 42 on 100 is about 22.8 and already 5.
  for (const Row& r : std::vector<Row>{{0, 0, 4},
                                       {0, 10, 4},
                                       {0, -10, 0},
                                       {10, 0, 6},
                                       {-10, 0, 2},
                                       {10, 10, 5},
                                       {-10, 10, 3},
                                       {10, -10, 7},
                                       {-10, -10, 1},
                                       {100, 40, 6},
                                       {100, 42, 5}}) {
    EXPECT_EQ(DirectionTo(100, 100, 100 + r.dx, 100 + r.dy), r.dir) << r.dx << "," << r.dy;
  }
}

TEST(NpcWalk, ALegRoundsHalvesToEvenAndKeepsXPlusYEven) {
  NpcWorld w;
  Tvr_NPC& n = WalkNpc(w, 100, 100, 1);
  n.FPatrolX = 400;
  n.FPatrolY = 100;
  n.FRestTime = -1;  // walks at once
  w.Tick();          // starts the walk towards the patrol point
  // Restored at once, so that the NPC stays put after arriving instead of starting the way back.
  n.FRestTime = 100000;
  ASSERT_EQ(n.FWalking, 1);
  EXPECT_EQ(n.FDir, 6);
  // 150 px per 2000 ms: 20 ms gives 1.5 px, rounded to 2 (even); 40 ms 3 ->
  // x + y odd -> 4.
  w.Tick();
  // 100 + 2 is 102, and with y 100 the sum is even, so no correction is needed.
  EXPECT_EQ(n.FX, 102);
  w.Tick();
  EXPECT_EQ(n.FX, 104);
  // The leg of 300 pixels takes 4000 ms and these ticks make 8000 ms, so the walk would overshoot
  // without the clamp.
  w.Tick(400);
  EXPECT_EQ(n.FX, 400) << "clamped at the target";
  EXPECT_EQ(n.FWalking, 0);
}

TEST(NpcWalk, APatrolAlternatesAndAStoppedNpcWalksHomeFirst) {
  NpcWorld w;
  Tvr_NPC& n = WalkNpc(w, 100, 100, 1);
  n.FPatrolX = 200;
  n.FPatrolY = 100;
  // Standing at home, the NPC is given the patrol point; at any other place the next target is
  // home.
  n.PickWalkTarget();
  EXPECT_EQ(n.FTargetX, 200);
  n.FX = 150;
  n.PickWalkTarget();
  EXPECT_EQ(n.FTargetX, 100) << "elsewhere: home first";
  n.FX = 100;
  Wake(n);
  w.Tick();
  EXPECT_EQ(n.FWalking, 1);
  // 100 pixels at 150 per 2000 ms take about 1333 ms, well within the 2000 ms of these ticks.
  w.Tick(100);
  EXPECT_EQ(n.FX, 200);
  EXPECT_EQ(n.FWalking, 0);
  Wake(n);
  // One tick starts the walk and the other hundred carry it out.
  w.Tick(101);
  EXPECT_EQ(n.FX, 100) << "and back";
}

TEST(NpcWalk, AWandererMeetingABlockedCellRestsWhereItStands) {
  NpcWorld w;
  w.UseScene(40, 40);
  for (int32_t y = 0; y < 800; y += 20) w.Block(260, y);  // a wall at x 260..279
  Tvr_NPC& n = WalkNpc(w, 200, 200, 2);
  // The target beyond the wall is set by hand, because PickWalkTarget chooses at random.
  n.FTargetX = 340;
  n.FTargetY = 200;
  n.FWalking = 1;
  w.Tick(60);
  EXPECT_EQ(n.FWalking, 0);
  EXPECT_LT(n.FX, 260);
  EXPECT_EQ(n.FTargetX, n.FX) << "halted: the target is where it stands";
}

TEST(NpcWalk, AWanderTargetStaysInsideTheRadiusAndOffBlockedCells) {
  NpcWorld w;
  w.UseScene(40, 40);
  // A fixed seed keeps the fifty random targets the same on every run.
  vd::Rng().Seed(7);
  Tvr_NPC& n = WalkNpc(w, 400, 400, 2);
  for (int i = 0; i < 50; ++i) {
    n.PickWalkTarget();
    // One pixel more than for y: x is the coordinate that is moved when x + y would be odd.
    EXPECT_LE(std::abs(n.FTargetX - 400), 101);
    EXPECT_LE(std::abs(n.FTargetY - 400), 100);
    EXPECT_EQ((n.FTargetX + n.FTargetY) % 2, 0);
  }
  // Indoors a target nobody reaches turns into home.
  w.scene.FSceneKind = 8;
  n.FMoveKind = 5;
  n.PickWalkTarget();
  EXPECT_EQ(n.FTargetX, 400);
  EXPECT_EQ(n.FTargetY, 400);
}

TEST(NpcWalk, AnImplausiblyLongWalkHalts) {
  NpcWorld w;
  Tvr_NPC& n = WalkNpc(w, 100, 100, 2);
  // The way is 3000 pixels long, far beyond any wander. The first tick gives the walk up without
  // moving the NPC.
  n.FTargetX = 3100;
  n.FTargetY = 100;
  n.FWalking = 1;
  w.Tick();
  EXPECT_EQ(n.FWalking, 0);
  EXPECT_EQ(n.FX, 100);
}

TEST(NpcWalk, BubblesEndAfterTwoSecondsAndSitBesideTheView) {
  NpcWorld w;
  // At 900 with the view starting at 0 the bubble goes to the left of the NPC; at 400 it goes to
  // the right.
  Tvr_NPC& n = WalkNpc(w, 900, 100, 0);
  w.camera.FViewX = 0;
  n.Say(GBK("来"));
  EXPECT_EQ(n.FBubbleDX, -40);
  EXPECT_EQ(n.FBubbleDY, -200);
  // 100 ticks are exactly 2000 ms and the bubble still stands, as it ends only after more than
  // that.
  w.Tick(100);
  EXPECT_EQ(n.FBubbleOn, 1);
  w.Tick(1);
  EXPECT_EQ(n.FBubbleOn, 0);
  EXPECT_TRUE(n.FBubbleText.empty());
  n.FX = 400;
  n.Say("x");
  EXPECT_EQ(n.FBubbleDX, 40);
}

TEST(NpcWalk, AmbientLinesFollowTheSharedIndex) {
  NpcWorld w;
  Tvr_NPC& a = WalkNpc(w, 100, 100, 0);
  Tvr_NPC& b = WalkNpc(w, 200, 100, 0);
  for (int i = 0; i < 10; ++i) {
    a.FChatterLines[static_cast<size_t>(i)] = "a" + std::to_string(i);
    b.FChatterLines[static_cast<size_t>(i)] = "b" + std::to_string(i);
  }
  // Both NPCs start their pause at the same moment, so they come due in the same tick and draw
  // from the shared index in table order.
  a.FChatterTime = b.FChatterTime = vr_NowTime;
  w.npcs.FChatterIndex = 0;
  w.Tick(200);  // 4000 ms: not yet
  EXPECT_TRUE(a.FChatter.empty());
  w.Tick(1);
  EXPECT_EQ(a.FChatter, "a0");
  EXPECT_EQ(b.FChatter, "b1") << "neighbours speak consecutive lines";
  w.Tick(201);
  EXPECT_EQ(a.FChatter, "a2");
  w.npcs.FChatterIndex = 10;
  w.Tick(201);
  EXPECT_EQ(a.FChatter, "a0") << "past 9 the index starts again";
}

TEST(NpcWalk, HiddenNpcsAndInteriorsDoNotTick) {
  NpcWorld w;
  Tvr_NPC& n = WalkNpc(w, 100, 100, 0);
  n.FVisible = 0;
  w.Tick(20);
  EXPECT_EQ(n.FFrame, 0);
  n.FVisible = 1;
  w.scene.FSceneKind = 6;
  w.Tick(20);
  EXPECT_EQ(n.FFrame, 0);
  w.scene.FSceneKind = 0;
  // Seven ticks are 140 ms, enough for one step beyond 120 ms but not for two.
  w.Tick(7);  // frames step every 120 ms (more than)
  EXPECT_EQ(n.FFrame, 1);
}

// The statue NPC of map 2885 wears the look of the sea headquarters' holy
// beast at the level message 194/4 last gave (the first look before any).
TEST(NpcWalk, TheDressedNpcOfMap2885WearsTheHolyBeastsLevel) {
  NpcWorld w;
  w.OnMap(2885);
  Tvr_NPC& n = *w.npcs.NpcAt(w.npcs.AddNpc(1, 56666, "dress"));
  // A figure that is none of the looks, so the first look can only come from the tick.
  n.FFigure = 5;
  w.Tick();
  EXPECT_EQ(n.FFigure, 44091);
  const int32_t looks[] = {44091, 44086, 44082, 44088, 44079, 44090};
  // The message alone changes nothing on the NPC; the look is taken over in the tick that follows.
  for (uint8_t level = 0; level < 6; ++level) {
    vdtest::ReceiveSeaBeastState(level, 100, 7);
    w.Tick();
    EXPECT_EQ(n.FFigure, looks[level]) << int{level};
  }
  vdtest::ReceiveSeaBeastState(9);
  w.Tick();
  EXPECT_EQ(n.FFigure, 44090) << "a level past 5 keeps the look";
}

}  // namespace
