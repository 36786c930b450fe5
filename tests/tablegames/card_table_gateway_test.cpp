// A card deal in the running client over the loopback gateway: the server
// seats the table, starts the deal, deals, hands the own turn, relays the
// plays and ends the deal; the wash and deal reports, the own play picked
// with the mouse, the acknowledgements and the result sheet's Again reach
// the server byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/tablegames/pell_msg_form.h"
#include "features/tablegames/pell_num.h"
#include "features/tablegames/pell_poker.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/pell_game_fixtures.h"
#include "support/shell_fixture.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace card_table_gateway {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

class CardTableGateway : public vdtest::ShellFixture {
 protected:
  void Know(int32_t Id, const std::string& Name) {
    if (vr_PlayerManager->IndexOfPlayer(Id) < 0) vr_PlayerManager->PlayerAt(vr_PlayerManager->AddPlayer(Id))->SetName(Name);
  }
};

TEST_F(CardTableGateway, DealFromSeatingToTheResultSheet) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(vr_SceneCtrl && vr_Role1 && vr_PlayerManager);
  vdtest::WritePellGameArchive(dir);
  const int32_t own = vr_Role1->FMyId, east = own + 1, north = own + 2, west = own + 3;
  Know(own, GBK("我"));
  Know(east, GBK("东"));
  Know(north, GBK("北"));
  Know(west, GBK("西"));
  vr_SceneCtrl->FTableNo = 9;
  vr_SceneCtrl->StartStageGame(56);
  ASSERT_NE(vr_Poker, nullptr);
  Frame();
  gw.TakeReceived();

  // Seated at table 9, 20 s turns, 30 a card; the deal starts with the wash.
  gw.SendMessage(184, vdtest::CardSeating({west, own, east, north}, 20, 2, 30, 9));
  gw.SendMessage(184, Bytes({200, 1}));
  EXPECT_EQ(AwaitRequests(gw, 152), std::vector<std::string>{Bytes({152, 0xBD, 9, 1})});
  ASSERT_EQ(vr_Poker->Seat(2).FId, east);
  EXPECT_EQ(vr_Poker->Seat(2).FName, GBK("东"));

  // The own thirteen cards (the three of clubs among them), the turned card,
  // then the dealing picture and its report.
  const std::vector<uint8_t> hand = {3, 4, 17, 5, 18, 31, 6, 19, 7, 8, 47, 10, 12};
  std::string deal = Bytes({202, 20});
  for (uint8_t v : hand) deal += static_cast<char>(v);
  gw.SendMessage(184, deal);
  EXPECT_EQ(AwaitRequests(gw, 152), std::vector<std::string>{Bytes({152, 0xBD, 9, 2})});

  // The own turn: the three of clubs picked and played with the play button.
  gw.SendMessage(184, Bytes({200, 2}));
  gw.SendMessage(184, PayloadBuilder().Byte(203).Int(own));
  ASSERT_TRUE(FramesUntil([] { return vr_Poker && vr_Poker->FMyTurn; }));
  const TPell_PokerCard& first = vr_Poker->Seat(1).FCards[1];
  ASSERT_EQ(first.Value, 3);
  ClickAt(first.Rect.Left + 5, first.Rect.Top + 40);
  ASSERT_TRUE(first.Selected);
  ClickAt(265 + 164 + 10, 438 + 10);
  EXPECT_EQ(AwaitRequests(gw, 152), std::vector<std::string>{Bytes({152, 0xBE, 9, 1, 1, 3})});

  // The server confirms it and the next player's pair; each is acknowledged.
  gw.SendMessage(184, vdtest::CardPlay(own, 1, {3}, 1, 1));
  gw.SendMessage(184, vdtest::CardPlay(east, 2, {22, 48}, 7, 4));
  EXPECT_EQ(AwaitRequests(gw, 152, 2),
            (std::vector<std::string>{Bytes({152, 0xBE, 9, 4}), Bytes({152, 0xBE, 9, 4})}));
  EXPECT_EQ(vr_Poker->Seat(1).FCardCount, 12);
  EXPECT_EQ(vr_Poker->FLeadKind, 2);

  // The deal is over: east wins, the result sheet shows with its countdown,
  // and Again asks for the next deal.
  gw.SendMessage(184, PayloadBuilder()
                          .Byte(204)
                          .Int(east)
                          .Int(720)
                          .Int(own).Byte(12).Byte(2).Int(360)
                          .Int(north).Byte(5).Byte(0).Int(150)
                          .Int(west).Byte(7).Byte(0).Int(210));
  ASSERT_TRUE(FramesUntil([] { return vr_PellPScoreForm && vr_PellPScoreForm->FVisible; }));
  EXPECT_EQ(vr_Poker->FState, TPell_Poker::kDealOver);
  EXPECT_EQ(vr_PellPScoreForm->FLines[0].Text, GBK("东"));
  EXPECT_EQ(vr_PellPScoreForm->FLines[3].Text, GBK("剩余12张"));
  EXPECT_EQ(vr_PellPScoreForm->FDoublings[1], 1);
  EXPECT_TRUE(vr_PellPScoreForm->FCountdown->FRunning);
  ClickAt(347 + 100 + 10, 108 + 225 + 10);
  EXPECT_EQ(AwaitRequests(gw, 152), std::vector<std::string>{Bytes({152, 0xBF, 9, 2})});
  EXPECT_FALSE(vr_PellPScoreForm->FVisible);
  EXPECT_NE(vr_Poker, nullptr);
}

}  // namespace card_table_gateway
