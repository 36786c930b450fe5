// The value-card market and its sell form, the holy beast and its feeding
// windows, the headquarters workshop menu and necklace upgrade, the yes/no
// card's three questions, the special-skill point exchange and the
// third-rebirth auto-practice choice, over the event world: their checks,
// notices and requests, table by table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "battle/client/qm.h"
#include "data/item_table.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/economy/mall/pell_store.h"
#include "features/events/sivo_laba.h"
#include "features/events/sivo_pop_5.h"
#include "features/growth/headquarters_kit.h"
#include "features/growth/input_edit_form.h"
#include "features/growth/sivo_exchange_point.h"
#include "features/growth/sivo_holy_grow_item.h"
#include "features/growth/sivo_month_card_info_type.h"
#include "features/growth/sivo_new_holy.h"
#include "features/growth/sivo_ok_cancel_form.h"
#include "features/growth/sivo_three_turn_role_wugon.h"
#include "features/growth/sivo_zone_compound_pop.h"
#include "features/professions/sivo_weap_power_add.h"
#include "platform/code_page.h"
#include "support/event_world.h"
#include "support/growth_writers.h"
#include "support/handler_messages.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/marn_grid.h"
#include "ui/scroll_bar.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/npc_services.h"
#include "world/people/org_manager.h"

namespace growth_dialogs_test {

using vdtest::Bytes;
using vdtest::EventWorld;
using vdtest::ValueCardOfferFields;
using Lines = std::vector<std::string>;

// This has to be the id EventWorld gives the own character: the withdrawal test lists an offer
// under it, and the sell request is expected to carry it.
constexpr int32_t kOwnId = 5000;
// Requests carry item ids low byte first, so 30002 (0x7532) appears as 32 75, 24034 (0x5DE2) as E2
// 5D and 44037 (0xAC05) as 05 AC in the expected bytes below.
constexpr uint16_t kJade = 30001, kFood = 30002, kFoodOf2 = 30003, kNecklace1 = 24034, kNecklace2 = 24035,
                   kNecklace5 = 24038, kStone1 = 44037, kStone5 = 44041;

// An entry of own bag Bag (1..5) at the end of its used entries.
void PutInBag(Tvr_Role& role, int32_t bag, uint16_t item, uint16_t value = 0, uint8_t byte = 0) {
  // Bags are numbered from 1 but stored from 0. UsedLength is both the index of the new entry and
  // the count that must grow with it; FilledCount and FTotalFilled are raised as well, so that the
  // bag and the role agree on how much is held.
  Tvr_Role::TBag& b = role.FBags[static_cast<size_t>(bag - 1)];
  BagEntry& e = b.Entries[static_cast<size_t>(b.UsedLength++)];
  e = BagEntry{item, value, byte, 1, 0, 0};
  ++b.FilledCount;
  ++role.FTotalFilled;
}

// Items of the tests: a tradeable jade (bag 3), beast food (bag 4), the
// headquarters necklaces (bag 2) and stones (bag 4).
void UseDialogItems(EventWorld& w) {
  // The names matter as much as the ids: the sell form looks an item up by the name typed, and the
  // feeding prompt quotes it.
  w.UseItems({{kJade, GBK("玉佩"), 20},
              {kFood, GBK("圣兽饲料"), 34},
              {kFoodOf2, GBK("朱雀饲料"), 34},
              {kNecklace1, GBK("玄武项链"), 10},
              {kNecklace2, GBK("朱雀项链"), 10},
              {kNecklace5, GBK("青龙项链"), 10},
              {kStone1, GBK("玄武石"), 34},
              {kStone5, GBK("青龙石"), 34}});
  // Eight items are listed above, so this must grow with the list, or a later item is not found by
  // its name.
  ItemTopSlot = 8;  // the name search runs down from the last item
  // This class lets the jade pass the sell form's trade check. The beast food is left without it
  // and serves as the item that may not be traded.
  ItemTable[ItemIdMap[kJade]].TradeClass = 2;
  // The sell request's last byte is expected to be this 7 when the jade is named, and 0 when no
  // item is named.
  ItemTable[ItemIdMap[kJade]].FullDurability = 7;
  // Code 8004 marks food that a beast of any branch tested here accepts, while 8002 is accepted
  // for branch 2 and refused for branch 1. The item feeding test depends on this difference.
  ItemTable[ItemIdMap[kFood]].Attrs[0].Code = 8004;
  ItemTable[ItemIdMap[kFoodOf2]].Attrs[0].Code = 8002;
}

// The own character holds Post (1 the leader) in organisation 77.
void SetOwnPost(EventWorld& w, int32_t post) {
  // The organisation has to be set first, because the next line finds its record by the number 77.
  w.SetOwnOrg(77, GBK("本帮"));
  Tvr_Organization& org = *vr_OrgManager->OrgAt(vr_OrgManager->IndexOfOrg(77));
  // Clearing the places leaves the own character as the only one with a post, so the post under
  // test cannot be confused with another entry.
  org.FPlaces = {};
  org.FPlaces[0] = Tvr_Organization::TPlace{w.role.FMyId, post};
}

// The font sizes of the texts Text drawn at (X, Y) in the last frame.
std::vector<int32_t> FontsOfText(EventWorld& w, const std::string& Text, int32_t X, int32_t Y) {
  // One size is returned for each matching drawing, so a comparison with {2} proves both the font
  // and that the text was drawn exactly once at that point. An empty result means it was not drawn
  // there.
  std::vector<int32_t> fonts;
  for (const auto& op : w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text))
    if (op.text == Text && op.x == X && op.y == Y) fonts.push_back(op.fontSize);
  return fonts;
}

// -- Value-card market -----------------------------------------------------------------

Tsivo_MonthCard_info_type& OpenMarket(EventWorld& w, const std::vector<ValueCardOfferFields>& offers) {
  // Message 169 with a market payload creates the window, or refills it when it is already open.
  // Commands that close the window set the global to null, so tests look at vr_MonthCardInfo
  // afterwards and not at the returned reference.
  EXPECT_TRUE(w.Send(169, vdtest::ValueCardMarketPayload(offers)));
  EXPECT_NE(vr_MonthCardInfo, nullptr);
  return *vr_MonthCardInfo;
}

TEST(ValueCardMarket, AnEmptyMarketShowsItsTextAndRefusesItsCommands) {
  EventWorld w;
  Tsivo_MonthCard_info_type& market = OpenMarket(w, {});
  w.ui.canvas().Clear();
  w.ui.Frame();
  // FirstIndexOfText gives a negative number for a text that was not drawn, so "at least 0" means
  // it was shown.
  EXPECT_GE(w.ui.canvas().FirstIndexOfText(GBK("尚未有储值卡交易")), 0);
  // The title is drawn with the 24-pixel font at (200, 15) of the window.
  EXPECT_EQ(FontsOfText(w, GBK("储值交易"), market.Left + 200, market.Top + 15), std::vector<int32_t>{2});
  // With no listing at all, buying does nothing and says nothing. The notice asking for a
  // selection belongs to a market that has listings but none selected.
  market.BuySelected();
  EXPECT_TRUE(w.Notices().empty());
  // Withdrawing does give a notice when none of the listings is the player's own, and the window
  // stays open.
  market.CancelOwnSale();
  EXPECT_EQ(w.Notices(), Lines{GBK("你并未贩卖储值卡")});
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(vr_MonthCardInfo, &market);
}

// Fourteen rows are visible, so fifteen listings leave a single scroll step: the top row can only
// be 0 or 1. The second ScrollDown must therefore change nothing, and the thumb rests at its
// lowest position.
TEST(ValueCardMarket, FifteenListingsScrollByOneAndKeepTheirRowNumbers) {
  EventWorld w;
  std::vector<ValueCardOfferFields> offers(15);
  for (size_t i = 0; i < offers.size(); ++i) offers[i].seller = 100 + static_cast<int32_t>(i);
  Tsivo_MonthCard_info_type& market = OpenMarket(w, offers);
  EXPECT_EQ(market.FRowCount, 14);
  market.ScrollDown();
  market.ScrollDown();
  EXPECT_EQ(market.FTopRow, 1);
  EXPECT_EQ(market.FThumb->Top, Tsivo_MonthCard_info_type::kThumbMax);
  w.ui.canvas().Clear();
  w.ui.Frame();
  // The numbers count visible rows and not listings. Scrolled down by one, the rows still read 1
  // to 14, and no 15 may appear.
  EXPECT_GE(w.ui.canvas().FirstIndexOfText("1.seller"), 0);
  EXPECT_GE(w.ui.canvas().FirstIndexOfText("14.seller"), 0);
  EXPECT_LT(w.ui.canvas().FirstIndexOfText("15.seller"), 0);
  // A click on the first row selects the second listing.
  const TRect row = market.RowRect(0);
  // The selection is an index into the listings: top row 1 plus clicked row 0 gives 1.
  market.LeftButtonDown(0, row.Left + 5, row.Top + 5);
  EXPECT_EQ(market.FSelected, 1);
  // A shorter refill keeps both within the new list.
  ASSERT_TRUE(w.Send(169, vdtest::ValueCardMarketPayload({offers[0]})));
  EXPECT_EQ(market.FTopRow, 0);
  EXPECT_EQ(market.FSelected, -1);
  EXPECT_EQ(market.FRowCount, 1);
  market.ScrollUp();
  EXPECT_EQ(market.FTopRow, 0);
}

// Buying needs a selected listing, a seller other than 0, enough money and enough matching items.
// A missing selection has its own notice; the other refusals share one.
TEST(ValueCardMarket, BuyingChecksMoneyItemsAndSeller) {
  struct Case {
    const char* what;
    ValueCardOfferFields offer;
    uint32_t money;
    int32_t jades;
    bool select;
    Lines sent;
    Lines notices;
  };
  // The seller id ends the request, low byte first: 901 is 0x0385, sent as 85 03 0 0. The byte
  // before it depends on the card's kind, 0x3D for kind 0 and 0x43 for kind 1. Having exactly the
  // price, 500 of 500, is enough.
  const std::vector<Case> cases = {
      {"a free listing", {.seller = 901}, 0, 0, true, {Bytes({0x9B, 0x3D, 0x85, 0x03, 0, 0})}, {}},
      {"a kind-1 card paid with money and items",
       {.seller = 902, .price = 500, .itemCount = 2, .itemId = kJade, .itemValue = 3, .itemByte = 1, .kind = 1},
       500, 2, true, {Bytes({0x9B, 0x43, 0x86, 0x03, 0, 0})}, {}},
      {"no selection", {.seller = 901}, 0, 0, false, {}, {GBK("请选择欲购买的储值卡")}},
      {"money short by one", {.seller = 901, .price = 500}, 499, 0, true, {}, {GBK("金额或所需物品数量不足")}},
      {"one item short", {.seller = 901, .itemCount = 2, .itemId = kJade, .itemValue = 3, .itemByte = 1}, 0, 1, true,
       {}, {GBK("金额或所需物品数量不足")}},
      {"no seller", {.seller = 0}, 0, 0, true, {}, {GBK("金额或所需物品数量不足")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventWorld w;
    UseDialogItems(w);
    w.role.FMoney = c.money;
    // Value and byte must both equal the offer's for a jade to count. In the "one item short" case
    // the bag holds two jades, but the one with value 4 is not counted, which leaves one of the
    // two needed.
    for (int32_t i = 0; i < c.jades; ++i) PutInBag(w.role, 3, kJade, 3, 1);
    PutInBag(w.role, 3, kJade, 4, 1);  // another value does not count
    Tsivo_MonthCard_info_type& market = OpenMarket(w, {c.offer});
    if (c.select) market.FSelected = 0;
    market.BuySelected();
    EXPECT_EQ(w.Sent(), c.sent);
    EXPECT_EQ(w.Notices(), c.notices);
    // The market closes exactly when a request goes out; after a refusal it stays open so the
    // player can choose again.
    EXPECT_EQ(vr_MonthCardInfo == nullptr, !c.sent.empty());
  }
}

// The own listing is found by its seller id, with no row selected. Putting a stranger's listing
// first shows that the search does not simply take the first row. The request names no listing,
// only the kind through its second byte: 0x3C for 0 and 0x42 for 1.
TEST(ValueCardMarket, WithdrawingUsesTheOwnListingsKind) {
  for (uint8_t kind : {0, 1}) {
    SCOPED_TRACE(kind);
    EventWorld w;
    OpenMarket(w, {{.seller = 77}, {.seller = kOwnId, .kind = kind}}).CancelOwnSale();
    EXPECT_EQ(w.Sent(), Lines{Bytes({0x9B, static_cast<uint8_t>(kind == 1 ? 0x42 : 0x3C)})});
    EXPECT_EQ(vr_MonthCardInfo, nullptr);
  }
}

// The bar is hit by fixed screen coordinates, unlike the listing rows, whose position is asked
// from RowRect.
TEST(ValueCardMarket, TheCommandBarRunsByItsScreenAreas) {
  EventWorld w;
  Tsivo_MonthCard_info_type& market = OpenMarket(w, {{.seller = 901}});
  market.LeftButtonDown(0, 340, 460);  // "贩卖储值卡"
  ASSERT_NE(vr_SivoInputPriceForm, nullptr);
  EXPECT_EQ(MenuHandler->FModalForm, vr_SivoInputPriceForm);
  EXPECT_EQ(vr_MonthCardInfo, &market) << "the market stays behind the sell form";
  vr_SivoInputPriceForm->Close();
  // Opening the store replaces the market, whereas the sell form above was laid over it.
  market.LeftButtonDown(0, 650, 460);  // "点数兑换宝物"
  EXPECT_NE(vr_PellStore, nullptr);
  EXPECT_EQ(vr_MonthCardInfo, nullptr);
  // The store is taken out of the menu handler before it is deleted, so that no registered pointer
  // to a freed form remains. The global is then cleared so the next test starts without a store.
  MenuHandler->UnregisterForm(vr_PellStore);
  delete vr_PellStore;
  vr_PellStore = nullptr;
}

// One filling of the sell form and its outcome. An empty sent string marks a refusal, and only
// then are focus and after looked at.
struct SellRow {
  const char* what;
  std::vector<std::string> fields;  // number, password, item name, quantity, price
  Lines notices;
  int32_t focus;                    // the focused field after a refusal, -1 for none
  std::vector<std::string> after;   // the fields after the refusal ({} when sent)
  std::string sent;
};

TEST(ValueCardMarket, TheSellFormChecksItsFieldsInOrder) {
  const std::string pass = "secret123";
  const std::string card16 = "ABCDEFGHIJKLMNOP";
  // Builds the expected sell request. Sub-code 0x3B goes with a short card number and 0x41 with a
  // 16-character one. Price comes before quantity and item although the form asks for it last, and
  // an unused item leaves its words at 0.
  auto request = [](uint8_t sub, const std::string& number, const std::string& password, uint32_t price,
                    uint16_t count, uint16_t item, uint8_t byte) {
    return vdtest::PayloadBuilder()
        .Byte(0x9B)
        .Byte(sub)
        .Int(kOwnId)
        .Raw(number)
        .Raw(password)
        .Int(static_cast<int32_t>(price))
        .Word(count)
        .Word(item)
        .Word(0)
        .Byte(byte)
        .Bytes();
  };
  // A short card number is rewritten as its letters followed by eight digits, so "ab12" is sent as
  // "ab00000012"; "abcd" has no digits and is refused. Both limits are inclusive: 65000 and
  // 6000000 pass, one more is refused. A number over its limit or not readable is cleared, while
  // other refusals leave the text as typed. An eight-character password is too short and nine
  // characters pass, but a 16-character card number needs more than a 15-character password.
  const std::vector<SellRow> rows = {
      {"card rewrite, price only", {"ab12", pass, "", "", "6000000"}, {}, -1, {},
       request(0x3B, "ab00000012", pass, 6000000, 0, 0, 0)},
      {"quantity at its limit", {"ab12", pass, GBK("玉佩"), "65000", ""}, {}, -1, {},
       request(0x3B, "ab00000012", pass, 0, 65000, kJade, 7)},
      {"a 16-character card", {card16, card16, "", "", "5"}, {}, -1, {}, request(0x41, card16, card16, 5, 0, 0, 0)},
      {"quantity 65001", {"ab12", pass, GBK("玉佩"), "65001", "9"}, {GBK("交易数量不能超过 65000")}, 3,
       {"ab12", pass, GBK("玉佩"), "", "9"}, ""},
      {"price 6000001", {"ab12", pass, "", "", "6000001"}, {GBK("交易金额不能超过 6000000")}, 4,
       {"ab12", pass, "", "", ""}, ""},
      {"price not a number", {"ab12", pass, "", "", "12a"}, {}, 4, {"ab12", pass, "", "", ""}, ""},
      {"no card number", {"", pass, "", "", "5"}, {GBK("请输入正确数字")}, 0, {"", pass, "", "", "5"}, ""},
      {"a short password", {"ab12", "12345678", "", "", "5"}, {GBK("请输入正确数字")}, 1,
       {"ab12", "12345678", "", "", "5"}, ""},
      {"an unknown item", {"ab12", pass, GBK("无名"), "1", ""}, {GBK("无此样物品,请输入正确的物品名称")}, 2,
       {"ab12", pass, GBK("无名"), "1", ""}, ""},
      {"an item not to trade", {"ab12", pass, GBK("圣兽饲料"), "1", ""}, {GBK("此样物品不能交易")}, 2,
       {"ab12", pass, GBK("圣兽饲料"), "1", ""}, ""},
      {"a quantity without item", {"ab12", pass, "", "3", ""}, {GBK("请输入物品名称")}, 2, {"ab12", pass, "", "3", ""},
       ""},
      {"an item without quantity", {"ab12", pass, GBK("玉佩"), "", "5"}, {GBK("请输入正确数字")}, 3,
       {"ab12", pass, GBK("玉佩"), "", "5"}, ""},
      {"neither quantity nor price", {"ab12", pass, "", "", ""}, {GBK("请输入正确数字")}, 4, {"ab12", pass, "", "", ""},
       ""},
      {"16 characters with a 15-character password", {card16, card16.substr(1), "", "", "5"}, {GBK("请输入正确数字")}, 0,
       {card16, card16.substr(1), "", "", "5"}, ""},
      {"a card number that is no number", {"abcd", pass, "", "", "5"}, {GBK("请输入正确数字")}, 0,
       {"abcd", pass, "", "", "5"}, ""},
  };
  for (const SellRow& r : rows) {
    SCOPED_TRACE(r.what);
    EventWorld w;
    UseDialogItems(w);
    OpenMarket(w, {{.seller = 901}}).OpenSellForm();
    ASSERT_NE(vr_SivoInputPriceForm, nullptr);
    Tsivo_InputPriceForm& form = *vr_SivoInputPriceForm;
    // The row's strings are in the order of FFields, so the same index serves for filling, for the
    // focus and for the later comparison.
    for (size_t n = 0; n < r.fields.size(); ++n) form.FFields[n]->SetText(r.fields[n]);
    form.Submit();
    EXPECT_EQ(w.Notices(), r.notices);
    if (!r.sent.empty()) {
      EXPECT_EQ(w.Sent(), Lines{r.sent});
      // A request closes the sell form and the market behind it together.
      EXPECT_EQ(vr_SivoInputPriceForm, nullptr);
      EXPECT_EQ(vr_MonthCardInfo, nullptr);
      continue;
    }
    EXPECT_TRUE(w.Sent().empty());
    // A refusal must keep the very same form open, not a new one, since the player's other entries
    // would be lost with it.
    ASSERT_EQ(vr_SivoInputPriceForm, &form);
    for (size_t n = 0; n < r.after.size(); ++n) EXPECT_EQ(form.FFields[n]->Text, r.after[n]) << "field " << n;
    if (r.focus >= 0) {
      EXPECT_EQ(MenuHandler->FFocus, form.FFields[static_cast<size_t>(r.focus)]);
    }
  }
}

// The password is drawn as one asterisk for each character, here nine for "secret123", and its
// plain text must not reach the canvas at all.
TEST(ValueCardMarket, ThePasswordShowsMasksOnly) {
  EventWorld w;
  OpenMarket(w, {}).OpenSellForm();
  vr_SivoInputPriceForm->FFields[1]->SetText("secret123");
  w.ui.canvas().Clear();
  w.ui.Frame();
  EXPECT_LT(w.ui.canvas().FirstIndexOfText("secret123"), 0);
  EXPECT_GE(w.ui.canvas().FirstIndexOfText("*********"), 0);
}

// -- Holy beast ----------------------------------------------------------------------------

TEST(OrganisationHolyBeast, HeadquartersNumbersAndBars) {
  struct Hq {
    uint16_t map;
    int32_t number;
  };
  // Maps 9601 to 9605 give 1 to 5, and 9606 to 9610 give 1 to 5 again; 9611 to 9613 continue with
  // 6 to 8. The rows test the ends of each run and the neighbours 9600 and 9614, which give 0 for
  // no headquarters.
  for (const Hq& h : std::vector<Hq>{{9601, 1}, {9605, 5}, {9606, 1}, {9610, 5}, {9611, 6}, {9613, 8}, {9600, 0},
                                     {9614, 0}, {1000, 0}}) {
    SCOPED_TRACE(h.map);
    EXPECT_EQ(HeadquartersNumber(h.map), h.number);
  }
  struct Bar {
    int32_t level, feeding, width;
  };
  // A full bar is 229 pixels wide. The level 1 rows fit 6.5 points to the pixel: 1482 gives 228,
  // and 1500 would give 230 but is held at 229. Higher levels need more points, 32.5 to the pixel
  // at level 2 and 326 at level 3. Level 5 is full even with 0 feeding, and level 6, beyond the
  // last, is empty.
  for (const Bar& b : std::vector<Bar>{{1, 1500, 229},
                                       {1, 1482, 228},
                                       {1, 0, 0},
                                       {2, 650, 20},
                                       {3, 6520, 20},
                                       {4, 32600, 20},
                                       {5, 0, 229},
                                       {6, 9000, 0}}) {
    SCOPED_TRACE(std::to_string(b.level) + "/" + std::to_string(b.feeding));
    EXPECT_EQ(Tsivo_NewHoly::BarWidth(b.level, b.feeding), b.width);
  }
}

TEST(OrganisationHolyBeast, TheWindowCopiesTheHeadquartersEntryAndShowsAFullLevelFive) {
  EventWorld w;
  // Map 9611 is headquarters 6, the entry that the growth message below fills with branch 2 and
  // level 5. The window must pick that entry by the map.
  w.PlaceOwnMan(320, 240, 9611);
  vdtest::ReceiveHolyBeastGrowth(6, 2, 5);
  // At level 5 this 1234 must not be shown: the window reports the full 375000 instead.
  vdtest::ReceiveHolyBeastFeeding(1234);
  ASSERT_NE(vr_ZoneCompoundPop = new Tsivo_ZoneCompound_Pop(), nullptr);
  MenuHandler->RegisterForm(vr_ZoneCompoundPop);
  // Choice 3 sends its request, closes the menu and opens the beast window in one step. The window
  // takes its values from the growth already received, without waiting for a reply.
  vr_ZoneCompoundPop->RunChoice(3);
  EXPECT_EQ(w.Sent(), Lines{Bytes({0x9B, 0x21})});
  EXPECT_EQ(vr_ZoneCompoundPop, nullptr);
  ASSERT_NE(vr_NewHoly, nullptr);
  EXPECT_EQ(vr_NewHoly->FHeadquarters, 6);
  EXPECT_EQ(vr_NewHoly->FBranch, 2);
  EXPECT_EQ(vr_NewHoly->FLevel, 5);
  w.ui.canvas().Clear();
  w.ui.Frame();
  EXPECT_EQ(vr_NewHoly->FTotalFeeding, 375000);
  EXPECT_GE(w.ui.canvas().FirstIndexOfText("Exp:375000"), 0);
  // The feed button hands over to the item feeding.
  vr_NewHoly->LeftButtonDown(0, 410, 410);
  EXPECT_EQ(vr_NewHoly, nullptr);
  ASSERT_NE(vr_HolyGrowItem, nullptr);
  // Its title with the 24-pixel font.
  w.ui.canvas().Clear();
  w.ui.Frame();
  EXPECT_EQ(FontsOfText(w, GBK("圣兽喂养"), vr_HolyGrowItem->Left + 132, vr_HolyGrowItem->Top + 58),
            std::vector<int32_t>{2});
}

TEST(OrganisationHolyBeast, TheMenusBeastChoices) {
  struct Case {
    const char* what;
    int32_t choice;
    uint16_t map;
    uint8_t branch;
    int32_t post;
    Lines sent, notices;
    bool menuStays, beastWindow;
  };
  // Refusals with a notice close the menu. The leader's upgrade and a choice made outside a
  // headquarters leave it open, the latter without a word. Branch 0 stands for a beast not yet
  // raised.
  const std::vector<Case> cases = {
      {"upgrade by the leader", 2, 9601, 1, 1, {Bytes({0x9B, 0x1F, 0x03})}, {}, true, false},
      {"upgrade by a member", 2, 9601, 1, 3, {}, {GBK("您不是帮主,无法使用此指令")}, false, false},
      {"raising outside a headquarters", 3, 1000, 1, 1, {}, {}, true, false},
      {"raising a beast not yet raised", 3, 9601, 0, 1, {}, {GBK("圣兽尚未升级")}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventWorld w;
    w.PlaceOwnMan(320, 240, c.map);
    vdtest::ReceiveHolyBeastGrowth(1, c.branch);
    SetOwnPost(w, c.post);
    vr_ZoneCompoundPop = new Tsivo_ZoneCompound_Pop();
    MenuHandler->RegisterForm(vr_ZoneCompoundPop);
    vr_ZoneCompoundPop->RunChoice(c.choice);
    EXPECT_EQ(w.Sent(), c.sent);
    EXPECT_EQ(w.Notices(), c.notices);
    EXPECT_EQ(vr_ZoneCompoundPop != nullptr, c.menuStays);
    EXPECT_EQ(vr_NewHoly != nullptr, c.beastWindow);
  }
}

// A battle start (message 209) closes the modal windows that cannot stay
// over the battlefield: the holy beast opened from the workshop menu and the
// tournament pop-up opened from an NPC's talk. Kept, they would hold the
// modality and the focus under the battle's picture.
TEST(OrganisationHolyBeast, ABattleStartClosesTheModalBeastAndTournamentWindows) {
  // The window function reads the global anew at each call, so it gives the open window before the
  // battle message and null after it.
  struct Case {
    const char* what;
    void (*open)();
    Tvr_GrBasic* (*window)();
  };
  const std::vector<Case> cases = {
      {"holy beast",
       [] {
         vr_ZoneCompoundPop = new Tsivo_ZoneCompound_Pop();
         MenuHandler->RegisterForm(vr_ZoneCompoundPop);
         vr_ZoneCompoundPop->RunChoice(3);
       },
       []() -> Tvr_GrBasic* { return vr_NewHoly; }},
      {"tournament pop-up", [] { NpcServices.OpenTournamentPopup(2, 251); },
       []() -> Tvr_GrBasic* { return vr_SivoPop5; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventWorld w;
    w.PlaceOwnMan(320, 240, 9611);
    // Branch 2 counts as raised and headquarters 6 matches map 9611. Without either, the menu
    // would not open the beast window; the tournament case does not depend on it.
    vdtest::ReceiveHolyBeastGrowth(6, 2, 5);
    c.open();
    // This pointer is kept from before the message so the closed form's Visible can still be read
    // when its global is null. That read has to come before the next frame is run.
    Tvr_GrBasic* window = c.window();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(w.ui.menus().FModalForm, window);
    TQM qm;
    QM = &qm;
    // A failed ASSERT returns from the test at once, so a guard clears QM on every way out. Being
    // declared after qm, it is destroyed first, and QM never points to a dead object.
    struct QmReset {
      ~QmReset() { QM = nullptr; }
    } qmReset;
    ASSERT_TRUE(w.Send(209, vdtest::BattleEntryPayload(1, 100)));
    EXPECT_EQ(w.scene.FSceneKind, 2);
    EXPECT_EQ(c.window(), nullptr);
    EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
    EXPECT_FALSE(window->Visible);
    // A frame is drawn while the battle scene is up, to show that the closed window leaves nothing
    // behind that drawing would trip over. The battle is then left and the scene kind set back to
    // 0 before the world is torn down.
    w.ui.Frame();
    qm.LeaveBattle();
    w.scene.FSceneKind = 0;
  }
}

TEST(OrganisationHolyBeast, ItemFeedingOffersTheBeastsFoodAndChecksTheCount) {
  EventWorld w;
  UseDialogItems(w);
  w.PlaceOwnMan(320, 240, 9602);
  vdtest::ReceiveHolyBeastGrowth(2, 1);
  // Two entries of the common food share the value 5, which gives the amount prompt its upper
  // bound of 2. The third entry is food for branch 2 and must not appear in the list of a branch 1
  // beast.
  PutInBag(w.role, 4, kFood, 5);
  PutInBag(w.role, 4, kFood, 5);
  PutInBag(w.role, 4, kFoodOf2);
  EXPECT_TRUE(Tsivo_HolyGrowItem::IsFeedItem(kFood));
  EXPECT_FALSE(Tsivo_HolyGrowItem::IsFeedItem(kFoodOf2)) << "food of branch 2 for a beast of branch 1";
  vdtest::ReceiveHolyBeastGrowth(2, 2);
  EXPECT_TRUE(Tsivo_HolyGrowItem::IsFeedItem(kFoodOf2));
  // Back to branch 1 before the window is created, since the grid is checked against that branch.
  vdtest::ReceiveHolyBeastGrowth(2, 1);
  vr_HolyGrowItem = new Tsivo_HolyGrowItem();
  MenuHandler->RegisterForm(vr_HolyGrowItem);
  Tsivo_HolyGrowItem& feed = *vr_HolyGrowItem;
  w.ui.Frame();
  ASSERT_EQ(feed.FGrid->Lists.size(), 4u);
  // Index 3 is bag 4, where the food lies.
  EXPECT_EQ(feed.FGrid->Counts[3], 2u) << "the two entries of the food for every beast";
  struct Answer {
    const char* typed;
    Lines sent, notices;
  };
  // The bounds are tested from outside first, because the accepted answer closes the window and so
  // has to come last. Its request holds food 30002 as 32 75, then the amount 2 as a word.
  for (const Answer& a : std::vector<Answer>{{"3", {}, {GBK("请输入正确数量")}},
                                             {"0", {}, {GBK("请输入正确数量")}},
                                             {"2", {Bytes({0x9B, 0x22, 0x32, 0x75, 2, 0})}, {}}}) {
    SCOPED_TRACE(a.typed);
    // Notices pile up over the rows, so they are cleared to compare each answer with its own.
    // Requests need no clearing, as the two refusals send none.
    w.noteForm.FNotices.clear();
    ASSERT_NE(vr_HolyGrowItem, nullptr);
    feed.AskFeedAmount(kFood, 5);
    EXPECT_EQ(feed.FAsking, 1);
    EXPECT_EQ(w.prompt.FPrompt, GBK("请输入要喂养「圣兽饲料」物品的数量(1..2)"));
    w.prompt.Confirm(a.typed);
    EXPECT_EQ(w.Sent(), a.sent);
    EXPECT_EQ(w.Notices(), a.notices);
  }
  EXPECT_EQ(vr_HolyGrowItem, nullptr);
}

TEST(OrganisationHolyBeast, MoneyFeedingUnits) {
  // A null left means that the form closed after sending; otherwise it is the text still in the
  // field after a refusal.
  struct Case {
    const char* typed;
    Lines sent, notices;
    const char* left;
  };
  // The limit is inclusive: 10000 is 0x2710 and goes out as 10 27 0 0, while 10001 is refused and
  // cleared. A 0 is ignored without a notice and stays in the field, and "1a" is cleared, also
  // without a notice.
  const std::vector<Case> cases = {
      {"10000", {Bytes({0x9B, 0x20, 0x10, 0x27, 0, 0})}, {}, nullptr},
      {"1", {Bytes({0x9B, 0x20, 1, 0, 0, 0})}, {}, nullptr},
      {"10001", {}, {GBK("喂养单位值不可大于 1 万")}, ""},
      {"0", {}, {}, "0"},
      {"", {}, {GBK("请输入正确数字")}, ""},
      {"1a", {}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EventWorld w;
    vr_InputEditForm = new TInputEditForm();
    MenuHandler->RegisterForm(vr_InputEditForm);
    vr_InputEditForm->ShowModal();
    vr_InputEditForm->FAmount->SetText(c.typed);
    vr_InputEditForm->Submit();
    EXPECT_EQ(w.Sent(), c.sent);
    EXPECT_EQ(w.Notices(), c.notices);
    if (!c.left) {
      EXPECT_EQ(vr_InputEditForm, nullptr);
      continue;
    }
    ASSERT_NE(vr_InputEditForm, nullptr);
    EXPECT_EQ(vr_InputEditForm->FAmount->Text, c.left);
  }
}

// -- Headquarters workshop ---------------------------------------------------------------

struct WorkshopRig {
  EventWorld w;
  // Bags and map are prepared before choice 1 opens the workshop. The bags hold necklaces and
  // stones of several headquarters on purpose, so that the list has something to leave out.
  explicit WorkshopRig(uint16_t map) {
    UseDialogItems(w);
    w.PlaceOwnMan(320, 240, map);
    // Necklaces get value 9 and byte 2, stones value 4 and byte 1, so each number in the upgrade
    // request can be traced to the entry it came from.
    for (uint16_t necklace : {kNecklace1, kNecklace2, kNecklace5}) PutInBag(w.role, 2, necklace, 9, 2);
    for (uint16_t stone : {kStone1, kStone5}) PutInBag(w.role, 4, stone, 4, 1);
    vr_ZoneCompoundPop = new Tsivo_ZoneCompound_Pop();
    MenuHandler->RegisterForm(vr_ZoneCompoundPop);
    vr_ZoneCompoundPop->FKind = 93;
    vr_ZoneCompoundPop->RunChoice(1);
  }
  // Usable only while the workshop is open; after Upgrade the global is null, and tests check that
  // instead.
  Tsivo_ZoneCompound& window() { return *vr_ZoneCompound; }
  // A drop of entry Index of tab Tab of the list onto Slot.
  bool DropOn(TMarn_Grid* slot, int32_t tab, int32_t index) {
    // Tabs are counted from 1 as in the window, and the grid's lists from 0. A missing entry gives
    // false, which fails the calling test's expectation and avoids a null access.
    const TGridEntry* e = window().FList->Entry(tab - 1, index);
    if (!e) return false;
    return slot->OnDropQuery(e->ItemId, e->Value, e->Durability, 0, 0, std::string());
  }
};

TEST(Workshop, TheListHoldsTheHeadquartersNecklacesAndStones) {
  struct Case {
    uint16_t map;
    uint16_t necklace, stone;
  };
  // Map 9601 gets the first pair. Map 9612 lies in the run of headquarters 6 to 8, yet it uses the
  // pair of the fifth, so these numbers do not each have items of their own.
  for (const Case& c : std::vector<Case>{{9612, kNecklace5, kStone5}, {9601, kNecklace1, kStone1}}) {
    SCOPED_TRACE(c.map);
    WorkshopRig rig(c.map);
    ASSERT_NE(vr_ZoneCompound, nullptr);
    EXPECT_EQ(vr_ZoneCompoundPop, nullptr);
    TMarn_Grid& list = *rig.window().FList;
    // Tabs 2 and 4 hold one entry each, although the bags contain three necklaces and two stones:
    // those of other headquarters are left out.
    EXPECT_EQ(list.Counts, (std::vector<uint16_t>{0, 1, 0, 1}));
    // The title with the 24-pixel font.
    rig.w.ui.canvas().Clear();
    rig.w.ui.Frame();
    EXPECT_EQ(FontsOfText(rig.w, GBK("属性升级"), rig.window().Left + 132, rig.window().Top + 58),
              std::vector<int32_t>{2});
    EXPECT_EQ(list.Entry(1, 0)->ItemId, c.necklace);
    EXPECT_EQ(list.Entry(3, 0)->ItemId, c.stone);
  }
}

// The list is limited to the own headquarters, but the slots check only the kind of item. Handing
// a slot the wrong kind is refused with one notice each time.
TEST(Workshop, SlotsTakeAnyHeadquartersItemOfTheirKindAndDraggingBackClears) {
  WorkshopRig rig(9601);
  Tsivo_ZoneCompound& z = rig.window();
  EXPECT_TRUE(z.AcceptNecklace(kNecklace2, 9, 2)) << "a necklace of another headquarters";
  EXPECT_FALSE(z.AcceptNecklace(kStone1, 4, 1));
  EXPECT_FALSE(z.AcceptStone(kNecklace1, 9, 2));
  EXPECT_EQ(rig.w.Notices(), (Lines{GBK("属性不合"), GBK("属性不合")}));
  EXPECT_TRUE(rig.DropOn(z.FStoneSlot, 4, 0));
  EXPECT_EQ(z.FStone.ItemId, kStone1);
  // Returning the necklace empties its slot, with id 0 meaning empty, and leaves the stone where
  // it is.
  EXPECT_TRUE(z.ItemReturned(kNecklace2));
  EXPECT_EQ(z.FNecklace.ItemId, 0);
  // An upgrade with a slot empty still closes the window, just without a request, so only the
  // global may be looked at afterwards.
  z.Upgrade();
  EXPECT_TRUE(rig.w.Sent().empty()) << "an empty necklace slot sends nothing";
  EXPECT_EQ(vr_ZoneCompound, nullptr);
}

TEST(Workshop, UpgradeSendsBothEntries) {
  WorkshopRig rig(9601);
  Tsivo_ZoneCompound& z = rig.window();
  ASSERT_TRUE(rig.DropOn(z.FNecklaceSlot, 2, 0));
  ASSERT_TRUE(rig.DropOn(z.FStoneSlot, 4, 0));
  z.Upgrade();
  // After the two leading bytes each entry takes five: id and value as words, then the byte. The
  // necklace is E2 5D, 9 0, 2 and the stone 05 AC, 4 0, 1.
  EXPECT_EQ(rig.w.Sent(), Lines{Bytes({0x96, 0xC8, 0xE2, 0x5D, 9, 0, 2, 0x05, 0xAC, 4, 0, 1})});
}

TEST(Workshop, TheMenuRunsItsEntriesAndABesideClickCloses) {
  EventWorld w;
  vr_ZoneCompoundPop = new Tsivo_ZoneCompound_Pop();
  MenuHandler->RegisterForm(vr_ZoneCompoundPop);
  Tsivo_ZoneCompound_Pop& pop = *vr_ZoneCompoundPop;
  // Entries are counted from 0, so index 4 is the fifth.
  const TRect fifth = pop.EntryClickRect(4);
  pop.LeftButtonDown(0, fifth.Left + 2, fifth.Top + 2);
  ASSERT_NE(vr_WeapPowerAdd, nullptr);
  EXPECT_EQ(MenuHandler->FModalForm, vr_WeapPowerAdd);
  EXPECT_EQ(vr_ZoneCompoundPop, nullptr);
  // The first click closed the menu, so a new one is needed for the click beside the entries.
  vr_ZoneCompoundPop = new Tsivo_ZoneCompound_Pop();
  MenuHandler->RegisterForm(vr_ZoneCompoundPop);
  vr_ZoneCompoundPop->LeftButtonDown(0, vr_ZoneCompoundPop->Left + 200, vr_ZoneCompoundPop->Top + 200);
  EXPECT_EQ(vr_ZoneCompoundPop, nullptr);
  EXPECT_TRUE(w.Sent().empty());
}

// -- Yes/no card ---------------------------------------------------------------------------

TEST(OkCancelCard, KindZeroSpendsASkillPointAndArmsThePracticeCursor) {
  EventWorld w;
  vr_SivoOkCancelForm = new Tsivo_OkCancelForm();
  MenuHandler->RegisterForm(vr_SivoOkCancelForm);
  // The last argument names the attribute: it selects the name in the question and returns as the
  // final byte 4 of the request.
  vr_SivoOkCancelForm->Ask(0, 1, 4);
  EXPECT_EQ(vr_SivoOkCancelForm->QuestionLine(0), GBK("确定增加「抗内伤」属性的点数？"));
  vr_SivoOkCancelForm->Yes();
  EXPECT_EQ(w.Sent(), Lines{Bytes({0x31, 0x1E, 0x04})});
  EXPECT_EQ(vr_Cursor->Kind, 102);
  EXPECT_EQ(vr_SivoOkCancelForm, nullptr);
}

// Clicks change only the card's own copy of the two settings, which start as 1 and 0. Two clicks
// on the first line cancel out and send 1, 0; one on the second sends 1, 1. Answering no drops the
// changes, and in no case does the control bar's own state change here.
TEST(OkCancelCard, KindOneTogglesTheCompanionSettingsOnlyForTheRequest) {
  struct Case {
    const char* what;
    std::vector<int32_t> clicks;  // lines clicked
    bool yes;
    Lines sent;
  };
  const std::vector<Case> cases = {
      {"both toggled, no", {0, 1}, false, {}},
      {"first line twice, yes", {0, 0}, true, {Bytes({0x9B, 0x3F, 1, 0})}},
      {"second line, yes", {1}, true, {Bytes({0x9B, 0x3F, 1, 1})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventWorld w;
    w.controlBar.FEventSwitches = {1, 0};
    AskCompanionSettings();
    ASSERT_NE(vr_SivoOkCancelForm, nullptr);
    Tsivo_OkCancelForm& card = *vr_SivoOkCancelForm;
    EXPECT_EQ(card.QuestionLine(0), GBK("战斗中(增援)"));
    EXPECT_EQ(card.QuestionLine(1), GBK("行动状态(被动)"));
    for (int32_t line : c.clicks) {
      const TRect r = card.LineRect(line);
      card.LeftButtonDown(0, r.Left + 3, r.Top + 3);
    }
    if (c.yes)
      card.Yes();
    else
      card.No();
    EXPECT_EQ(w.Sent(), c.sent);
    EXPECT_EQ(w.controlBar.FEventSwitches, (std::array<uint8_t, 2>{1, 0})) << "the server confirms the settings";
    EXPECT_EQ(vr_SivoOkCancelForm, nullptr);
  }
}

// Asking hides the slot machine, and either answer shows it again. Only yes sends the request,
// which ends with the value 3 given to Ask.
TEST(OkCancelCard, KindTwoHoldsTheSlotMachineWhileOpen) {
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    EventWorld w;
    vr_SivoLaba = new TSivo_Laba();
    MenuHandler->RegisterForm(vr_SivoLaba);
    vr_SivoOkCancelForm = new Tsivo_OkCancelForm();
    MenuHandler->RegisterForm(vr_SivoOkCancelForm);
    vr_SivoOkCancelForm->Ask(2, 1, 3);
    EXPECT_EQ(vr_SivoLaba->FShown, 0);
    // A frame is run with the question open, since the machine must not bring itself back while it
    // is waiting.
    w.ui.Frame();
    EXPECT_EQ(vr_SivoLaba->FShown, 0);
    if (yes)
      vr_SivoOkCancelForm->Yes();
    else
      vr_SivoOkCancelForm->No();
    EXPECT_EQ(vr_SivoLaba->FShown, 1);
    EXPECT_EQ(w.Sent(), yes ? Lines{Bytes({0x31, 0x41, 3})} : Lines{});
  }
}

// -- Special-skill point exchange ----------------------------------------------------------

TEST(ExchangePoint, ThePlusButtonChecksStudyPointsAndTheSkillsLimit) {
  struct Case {
    const char* what;
    uint16_t study;
    uint8_t points;
    Lines notices;
    bool asks;
  };
  // Both bounds are tested at their edge: 16300 study points are just enough, and a skill may be
  // raised from 79 but not from 80.
  const std::vector<Case> cases = {
      {"16300 study points, 79 points", 16300, 79, {}, true},
      {"16299 study points", 16299, 0, {GBK("学点不足")}, false},
      {"a skill at 80", 60000, 80, {GBK("此绝技点数已达上限！")}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventWorld w;
    w.role.FStudyPoints = c.study;
    // Skills are numbered from 1, so the third value belongs to AddPoint(3).
    vdtest::ReceiveSpecialSkillPoints({0, 0, c.points, 0, 0});
    vr_ExchangePoint = new Tsivo_ExchangePoint();
    MenuHandler->RegisterForm(vr_ExchangePoint);
    vr_ExchangePoint->AddPoint(3);
    EXPECT_EQ(w.Notices(), c.notices);
    EXPECT_EQ(vr_SivoOkCancelForm != nullptr, c.asks);
    if (!c.asks) continue;
    Tsivo_OkCancelForm* card = vr_SivoOkCancelForm;
    EXPECT_EQ(card->FValue, 3u);
    // Skill 1 has 0 points and there are enough study points, so only the open question can be the
    // reason that this press is ignored. The card must keep asking about skill 3.
    vr_ExchangePoint->AddPoint(1);
    EXPECT_EQ(vr_SivoOkCancelForm, card) << "a second press while asking";
    EXPECT_EQ(card->FValue, 3u);
    w.ui.Frame();
    EXPECT_EQ(MenuHandler->FModalForm, card) << "the point window leaves the focus to the question";
  }
}

TEST(ExchangePoint, TheConditionFigure) {
  struct Case {
    const char* what;
    std::vector<size_t> counters;
    uint8_t castrated;
    std::pair<std::string, std::string> pictures;
  };
  // Being hurt, by counter 5 or 27, comes before poison (counter 2) and before self-castration.
  // Self-castration shows only when neither applies, and counter 9 does not affect the figure.
  const std::vector<Case> cases = {
      {"poisoned", {2}, 0, {"inf002", "inf005"}},
      {"hurt and poisoned", {2, 5}, 0, {"inf001", "inf004"}},
      {"hurt by counter 27", {27}, 1, {"inf001", "inf004"}},
      {"self-castrated", {}, 1, {"inf008", "inf009"}},
      {"well", {9}, 0, {"inf003", "inf006"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventWorld w;
    w.role.FStatusCounters = {};
    for (size_t n : c.counters) w.role.FStatusCounters[n] = 3;
    w.role.FCastrated = c.castrated;
    EXPECT_EQ(Tsivo_ExchangePoint::ConditionPictures(), c.pictures);
  }
}

// -- Auto-practice choice ------------------------------------------------------------------

struct PracticeRig {
  EventWorld w;
  PracticeRig() {
    // Pairs of art id and level, chosen around the columns' conditions: 5509 at 345 misses its
    // 350, 5501 at 500 is listed but cannot be chosen, and 1001 qualifies for no column despite
    // its 400.
    const std::vector<std::pair<uint16_t, uint16_t>> arts = {{5509, 345}, {5500, 342}, {4027, 200}, {5501, 500},
                                                             {4010, 270}, {1001, 400}};
    for (size_t i = 0; i < arts.size(); ++i) w.role.FSkills[i] = {0, arts[i].second, 0, arts[i].first};
    // The panel's automatic-practice arts as the server sends them.
    EXPECT_TRUE(w.Send(169, vdtest::PayloadBuilder().Byte(116).Word(0).Word(4027).Word(0).Bytes()));
    vr_ThreeTurnRoleWugon = new TSivo_ThreeTurnRoleWugon();
    MenuHandler->RegisterForm(vr_ThreeTurnRoleWugon);
    vr_ThreeTurnRoleWugon->ShowWindow();
  }
  TSivo_ThreeTurnRoleWugon& window() { return *vr_ThreeTurnRoleWugon; }
};

TEST(AutoPractice, TheColumnsListWhatQualifies) {
  PracticeRig rig;
  const auto& c = rig.window().FColumns;
  EXPECT_EQ(c[0].Ids, (std::vector<uint16_t>{5500, 5501})) << "5509 needs 350";
  EXPECT_EQ(c[1].Ids, (std::vector<uint16_t>{4027}));
  EXPECT_EQ(c[2].Ids, (std::vector<uint16_t>{4010}));
  // The choice is a row index, so 0 means the first row is chosen and not that nothing is.
  EXPECT_EQ(rig.window().FChoices[1], 0) << "the panel's choice is preselected";
  rig.w.role.FCastrated = 1;
  // The columns do not follow the role by themselves in this test; FillColumns is called again to
  // apply the changed state.
  rig.window().FillColumns();
  EXPECT_TRUE(rig.window().FColumns[1].Ids.empty()) << "4027 is closed to the self-castrated";
}

TEST(AutoPractice, ChoosingRowsAndSending) {
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> clicks;  // (column, row)
    Lines notices;
    std::array<uint16_t, 3> arts;
    bool started;
  };
  // A refused click leaves its column at 0 and the other columns as they were. Clicking the chosen
  // row again clears it, and with all three columns empty the request is still sent, as three zero
  // words, but practice does not start.
  const std::vector<Case> cases = {
      {"a level-500 art is refused", {{0, 1}}, {GBK("该武功等级已达上限..")}, {0, 4027, 0}, true},
      {"two columns chosen", {{0, 0}, {2, 0}}, {}, {5500, 4027, 4010}, true},
      {"unpicking the preselected art", {{1, 0}}, {}, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PracticeRig rig;
    for (const auto& [column, row] : c.clicks) {
      const TRect r = rig.window().RowRect(column, row);
      rig.window().LeftButtonDown(0, r.Left + 2, r.Top + 2);
    }
    EXPECT_EQ(rig.w.Notices(), c.notices);
    rig.w.ui.Advance(500);
    rig.window().Confirm();
    std::string request = Bytes({0x31, 0x5B});
    // The arts go out in column order, low byte first: 5500 is 0x157C and becomes 7C 15.
    for (uint16_t art : c.arts) request += Bytes({static_cast<uint8_t>(art), static_cast<uint8_t>(art >> 8)});
    EXPECT_EQ(rig.w.Sent(), Lines{request});
    // The panel takes over the choice at once on Confirm, without waiting for an answer from the
    // server.
    EXPECT_EQ(rig.w.panel->FAutoPracticeArts, c.arts);
    EXPECT_EQ(rig.w.panel->FAutoPracticeStart != 0, c.started);
    EXPECT_EQ(vr_ThreeTurnRoleWugon, nullptr);
    EXPECT_NE(vr_DrillWugon, nullptr) << "the ordinary practice window follows";
  }
}

TEST(AutoPractice, ThePracticeCommandOpensItWithItsTitleInTheLargeFont) {
  EventWorld w;
  // The practice command is expected to open this window for a character whose third rebirth has
  // been received, so the message comes before the command.
  vdtest::ReceiveThirdRebirth(w.role.FMyId);
  ASSERT_EQ(w.role.FThirdRebirth, 1);
  w.role.FActionCount = 0;
  w.panel->DoCommand(3001);
  ASSERT_NE(vr_ThreeTurnRoleWugon, nullptr);
  w.ui.Frame();
  const TSivo_ThreeTurnRoleWugon& window = *vr_ThreeTurnRoleWugon;
  EXPECT_EQ(FontsOfText(w, GBK("领悟武功设定"), window.Left + 230, window.Top + 12), std::vector<int32_t>{2});
  // The column heading keeps font 0, which shows that the large font is limited to the title.
  EXPECT_EQ(FontsOfText(w, GBK("绝学:"), window.Left + 20, window.Top + 50), std::vector<int32_t>{0});
  vr_ThreeTurnRoleWugon->Close();
}

// Closing sends no request even though 4027 is preselected, and it still leads on to the ordinary
// practice window just as Confirm does.
TEST(AutoPractice, TheCloseButtonSendsNothingAndOpensThePracticeWindow) {
  PracticeRig rig;
  rig.window().Close();
  EXPECT_TRUE(rig.w.Sent().empty());
  EXPECT_EQ(vr_ThreeTurnRoleWugon, nullptr);
  ASSERT_NE(vr_DrillWugon, nullptr);
  EXPECT_TRUE(vr_DrillWugon->Visible) << "filled and shown";
}

}  // namespace growth_dialogs_test
