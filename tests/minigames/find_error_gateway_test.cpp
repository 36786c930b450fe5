// Spot the difference in the running client over the loopback gateway: the
// start request, the player's clicks through the five pictures, the win on
// the screen and the game ending itself with the end and free-again requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/minigames/wabe_find_error.h"
#include "platform/random.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/stage_game_fixtures.h"
#include "world/scene/scene_ctrl.h"

namespace find_error_gateway {

using vdtest::Bytes;

class SpotTheDifferenceGateway : public vdtest::ShellFixture {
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

TEST_F(SpotTheDifferenceGateway, FivePicturesClickedToTheWin) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_SceneCtrl, nullptr);
  vdtest::WriteStageGameArchives(dir);
  // The game's pictures where the installation keeps its data.
  for (const char* archive : {"pic\\MarnGame.mrg", "pic\\MarnGame4.mrg", "pic\\MarnGB3.mrg"})
    dir.WriteFile("share\\" + std::string(archive), dir.ReadFile(archive));
  const uint8_t sceneKind = vr_SceneCtrl->FSceneKind;
  // The scene runs its frames once the world is ready.
  gw.SendMessage(49, "");
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
  gw.TakeReceived();

  vd::Rng().Seed(17);
  vr_SceneCtrl->StartStageGame(32);
  ASSERT_NE(vr_FindError, nullptr);
  // The fixture pictures' differences, on a grid over the right copy.
  for (auto& picture : vr_FindError->FPoints)
    for (int32_t n = 0; n < TWabe_FindError::kPoints; ++n) picture[n] = TPoint{346 + 40 * (n % 5), 60 + 80 * (n / 5)};
  EXPECT_EQ(AwaitRequests(gw, 138), std::vector<std::string>{Bytes({138, 15})});

  ClickAt(400, 300);
  ASSERT_EQ(vr_FindError->FState, 1);
  for (int32_t picture = 0; picture < 5; ++picture) {
    ASSERT_TRUE(FramesUntil([&] { return vr_FindError->FSetUpFor == vr_FindError->FPicturesLeft; }, 10));
    const int32_t count = vr_FindError->FLastIndex + 1;
    EXPECT_EQ(count, 3 + 2 * picture);
    for (int32_t i = 0; i < count; ++i) {
      const TRect r = vr_FindError->PatchRect(i);
      ClickAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
  }
  EXPECT_EQ(vr_FindError->FState, 3);
  Frame();
  EXPECT_EQ(vr_GameResult, 1);
  EXPECT_EQ(vr_FindError->FChances, 4);
  EXPECT_EQ(AwaitStageRequests(gw, 2), (std::vector<std::string>{Bytes({138, 19}), Bytes({36, 5, 1})}));
  EXPECT_EQ(vr_FindError, nullptr);
  EXPECT_EQ(vr_SceneCtrl->FSceneKind, sceneKind);
}

}  // namespace find_error_gateway
