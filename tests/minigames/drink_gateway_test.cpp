// The drinking duel in the running client over the loopback gateway: the
// server announces a map event of kind 3 and starts the duel with its three
// values; the player pours and drinks with the mouse, and the outcome
// reaches the server as the duel's report, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/minigames/keld_drink_wine.h"
#include "platform/host.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/stage_game_fixtures.h"
#include "world/scene/scene_ctrl.h"

namespace drink_gateway {

using vdtest::Bytes;

class DrinkDuelGateway : public vdtest::ShellFixture {};

TEST_F(DrinkDuelGateway, TheOutcomeGoesToTheServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_SceneCtrl, nullptr);
  vdtest::WriteStageGameArchives(dir);
  const uint8_t sceneKind = vr_SceneCtrl->FSceneKind;

  // Event group 1, active, kind 3; then the duel: values 0x1234, 1, 0x0100
  // ((1 + 256) mod 4 = 1: game 62).
  gw.SendMessage(169, Bytes({100, 1, 1, 3}));
  gw.SendMessage(169, Bytes({180, 0x34, 0x12, 0x01, 0x00, 0x00, 0x01}));
  ASSERT_TRUE(FramesUntil([] { return vr_DrinkWine != nullptr; }));
  EXPECT_EQ(vr_SceneCtrl->FStageGame, 62);
  gw.TakeReceived();

  // The player holds the button until the cup is nearly full, then drinks.
  bool decided = FramesUntil(
      [&] {
        TKeld_DrinkWine* g = vr_DrinkWine;
        if (!g) return true;
        if (g->FPhase == 2) return true;
        if (g->FPhase == 1 && !g->FSwallowing && !g->FPressed && !g->FReleased)
          Input(platform::InputKind::MouseDown, 500, 300);
        else if (g->FPressed && g->FLevel <= 5)
          Input(platform::InputKind::MouseUp, 500, 300);
        return false;
      },
      5000);
  ASSERT_TRUE(decided);
  ASSERT_NE(vr_DrinkWine, nullptr);
  EXPECT_GT(vr_DrinkWine->FOppGauge + vr_DrinkWine->FPlayerGauge, 7 + 7) << "one gauge is full, not both";
  const std::vector<std::string> report = AwaitRequests(gw, 0x31, 1, 300);
  const char lost = vr_GameResult == 1 ? 0 : 1;
  EXPECT_EQ(report, std::vector<std::string>{Bytes({0x31, 0x7C, 0x34, 0x12, 0x01, 0x00, 0x00, 0x01, lost})});
  EXPECT_EQ(vr_DrinkWine, nullptr);
  EXPECT_EQ(vr_SceneCtrl->FSceneKind, sceneKind);
}

}  // namespace drink_gateway
