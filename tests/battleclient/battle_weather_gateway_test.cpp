// The map's weather switch across battles in the running client over the
// loopback gateway: an ordinary battle leaves it as the map set it, and the
// weather battles of maps 5625..5640 show their own weather for the whole
// battle and give the map its switch back when they end.
#include <gtest/gtest.h>

#include <string>

#include "battle/engine/qm_fight.h"
#include "support/battle_roster_world.h"
#include "support/handler_messages.h"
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

}  // namespace battle_weather_gateway
