// The paper cutting in the running client over the loopback gateway: the
// server announces a map event of kind 3 and starts game 63 with its three
// values; the player cuts the ten sheets with the mouse, and the outcome
// reaches the server as the game's nine-byte report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/minigames/marn_paper.h"
#include "platform/host.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/stage_game_fixtures.h"
#include "world/scene/scene_ctrl.h"

namespace paper_gateway {

using vdtest::Bytes;

class PaperGameGateway : public vdtest::ShellFixture {
 protected:
  void Button(platform::InputKind Kind) {
    Input(Kind, 300, 300);
    Frame();
  }
  static bool MarkerInBand() {
    const PaperGauge& g = vr_Paper->FGauge;
    const int32_t c = g.MarkerY + 7;
    return c >= g.Top && c <= g.Bottom;
  }
};

TEST_F(PaperGameGateway, TenCutsGoToTheServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_SceneCtrl, nullptr);
  vdtest::WriteStageGameArchives(dir);
  gw.SendMessage(49, "");
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
  const uint8_t sceneKind = vr_SceneCtrl->FSceneKind;

  // Event group 1, active, kind 3; then the game: values 0x0102, 1, 1
  // ((1 + 1) mod 4 = 2: game 63).
  gw.SendMessage(169, Bytes({100, 1, 1, 3}));
  gw.SendMessage(169, Bytes({180, 0x02, 0x01, 0x01, 0x00, 0x01, 0x00}));
  ASSERT_TRUE(FramesUntil([] { return vr_Paper != nullptr; }));
  EXPECT_EQ(vr_SceneCtrl->FStageGame, 63);
  gw.TakeReceived();
  ASSERT_TRUE(FramesUntil([] { return vr_Paper->FStarted == 1; }, 400));

  for (int cut = 0; cut < 10; ++cut) {
    Button(platform::InputKind::MouseDown);
    ASSERT_EQ(vr_Paper->FHolding, 1);
    Frame();
    ASSERT_TRUE(FramesUntil(MarkerInBand, 200)) << cut;
    Button(platform::InputKind::MouseUp);
    ASSERT_EQ(vr_Paper->FSheetsLeft, 9 - cut);
  }
  EXPECT_EQ(vr_GameResult, 10);
  const std::vector<std::string> report = AwaitRequests(gw, 0x31, 1, 400);
  EXPECT_EQ(report, std::vector<std::string>{Bytes({0x31, 0x7C, 0x02, 0x01, 0x01, 0x00, 0x01, 0x00, 0x00})});
  EXPECT_EQ(vr_Paper, nullptr);
  EXPECT_EQ(vr_SceneCtrl->FSceneKind, sceneKind);
}

}  // namespace paper_gateway
