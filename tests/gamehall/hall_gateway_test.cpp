// The game hall in the running client over the loopback gateway: the player
// picks Go, the server's table list opens the lobby, the player opens a
// public table through the wizard (its rules and the opening request reach
// the server byte for byte), the server confirms the table and starts the
// game, and the Go stage begins.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/activities/marn_casino.h"
#include "features/activities/marn_casino_menu.h"
#include "features/tablegames/b_go_game.h"
#include "platform/code_page.h"
#include "support/board_game_fixtures.h"
#include "support/demo_pictures.h"
#include "support/gamehall_fixtures.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace hall_gateway_test {

using vdtest::Bytes;

class HallGateway : public vdtest::ShellFixture {};

TEST_F(HallGateway, WizardOpensATableAndTheGameStarts) {
  vdtest::TestGateway gw;
  // The window pictures, so that the wizard's OK button can be hit.
  vdtest::WriteDemoLook(demo, "");
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(vr_SceneCtrl && vr_Role1);
  vdtest::WriteGoArchives(dir);
  const int32_t own = vr_Role1->FMyId;
  gw.TakeReceived();

  // The game list: Go, the first row.
  TMarn_CasinoMenu::Open(1);
  Frame();
  ClickAt(450, 207);
  EXPECT_EQ(AwaitRequests(gw, 152), std::vector<std::string>{Bytes({152, 22, 1, 1})});

  gw.SendMessage(184, vdtest::HallTableList(1, {{5, 2, 3, 1, 200, "", {own + 1}}}));
  ASSERT_TRUE(FramesUntil([] { return vr_Casino && vr_Casino->Visible; }));
  EXPECT_EQ(vr_Casino->FGameKind, 1);
  // Table 2 is free: the wizard asks public or private, the message, the chip,
  // the stake and the time.
  ClickAt(263 + 95 + 117, 106);
  ASSERT_TRUE(FramesUntil([] { return vr_CasinoMenu && vr_CasinoMenu->FKind == 2; }));
  ClickAt(500, 233);
  ASSERT_TRUE(FramesUntil([] { return vr_CasinoMenu && vr_CasinoMenu->FKind == 4; }));
  Type("hello");
  ClickAt(380 + 110 + 24, 150 + 164 + 10);
  ASSERT_TRUE(FramesUntil([] { return vr_CasinoMenu && vr_CasinoMenu->FKind == 9; }));
  ClickAt(450, 207);
  ASSERT_TRUE(FramesUntil([] { return vr_CasinoMenu && vr_CasinoMenu->FKind == 13; }));
  Type("300");
  Key(13);
  ASSERT_TRUE(FramesUntil([] { return vr_CasinoMenu && vr_CasinoMenu->FKind == 5; }));
  Type("12");
  Key(13);
  EXPECT_EQ(AwaitRequests(gw, 152, 2),
            (std::vector<std::string>{Bytes({152, 193, 1, 2, 1, 0x2C, 0x01, 0, 0}),
                                      Bytes({152, 25, 1, 2, ' ', ' ', ' ', ' ', ' ', ' ', 12}) + "hello"}));

  gw.SendMessage(184, vdtest::HallTableUpdate(1, 1, {2, 2, 12, 1, 300, "hello", {}}, own));
  ASSERT_TRUE(FramesUntil([] { return vr_Casino && vr_Casino->FOwnTable == 2; }));
  gw.SendMessage(184, vdtest::HallSeat(1, 2, own + 1));
  gw.SendMessage(184, vdtest::HallStart(1, 2));
  ASSERT_TRUE(FramesUntil([] { return vr_Casino == nullptr; }));
  EXPECT_EQ(vr_SceneCtrl->FSceneKind, 3);
  EXPECT_EQ(vr_SceneCtrl->FStageGame, 36);
  EXPECT_EQ(vr_SceneCtrl->FTableNo, 2);
  EXPECT_EQ(vr_SceneCtrl->FTableSeats, (std::vector<int32_t>{own, own + 1}));
  EXPECT_EQ(vr_SceneCtrl->FTableMinutes, 12);
  EXPECT_NE(vr_GoGame, nullptr);
}

}  // namespace hall_gateway_test
