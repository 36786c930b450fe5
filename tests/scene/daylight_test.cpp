// The game clock between the server's time messages and the daylight it
// gives: the light level, the tint, the blends at the double-hour change,
// neutral scenes and the thunder flashes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/frame_tick.h"
#include "platform/random.h"
#include "support/people_world.h"
#include "world/people/npc_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

// Game time of double-hour H, quarter Q on the first day.
int32_t TimeAt(int32_t hour, int32_t quarter) {
  return hour * 8 + quarter;
}

class DaylightTest : public ::testing::Test {
 protected:
  DaylightTest() {
    w.Frames(100);
    w.scene.FMapId = 1000;
    w.scene.FSceneKind = 0;
  }
  ~DaylightTest() override { vr_GameTime = 0; }
  // The clock synchronised now to double-hour H, quarter Q.
  void SyncTo(int32_t hour, int32_t quarter) {
    w.scene.SetGameClockExact(TimeAt(hour, quarter));
    w.scene.UpdateGameClock();
  }
  void Step(int frames) {
    w.Frames(frames);
    w.scene.UpdateGameClock();
    w.scene.UpdateDaylight();
  }
  vdtest::PeopleWorld w;
};

TEST_F(DaylightTest, EnterWorldTimeCountsTheQuartersAlreadyPassed) {
  w.scene.SetGameClock(1001);
  EXPECT_EQ(vr_GameTime, 1000);
  EXPECT_EQ(FrameTick - w.scene.FClockTick, 75000u);
  EXPECT_EQ(w.scene.FQuarter, 1001 % 8);
  EXPECT_EQ(w.scene.FHour, 1001 % 96 / 8);
  EXPECT_EQ(w.scene.FDay, 1001 % 2880 / 96);
}

TEST_F(DaylightTest, TheLocalClockRunsAtMostThreeQuartersAhead) {
  w.scene.SetGameClockExact(TimeAt(3, 0));
  const std::vector<std::pair<int, int>> steps = {{3749, 0}, {1, 1}, {3750, 2}, {3750, 3}, {3750, 3}, {50000, 3}};
  for (const auto& [frames, quarter] : steps) {
    w.Frames(frames);
    w.scene.UpdateGameClock();
    EXPECT_EQ(w.scene.FQuarter, quarter) << "after " << FrameTick - w.scene.FClockTick << " ms";
    EXPECT_EQ(w.scene.FHour, 3);
  }
}

TEST_F(DaylightTest, QuarterSevenBlendsTowardsTheNextDoubleHourAndMeetsAtTheAverage) {
  struct Case {
    int32_t hour;
    uint32_t lightHere, lightNext;
    uint32_t tintHere, tintAtChange;
  };
  const std::vector<Case> cases = {
      {6, 72, 68, 0, 0},
      {7, 68, 64, 0, 0x0800},        // red 0 -> 2 meets at 1
      {11, 26, 22, 0x0045, 0x0045},  // green 2 -> 3 meets at (2 + 3) div 2 = 2, blue 5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour);
    SyncTo(c.hour, 7);
    ASSERT_EQ(w.scene.FDayStepTime, w.scene.FClockTick + 75000);
    w.scene.UpdateDaylight();  // 75,000 ms before the change
    EXPECT_EQ(w.scene.FLight, c.lightHere);
    EXPECT_EQ(w.scene.FTint, c.tintHere);
    w.Frames(3750);  // the change: the daylight first, then the clock's next quarter
    w.scene.UpdateDaylight();
    EXPECT_EQ(w.scene.FLight, (c.lightHere + c.lightNext) / 2);
    EXPECT_EQ(w.scene.FTint, c.tintAtChange);
    w.scene.UpdateGameClock();
    EXPECT_EQ(w.scene.FQuarter, 0);
    EXPECT_EQ(w.scene.FDayStepTime, FrameTick);
    w.scene.UpdateDaylight();  // the first quarter's blend starts where the last one ended
    EXPECT_EQ(w.scene.FLight, (c.lightHere + c.lightNext) / 2);
    w.Frames(1875);  // half a quarter in: three quarters of the new value
    w.scene.UpdateDaylight();
    EXPECT_EQ(w.scene.FLight, (112500 * c.lightNext + 37500 * c.lightHere) / 150000);
    w.Frames(1875 + 100);  // the blend holds the new value once the quarter is over
    w.scene.UpdateDaylight();
    EXPECT_EQ(w.scene.FLight, c.lightNext);
  }
}

TEST_F(DaylightTest, MiddleQuartersTakeTheTableValues) {
  const uint32_t light[12] = {22, 48, 58, 62, 65, 68, 72, 68, 64, 58, 48, 26};
  const uint32_t tint[12] = {0x0065, 0x0065, 0x0004, 0x0003, 0x0002, 0x0001, 0, 0, 0x1000, 0x0800, 0, 0x0045};
  for (int32_t h = 0; h < 12; ++h) {
    for (int32_t q = 1; q <= 6; ++q) {
      SyncTo(h, q);
      w.scene.UpdateDaylight();
      EXPECT_EQ(w.scene.FLight, light[h]) << h << "/" << q;
      EXPECT_EQ(w.scene.FTint, tint[h]) << h << "/" << q;
    }
  }
}

TEST_F(DaylightTest, NeutralScenes) {
  struct Case {
    uint16_t map;
    uint8_t kind;
    bool neutral;
  };
  const std::vector<Case> cases = {
      {1000, 0, false},  // every outdoor tile map is lit
      {5, 1, true},      // a scene off the lit list
      {4, 1, false},    {2208, 1, false}, {21500, 1, false}, {22999, 1, false}, {23000, 1, true},
      {9605, 6, true},  // headquarters: neutral whatever the time
      {9605, 0, true},  {9613, 1, true},  {9614, 0, false},  {4, 4, true},      {4, 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    w.scene.FMapId = c.map;
    w.scene.FSceneKind = c.kind;
    SyncTo(0, 3);
    w.scene.UpdateDaylight();
    EXPECT_EQ(w.scene.FLight, c.neutral ? 64u : 22u);
    EXPECT_EQ(w.scene.FTint, c.neutral ? 0u : 0x0065u);
  }
}

TEST_F(DaylightTest, HourAndQuarterHooks) {
  // Kind 56483 shows only in double-hour 0; the 38536 of map 3313 only in
  // quarters 1..3 of double-hour 0: the hooks hide both at 5:0.
  Tvr_NPCManager npcs;
  vr_NPCManager = &npcs;
  w.AddOwnMan(1).NowMap = 3313;
  w.scene.FMapId = 3313;
  SyncTo(4, 7);
  Tvr_NPC& hourly = *npcs.NpcAt(npcs.AddNpc(1, 56483, "hourly"));
  Tvr_NPC& quarterly = *npcs.NpcAt(npcs.AddNpc(2, 38536, "quarterly"));
  w.Frames(3750);
  w.scene.UpdateGameClock();
  EXPECT_EQ(hourly.FVisible, 0) << "the double-hour hook ran";
  EXPECT_EQ(quarterly.FVisible, 0) << "the quarter hook ran";
  hourly.FVisible = 1;
  quarterly.FVisible = 1;
  w.scene.FMapId = 1000;  // no NPCs of the quarter there
  w.Frames(3750);
  w.scene.UpdateGameClock();
  EXPECT_EQ(hourly.FVisible, 1) << "the double-hour did not change";
  EXPECT_EQ(quarterly.FVisible, 1) << "no quarter hook on this map";
  vr_NPCManager = nullptr;
}

TEST_F(DaylightTest, ThunderFlashesWithSeededRolls) {
  SyncTo(6, 3);  // plain daylight 72 between flashes
  w.scene.FThunder = 1;
  w.scene.FFlashTime = FrameTick - 1000;
  vd::Rng().Seed(1234);
  vd::Random rolls(1234);
  // Each frame rolls 1..300: a flash (light 78) when the time since the last
  // step exceeds the roll, else a counted step of daylight.
  int32_t steps = 0;
  int32_t flashes = 0;
  for (int frame = 0; frame < 400 && w.scene.FFlashCount < 30; ++frame) {
    const uint32_t before = w.scene.FFlashTime;
    const uint32_t roll = rolls.Next(300) + 1;
    const uint32_t since = FrameTick - before;
    w.scene.UpdateDaylight();
    if (since > roll) {
      ++flashes;
      EXPECT_EQ(w.scene.FLight, 78u);
      EXPECT_EQ(w.scene.FFlashTime, since >= 301 ? FrameTick : before);
    } else {
      ++steps;
      EXPECT_EQ(w.scene.FLight, 72u);
      EXPECT_EQ(w.scene.FFlashTime, FrameTick);
    }
    EXPECT_EQ(w.scene.FFlashCount, steps);
    w.Frame();
  }
  EXPECT_GT(flashes, 0);
  ASSERT_EQ(w.scene.FFlashCount, 30);
  // The burst is over: no rolls until 38,000 ms after the last step, then a
  // new burst begins.
  const uint32_t last = w.scene.FFlashTime;
  w.Frames(static_cast<int>((38000 - (FrameTick - last)) / 20));
  ASSERT_EQ(FrameTick - last, 38000u);
  w.scene.UpdateDaylight();
  EXPECT_EQ(w.scene.FFlashCount, 30);
  EXPECT_EQ(w.scene.FFlashTime, last);
  w.Frame();
  w.scene.UpdateDaylight();
  EXPECT_EQ(w.scene.FFlashCount, 0);
  EXPECT_EQ(w.scene.FFlashTime, FrameTick);
  EXPECT_EQ(w.scene.FLight, 72u);
  EXPECT_EQ(vd::Rng().Next(1000), rolls.Next(1000));  // the pauses rolled nothing
}

}  // namespace
