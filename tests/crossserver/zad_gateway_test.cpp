// The cross-server lobby in the running client over TCP (loopback test
// gateway, headless host): the server's game list fills the lobby, the
// player joins a game with the mouse and the join reaches the server; the
// server's move order closes the game connection and the client logs in on
// the other server's gateway.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/events/zad_form.h"
#include "features/events/zad_tables.h"
#include "net/commute.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/zad_fixtures.h"
#include "ui/button.h"
#include "ui/menu_handler.h"

namespace zad_gateway_test {

using ZadGateway = vdtest::ShellFixture;
using vdtest::Bytes;
using vdtest::PayloadBuilder;

TEST_F(ZadGateway, TheLobbyListsTheServersGamesJoinsOneAndTheClientMovesServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  PayloadBuilder list;
  list.Byte(57).Word(3);
  list.Raw(vdtest::ZadLobbyRecord(9101, "North(1)", "Alpha", 3, 16));
  list.Raw(vdtest::ZadLobbyRecord(9102, "South(2)", "Beta", 16, 16));
  list.Raw(vdtest::ZadLobbyRecord(9103, "East(3)", "Gamma", 1, 8));
  gw.SendMessage(50, list.Bytes());
  ASSERT_TRUE(FramesUntil([] { return ZADEntryOfGame(9103) != 0; }));

  // The lobby as the event NPC opens it.
  vr_ZADForm = new TSivo_ZADForm();
  MenuHandler->RegisterForm(vr_ZADForm);
  vr_ZADForm->ShowWindow();
  Frame(true);
  TSivo_ZADForm& lobby = *vr_ZADForm;
  ASSERT_EQ(lobby.FRows.size(), 3u);
  EXPECT_EQ(lobby.FRows[1].GameName, "Beta");
  EXPECT_EQ(lobby.FRows[2].ServerText, "East");

  const TRect third = lobby.RowRect(2);
  ClickAt(third.Left + 20, third.Top + 4);
  EXPECT_EQ(lobby.FSelected, 2);
  const TRect join = lobby.FJoinButton->ScreenRect();
  lobby.FJoinButton->LeftButtonDown(0, join.Left + 1, join.Top + 1);
  EXPECT_EQ(AwaitRequests(gw, 0x31), std::vector<std::string>{Bytes({0x31, 0x21, 0x8F, 0x23, 0, 0})});

  // The other server's gateway listens on the same address.
  vdtest::TestGateway second;
  second.TakeOverSession(Bytes({1, 2, 3, 4}));
  vr_StageCtrl->GatewayPort = second.Port();
  gw.SendMessage(50, PayloadBuilder().Byte(67).Int(31337).Raw("127.0.0.1").Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_StageCtrl->SwitchPending; }));
  EXPECT_TRUE(gw.WaitClientClosed());
  EXPECT_EQ(vr_StageCtrl->GatewayAddress, "127.0.0.1");
  ASSERT_TRUE(FramesUntil([this] { return form->SecondServerLoginDone; }));
  ASSERT_TRUE(second.Accept());
  std::vector<vdtest::DecodedRequest> got;
  ASSERT_TRUE(FramesUntil([&] {
    Frame(true);
    for (auto& r : second.TakeReceived()) got.push_back(r);
    return !got.empty();
  }));
  EXPECT_EQ(got.front().code, 1) << "the login on the other server";
  EXPECT_NE(got.front().payload.find("4711"), std::string::npos);
  EXPECT_TRUE(vr_Commute->FSecondServer);
  ClearZADTables();
}

}  // namespace zad_gateway_test
