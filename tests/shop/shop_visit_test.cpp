// The NPC shop visit as the player meets it through its window: the two pick
// lists, the OK button's throttle and order, the quantity picks with their
// prompts, the sale marks and closing.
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
#include "windows/control/command_form.h"
#include "world/scene/scene_ctrl.h"

namespace shop_visit_test {

using vdtest::kRice;
using vdtest::kTea;
using Strings = std::vector<std::string>;

// Fixture for one visit: a fresh world, a fixed tick, a role with money and spare load, and a shop
// with two goods lines, rice at 50 and tea at 30. Tests drive the shop through the global
// pointers, either directly or by clicks on the form. Requests() also empties the log it returns,
// so a bare call drops the setup traffic and a later comparison sees just what the tested step
// sent.
class ShopVisit : public ::testing::Test {
 protected:
  ShopVisit() {
    vr_NowTime = 1'000'000;
    w.role.FBaseLoad = 1000;
    w.role.FMoney = 10'000;
    vr_KeldStore = new TKeld_Store();
    vr_KeldStore->AddGoods(kRice, 1, 50, 0);
    vr_KeldStore->AddGoods(kTea, 2, 30, 0);
    w.Requests();
  }
  TKeld_Store& Shop() { return *vr_KeldStore; }
  // The window as the store list makes it.
  TKeld_Store_Form& Window() {
    // The store list message is sent just when no form exists yet, so a second call returns the
    // same window and leaves the shop's state alone.
    if (!vr_KeldStoreForm) {
      EXPECT_TRUE(w.Send(27, vdtest::StoreListPayload({})));
    }
    w.Requests();
    return *vr_KeldStoreForm;
  }
  // A rice entry the shop buys at Price; its index.
  int32_t Offered(int32_t Price, uint8_t Durability = 7) {
    // The index is 0-based within bag 2; the sell list takes it plus one.
    const int32_t k = w.Give(kRice, 1, Durability);
    BagEntry& e = w.role.FBags[2].Entries[static_cast<size_t>(k)];
    e.State = TKeld_Store::kOfferedMark;
    e.Extra = Price;
    return k;
  }
  uint8_t StateOf(int32_t Index) const { return w.role.FBags[2].Entries[static_cast<size_t>(Index)].State; }
  // The body of a purchase without its leading message byte. A quantity is expressed by repeating
  // the record, so ten of a line are ten equal records; Value is the second argument of AddGoods,
  // not a count.
  static std::string Goods(uint16_t Id, uint16_t Value, int32_t Price, int Times = 1) {
    std::string out;
    for (int k = 0; k < Times; ++k)
      out += vdtest::RequestPattern().Word(Id).Word(Value).DWord(static_cast<uint32_t>(Price)).Build();
    return out;
  }
  // One sale record. The count is fixed at 1, and the durability and price are those of the entry
  // itself.
  static std::string Sale(uint16_t Id, uint8_t Durability, int32_t Price) {
    return vdtest::RequestPattern().Word(Id).Word(1).Byte(Durability).DWord(static_cast<uint32_t>(Price)).Build();
  }
  vdtest::ShopWorld w;
};

TEST_F(ShopVisit, BothListsTakeTwelveItemsAndNoThirteenth) {
  for (int k = 0; k < 13; ++k) Shop().AddToBuyList(1);
  EXPECT_EQ(Shop().FBuyCount, 12);
  Shop().FBagGroup = 2;
  std::vector<int32_t> entries;
  for (int k = 0; k < 13; ++k) entries.push_back(Offered(10 + k));
  for (int32_t e : entries) Shop().AddToSellList(e + 1);
  EXPECT_EQ(Shop().FSellCount, 12);
  // 0x80 is the shop's offer mark and 0x10 the pick mark, so a picked offer reads 0x90.
  EXPECT_EQ(StateOf(entries[11]), 0x90);
  EXPECT_EQ(StateOf(entries[12]), 0x80) << "the thirteenth stays unpicked";
  // Already in the list, so this changes nothing. Removing position 0 then moves the other eleven
  // up, and the new pick lands in the last place, index 11.
  Shop().AddToSellList(entries[0] + 1);
  Shop().RemoveFromSellList(0);
  Shop().AddToSellList(entries[0] + 1);
  EXPECT_EQ(Shop().FSellList[11], entries[0] + 1) << "picked again after it left the list";
}

TEST_F(ShopVisit, OnlyMarkedFreePricedEntriesArePickedForSaleAndOnce) {
  Shop().FBagGroup = 2;
  const int32_t marked = Offered(40);
  const int32_t unpriced = Offered(0);
  const int32_t belt = Offered(40);
  // The price of 40 stays, so the belt bit alone is what must keep this entry out.
  w.role.FBags[2].Entries[static_cast<size_t>(belt)].State = 0x80 | entry_state::kOnBelt;
  const int32_t plain = w.Give(kRice, 1, 7);
  // The marked entry is tried twice and must count once; the others fail for price, belt and
  // missing offer mark in turn.
  for (int32_t e : {marked, marked, unpriced, belt, plain}) Shop().AddToSellList(e + 1);
  EXPECT_EQ(Shop().FSellCount, 1);
  Shop().SumSellList();
  EXPECT_EQ(Shop().FSellTotal, 40);
  Shop().ClearSellList();
  // Clearing takes off the pick mark but keeps the offer mark, so the entry can be picked again.
  EXPECT_EQ(StateOf(marked), 0x80);
  EXPECT_EQ(Shop().FSellTotal, 0);
}

TEST_F(ShopVisit, APickPastTheCarryingLimitIsRefused) {
  w.role.FBaseLoad = 3;
  w.Give(kTea, 1, 3);  // one weight carried already
  Shop().AddToBuyList(1);
  Shop().AddToBuyList(2);
  EXPECT_TRUE(w.Notices().empty());
  // The carried tea and the first two picks fit the load of 3; this pick would exceed it, so it
  // adds nothing to the list and leaves one notice.
  Shop().AddToBuyList(1);
  EXPECT_EQ(Shop().FBuyCount, 2);
  EXPECT_EQ(w.Notices(), Strings{GBK("空间或负重不足")});
}

TEST_F(ShopVisit, TheSameLineThreeTimesSendsThreeRecords) {
  for (int k = 0; k < 3; ++k) Shop().AddToBuyList(2);
  Shop().SumBuyList();
  EXPECT_EQ(Shop().FBuyTotal, 90);
  Window().ConfirmClick();
  EXPECT_EQ(w.Requests(), Strings{std::string(1, '\x0A') + Goods(kTea, 2, 30, 3)});
  EXPECT_EQ(Shop().FListsCurrent, 0);
}

// The OK button sends at most once per 2,500 ms, measured across a wrap of
// the tick; with both lists empty it sends nothing.
TEST_F(ShopVisit, OkSendsOncePerTwoAndAHalfSeconds) {
  struct Row {
    const char* name;
    uint32_t first, second;
    size_t sent;
  };
  // The gap is an unsigned difference, so it survives the wrap: 0x100 - 0xFFFFFC00 is 0x500, or
  // 1,280 ms, and still too soon, while 0x100 - 0xFFFFF000 is 0x1100, or 4,352 ms, and long
  // enough.
  const std::vector<Row> rows = {
      {"within the gap", 5'000'000, 5'002'499, 1},
      {"at the gap", 5'000'000, 5'002'500, 2},
      {"across the wrap, within", 0xFFFFFC00u, 0x100, 1},
      {"across the wrap, after", 0xFFFFF000u, 0x100, 2},
  };
  TKeld_Store_Form& form = Window();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Puts the previous send 10,000 ms before the first click, so that click goes out in each row
    // and the second alone decides the count.
    Shop().FLastSendTick = row.first - 10'000;
    size_t sent = 0;
    for (uint32_t now : {row.first, row.second}) {
      vr_NowTime = now;
      // Kept at the same distance behind the clock for both clicks, so the rows differ in the OK
      // gap alone.
      w.role.FActionWindowStart = now - 5'000;
      Shop().AddToBuyList(1);
      form.ConfirmClick();
      sent += w.Requests().size();
      // The purchase's result: the shop is ready and its lists current again.
      Shop().ClearBuyList();
      Shop().FListsCurrent = 1;
    }
    EXPECT_EQ(sent, row.sent);
  }
  // Long past the last send at tick 0x100, so the throttle cannot be what holds this click back.
  vr_NowTime = 9'000'000;
  form.ConfirmClick();
  EXPECT_TRUE(w.Requests().empty()) << "nothing picked";
}

TEST_F(ShopVisit, WithBothListsTheSaleGoesFirstAndThePurchaseAfterItsResult) {
  TKeld_Store_Form& form = Window();
  const int32_t sold = Offered(40);
  Shop().AddToSellList(sold + 1);
  Shop().AddToBuyList(2);
  form.ConfirmClick();
  EXPECT_EQ(w.Requests(), Strings{std::string(1, '\x32') + Sale(kRice, 7, 40)});
  EXPECT_EQ(Shop().FReady, 0);
  form.CloseClick();
  EXPECT_EQ(vr_KeldStore != nullptr, true) << "closing during a sale does nothing";
  EXPECT_TRUE(w.Requests().empty());
  // The last number is the role's new money, 10,000 + 40. This result releases the purchase picked
  // before the click, with no second click and no advance of the clock.
  ASSERT_TRUE(w.Send(52, vdtest::SellResultPayload({{1, kRice, 1, 7, 10'040}})));
  EXPECT_EQ(w.Requests(), Strings{std::string(1, '\x0A') + Goods(kTea, 2, 30)});
  EXPECT_EQ(w.role.FMoney, 10'040u);
  EXPECT_EQ(Shop().FReady, 1);
  form.CloseClick();
  EXPECT_NE(vr_KeldStore, nullptr) << "the purchase's lists have not come";
}

// The right click on a goods cell: the most that money, load and the item
// limit allow, the typed quantity and the confirmation.
TEST_F(ShopVisit, BuyingAQuantityChecksTheTypedNumber) {
  struct Row {
    const char* name;
    uint32_t money;
    int32_t goods;  // 0-based line
    const char* typed;
    Strings notices;
    bool confirmed;
  };
  const std::vector<Row> rows = {
      {"weightless goods", 500, 2, "", {}, false},
      {"no money for one", 49, 0, "", {GBK("空间或负重不足")}, false},
      {"zero typed", 500, 0, "0", {GBK("请输入大于1的正整数")}, false},
      {"nothing typed", 500, 0, "", {GBK("请输入大于1的正整数")}, false},
      {"one past the most", 500, 0, "11", {GBK("空间或负重不足")}, false},
      {"the most", 500, 0, "10", {}, true},
  };
  // Becomes the third line, index 2 in the rows. With tea's weight set to 0 below, a right click
  // on it opens no prompt and gives no notice.
  Shop().AddGoods(kTea, 9, 5, 0);
  for (Item3Record& r : ItemTable)
    if (r.ItemId == kTea) r.Weight = 0;
  TKeld_Store_Form& form = Window();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    w.noteForm.FNotices.clear();
    w.role.FMoney = row.money;
    const int32_t asked = w.prompt.FAskCount;
    form.FGoodsSlots[static_cast<size_t>(row.goods)]->RightButtonDown({}, 0, 0);
    // The ask count tells whether the click opened a prompt. With 49 money the most is 0, so the
    // refusal comes at once; with 500 it is 500 / 50 = 10, the upper bound shown.
    if (w.prompt.FAskCount != asked) {
      EXPECT_EQ(w.prompt.FPrompt, GBK("请输入要购买〈") + "item30201" + GBK("〉的数量(1~10)"));
      w.prompt.Confirm(row.typed);
    }
    EXPECT_EQ(w.Notices(), row.notices);
    EXPECT_EQ(w.confirm.Visible != 0, row.confirmed);
    if (!row.confirmed) continue;
    EXPECT_EQ(w.confirm.Prompt, GBK("本次交易金额共") + "500" + GBK("两，确定吗？"));
    w.confirm.OkClick();
    EXPECT_EQ(w.Requests(), Strings{std::string(1, '\x0A') + Goods(kRice, 1, 50, 10)});
  }
}

// The right click on a bag cell: the quantity counts only free entries of
// the item; the sale takes the first free ones in bag order, marked by the
// shop or not, each with its own price; those the result leaves are free
// again.
TEST_F(ShopVisit, SellingAQuantityTakesOnlyFreeEntries) {
  TKeld_Store_Form& form = Window();
  // Offered and StateOf work on bag 2, so the window has to show that group for its cells to
  // match.
  ASSERT_EQ(Shop().FBagGroup, 2);
  const int32_t belt = Offered(40);
  w.role.FBags[2].Entries[static_cast<size_t>(belt)].State = 0x80 | entry_state::kOnBelt;
  const int32_t first = Offered(40);
  const int32_t plain = w.Give(kRice, 1, 5);
  const int32_t third = Offered(45);
  Shop().FMode = 1;
  form.FBagSlots[static_cast<size_t>(first)]->RightButtonDown({}, 0, 0);
  // The free rice entries are first, plain and third; plain counts although the shop put no mark
  // or price on it.
  EXPECT_EQ(Shop().FPickMax, 3) << "the belt entry does not count";
  w.prompt.Confirm("4");
  EXPECT_EQ(w.Notices(), Strings{GBK("数字已超过上限")});
  // The refused number ended the pick, so the quantity is asked again from the start.
  form.FBagSlots[static_cast<size_t>(first)]->RightButtonDown({}, 0, 0);
  w.prompt.Confirm("2");
  // The amount is the clicked entry's price times the quantity, 2 x 40, while the records sent
  // carry 40 and 0.
  EXPECT_EQ(w.confirm.Prompt, GBK("本次交易金额共") + "80" + GBK("两，确定吗？"));
  w.confirm.OkClick();
  EXPECT_EQ(w.Requests(), Strings{std::string(1, '\x32') + Sale(kRice, 7, 40) + Sale(kRice, 5, 0)});
  EXPECT_EQ(StateOf(first), 0x90);
  // Picked without an offer, so it carries the pick mark alone.
  EXPECT_EQ(StateOf(plain), 0x10);
  EXPECT_EQ(StateOf(belt), 0x80 | entry_state::kOnBelt);
  EXPECT_EQ(StateOf(third), 0x80);
  // The server sold one of the two.
  ASSERT_TRUE(w.Send(52, vdtest::SellResultPayload({{1, kRice, 1, 7, 10'040}})));
  EXPECT_EQ(w.role.FBags[2].Entries[static_cast<size_t>(first)].ItemId, 0);
  EXPECT_EQ(StateOf(plain), 0) << "left by the result: usable again";
}

TEST_F(ShopVisit, ClosingEndsTheVisitOnlyWhenNothingIsOutstanding) {
  TKeld_Store_Form& form = Window();
  w.scene.AddPendingEffect({}).Kind = 10;
  Shop().AddToBuyList(1);
  // Called directly, without the OK button; the purchase stays outstanding until the next store
  // list arrives.
  Shop().SendBuyList();
  w.Requests();
  form.CloseClick();
  ASSERT_NE(vr_KeldStore, nullptr) << "after a purchase, before the next store list";
  ASSERT_TRUE(w.Send(27, vdtest::StoreListPayload({})));
  w.Requests();
  Tvr_CommandForm commands;
  vr_CommandForm = &commands;
  commands.FItemId = 58204;
  form.CloseClick();
  // The command form lives on this test's stack, so the global must let go of it before the test
  // returns.
  vr_CommandForm = nullptr;
  EXPECT_EQ(w.Requests(), (Strings{vdtest::Bytes({36, 5, 1}), vdtest::Bytes({163, 15, 2})}));
  EXPECT_EQ(commands.FItemId, 0);
  EXPECT_EQ(vr_KeldStore, nullptr);
  EXPECT_EQ(vr_KeldStoreForm, nullptr);
  // The visit is over and both globals are null, so form serves here as an address to compare and
  // must not be used otherwise.
  EXPECT_NE(w.menus.FModalForm, &form);
  EXPECT_EQ(w.scene.FEffects.size(), 0u) << "the shop effect is done";
}

}  // namespace shop_visit_test
