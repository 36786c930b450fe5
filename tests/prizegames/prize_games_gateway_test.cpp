// The prize windows in the running client over TCP (loopback test gateway,
// headless host): the prize lists' confirm, the machines' start and close
// buttons, a poke and a treasure box reach the server byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/events/mbq_laba.h"
#include "features/events/pw_online_laba.h"
#include "features/events/sivo_laba.h"
#include "features/events/sivo_laba_select2.h"
#include "features/events/sivo_show_bmp.h"
#include "features/minigames/sivo_happy_poke.h"
#include "net/field_codecs.h"
#include "world/own/role.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/ok_cancel_form.h"
#include "windows/items/item_form.h"

namespace prize_games_gateway_test {

using PrizeGamesGateway = vdtest::ShellFixture;
using vdtest::Bytes;

// The demo has no pictures for these buttons: the press goes to the button.
void PressButton(Tvr_GrBasic* Button) {
  ASSERT_NE(Button, nullptr);
  const TRect r = Button->ScreenRect();
  Button->LeftButtonDown(0, r.Left + 1, r.Top + 1);
}

TEST_F(PrizeGamesGateway, PrizeWindowsRequestsReachTheServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();

  // The prize lists: the first rows of each group up to its limit.
  OpenLabaPrizeLists();
  Frame(true);
  ASSERT_NE(vr_SivoLabaSelect2, nullptr);
  for (int g = 0; g < 3; ++g)
    for (int r = 0; r < LabaGroupLimits[static_cast<size_t>(g)]; ++r) {
      const TRect row = vr_SivoLabaSelect2->RowRect(g, r);
      ClickAt(row.Left + 3, row.Top + 3);
    }
  PressButton(vr_SivoLabaSelect2->FConfirmButton);
  std::string prizes{0x31, 0x3F};
  for (uint16_t id : {34130, 34350, 34310, 34330, 58181, 28170, 28205, 28168, 58383}) prizes += PackWordLE(id);
  EXPECT_EQ(AwaitRequests(gw, 0x31), std::vector<std::string>{prizes});
  Frame(true);
  EXPECT_EQ(vr_SivoLabaSelect2, nullptr);

  // The running-light machine: start, then close.
  OpenSivoLaba();
  Frame(true);
  PressButton(vr_SivoLaba->FStartButton);
  EXPECT_EQ(AwaitRequests(gw, 0x31), std::vector<std::string>{Bytes({0x31, 0x40})});
  vr_SivoLaba->CloseWindow();
  EXPECT_EQ(AwaitRequests(gw, 0x31), std::vector<std::string>{Bytes({0x31, 0x42})});
  Frame(true);

  // The online slot machine: start, then close.
  OpenOnlineLaba();
  Frame(true);
  PressButton(vr_OnlineLaba->FStartButton);
  EXPECT_EQ(AwaitRequests(gw, 0x31), std::vector<std::string>{Bytes({0x31, 0x80})});
  PressButton(vr_OnlineLaba->FCloseButton);
  FramesUntil([] { return vr_OnlineLaba == nullptr; }, 50);
  EXPECT_EQ(AwaitRequests(gw, 0x31), std::vector<std::string>{Bytes({0x31, 0x82})});

  // A poke on cell (2, 7) of board 9 in game 3, confirmed.
  LoadHappyPokeBoard(std::string(100, '\0'), 3, 9);
  Frame(true);
  const TPoint cell = TSivo_HappyPoke::CellPlace(2, 7);
  ClickAt(cell.X + 4, cell.Y + 4);
  ASSERT_NE(vr_ConfirmForm, nullptr);
  vr_ConfirmForm->OkClick();
  EXPECT_EQ(AwaitRequests(gw, 0x31), std::vector<std::string>{Bytes({0x31, 0x46, 3, 0, 9, 0, 0, 0, 2, 7})});
  vr_HappyPoke->CloseWindow();
  EXPECT_EQ(AwaitRequests(gw, 0x31), std::vector<std::string>{Bytes({0x31, 0x47})});

  // The ultimate key's box: opened after its picture.
  ASSERT_NE(vr_ItemForm, nullptr);
  vr_ItemForm->ConfirmUltimateKey(true, 0);
  ASSERT_TRUE(FramesUntil([] { return vr_SivoShowBmp == nullptr; }, 400));
  EXPECT_EQ(AwaitRequests(gw, 0x31), std::vector<std::string>{Bytes({0x31, 0x99})});
  EXPECT_EQ(gw.BadFrames(), 0);
  Frame(true);
}

}  // namespace prize_games_gateway_test

namespace prize_games_gateway_test {

TEST_F(PrizeGamesGateway, TheKeyBoxRunsToTheServersPrize) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();
  vdtest::PayloadBuilder cells;
  cells.Byte(115);
  for (int k = 0; k < 18; ++k) cells.Byte(1).Word(static_cast<uint16_t>(30000 + k)).Byte(1);
  gw.SendMessage(50, cells.Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_MBQLaba != nullptr; }));
  Frame(true);
  TPoint button;
  ASSERT_TRUE(TMBQ_Laba::ButtonPlace(2, button));
  ClickAt(button.X + 5, button.Y + 5);
  EXPECT_EQ(AwaitRequests(gw, 0x31), std::vector<std::string>{Bytes({0x31, 0x9A})});
  gw.SendMessage(50, vdtest::PayloadBuilder().Byte(116).Byte(1).Word(30007).Byte(1).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_MBQLaba->FState == 1; }));
  ASSERT_TRUE(FramesUntil([] { return vr_MBQLaba->FState == 2; }, 1000));
  EXPECT_EQ(vr_MBQLaba->FLitCell, vr_MBQLaba->FTargetCell);
  EXPECT_EQ(TMBQ_Laba::CellPrize(vr_MBQLaba->FLitCell).ItemId, 30007);
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace prize_games_gateway_test
