// The running client over the loopback gateway at the auction: the command
// panel opens it (52), a channel report (55) fills a channel, a batch put up
// (53) and its sale (56, code 4) take the reserved goods out of the bag, and
// a bid (54) with its purchase (56, code 11) sets the money.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/economy/auction/vq_sells_handle.h"
#include "features/economy/auction/vq_sells_main_form.h"
#include "features/economy/auction/vq_sells_select_obj_form.h"
#include "support/handler_messages.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/shop_world.h"
#include "ui/button.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"

namespace auction_gateway {

using vdtest::PayloadBuilder;

class AuctionGateway : public vdtest::ShellFixture {};

TEST_F(AuctionGateway, APutUpAndABidChangeBagAndMoneyAsTheServerSays) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  vdtest::ScopedItemRecords records(vdtest::ShopItems());
  gw.SendMessage(36, vdtest::InventoryPayload({{vdtest::kRice, 1, 7}, {vdtest::kRice, 1, 7}}));
  ASSERT_TRUE(FramesUntil([] { return vr_Role1 && vr_Role1->CountItemEntries(vdtest::kRice) == 2; }));
  vr_Role1->FMoney = 1000;
  gw.TakeReceived();

  ASSERT_NE(vr_CommandForm, nullptr);
  vr_CommandForm->DoSystemAction(8002);
  EXPECT_EQ(AwaitRequests(gw, 52), std::vector<std::string>{vdtest::Bytes({52})});
  ASSERT_NE(vr_SellsMainForm, nullptr);
  gw.SendMessage(55, PayloadBuilder()
                         .Byte(1)
                         .Word(vdtest::kTea)
                         .Word(4)
                         .Byte(3)
                         .Byte(1)
                         .Int(0)
                         .Byte(0)
                         .Int(200)
                         .Word(vdtest::kRice)
                         .Word(1)
                         .Byte(7)
                         .Byte(0)
                         .Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_SellsHandle && vr_SellsHandle->Channel(1).ItemId == vdtest::kTea; }));
  EXPECT_EQ(vr_SellsHandle->Channel(1).Queue[0].ItemId, vdtest::kRice);

  // The batch: both rice gathered in channel 2 and put up for 500.
  vr_SellsMainForm->FSellButtons[1]->OnClick();
  ASSERT_NE(vr_SellsSelectObjForm, nullptr);
  vr_SellsSelectObjForm->Id = 3;  // the goods' bag; the tab strips are not in the test data
  vr_SellsSelectObjForm->TabClicked();
  vr_SellsSelectObjForm->AskQuantity(3, 0);
  ASSERT_TRUE(FramesUntil([] { return vr_TextInputForm && vr_TextInputForm->Visible; }));
  Type("2");
  Key(13);
  ASSERT_TRUE(FramesUntil([] { return vr_SellsHandle->FSaleCount == 2; }));
  vr_SellsSelectObjForm->OkClicked();
  ASSERT_TRUE(FramesUntil([] { return vr_TextInputForm && vr_TextInputForm->Visible; }));
  Type("500");
  Key(13);
  const std::vector<std::string> putUp = AwaitRequests(gw, 53);
  ASSERT_EQ(putUp.size(), 1u);
  EXPECT_EQ(putUp[0].substr(0, 12),
            PayloadBuilder().Byte(53).Byte(2).Word(vdtest::kRice).Word(1).Byte(7).Byte(2).Int(500).Bytes());
  EXPECT_EQ(vr_Role1->CountItemEntries(vdtest::kRice), 2) << "reserved until the result";
  gw.SendMessage(56, PayloadBuilder().Byte(4).Byte(2).Word(vdtest::kRice).Word(1).Byte(7).Byte(2).Int(1500).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_Role1->CountItemEntries(vdtest::kRice) == 0; }));
  EXPECT_EQ(vr_Role1->FMoney, 1500u);

  // The bid on channel 1 and the purchase.
  vr_SellsMainForm->FBidButtons[0]->OnClick();
  ASSERT_TRUE(FramesUntil([] { return vr_TextInputForm && vr_TextInputForm->Visible; }));
  Type("300");
  Key(13);
  const std::vector<std::string> bid = AwaitRequests(gw, 54);
  ASSERT_EQ(bid.size(), 1u);
  EXPECT_EQ(bid[0].substr(0, 6), PayloadBuilder().Byte(54).Byte(1).Int(300).Bytes());
  gw.SendMessage(56, PayloadBuilder().Byte(11).Byte(1).Word(vdtest::kTea).Word(4).Byte(3).Byte(1).Int(1200).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_Role1->FMoney == 1200u; }));

  TVQ_SellsMainForm::CloseAuction();
  EXPECT_EQ(AwaitRequests(gw, 36), std::vector<std::string>{vdtest::Bytes({36, 2})});
  EXPECT_EQ(vr_SellsHandle, nullptr);
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace auction_gateway
