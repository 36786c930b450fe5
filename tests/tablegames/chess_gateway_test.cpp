// A Chinese chess game in the running client over the loopback gateway: the
// hall's table starts game 37, the server opens a game, relays the
// opponent's move, the clocks and the game over; the own drag, the answer
// to the continue question and the leave reach the server byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/tablegames/tolv_chess_man.h"
#include "platform/code_page.h"
#include "support/board_game_fixtures.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace chess_gateway {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

class ChessGateway : public vdtest::ShellFixture {
 protected:
  // Press on one screen point, release on another, a frame each.
  void DragOnScreen(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    Input(platform::InputKind::MouseMove, x0, y0);
    Frame();
    Input(platform::InputKind::MouseDown, x0, y0);
    Frame();
    Input(platform::InputKind::MouseMove, x1, y1);
    Input(platform::InputKind::MouseUp, x1, y1);
    Frame();
  }
};

TEST_F(ChessGateway, GameFromStartToLeave) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(vr_SceneCtrl && vr_Role1);
  vdtest::WriteGoArchives(dir);
  const int32_t own = vr_Role1->FMyId, other = own + 1;
  const uint8_t sceneKind = vr_SceneCtrl->FSceneKind;
  // The hall seated the opponent first at table 9 (10 minutes a move).
  vr_SceneCtrl->FTableSeats = {other, own};
  vr_SceneCtrl->FTableNo = 9;
  vr_SceneCtrl->FTableMinutes = 10;
  vr_SceneCtrl->StartStageGame(37);
  ASSERT_NE(vr_ChessMan, nullptr);
  Frame();
  gw.TakeReceived();

  // The own player holds side 2; the opponent opens with his cannon.
  gw.SendMessage(184, PayloadBuilder().Byte(76).Int(other).Int(300).Int(400));
  ASSERT_TRUE(FramesUntil([] { return vr_ChessMan && vr_ChessMan->FPanelsBuilt; }));
  EXPECT_EQ(vr_ChessMan->FMyCoins, 400);
  EXPECT_EQ(vr_ChessMan->FPieces[17].Cell, 86);
  gw.SendMessage(184, Bytes({70, 10, 65, 62}));
  ASSERT_TRUE(FramesUntil([] { return vr_ChessMan->FMyTurn == 1; }));
  EXPECT_EQ(vr_ChessMan->FPieces[10].Cell, 29);

  // The own chariot from screen cell 82 to 73 goes out as 9 to 18.
  const Rtolv_ChessCell from = vr_ChessMan->FCells[82], to = vr_ChessMan->FCells[73];
  DragOnScreen(from.X + 20, from.Y + 20, to.X + 20, to.Y + 20);
  EXPECT_EQ(AwaitRequests(gw, 152, 1), std::vector<std::string>{Bytes({152, 60, 9, 23, 9, 18, 0})});

  gw.SendMessage(184, PayloadBuilder().Byte(75).Word(12).Byte(1).Word(30).Byte(1));
  ASSERT_TRUE(FramesUntil([] { return vr_ChessMan->FHisMoves == 1 && vr_ChessMan->FMyMoves == 1; }));
  EXPECT_EQ(vr_ChessMan->FIdleClock, GBK("9分30秒"));

  // The opponent resigns; the continue question is answered no.
  gw.SendMessage(184, PayloadBuilder().Byte(74).Int(other).Byte(3));
  gw.SendMessage(184, Bytes({77}));
  ASSERT_TRUE(FramesUntil([] { return vr_ChessMan->FGameOver && vr_ChessMan->FContinueAsked; }));
  EXPECT_EQ(vr_ChessMan->FOverMsg[6], 1);
  ClickAt(580, 310);
  EXPECT_EQ(AwaitRequests(gw, 152, 3),
            (std::vector<std::string>{Bytes({152, 65, 9, 2}), Bytes({152, 190, 9, 3}), Bytes({152, 22, 5, 0})}));
  EXPECT_EQ(vr_ChessMan, nullptr);
  EXPECT_EQ(vr_SceneCtrl->FSceneKind, sceneKind);
}

}  // namespace chess_gateway
