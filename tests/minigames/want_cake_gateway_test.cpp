// The flatbread game in the running client over the loopback gateway: the
// start request, five missed presses by the player's mouse, and the game
// ending itself 3 seconds later with the end and free-again requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/minigames/sivo_want_cake.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/stage_game_fixtures.h"
#include "world/scene/scene_ctrl.h"

namespace want_cake_gateway {

using vdtest::Bytes;

class FlatbreadGateway : public vdtest::ShellFixture {
 protected:
  // The marriage-family requests (138) and the busy reports (36, 5) received
  // until Count arrived.
  std::vector<std::string> AwaitStageRequests(vdtest::TestGateway& gw, size_t Count) {
    std::vector<std::string> out;
    FramesUntil([&] {
      for (const auto& r : gw.TakeReceived())
        if (r.code == 138 || (r.code == 36 && r.Bytes().size() > 1 && r.Bytes()[1] == 5)) out.push_back(r.Bytes());
      return out.size() >= Count;
    });
    return out;
  }
};

TEST_F(FlatbreadGateway, FiveMissesEndTheGameWithItsRequests) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_SceneCtrl, nullptr);
  vdtest::WriteStageGameArchives(dir);
  const uint8_t sceneKind = vr_SceneCtrl->FSceneKind;
  gw.TakeReceived();

  vr_SceneCtrl->StartStageGame(22);
  ASSERT_NE(vr_WantCake, nullptr);
  EXPECT_EQ(AwaitStageRequests(gw, 1), std::vector<std::string>{Bytes({138, 15})});
  ASSERT_TRUE(FramesUntil([] { return vr_WantCake->FClicksOn; }, 300));

  // Cell 24 never hides the token.
  for (int i = 0; i < 5; ++i) ClickAt(640, 390);
  ASSERT_NE(vr_WantCake, nullptr);
  EXPECT_EQ(vr_WantCake->FTries, 0);
  EXPECT_EQ(vr_GameResult, 0);
  EXPECT_EQ(AwaitStageRequests(gw, 2), (std::vector<std::string>{Bytes({138, 19}), Bytes({36, 5, 1})}));
  EXPECT_EQ(vr_WantCake, nullptr);
  EXPECT_EQ(vr_SceneCtrl->FSceneKind, sceneKind);
}

}  // namespace want_cake_gateway
