// A Go game in the running client over the loopback gateway: the hall's
// table starts game 36, the server opens the game, confirms the moves, asks
// for a draw and reports the opponent leaving; the own move, the answer and
// the leave reach the server byte for byte and the scene comes back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/tablegames/b_class.h"
#include "features/tablegames/b_go_game.h"
#include "support/board_game_fixtures.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace go_gateway {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

class GoGateway : public vdtest::ShellFixture {
 protected:
  // The requests of codes 152 and 36 received until Count arrived.
  std::vector<std::string> AwaitTableRequests(vdtest::TestGateway& gw, size_t Count) {
    std::vector<std::string> out;
    FramesUntil([&] {
      for (const auto& r : gw.TakeReceived())
        if (r.code == 152 || r.code == 36) out.push_back(r.Bytes());
      return out.size() >= Count;
    });
    return out;
  }
};

TEST_F(GoGateway, MovesAnswersAndLeaveReachTheServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(vr_SceneCtrl && vr_Role1);
  vdtest::WriteGoArchives(dir);
  const int32_t own = vr_Role1->FMyId, other = own + 1;
  const uint8_t sceneKind = vr_SceneCtrl->FSceneKind;
  // The hall seated the own player first at table 9 (10 minutes) and started the game.
  vr_SceneCtrl->FTableSeats = {own, other};
  vr_SceneCtrl->FTableNo = 9;
  vr_SceneCtrl->FTableMinutes = 10;
  vr_SceneCtrl->StartStageGame(36);
  ASSERT_NE(vr_GoGame, nullptr);
  Frame();
  gw.TakeReceived();
  // The rules box is confirmed with its one button.
  ClickAt(302 + 74 + 10, 228 + 100 + 10);
  for (int i = 0; i < 15; ++i) Frame();
  ASSERT_FALSE(vr_SGameMsgForm->FShown);

  gw.SendMessage(184, PayloadBuilder().Byte(100).Byte(1).Int(120).Int(80));
  ASSERT_TRUE(FramesUntil([] { return vr_GoGame && vr_GoGame->FClockRunning[0]; }));
  ClickAt(285 + 21 * 3 + 10, 45 + 21 * 15 + 10);
  EXPECT_EQ(AwaitTableRequests(gw, 1), std::vector<std::string>{Bytes({152, 80, 9, 1, 1, 3, 15})});

  gw.SendMessage(184, Bytes({101, 1, 1, 3, 15, 4, 0}));
  gw.SendMessage(184, Bytes({101, 2, 2, 4, 4, 9, 0}));
  ASSERT_TRUE(FramesUntil([] { return vr_GoGame->FCells[4][4].Stone == 2 && vr_GoGame->FClockRunning[0]; }));
  EXPECT_EQ(vr_GoGame->FPanelTexts[1][TB_GoGame::prClock].Text, "9:51");

  gw.SendMessage(184, Bytes({104, 2, 2}));
  ASSERT_TRUE(FramesUntil([] { return vr_SGameMsgForm->FShown && vr_SGameMsgForm->FTag == 12; }));
  ClickAt(332 + 10, 328 + 10);
  EXPECT_EQ(AwaitTableRequests(gw, 1), std::vector<std::string>{Bytes({152, 82, 9, 1, 2, 1})});

  gw.SendMessage(184, PayloadBuilder().Byte(198).Byte(1).Int(other).Byte(2));
  EXPECT_EQ(AwaitTableRequests(gw, 3),
            (std::vector<std::string>{Bytes({152, 190, 9, 3}), Bytes({152, 22, 5, 0}), Bytes({36, 5, 1})}));
  EXPECT_EQ(vr_GoGame, nullptr);
  EXPECT_EQ(vr_SceneCtrl->FSceneKind, sceneKind);
  std::vector<std::string> later;
  for (int i = 0; i < 25; ++i) {
    Frame(true);
    for (const auto& r : gw.TakeReceived())
      if (r.code == 152 || r.code == 36) later.push_back(r.Bytes());
  }
  EXPECT_TRUE(later.empty()) << "the leave goes once";
}

}  // namespace go_gateway
