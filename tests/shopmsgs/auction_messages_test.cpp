// The auction house's messages (55, 56, 58, 60) over the real handlers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/economy/vq_sells_handle.h"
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
  PayloadBuilder b;
  b.Byte(Channel).Word(Id).Word(3).Byte(4).Byte(Shown).Int(Bidder).Byte(Status).Int(Price);
  return b;
}

std::string Result(uint8_t R, uint16_t Id, uint8_t Count, int32_t Money, uint8_t Channel = 2) {
  // The int32 at offset 12 is read by result 1 alone.
  return PayloadBuilder().Byte(R).Byte(Channel).Word(Id).Word(1).Byte(7).Byte(Count).Int(Money).Int(0).Bytes();
}

class AuctionMessages : public ::testing::Test {
 protected:
  AuctionMessages() {
    vr_SellsHandle = new TVQ_SellsHandle();
    vr_SellsMainForm = new TVQ_SellsMainForm();
    vr_MySellPop = new TMarn_MySellPop();
    w.AddPlayer(70, "Bidder");
  }
  vdtest::ShopWorld w;
};

TEST_F(AuctionMessages, AMainRecordAloneEmptiesTheExtras) {
  TAuctionOffer& offer = vr_SellsHandle->Offer(2);
  offer.Extras[4].ItemId = 99;
  ASSERT_TRUE(w.Send(55, MainRecord(2, kRice, 1, 70, 6, 800).Word(kTea).Word(1).Byte(2).Byte(3).Bytes()));
  EXPECT_EQ(offer.Extras[0].ItemId, static_cast<int16_t>(kTea));
  EXPECT_EQ(offer.Extras[0].ShownNumber, 3);
  EXPECT_EQ(offer.Extras[4].ItemId, 0);
  ASSERT_TRUE(w.Send(55, MainRecord(2, kRice, 1, 70, 6, 800).Bytes()));
  EXPECT_EQ(offer.Main.ItemId, static_cast<int16_t>(kRice));
  EXPECT_EQ(offer.Main.Name, "item30201");
  EXPECT_EQ(offer.BidderName, "Bidder");
  EXPECT_EQ(offer.StatusNumber, 6);
  EXPECT_EQ(offer.Price, 800);
  for (const TAuctionItem& extra : offer.Extras) EXPECT_EQ(extra.ItemId, 0);
  EXPECT_TRUE(vr_SellsMainForm->FQueueCalls.empty()) << "the pop-up is hidden";
}

TEST_F(AuctionMessages, RangeErrorsOfTheOfferList) {
  EXPECT_FALSE(w.Send(55, MainRecord(5, kRice, 1, 70, 6, 800).Bytes()));
  EXPECT_FALSE(w.Send(55, MainRecord(1, kRice, 1, -70, 6, 800).Bytes()));
  PayloadBuilder six = MainRecord(1, kRice, 0, 70, 6, 800);
  for (int i = 0; i < 6; ++i) six.Word(kTea).Word(static_cast<uint16_t>(i)).Byte(0).Byte(0);
  EXPECT_FALSE(w.Send(55, six.Bytes()));
  EXPECT_EQ(vr_SellsHandle->Offer(1).Extras[4].Value, 4) << "the five before the sixth stay";
  vr_MySellPop->SetVisible(true);
  ASSERT_TRUE(w.Send(55, MainRecord(3, kRice, 0, 70, 6, 800).Bytes()));
  EXPECT_EQ(vr_SellsMainForm->FQueueCalls, (std::vector<std::pair<int32_t, std::string>>{{3, ""}}));
}

TEST_F(AuctionMessages, ResultsTellAndMoveTheReservedEntries) {
  struct Row {
    uint8_t result;
    std::string notice;
    int32_t reserved, free;  // entries of rice left in state 21 and 0
    uint32_t money;
  };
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
  items.ArrangeEquipSlots(2);
  w.Give(vdtest::kPouch, 1, 7, 21);
  ASSERT_TRUE(w.Send(56, Result(5, vdtest::kPouch, 1, 0)));
  EXPECT_EQ(items.Layout, 1);
  EXPECT_EQ(items.FBackName, "Nfrm004");
  EXPECT_EQ(w.Count(vdtest::kPouch, 0), 1);
  vr_ItemForm = nullptr;
}

// After a battle closed the window the lot states wait; the next sale's end
// clears the flag and releases the auction record.
TEST_F(AuctionMessages, TheLotStateAfterABattle) {
  ASSERT_TRUE(w.Send(60, vdtest::Bytes({2, 9})));
  EXPECT_EQ(vr_SellsHandle->Offer(2).StatusNumber, 9);
  w.stage.FAuctionClosedByBattle = 1;
  ASSERT_TRUE(w.Send(60, vdtest::Bytes({2, 4})));
  EXPECT_EQ(vr_SellsHandle->Offer(2).StatusNumber, 9);
  EXPECT_FALSE(w.Send(60, vdtest::Bytes({0, 4})));
  ASSERT_TRUE(w.Send(56, Result(9, kRice, 0, 5)));
  EXPECT_NE(vr_SellsHandle, nullptr) << "a purchase leaves the flag";
  ASSERT_TRUE(w.Send(56, Result(4, kRice, 0, 5)));
  EXPECT_EQ(w.stage.FAuctionClosedByBattle, 0);
  EXPECT_EQ(vr_SellsHandle, nullptr);
}

TEST_F(AuctionMessages, ANewBidNamesTheBidder) {
  vr_SellsHandle->Offer(4).StatusNumber = 3;
  ASSERT_TRUE(w.Send(58, PayloadBuilder().Int(71).Byte(4).Int(900).Bytes()));
  EXPECT_EQ(vr_SellsHandle->Offer(4).Price, 0) << "an unknown bidder changes nothing";
  ASSERT_TRUE(w.Send(58, PayloadBuilder().Int(70).Byte(4).Int(900).Bytes()));
  EXPECT_EQ(vr_SellsHandle->Offer(4).BidderName, "Bidder");
  EXPECT_EQ(vr_SellsHandle->Offer(4).Price, 900);
  EXPECT_EQ(vr_SellsHandle->Offer(4).StatusNumber, 0);
  EXPECT_FALSE(w.Send(58, PayloadBuilder().Int(70).Byte(5).Int(900).Bytes()));
}

}  // namespace auction_messages_test
