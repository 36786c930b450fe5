// The bird game in the running client over the loopback gateway: the server
// announces a map event of kind 3 and starts game 64 with its three values;
// the player carries every bird into the blinking cage with the mouse, and
// the win reaches the server as the game's report, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/minigames/bird.h"
#include "platform/host.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/stage_game_fixtures.h"
#include "world/scene/scene_ctrl.h"

namespace bird_gateway {

using vdtest::Bytes;

class BirdGameGateway : public vdtest::ShellFixture {
 protected:
  // The mouse to the play-area point (X, Y) and a frame.
  void MouseAt(int32_t X, int32_t Y) {
    Input(platform::InputKind::MouseMove, X + 74, Y + 4);
    Frame();
  }
  // The button (Kind) at the play-area point (X, Y) and a frame.
  void ButtonAt(platform::InputKind Kind, int32_t X, int32_t Y) {
    Input(Kind, X + 74, Y + 4);
    Frame();
  }
};

TEST_F(BirdGameGateway, TheWinGoesToTheServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_SceneCtrl, nullptr);
  vdtest::WriteStageGameArchives(dir);
  const uint8_t sceneKind = vr_SceneCtrl->FSceneKind;

  // Event group 1, active, kind 3; then the game: values 0x0102, 1, 2
  // ((1 + 2) mod 4 = 3: game 64).
  gw.SendMessage(169, Bytes({100, 1, 1, 3}));
  gw.SendMessage(169, Bytes({180, 0x02, 0x01, 0x01, 0x00, 0x02, 0x00}));
  ASSERT_TRUE(FramesUntil([] { return vr_Bird != nullptr; }));
  EXPECT_EQ(vr_SceneCtrl->FStageGame, 64);
  gw.TakeReceived();
  ASSERT_TRUE(FramesUntil([] { return vr_Bird->FSecondsLeft <= 60; }, 400));

  for (int32_t step = 0; step < 3000 && vr_Bird && vr_Bird->FBirdsLeft > 0; ++step) {
    int32_t pick = -1;
    for (int32_t i = 0; i < vr_Bird->FVisible && pick < 0; ++i) {
      const GrabBird& b = vr_GrabBirds[static_cast<size_t>(i)];
      if (!b.Caught && b.X >= 0 && b.X + 60 < 640 && b.Y >= 0 && b.Y + 60 < 480) pick = i;
    }
    if (pick < 0) {
      Frame();
      continue;
    }
    const GrabBird& b = vr_GrabBirds[static_cast<size_t>(pick)];
    MouseAt(b.X + 28, b.Y + 30);
    ButtonAt(platform::InputKind::MouseDown, b.X + 28, b.Y + 30);
    const TRect& box = TBird::kCageDrop[vr_Bird->FBlinkCage - 1];
    const int32_t cx = (box.Left + box.Right) / 2, cy = (box.Top + box.Bottom) / 2;
    MouseAt(cx, cy);
    ButtonAt(platform::InputKind::MouseUp, cx, cy);
  }
  ASSERT_NE(vr_Bird, nullptr);
  ASSERT_EQ(vr_Bird->FBirdsLeft, 0);
  EXPECT_EQ(vr_GameResult, 15);
  const std::vector<std::string> report = AwaitRequests(gw, 0x31, 1, 400);
  EXPECT_EQ(report, std::vector<std::string>{Bytes({0x31, 0x7C, 0x02, 0x01, 0x01, 0x00, 0x02, 0x00, 0x00})});
  EXPECT_EQ(vr_Bird, nullptr);
  EXPECT_EQ(vr_SceneCtrl->FSceneKind, sceneKind);
}

}  // namespace bird_gateway
