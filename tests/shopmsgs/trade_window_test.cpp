// The player trade window over the real trade messages: what a drag out of
// each bag tab or out of the offers sends, the amount prompts and their
// answers, the scroll ranges and the names as drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/economy/trade/player_trade_handle.h"
#include "platform/code_page.h"
#include "support/data_writers.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/shop_payloads.h"
#include "support/shop_world.h"
#include "ui/scroll_bar.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"

namespace trade_window_test {

using Strings = std::vector<std::string>;
using vdtest::PayloadBuilder;

constexpr int32_t kOwn = vdtest::ShopWorld::kOwnId;
constexpr int32_t kPartner = 600;

// Items of each bag and trade class the drag rules look at.
constexpr uint16_t kSword = 10001;        // bag 1, class 9: not given away
constexpr uint16_t kTicketSword = 15903;  // bag 1, class 9, but always tradable
constexpr uint16_t kCoat = 20001;         // bag 2, class 4
constexpr uint16_t kCloth = 20002;        // bag 2, class 0
constexpr uint16_t kHerb = 30001;         // bag 3, class 12
constexpr uint16_t kPouch = 40943;        // bag 3, the waist pouch
constexpr uint16_t kWaistBag = 58276;     // bag 3, class 12
constexpr uint16_t kStallItem = 37148;    // bag 3, class 12
constexpr uint16_t kJade = 11178;         // bag 3, activatable
constexpr uint16_t kGem = 40001;          // bag 4, class 8

std::vector<Item3Record> TradeWindowItems() {
  auto item = [](uint16_t Id, uint8_t Kind, uint8_t Class) {
    Item3Record r = vdtest::MakeKindItem(Id, Kind, 1, 1);
    r.TradeClass = Class;
    return r;
  };
  return {item(kSword, 0, 9),  item(kTicketSword, 0, 9), item(kCoat, 10, 4),      item(kCloth, 10, 0),
          item(kHerb, 20, 12), item(kPouch, 20, 0),      item(kWaistBag, 20, 12), item(kStallItem, 20, 12),
          item(kJade, 20, 0),  item(kGem, 34, 8)};
}

std::string OfferRequest(uint8_t Op, uint16_t Id, uint16_t Value, uint8_t Byte) {
  return vdtest::RequestPattern()
      .Byte(28)
      .Byte(1)
      .Byte(3)
      .Byte(Op)
      .Word(4)
      .Word(Id)
      .Word(Value)
      .Byte(Byte)
      .Byte(1)
      .Build();
}

class TradeWindow : public ::testing::Test {
 protected:
  TradeWindow() : items(TradeWindowItems()) {
    w.AddPlayer(kPartner, "Partner");
    w.role.SetMyId(kOwn);
  }
  TVQ_PlayerTradeItemForm& Open() {
    EXPECT_TRUE(w.Send(31, PayloadBuilder().Int(kPartner).Int(kOwn).Bytes()));
    w.Requests();
    return *vr_PlayerTradeItemForm;
  }
  void SelectTab(TVQ_PlayerTradeItemForm& F, int32_t Tab) {
    F.Id = Tab;
    F.TabClicked();
  }
  // A drag of the bag cell showing entry Index of the current tab, dropped.
  void DragBagEntry(TVQ_PlayerTradeItemForm& F, int32_t Index) {
    F.ItemDropped(F.FBagCells[static_cast<size_t>(Index)]);
  }
  vdtest::ShopWorld w;
  vdtest::ScopedItemRecords items;
};

TEST_F(TradeWindow, DragsFromEachTabAndTheirRefusals) {
  w.Give(kSword, 1, 1);
  w.Give(kTicketSword, 2, 1);
  w.Give(kCoat, 3, 1);
  w.Give(kCloth, 4, 1);
  w.Give(kHerb, 5, 1);
  w.Give(kPouch, 6, 1);
  w.Give(kWaistBag, 7, 1);
  w.Give(kStallItem, 8, 1);
  w.Give(kGem, 9, 1);
  TVQ_PlayerTradeItemForm& f = Open();
  w.role.FWaistPack[0].ItemId = 1;
  w.role.FWaistBagUsed = 1;
  // The stall message freezes the stall's term (first item timer state 1).
  ASSERT_TRUE(w.Send(189, PayloadBuilder().Byte(57).Byte(1).Bytes()));
  const std::string refused = GBK("此物品不可交易");
  struct Row {
    int32_t tab, index;
    Strings sent;
    Strings notices;
  } rows[] = {
      {1, 0, {}, {refused}},
      {1, 1, {OfferRequest(1, kTicketSword, 2, 1)}, {}},
      {2, 0, {}, {refused}},
      {2, 1, {OfferRequest(1, kCloth, 4, 1)}, {}},
      {3, 0, {}, {refused}},
      {3, 1, {}, {GBK("请先卸下霹雳腰包上的东西")}},
      {3, 2, {}, {GBK("请先取出百纳袋所有物品")}},
      {3, 3, {}, {GBK("摆摊时间冻结中，无法交易")}},
      {4, 0, {}, {refused}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "tab " << r.tab << " entry " << r.index);
    SelectTab(f, r.tab);
    DragBagEntry(f, r.index);
    EXPECT_EQ(w.Requests(), r.sent);
    EXPECT_EQ(w.Notices(), r.notices);
    w.noteForm.FNotices.clear();
  }
  // Freed of what held them, the three special goods of bag 3 go without a
  // trade-class check.
  w.role.FWaistPack[0].ItemId = 0;
  w.role.FWaistBagUsed = 0;
  ASSERT_TRUE(w.Send(189, PayloadBuilder().Byte(57).Byte(2).Bytes()));
  SelectTab(f, 3);
  for (int32_t i = 1; i <= 3; ++i) DragBagEntry(f, i);
  EXPECT_EQ(w.Requests(), (Strings{OfferRequest(1, kPouch, 6, 1), OfferRequest(1, kWaistBag, 7, 1),
                                   OfferRequest(1, kStallItem, 8, 1)}));
}

TEST_F(TradeWindow, OffersTakenBackAndAFullSide) {
  w.Give(kCloth, 4, 1);
  w.Give(kJade, 0, 232);  // activated
  TVQ_PlayerTradeItemForm& f = Open();
  SelectTab(f, 3);
  DragBagEntry(f, 0);
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_EQ(w.Notices(), Strings{GBK("该物品已启用，无法执行此动作")});
  // The own offer as the server reported it: a drag takes it back, one of
  // the partner's does nothing.
  ASSERT_TRUE(w.Send(32, vdtest::TradeItemPayload(kOwn, 1, kCloth, 4, 1)));
  ASSERT_TRUE(w.Send(32, vdtest::TradeItemPayload(kPartner, 1, kHerb, 5, 1)));
  f.ItemDropped(f.FOtherCells[0]);
  f.ItemDropped(f.FOwnCells[1]);  // empty
  EXPECT_TRUE(w.Requests().empty());
  f.ItemDropped(f.FOwnCells[0]);
  EXPECT_EQ(w.Requests(), Strings{OfferRequest(2, kCloth, 4, 1)});
  // Twelve own offers: a further drag sends nothing.
  for (int i = 0; i < 11; ++i) ASSERT_TRUE(w.Send(32, vdtest::TradeItemPayload(kOwn, 1, kCloth, 4, 1)));
  const int32_t spare = w.Give(kCloth, 9, 1);
  ASSERT_LT(spare, 20);
  SelectTab(f, 2);
  ASSERT_EQ(f.BagEntryAt(spare % 5, spare / 5).ItemId, kCloth);
  DragBagEntry(f, spare);
  EXPECT_EQ(vr_PlayerTradeHandle->FOwnCount, 12);
  EXPECT_TRUE(w.Requests().empty());
}

TEST_F(TradeWindow, ScrollMaximaFollowTheBags) {
  TVQ_PlayerTradeItemForm& f = Open();
  struct Row {
    int32_t used, max;
  } rows[] = {{0, 0}, {3, 0}, {5, 0}, {6, 1}, {21, 4}};
  for (const Row& r : rows) {
    w.role.FBags[1].UsedLength = r.used;
    f.UpdateScrollRanges();
    EXPECT_EQ(f.FTabScrollMax[1], r.max) << r.used;
  }
  SelectTab(f, 2);
  EXPECT_EQ(f.FScrollBar->Max, 4);
  f.FScrollBar->SetPosition(3);
  f.ScrollChanged();
  EXPECT_EQ(f.FTabScroll[1], 3);
  BagEntry& e = w.role.FBags[1].Entries[21];
  e.ItemId = kCloth;
  e.Value = 1;
  e.Durability = 1;
  EXPECT_EQ(f.BagEntryAt(1, 1).ItemId, kCloth) << "(3 + 1) x 5 + 1";
}

TEST_F(TradeWindow, TheMoneyPromptGivesTheOfferBackFirst) {
  w.role.FMoney = 1000;
  TVQ_PlayerTradeItemForm& f = Open();
  TVQ_PlayerTradeHandle& t = *vr_PlayerTradeHandle;
  f.MoneyClicked();
  w.prompt.Confirm("500");
  EXPECT_EQ(w.Requests(), Strings{PayloadBuilder().Byte(28).Byte(1).Byte(4).Int(500).Bytes()});
  EXPECT_EQ(w.menus.FModalForm, &f);
  ASSERT_TRUE(w.Send(33, PayloadBuilder().Int(kOwn).Int(500).Bytes()));
  EXPECT_EQ(w.role.FMoney, 500u);
  // Pressed again: the 500 are carried again until the new amount is taken.
  f.MoneyClicked();
  EXPECT_EQ(w.role.FMoney, 1000u);
  EXPECT_EQ(t.FOwnMoney, 0u);
  w.prompt.Confirm("1001");
  EXPECT_EQ(w.Requests(), Strings{PayloadBuilder().Byte(28).Byte(1).Byte(4).Int(0).Bytes()});
  EXPECT_EQ(w.Notices(), Strings{GBK("金钱不足")});
  EXPECT_EQ(t.FOwnMoney, 0u);
  f.MoneyClicked();
  w.prompt.Cancel();
  EXPECT_EQ(w.Requests(), Strings{PayloadBuilder().Byte(28).Byte(1).Byte(4).Int(0).Bytes()});
  EXPECT_EQ(w.menus.FModalForm, &f);
}

TEST_F(TradeWindow, PointsAndCoins) {
  w.role.FExchangePoints = 30;
  w.role.FPlayCoins = 70;
  TVQ_PlayerTradeItemForm& f = Open();
  f.PointsClicked();
  w.prompt.Confirm("30");
  f.PointsClicked();
  w.prompt.Confirm("31");
  f.CoinsClicked();
  w.prompt.Confirm("70");
  f.CoinsClicked();
  w.prompt.Confirm("71");
  f.CoinsClicked();
  w.prompt.Cancel();
  EXPECT_EQ(w.Requests(), (Strings{PayloadBuilder().Byte(28).Byte(1).Byte(6).Int(30).Bytes(),
                                   PayloadBuilder().Byte(28).Byte(1).Byte(5).Int(70).Bytes()}));
  EXPECT_EQ(w.Notices(), (Strings{GBK("你没这么多点数喔!"), GBK("你没这么多娱乐币喔!")}));
}

// A game master's character (351..360) gives no items, money or coins, but
// may offer points.
TEST_F(TradeWindow, AGameMasterMayOnlyOfferPoints) {
  w.Give(kCloth, 1, 1);
  w.role.FMoney = 100;
  w.role.FPlayCoins = 100;
  w.role.FExchangePoints = 5;
  TVQ_PlayerTradeItemForm& f = Open();
  w.role.SetMyId(355);
  SelectTab(f, 2);
  DragBagEntry(f, 0);
  f.MoneyClicked();
  f.CoinsClicked();
  EXPECT_FALSE(w.prompt.Visible);
  f.PointsClicked();
  w.prompt.Confirm("5");
  EXPECT_EQ(w.Requests(), Strings{PayloadBuilder().Byte(28).Byte(1).Byte(6).Int(5).Bytes()});
}

TEST_F(TradeWindow, ButtonsSendTheirActions) {
  TVQ_PlayerTradeItemForm& f = Open();
  f.ConfirmClicked();
  f.UnconfirmClicked();
  TVQ_PlayerTradeHandle::CloseClicked();
  EXPECT_EQ(w.Requests(),
            (Strings{vdtest::Bytes({28, 1, 2, 1}), vdtest::Bytes({28, 1, 2, 2}), vdtest::Bytes({28, 1, 2, 0})}));
  EXPECT_NE(vr_PlayerTradeHandle, nullptr) << "the server's answer ends the trade";
}

TEST(TradeWindowTexts, NamesAndRangeTexts) {
  struct Row {
    std::string in, out;
  } names[] = {
      {"\xA1\x40name", "\xA1\xB7name"},
      {"a\xA1\x40", "a\xA1\xB7"},
      {"\xB0\xA1\x40", "\xB0\xA1\x40"},  // 0xA1 0x40 straddles two characters
      {"ab\xA1", "ab\xA1"},              // a cut pair stays
  };
  for (const Row& r : names) EXPECT_EQ(TVQ_PlayerTradeItemForm::CleanName(r.in), r.out);
  EXPECT_EQ(TVQ_PlayerTradeItemForm::RangeText(500, "u"), std::string(7, ' ') + "0~500u");
  EXPECT_EQ(TVQ_PlayerTradeItemForm::RangeText(1234567890, "uu"), "   0~1234567890uu");
  EXPECT_EQ(TVQ_PlayerTradeItemForm::RangeText(12345678, std::string(10, 'u')), "0~12345678" + std::string(10, 'u'));
}

}  // namespace trade_window_test
