// The NPC shop's answers (9, 27, 10, 52) and the overnight rest (95) over the
// real handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/economy/shop/keld_store.h"
#include "features/economy/shop/keld_store_form.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/shop_payloads.h"
#include "support/shop_world.h"
#include "ui/now_time.h"
#include "world/scene/scene_ctrl.h"

namespace shop_messages_test {

using vdtest::kRice;
using vdtest::kTea;
using Strings = std::vector<std::string>;

// Google Test builds a new fixture for each test, so each one starts with its own ShopWorld and a
// new store. A test sends a message code and payload through `w.Send`, then checks the global
// store, the role, the notices and the recorded requests.
class ShopMessages : public ::testing::Test {
 protected:
  ShopMessages() {
    // The store is a global that outlives the fixture. The test before may have left it filled or
    // null, and deleting null does nothing.
    delete vr_KeldStore;
    vr_KeldStore = new TKeld_Store();
    vr_KeldStore->FBagGroup = 2;
    w.role.FBaseLoad = 1000;
    // Reading the requests also empties the record, so this drops what the setup sent and later
    // checks see just the test's own requests.
    w.Requests();
  }
  // Copies the counted part of the store's array. Entries past `FGoodsCount` don't belong to the
  // list and may be left over, since resetting the count doesn't clear them.
  std::vector<ShopGoods> Goods() const {
    return {vr_KeldStore->FGoods.begin(), vr_KeldStore->FGoods.begin() + vr_KeldStore->FGoodsCount};
  }
  vdtest::ShopWorld w;
};

// Code 9: status 1 and 2 tell and end the visit (the shop stays shut); other
// statuses list whole 8-byte entries.
TEST_F(ShopMessages, PriceListsTakeWholeEntriesAndSkipZeroPrices) {
  struct Row {
    const char* name;
    std::string payload;
    Strings notices;
    std::vector<std::pair<uint16_t, int32_t>> goods;
  };
  // One status byte and one 8-byte entry make 9 bytes. The "eight bytes" row is therefore one byte
  // short of an entry and lists nothing, while seven extra bytes still leave one whole entry.
  const std::string full = vdtest::ShopPricesPayload(0, {{kRice, 1, 50}});
  const std::vector<Row> rows = {
      {"changing", vdtest::ShopPricesPayload(1, {{kRice, 1, 50}}), {GBK("物价更改中,无法交易")}, {}},
      {"good and evil", vdtest::ShopPricesPayload(2, {{kRice, 1, 50}}), {GBK("善恶度不符,无法交易")}, {}},
      {"status only", std::string(1, '\0'), {}, {}},
      {"eight bytes", full.substr(0, 8), {}, {}},
      {"one entry", full, {}, {{kRice, 50}}},
      {"cut second entry", full + std::string(7, '\x01'), {}, {{kRice, 50}}},
      {"zero price taken over",
       vdtest::ShopPricesPayload(0, {{kRice, 1, 50}, {kTea, 2, 0}, {kTea, 3, 9}}),
       {},
       {{kRice, 50}, {kTea, 9}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A refused row leaves the global null, so the next row needs a new store before its count can
    // be reset.
    if (!vr_KeldStore) vr_KeldStore = new TKeld_Store();
    vr_KeldStore->FGoodsCount = 0;
    w.noteForm.FNotices.clear();
    ASSERT_TRUE(w.Send(9, row.payload));
    EXPECT_EQ(w.Notices(), row.notices);
    const bool refused = !row.notices.empty();
    // Must come before the goods are read: `Goods()` dereferences the store, which is null after a
    // refusal.
    ASSERT_EQ(vr_KeldStore == nullptr, refused);
    if (refused) continue;
    std::vector<std::pair<uint16_t, int32_t>> got;
    // Id and price are compared, not the value between them. In the last row the tea priced 0 is
    // missing and the tea priced 9 comes second.
    for (const ShopGoods& g : Goods()) got.emplace_back(g.ItemId, g.Price);
    EXPECT_EQ(got, row.goods);
  }
}

TEST_F(ShopMessages, ANegativePriceEndsTheListAfterTheEntriesBeforeIt) {
  // The handler stores entries as it reads them. The rice at 50 stays although the message fails
  // at -1, and the tea at 5 after it is not reached.
  EXPECT_FALSE(w.Send(9, vdtest::ShopPricesPayload(0, {{kRice, 1, 50}, {kTea, 1, -1}, {kTea, 2, 5}})));
  ASSERT_EQ(vr_KeldStore->FGoodsCount, 1);
  EXPECT_EQ(vr_KeldStore->FGoods[0].ItemId, kRice);
}

TEST_F(ShopMessages, TheGoodsListKeepsTwoHundredLines) {
  // Five more rows than the list holds. The surplus is dropped without failing the message.
  std::vector<vdtest::ShopGoodsRow> many(205, {kRice, 1, 3});
  ASSERT_TRUE(w.Send(9, vdtest::ShopPricesPayload(0, many)));
  EXPECT_EQ(vr_KeldStore->FGoodsCount, 200);
}

// Code 27 marks by id, value and durability, opens the window once, modally,
// and reports the client busy.
TEST_F(ShopMessages, OwnPricesMarkOnlyTheListedDurabilityAndOpenTheShopModally) {
  // `Give` returns the entry's index in the bag. The two rice entries share id and value, so
  // durability 5 or 7 alone tells them apart.
  const int32_t worn = w.Give(kRice, 1, 5);
  const int32_t whole = w.Give(kRice, 1, 7);
  const int32_t old = w.Give(kTea, 1, 3);
  w.role.SetEntryExtraValue(kTea, 1, 3, 44);  // a mark of an earlier shop
  vr_KeldStore->FListsCurrent = 0;
  // The four extra bytes are too few for another entry, and the message still succeeds.
  ASSERT_TRUE(w.Send(27, vdtest::StoreListPayload({{kRice, 1, 7, 120}}) + std::string(4, '\x01')));
  const auto& bag = w.role.FBags[2].Entries;
  EXPECT_EQ(bag[static_cast<size_t>(worn)].State, 0);
  // A marked entry has state 0x80 and carries its price in `Extra`.
  EXPECT_EQ(bag[static_cast<size_t>(whole)].State, 0x80);
  EXPECT_EQ(bag[static_cast<size_t>(whole)].Extra, 120);
  EXPECT_EQ(bag[static_cast<size_t>(old)].State, 0) << "the earlier shop's mark is gone";
  ASSERT_NE(vr_KeldStoreForm, nullptr);
  TKeld_Store_Form* form = vr_KeldStoreForm;
  EXPECT_TRUE(w.menus.IsRegistered(form));
  EXPECT_TRUE(form->Visible);
  EXPECT_EQ(w.menus.FModalForm, form);
  EXPECT_EQ(vr_KeldStore->FListsCurrent, 1);
  EXPECT_EQ(w.Requests(), Strings{vdtest::Bytes({36, 5, 2})});
  ASSERT_TRUE(w.Send(27, std::string()));
  EXPECT_EQ(vr_KeldStoreForm, form) << "made once";
}

// Code 10: failures tell, successes add the item at full durability and
// set the money; after the list the shop asks for its state (43) once.
TEST_F(ShopMessages, APurchaseResultAddsTheBoughtItemsAndAsksForTheStateOnce) {
  // The result carries the new total, so the money becomes 640 and isn't reduced by 640.
  w.role.FMoney = 1000;
  vr_KeldStore->FReady = 0;
  vr_KeldStore->AddGoods(kRice, 1, 5, 0);
  // List positions count from 1, so this picks the goods line added just above.
  vr_KeldStore->AddToBuyList(1);
  vr_KeldStoreForm = new TKeld_Store_Form();
  vr_KeldStore->FBagGroup = 2;
  // Drops anything sent while the window was made, so the check for a single 43 below is exact.
  w.Requests();
  ASSERT_TRUE(w.Send(10, vdtest::BuyResultPayload({{3, kTea, 1, 0, 999}, {1, kRice, 2, 0, 640}})));
  EXPECT_EQ(w.Notices(), Strings{GBK("钱不够")});
  EXPECT_EQ(w.Count(kTea), 0);
  ASSERT_EQ(w.Count(kRice), 1);
  EXPECT_EQ(w.role.FBags[2].Entries[0].Durability, 7);
  EXPECT_EQ(w.role.FMoney, 640u);
  EXPECT_EQ(vr_KeldStore->FReady, 1);
  EXPECT_EQ(vr_KeldStore->FBuyCount, 0);
  EXPECT_EQ(w.Requests(), Strings{vdtest::Bytes({43})});
  EXPECT_EQ(vr_KeldStoreForm->FBagRows, 4) << "recounted with the bought item";
}

TEST_F(ShopMessages, APurchaseResultWithoutTheShopSkipsItsSteps) {
  delete vr_KeldStore;
  // Without this the pointer would dangle, and the next fixture would delete the store a second
  // time.
  vr_KeldStore = nullptr;
  ASSERT_TRUE(w.Send(10, vdtest::BuyResultPayload({{2, kRice, 1, 0, 5}})));
  EXPECT_EQ(w.Notices(), Strings{GBK("物价更改中,无法交易")});
  EXPECT_TRUE(w.Requests().empty());
}

// Code 52: changed prices ask for the state after the list, money only for
// an entry that was up for sale, then the pending purchase goes out.
TEST_F(ShopMessages, ASaleResultSettlesTheSaleThenSendsThePendingPurchase) {
  w.role.FMoney = 100;
  const int32_t sold = w.Give(kRice, 1, 7);
  // Puts the rice up for sale at 30, the price that the sale request below carries.
  w.role.SetEntryExtraValue(kRice, 1, 7, 30);
  ASSERT_TRUE(w.Send(9, vdtest::ShopPricesPayload(0, {{kTea, 4, 25}})));
  // The sell list also counts from 1, while `Give` returns an index from 0.
  vr_KeldStore->AddToSellList(sold + 1);
  vr_KeldStore->AddToBuyList(1);
  // Sends just the sale. The purchase of tea stays pending until the sale's result arrives.
  vr_KeldStore->SendSellList();
  EXPECT_EQ(w.Requests(), Strings{vdtest::RequestPattern().Byte(50).Word(kRice).Word(1).Byte(7).DWord(30).Build()});
  // Three results in one message: a changed price, the sold rice with the new total 130, and a tea
  // the player never had, whose 999 must not become the money.
  ASSERT_TRUE(w.Send(52, vdtest::SellResultPayload({{2, kTea, 1, 1, 7}, {1, kRice, 1, 7, 130}, {1, kTea, 9, 1, 999}})));
  EXPECT_EQ(w.Notices(), Strings{GBK("物价更改中,无法交易")});
  EXPECT_EQ(w.Count(kRice, 16), 0);
  EXPECT_EQ(w.role.FMoney, 130u) << "the unsold tea leaves the money alone";
  EXPECT_EQ(w.Requests(),
            (Strings{vdtest::Bytes({43}), vdtest::RequestPattern().Byte(10).Word(kTea).Word(4).DWord(25).Build()}));
  EXPECT_EQ(vr_KeldStore->FReady, 1);
  EXPECT_EQ(vr_KeldStore->FListsCurrent, 0);
  EXPECT_EQ(vr_KeldStore->FSellCount, 0);
}

// Code 94: the talk window's first page keeps 250 bytes of the text.
TEST_F(ShopMessages, TalkTextFillsTheFirstPage) {
  ASSERT_TRUE(w.Send(94, std::string(300, 'a')));
  EXPECT_EQ(w.talk.FPages[0], std::string(250, 'a'));
}

// Code 95: the start arms the rest and its cursor, the end fills the gauges;
// a phase-2 message without the money field leaves 0.
TEST_F(ShopMessages, TheOvernightRestStartsAndEnds) {
  w.role.FMoney = 77;
  // Four different maxima, so a gauge filled from the wrong one would show.
  w.role.FMaxEssence = 90;
  w.role.FMaxQi = 80;
  w.role.FMaxSpirit = 70;
  w.role.FMaxInnerForce = 60;
  vr_Resting = 0;
  vr_RestFilling = 0;
  // The first byte is the phase and the second the result: {1, 1} starts the rest, {2, 1} ends it
  // well.
  ASSERT_TRUE(w.Send(95, vdtest::Bytes({1, 1})));
  EXPECT_EQ(vr_Resting, 1);
  EXPECT_EQ(vr_RestFilling, 1);
  EXPECT_EQ(w.scene.FRestTime, vr_NowTime);
  EXPECT_TRUE(w.cursor.ActionMode);
  EXPECT_EQ(w.cursor.Kind, 15);
  ASSERT_TRUE(w.Send(95, vdtest::Bytes({2, 1})));
  EXPECT_EQ(w.role.FMoney, 0u);
  EXPECT_EQ(w.role.FSatiety, 100);
  EXPECT_EQ(w.role.FThirst, 100);
  EXPECT_EQ(w.role.FEssence, 90);
  EXPECT_EQ(w.role.FQi, 80);
  EXPECT_EQ(w.role.FSpirit, 70);
  EXPECT_EQ(w.role.FInnerForce, 60);
  EXPECT_FALSE(w.cursor.ActionMode);
  EXPECT_EQ(vr_Resting, 0);
  EXPECT_EQ(w.Notices(), (Strings{GBK("过夜休息..."), GBK("结束休息,你感到精神饱满.")}));
  // This flag is global, so it is cleared for the tests that follow.
  vr_RestFilling = 0;
}

TEST_F(ShopMessages, AFailedRestOnlyTellsAndSetsTheMoney) {
  ASSERT_TRUE(w.Send(95, vdtest::PayloadBuilder().Byte(2).Byte(2).Int(55).Bytes()));
  EXPECT_EQ(w.role.FMoney, 55u);
  EXPECT_EQ(w.role.FSatiety, 0);
  EXPECT_EQ(w.Notices(), Strings{GBK("休息失败")});
  // A phase without its result byte is refused, and so is negative money in the next line.
  EXPECT_FALSE(w.Send(95, vdtest::Bytes({2})));
  EXPECT_FALSE(w.Send(95, vdtest::PayloadBuilder().Byte(2).Byte(1).Int(-3).Bytes()));
}

}  // namespace shop_messages_test
