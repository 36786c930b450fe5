// The game clock the enter-world message sets, and the switch of the world
// to a map as far as entering the world needs it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/frame_tick.h"
#include "platform/range_error.h"
#include "support/outdoor_map_writer.h"
#include "support/people_world.h"
#include "support/temp_dir.h"
#include "ui/cursor.h"
#include "world/scene/keld_draw.h"
#include "world/scene/scene_ctrl.h"

namespace {

TEST(GameClock, TheQuartersAlreadyPassedMoveTheBaseTickBack) {
  vdtest::PeopleWorld w;
  w.Frames(100);
  struct Case {
    int32_t time;
    int32_t gameTime;
    uint32_t back;  // ms the base tick lies before now
    uint16_t year;
    uint8_t month, day, hour, quarter;
  };
  // 34,560 units a year, 2,880 a month, 96 a day, 8 a double-hour.
  const std::vector<Case> cases = {
      {0, 0, 0, 0, 0, 0, 0, 0},
      {3, 0, 225000, 0, 0, 0, 0, 3},  // three quarters passed: the local clock already shows them
      {5, 4, 75000, 0, 0, 0, 0, 5},
      {34560 + 2 * 2880 + 3 * 96 + 5 * 8 + 6, 34560 + 2 * 2880 + 3 * 96 + 5 * 8 + 4, 150000, 1, 2, 3, 5, 6},
      {34567, 34564, 225000, 1, 0, 0, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    w.scene.SetGameClock(c.time);
    EXPECT_EQ(vr_GameTime, c.gameTime);
    EXPECT_EQ(FrameTick - w.scene.FClockTick, c.back);
    EXPECT_EQ(w.scene.FYear, c.year);
    EXPECT_EQ(w.scene.FMonth, c.month);
    EXPECT_EQ(w.scene.FDay, c.day);
    EXPECT_EQ(w.scene.FHour, c.hour);
    EXPECT_EQ(w.scene.FQuarter, c.quarter);
  }
  // The local clock runs on by quarters, at most three ahead of the server.
  w.scene.SetGameClock(8);
  w.Frames(3750);  // 75,000 ms
  w.scene.UpdateGameClock();
  EXPECT_EQ(w.scene.FQuarter, 1);
  w.Frames(3750 * 5);
  w.scene.UpdateGameClock();
  EXPECT_EQ(w.scene.FQuarter, 3);
  vr_GameTime = 0;
}

TEST(SceneChange, AnOutdoorMapLoadsItsTileMapAndCentresOnTheOwnMan) {
  vdtest::PeopleWorld w;
  vdtest::TempDir data;
  vdtest::OutdoorFiles().Map("1000", vdtest::OutdoorMapBuilder(30, 20)).WriteTo(data);
  Tvr_MapCtrl& camera = w.Camera();
  Tvr_Man& own = w.AddOwnMan(42);
  own.SetX(700);
  own.SetY(500);
  Tvr_Cursor cursor;
  vr_Cursor = &cursor;
  w.scene.FChangeAsked = 1;
  w.scene.ChangeScene(1000);
  EXPECT_EQ(w.scene.FMapId, 1000);
  EXPECT_EQ(w.scene.FSceneKind, 0);
  EXPECT_EQ(w.scene.FLastOutdoorMap, 1000u);
  EXPECT_EQ(w.scene.FWaitWorld, 1);
  EXPECT_EQ(w.scene.FMapTime, FrameTick);
  EXPECT_EQ(w.scene.FChangeAsked, 0);
  EXPECT_EQ(cursor.Kind, 11);
  ASSERT_NE(vr_KeldDraw, nullptr);
  EXPECT_EQ(vr_KeldDraw->MapWidth, 30);
  EXPECT_EQ(camera.FMapWidth, 30 * 48);
  EXPECT_EQ(camera.FMapHeight, 20 * 48);
  // Other maps keep the tile map the world made; tearing down frees it.
  w.scene.ChangeScene(1500);
  EXPECT_EQ(w.scene.FSceneKind, 1);
  EXPECT_EQ(w.scene.FLastOutdoorMap, 1000u);
  w.scene.TearDownWorld();
  EXPECT_EQ(vr_KeldDraw, nullptr);
  vr_Cursor = nullptr;
}

TEST(SceneChange, SceneKindsOfTheMapIds) {
  vdtest::PeopleWorld w;
  vdtest::TempDir data;
  vdtest::OutdoorFiles().Map("1000", vdtest::OutdoorMapBuilder(4, 4)).WriteTo(data);
  struct Case {
    uint16_t map;
    uint8_t kind;
  };
  const Case cases[] = {{9601, 6}, {9799, 6}, {23001, 8}, {24099, 8}, {9360, 1}, {9363, 1}, {9364, 0},
                        {9000, 0}, {9999, 0}, {6457, 0},  {1500, 1},  {8999, 1}, {10000, 1}};
  for (const Case& c : cases) {
    w.scene.ChangeScene(c.map);
    EXPECT_EQ(w.scene.FSceneKind, c.kind) << c.map;
  }
  w.scene.TearDownWorld();
}

}  // namespace
