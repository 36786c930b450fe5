// The auction house's messages (55, 56, 58, 60) over the real handlers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/economy/auction/vq_sells_handle.h"
#include "features/economy/auction/vq_sells_main_form.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/shop_world.h"
#include "windows/items/item_form.h"

namespace auction_messages_test {

using Strings = std::vector<std::string>;
using vdtest::kRice;
using vdtest::kTea;
using vdtest::PayloadBuilder;

// Code 55's 16-byte main record.
PayloadBuilder MainRecord(uint8_t Channel, uint16_t Id, uint8_t Shown, int32_t Bidder, uint8_t Status, int32_t Price) {
  // The fields add up to 1 + 2 + 2 + 1 + 1 + 4 + 1 + 4 = 16 bytes. The builder is returned rather
  // than its bytes, so that a test can append six-byte queue records.
  PayloadBuilder b;
  b.Byte(Channel).Word(Id).Word(3).Byte(4).Byte(Shown).Int(Bidder).Byte(Status).Int(Price);
  return b;
}

// Builds a code 56 message. Its value 1 and byte 7 match the entries the tests give the player, so
// that the handler can find them in the bag.
std::string Result(uint8_t R, uint16_t Id, uint8_t Count, int32_t Money, uint8_t Channel = 2) {
  // The int32 at offset 12 is read by result 1 alone.
  return PayloadBuilder().Byte(R).Byte(Channel).Word(Id).Word(1).Byte(7).Byte(Count).Int(Money).Int(0).Bytes();
}

class AuctionMessages : public ::testing::Test {
 protected:
  AuctionMessages() {
    vr_SellsHandle = new TVQ_SellsHandle();
    // Number 70 is a player the scene knows, which lets the handlers turn it into the name Bidder.
    w.AddPlayer(70, "Bidder");
  }
  vdtest::ShopWorld w;
};

TEST_F(AuctionMessages, AMainRecordAloneEmptiesTheQueue) {
  AuctionChannel& channel = vr_SellsHandle->Channel(2);
  // A leftover in a place the first message does not fill. That message carries one queue record,
  // so place 0 is written and place 4 must be cleared.
  channel.Queue[4].ItemId = 99;
  ASSERT_TRUE(w.Send(55, MainRecord(2, kRice, 1, 70, 6, 800).Word(kTea).Word(1).Byte(2).Byte(3).Bytes()));
  EXPECT_EQ(channel.Queue[0].ItemId, kTea);
  EXPECT_EQ(channel.Queue[0].Extra, 3);
  EXPECT_EQ(channel.Queue[0].Name, "item30202");
  EXPECT_EQ(channel.Queue[4].ItemId, 0);
  ASSERT_TRUE(w.Send(55, MainRecord(2, kRice, 1, 70, 6, 800).Bytes()));
  EXPECT_EQ(channel.ItemId, kRice);
  EXPECT_EQ(channel.ItemName, "item30201");
  EXPECT_EQ(channel.HolderName, "Bidder");
  EXPECT_EQ(channel.State, 6);
  EXPECT_EQ(channel.Price, 800);
  for (const AuctionQueueEntry& q : channel.Queue) EXPECT_EQ(q.ItemId, 0);
}

TEST_F(AuctionMessages, RangeErrorsOfTheChannelList) {
  // The refused messages in turn: a channel above 4, a negative bidder, a negative price and six
  // queue records.
  EXPECT_FALSE(w.Send(55, MainRecord(5, kRice, 1, 70, 6, 800).Bytes()));
  EXPECT_FALSE(w.Send(55, MainRecord(1, kRice, 1, -70, 6, 800).Bytes()));
  EXPECT_FALSE(w.Send(55, MainRecord(1, kRice, 1, 70, 6, -1).Bytes()));
  PayloadBuilder six = MainRecord(1, kRice, 0, 70, 6, 800);
  for (int i = 0; i < 6; ++i) six.Word(kTea).Word(static_cast<uint16_t>(i)).Byte(0).Byte(0);
  EXPECT_FALSE(w.Send(55, six.Bytes()));
  EXPECT_EQ(vr_SellsHandle->Channel(1).ItemId, 0) << "a refused message changes nothing";
}

TEST_F(AuctionMessages, ResultsTellAndMoveTheReservedEntries) {
  struct Row {
    uint8_t result;
    std::string notice;
    int32_t reserved, free;  // entries of rice left in state 21 and 0
    uint32_t money;
  };
  // Results 2 and 3 free the two reserved entries, 4, 6 and 7 remove them, and the others leave
  // them reserved. Result 9 also adds the two bought ones as plain entries. Only 4, 9, 10 and 11
  // take over the money of 990.
  const std::vector<Row> rows = {
      {1, GBK("您的") + "item30201" + GBK("已经列入") + GBK("第") + "2" + GBK("拍卖") + GBK("频道"), 2, 0, 10},
      {2, GBK("该频道的拍卖物品已满"), 0, 2, 10},
      {3, GBK("您的钱不够喔"), 0, 2, 10},
      {4, GBK("您的") + "item30201" + GBK("已经") + GBK("拍卖成功"), 0, 0, 990},
      {6, GBK("拍卖失败您的物品将存放于镖局"), 0, 0, 10},
      {7, GBK("拍卖失败"), 0, 0, 10},
      {9, GBK("您已经成功买到") + "item30201", 2, 2, 990},
      {10, GBK("您已经成功买到") + "item30201" + GBK("您的物品将存放于镖局"), 2, 0, 990},
      {11, GBK("您已经成功买到"), 2, 0, 990},
      {12, "", 2, 0, 10},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.result));
    // Rows must not see each other's entries, money or notices, so all of these are set afresh.
    w.role.ClearBags();
    w.Give(kRice, 1, 7, 21);
    w.Give(kRice, 1, 7, 21);
    w.role.FMoney = 10;
    w.noteForm.FNotices.clear();
    ASSERT_TRUE(w.Send(56, Result(row.result, kRice, 2, 990)));
    EXPECT_EQ(w.Notices(), row.notice.empty() ? Strings{} : Strings{row.notice});
    EXPECT_EQ(w.Count(kRice, 21), row.reserved);
    EXPECT_EQ(w.Count(kRice, 0), row.free);
    EXPECT_EQ(w.role.FMoney, row.money);
  }
  EXPECT_FALSE(w.Send(56, Result(4, kRice, 1, -1)));
}

TEST_F(AuctionMessages, AFailedPouchSaleRedrawsTheItemWindow) {
  Tvr_ItemForm items;
  vr_ItemForm = &items;
  // Starts from another layout, so that the 1 expected below can only come from the message.
  items.ArrangeEquipSlots(2);
  w.Give(vdtest::kPouch, 1, 7, 21);
  ASSERT_TRUE(w.Send(56, Result(5, vdtest::kPouch, 1, 0)));
  EXPECT_EQ(items.Layout, 1);
  EXPECT_EQ(items.FBackName, "Nfrm004");
  EXPECT_EQ(w.Count(vdtest::kPouch, 0), 1);
  // The form is a local object, so the global pointer has to be cleared before it goes out of
  // scope.
  vr_ItemForm = nullptr;
}

// After a battle closed the window the lot states wait; the next sale's end
// clears the flag and releases the auction record.
TEST_F(AuctionMessages, TheLotStateAfterABattle) {
  ASSERT_TRUE(w.Send(60, vdtest::Bytes({2, 9})));
  EXPECT_EQ(vr_SellsHandle->Channel(2).State, 9);
  w.stage.FAuctionClosedByBattle = 1;
  // While the flag is set, a valid lot state is accepted but not stored, so 9 remains. A channel
  // of 0 is still refused.
  ASSERT_TRUE(w.Send(60, vdtest::Bytes({2, 4})));
  EXPECT_EQ(vr_SellsHandle->Channel(2).State, 9);
  EXPECT_FALSE(w.Send(60, vdtest::Bytes({0, 4})));
  // The count of 0 keeps the bag out of this test. Result 9 ends a purchase, not a sale, and only
  // the sale result 4 clears the flag.
  ASSERT_TRUE(w.Send(56, Result(9, kRice, 0, 5)));
  EXPECT_NE(vr_SellsHandle, nullptr) << "a purchase leaves the flag";
  ASSERT_TRUE(w.Send(56, Result(4, kRice, 0, 5)));
  EXPECT_EQ(w.stage.FAuctionClosedByBattle, 0);
  EXPECT_NE(vr_SellsHandle, nullptr) << "the auction window still shows this handle";
  TVQ_SellsMainForm::CloseAuction();
  vr_SellsHandle = new TVQ_SellsHandle();
  // Sets the flag again to show that closing and opening anew also clears it, after which lot
  // states are stored once more.
  w.stage.FAuctionClosedByBattle = 1;
  TVQ_SellsMainForm::CloseAuction();
  vr_SellsHandle = new TVQ_SellsHandle();
  EXPECT_EQ(w.stage.FAuctionClosedByBattle, 0) << "a new auction is not the closed one";
  ASSERT_TRUE(w.Send(60, vdtest::Bytes({2, 4})));
  EXPECT_EQ(vr_SellsHandle->Channel(2).State, 4);
}

TEST_F(AuctionMessages, ANewBidNamesTheBidder) {
  // A state other than 0 is planted, because an accepted bid has to set it back to 0 along with
  // the new name and price.
  vr_SellsHandle->Channel(4).State = 3;
  // Nobody with number 71 was added. The message still counts as handled, unlike the one for
  // channel 5, which is refused.
  ASSERT_TRUE(w.Send(58, PayloadBuilder().Int(71).Byte(4).Int(900).Bytes()));
  EXPECT_EQ(vr_SellsHandle->Channel(4).Price, 0) << "an unknown bidder changes nothing";
  ASSERT_TRUE(w.Send(58, PayloadBuilder().Int(70).Byte(4).Int(900).Bytes()));
  EXPECT_EQ(vr_SellsHandle->Channel(4).HolderName, "Bidder");
  EXPECT_EQ(vr_SellsHandle->Channel(4).Price, 900);
  EXPECT_EQ(vr_SellsHandle->Channel(4).State, 0);
  EXPECT_FALSE(w.Send(58, PayloadBuilder().Int(70).Byte(5).Int(900).Bytes()));
}

}  // namespace auction_messages_test
