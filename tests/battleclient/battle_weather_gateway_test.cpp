// The map's weather switch across battles in the running client over the
// loopback gateway: an ordinary battle leaves it as the map set it, and the
// weather battles of maps 5625..5640 show their own weather for the whole
// battle and give the map its switch back when they end.
#include <gtest/gtest.h>

#include <string>

#include "battle/engine/qm_fight.h"
#include "support/battle_roster_world.h"
#include "support/handler_messages.h"
#include "support/scene_writer.h"
#include "support/shell_fixture.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/weather_manager.h"

namespace battle_weather_gateway {

class BattleWeatherGateway : public vdtest::ShellFixture {
 protected:
  // The world is ready; the server turns the map's weather on when On.
  void WorldWithWeather(vdtest::TestGateway& gw, bool On) {
    EnterWorldOnMap1000(gw);
    ASSERT_FALSE(HasFatalFailure());
    gw.SendMessage(49, "");
    ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
    if (On) {
      gw.SendMessage(184, std::string{char(164)});
      ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWeatherOn == 1; }));
    }
  }
  void EnterBattle(vdtest::TestGateway& gw, uint8_t Kind, int32_t Scene) {
    gw.SendMessage(209, vdtest::BattleEntryPayload(Kind, Scene));
    gw.SendMessage(220, vdtest::OwnRosterPayload(4711, 1));
    ASSERT_TRUE(FramesUntil([] { return QMFight && QMFight->PlayerTable[0].Present != 0; }));
    ASSERT_EQ(vr_SceneCtrl->FSceneKind, 2);
  }
  // 200 frames of the battle; false when a frame found the switch off.
  bool WeatherOnThroughout() {
    bool on = true;
    for (int i = 0; i < 200; ++i) {
      Frame();
      on = on && vr_SceneCtrl->FWeatherOn == 1 && MapWeather != nullptr;
    }
    return on;
  }
  void LeaveBattle(vdtest::TestGateway& gw) {
    gw.SendMessage(8, vdtest::MapChangePayload(1000, 320, 240, 4));
    ASSERT_TRUE(FramesUntil([] { return QMFight == nullptr; }));
  }
};

TEST_F(BattleWeatherGateway, AnOrdinaryBattleKeepsTheMapsWeather) {
  vdtest::TestGateway gw;
  WorldWithWeather(gw, true);
  ASSERT_FALSE(HasFatalFailure());
  EnterBattle(gw, 1, 100);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(WeatherOnThroughout());
  LeaveBattle(gw);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(vr_SceneCtrl->FWeatherOn, 1);
}

TEST_F(BattleWeatherGateway, AWeatherBattleShowsItsWeatherAndGivesTheSwitchBack) {
  for (bool mapWeather : {true, false}) {
    SCOPED_TRACE(mapWeather ? "the map's weather on" : "the map's weather off");
    vdtest::TestGateway gw;
    WorldWithWeather(gw, mapWeather);
    ASSERT_FALSE(HasFatalFailure());
    EnterBattle(gw, 3, 5630);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(MapWeather, nullptr);
    EXPECT_EQ(MapWeather->Kind, 1);
    EXPECT_TRUE(WeatherOnThroughout());
    LeaveBattle(gw);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(vr_SceneCtrl->FWeatherOn, mapWeather ? 1 : 0);
    EXPECT_EQ(vr_SceneCtrl->FSavedWeather, 0);
    Restart();
  }
}

// On a snow map the held item 60547 forces snow and keeps the player's own
// switch; a weather battle there must not take the forced switch for the
// player's, or leaving the snow maps would turn the player's "off" on.
TEST_F(BattleWeatherGateway, AWeatherBattleOnASnowMapKeepsThePlayersOwnSwitch) {
  vdtest::TestGateway gw;
  WorldWithWeather(gw, false);
  ASSERT_FALSE(HasFatalFailure());
  // Maps 10804..10811 show scene 10802.
  vdtest::SceneFiles().Scene("10802", vdtest::SceneEntryBuilder(800, 600, 30, 40), "share\\dat\\WSG.dat").WriteTo(dir);
  gw.SendMessage(36, vdtest::InventoryPayload({{60547, 1, 1}}));
  gw.SendMessage(8, vdtest::MapChangePayload(10805, 320, 240, 4));
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FSavedWeather == 2; }));
  ASSERT_EQ(vr_SceneCtrl->FWeatherOn, 1) << "the snow is forced";

  EnterBattle(gw, 3, 5630);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(WeatherOnThroughout());
  gw.SendMessage(8, vdtest::MapChangePayload(10805, 320, 240, 4));
  ASSERT_TRUE(FramesUntil([] { return QMFight == nullptr; }));
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(vr_SceneCtrl->FWeatherOn, 1) << "back on the snow map: snow again";
  EXPECT_EQ(vr_SceneCtrl->FSavedWeather, 2) << "the player's own switch, off";

  LeaveBattle(gw);  // to map 1000, off the snow maps
  ASSERT_FALSE(HasFatalFailure());
  gw.SendMessage(49, "");
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FMapId == 1000 && vr_SceneCtrl->FWaitWorld == 0; }));
  EXPECT_EQ(vr_SceneCtrl->FWeatherOn, 0);
  EXPECT_EQ(vr_SceneCtrl->FSavedWeather, 0);
}

}  // namespace battle_weather_gateway
