// The house stalls and lists over the real housing state: the purchase
// stall's item list, clicks and rows, the quantity input, the selling stall
// for its holder and for a buyer, the furniture permit list and the game
// board.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/housing/home_att_form.h"
#include "features/housing/home_handle.h"
#include "features/housing/tolv_chandlery_form.h"
#include "features/housing/tolv_game_board_form.h"
#include "features/housing/tolv_in_put_form.h"
#include "features/housing/tolv_in_put_q_form.h"
#include "features/housing/tolv_ok_cancel_form.h"
#include "features/housing/tolv_permit_fri_list_form.h"
#include "features/housing/tolv_regrater_form.h"
#include "platform/code_page.h"
#include "support/house_world.h"
#include "support/payload_builder.h"
#include "support/ui_recording_canvas.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"

namespace house_stalls_test {

using vdtest::Bytes;

// The player's own id, for the man on the map and for FMyId alike. Holder writes either this or
// 501 as the house owner.
constexpr int32_t kOwnId = 500;

std::string Word(uint16_t V) {
  return vdtest::PayloadBuilder().Word(V).Bytes();
}
std::string DWord(int32_t V) {
  return vdtest::PayloadBuilder().Int(V).Bytes();
}

// House state shared by the stall tests. Requests() empties the log it returns, while Notices()
// keeps growing, so requests are compared whole and silence is shown by an unchanged notice count.
// The forms hang on global pointers: one left by a table row is still there for the next unless
// the row removes it.
class HouseStalls : public ::testing::Test {
 protected:
  HouseStalls() {
    w.PlaceOwn(kOwnId, 100, 100);
    w.role.FMyId = kOwnId;
    w.role.FMoney = 10000000;
    w.Requests();
  }
  std::string LastNotice() const {
    const auto n = w.Notices();
    return n.empty() ? std::string() : n.back();
  }
  // The tenant is set to 0 so that the owner id alone decides whether the player is the holder or
  // a visitor.
  void Holder(bool Own) {
    w.home.FHouseOwnerId = Own ? kOwnId : kOwnId + 1;
    w.home.FHouseTenantId = 0;
  }
  // The purchase stall opened by its message, over a list of Count item types.
  Ttolv_RegraterForm& OpenPurchaseStall(int32_t Count, const std::vector<std::array<int, 4>>& Rows = {}) {
    std::vector<vdtest::HouseWorld::ItemFields> items;
    for (int32_t k = 0; k < Count; ++k)
      items.push_back({static_cast<uint16_t>(30001 + k), 1, "Item" + std::to_string(k), 10 * k, 5});
    // The records must stand before the message: the item list is filled when the message makes
    // the form, and a later message to the same form joins rows without reading them again.
    w.UseItemRecords(items);
    // EXPECT, not ASSERT, because gtest's ASSERT macros return without a value and this function
    // returns a reference. A row is slot, item id, quantity and amount.
    EXPECT_TRUE(w.Send(188, vdtest::PurchaseRowsPayload(Rows)));
    return *vr_RegraterForm;
  }
  // A screen point on shown line I of the purchase stall's list.
  static std::array<int32_t, 2> ListLine(int32_t I) { return {135 + 140, 58 + 87 + 27 * I + 4}; }
  vdtest::HouseWorld w;
};

// -- Purchase stall ---------------------------------------------------------------------

TEST(PurchaseStallNames, RecordNamesAreTrimmedForTheList) {
  const std::string gbk = GBK("甲乙");  // two double-byte characters
  struct Row {
    std::string record, listed;
  };
  // A name is shown from behind its mark: after a ")", or after a "_" and the one character
  // following it, which may be two bytes long. A mark with nothing behind it leaves the name
  // whole. The rest is cut to 12 bytes; eleven letters plus a double-byte character would need 13,
  // so that character goes entirely.
  const std::vector<Row> rows = {
      {"A)B", "B"},
      {"A_cB", "B"},
      {"Plain", "Plain"},
      {"Tail)", "Tail)"},  // the only ")" is the last byte
      {"Ab_c", "Ab_c"},    // the name would continue just past its end
      {"x)TwelveBytes+cut", "TwelveBytes+"},
      {"NameOfThirteen", "NameOfThirte"},
      {"Elevenbytes" + gbk, "Elevenbytes"},  // no half character at the cut
      {"A_" + gbk, GBK("乙")},               // a double-byte character after the mark goes whole
  };
  for (const Row& r : rows) EXPECT_EQ(Ttolv_RegraterForm::DisplayName(r.record), r.listed) << r.record;
}

// Of the ten records three are listed. Kinds 1 and 2 are taken, kinds 0 and 3 are not, and the ids
// 10999, 13034, 18023, 20029 and 44357 fall outside the ranges although their kind is 1.
TEST_F(HouseStalls, TheItemListTakesTheRangesAndKindsAndJoinsTheRows) {
  w.UseItemRecords({{11001, 1, "Sword)Blade", 300, 9},
                    {11002, 2, "A_cHerb", 40, 2},
                    {11003, 0, "KindZero"},
                    {11004, 3, "KindThree"},
                    {13034, 1, "Gap1"},
                    {18023, 1, "Gap2"},
                    {20029, 1, "Gap3"},
                    {44357, 1, "Gap4"},
                    {10999, 1, "Below"},
                    {55717, 2, "Last"}});
  ASSERT_TRUE(w.Send(188, vdtest::PurchaseRowsPayload({{3, 11002, 7, 700}})));
  const Ttolv_RegraterForm& stall = *vr_RegraterForm;
  ASSERT_EQ(stall.FEntryCount, 3);
  EXPECT_EQ(stall.FItems[0].Name, "Blade");
  EXPECT_EQ(stall.FItems[0].Durability, 9);
  EXPECT_EQ(stall.FItems[0].TablePrice, 300);
  EXPECT_EQ(stall.FItems[1].Name, "Herb");
  EXPECT_EQ(stall.FItems[2].ItemId, 55717);
  EXPECT_EQ(stall.FItems[1].InStall, 1);
  EXPECT_EQ(stall.FItems[1].Quantity, 7);
  EXPECT_EQ(stall.FItems[1].Amount, 700);
  // Rows are packed from index 0 whatever their slot. Name and table price are not in the message
  // and come from the item record.
  EXPECT_EQ(stall.FRows[0].Name, "Herb");
  EXPECT_EQ(stall.FRows[0].TablePrice, 40);
  // Slot n is kept at index n - 1 and stores n itself, with 0 for a free slot. The quantity input
  // looks for its slot here.
  EXPECT_EQ(stall.FSlotUsed, (std::array<int32_t, 12>{0, 0, 3}));
  EXPECT_EQ(stall.FShownLines, 3);
  EXPECT_EQ(w.home.FCellHost, 2);
  // A second message joins its rows without listing the items twice.
  ASSERT_TRUE(w.Send(188, vdtest::PurchaseRowsPayload({{1, 55717, 1, 10}})));
  EXPECT_EQ(stall.FEntryCount, 3);
  EXPECT_EQ(stall.FSlotUsed[0], 1);
}

TEST_F(HouseStalls, PagingTheItemList) {
  Ttolv_RegraterForm& small = OpenPurchaseStall(10);
  small.PageDown();
  EXPECT_EQ(small.FFirstShown, 0) << "ten entries fit one page";
  EXPECT_EQ(small.FThumb->Top, Ttolv_RegraterForm::kThumbLow);
  // The old form has to go, and its pointer with it: a form already present keeps its list, so the
  // 25 records would not be read.
  delete vr_RegraterForm;
  vr_RegraterForm = nullptr;

  Ttolv_RegraterForm& stall = OpenPurchaseStall(25);
  stall.FFirstShown = 5;
  stall.PageUp();
  EXPECT_EQ(stall.FFirstShown, 0);
  stall.PageDown();
  stall.PageDown();
  EXPECT_EQ(stall.FFirstShown, 15) << "not beyond the last page";
  EXPECT_EQ(stall.FThumb->Top, Ttolv_RegraterForm::kThumbHigh);
  stall.FThumb->Top = 107 + 67;  // (25 - 10) x 67 div 199 = 5
  // Turns the thumb position back into a line: 15 x 67 = 1005, and 1005 div 199 drops the
  // fraction. FFirstShown stood at 15 before this call.
  stall.ThumbMoved();
  EXPECT_EQ(stall.FFirstShown, 5);
}

TEST_F(HouseStalls, ListClicksOfHolderAndVisitor) {
  struct Row {
    bool holder;
    int32_t rowsInStall;
    int32_t line;
    const char* notice;
    bool asks;
  };
  const std::vector<Row> rows = {
      {false, 0, 2, "你不是收购摊主人 无法点选此栏位", false},
      {true, 12, 2, "你已经超过收购数量", false},
      {true, 12, 0, "你已经超过收购数量", false},  // also on a type already in the stall
      {true, 1, 0, "此物品已经点选过 若要更改数量或金钱请先删除此物品 再点选", false},
      {true, 1, 2, "", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.notice);
    Holder(r.holder);
    std::vector<std::array<int, 4>> stallRows;
    for (int32_t k = 0; k < r.rowsInStall; ++k) stallRows.push_back({k + 1, 30001 + k, 1, 1});
    Ttolv_RegraterForm& stall = OpenPurchaseStall(20, stallRows);
    const size_t before = w.Notices().size();
    const auto p = ListLine(r.line);
    stall.LeftButtonDown(0, p[0], p[1]);
    if (*r.notice) {
      EXPECT_EQ(LastNotice(), platform::Utf8ToGbk(r.notice));
    } else {
      EXPECT_EQ(w.Notices().size(), before);
    }
    EXPECT_EQ(vr_InPutQForm != nullptr, r.asks);
    delete vr_InPutQForm;
    vr_InPutQForm = nullptr;
    delete vr_RegraterForm;
    vr_RegraterForm = nullptr;
  }
}

TEST_F(HouseStalls, StallCellsSellOrDeleteTheirRow) {
  struct Row {
    bool holder;
    bool right;
    size_t cell;
    const char* notice;
    uint8_t mode;  // the confirmation's mode, 0 none
  };
  // The left button sells to a row and is for visitors; the right one deletes a row and is for the
  // holder. The wrong button is refused before a confirmation is made.
  const std::vector<Row> rows = {
      {true, false, 0, "你是收购摊主人 无法点选此栏位左键", 0},
      {false, true, 0, "你不是收购摊主人 无法点选此栏位右键", 0},
      {false, false, 1, "", 3},
      {true, true, 1, "", 4},
      {false, false, 5, "", 0},  // an empty cell
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.cell) + (r.right ? " right" : " left"));
    Holder(r.holder);
    // The two rows fill cells 0 and 1 in turn, so a click on cell 1 must hand on slot 9. Taking
    // the cell's place for the slot would name the wrong row to the server.
    Ttolv_RegraterForm& stall = OpenPurchaseStall(3, {{4, 30001, 5, 50}, {9, 30002, 6, 60}});
    Ttolv_FurnitureItemImage& cell = *stall.FCells[r.cell];
    if (r.right)
      cell.RightButtonDown(0, 0, 0);
    else
      cell.LeftButtonDown(0, 0, 0);
    if (*r.notice) {
      EXPECT_EQ(LastNotice(), platform::Utf8ToGbk(r.notice));
    }
    ASSERT_EQ(vr_TolvOkCancelForm != nullptr, r.mode != 0);
    if (r.mode) {
      EXPECT_EQ(w.home.FConfirmMode, r.mode);
      EXPECT_EQ(w.home.FStallSlot, 9);
      EXPECT_EQ(w.home.FStallItemName, "Item1");
      EXPECT_EQ(w.home.FStallQuantity, 6);
      EXPECT_EQ(w.home.FStallAmount, 60);
    }
    delete vr_TolvOkCancelForm;
    vr_TolvOkCancelForm = nullptr;
    delete vr_RegraterForm;
    vr_RegraterForm = nullptr;
  }
}

// -- Quantity input -------------------------------------------------------------------------

TEST_F(HouseStalls, QuantityInputChecksAndTakesTheLowestFreeSlot) {
  const std::string refusedLimits = "你的金钱不足或超过收购数量(最多200个)或超过收购金额(最多6百万), 收购失败";
  struct Row {
    std::string quantity, amount;
    uint32_t money;
    std::string request;
    std::string notice;
    bool cleared;
  };
  // After the two command bytes come slot, item id, quantity and amount. The slot is 2 because 1
  // and 3 are marked as used below.
  const std::string sent200 = Bytes({158, 17, 2}) + Word(30003) + Word(200) + DWord(6000000);
  // Both limits are inclusive and money equal to the amount is enough; even 0 for 0 goes out. The
  // refusals by limit break one bound at a time: 201 pieces, 6000001 with 7000000 in hand, 501
  // with 500 in hand. A missing or malformed number has its own notice and clears the quantity.
  const std::vector<Row> rows = {
      {"200", "6000000", 6000000, sent200, "", false},
      {"0", "0", 0, Bytes({158, 17, 2}) + Word(30003) + Word(0) + DWord(0), "", false},
      {"201", "10", 6000000, "", refusedLimits, false},
      {"1", "6000001", 7000000, "", refusedLimits, false},
      {"1", "501", 500, "", refusedLimits, false},
      {"1a", "5", 500, "", "请输入正确数字", true},
      {"1", "", 500, "", "请输入正确数字", true},
      {"1", "99999999999", 500, "", "", false},  // past 32 bits: nothing at all
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.quantity + "/" + r.amount);
    Holder(true);
    Ttolv_RegraterForm& stall = OpenPurchaseStall(5);
    stall.FSlotUsed[0] = 1;
    stall.FSlotUsed[2] = 3;
    const auto p = ListLine(2);
    stall.LeftButtonDown(0, p[0], p[1]);
    ASSERT_NE(vr_InPutQForm, nullptr);
    // Set after the dialog is open, so the amount is compared with the money held at OK, not at
    // the click.
    w.role.FMoney = r.money;
    vr_InPutQForm->FQuantityEdit->SetText(r.quantity);
    vr_InPutQForm->FAmountEdit->SetText(r.amount);
    const size_t before = w.Notices().size();
    vr_InPutQForm->OkClicked();
    EXPECT_EQ(w.Requests(), r.request.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.request});
    if (!r.notice.empty()) {
      EXPECT_EQ(LastNotice(), platform::Utf8ToGbk(r.notice));
    } else {
      EXPECT_EQ(w.Notices().size(), before);
    }
    EXPECT_EQ(vr_InPutQForm == nullptr, !r.request.empty());
    if (vr_InPutQForm) {
      EXPECT_EQ(vr_InPutQForm->FQuantityEdit->Text.empty(), r.cleared);
    }
    delete vr_InPutQForm;
    vr_InPutQForm = nullptr;
    // Deleting the form directly sends no closing request; one would turn up in the next row's
    // exact comparison.
    delete vr_RegraterForm;
    vr_RegraterForm = nullptr;
  }
}

TEST_F(HouseStalls, ARefusedRowOffersItsSlotAgain) {
  Holder(true);
  Ttolv_RegraterForm& stall = OpenPurchaseStall(5);
  auto ask = [&] {
    const auto p = ListLine(1);
    stall.LeftButtonDown(0, p[0], p[1]);
    vr_InPutQForm->FQuantityEdit->SetText("3");
    vr_InPutQForm->FAmountEdit->SetText("30");
    vr_InPutQForm->OkClicked();
    const auto sent = w.Requests();
    return sent.size() == 1 ? static_cast<int>(static_cast<uint8_t>(sent[0][2])) : -1;
  };
  EXPECT_EQ(ask(), 1);
  EXPECT_EQ(ask(), 2);
  // A refusal: result 2 for slot 1, with the player's money as the last field. Slots count as
  // taken from the moment of sending, so without this answer the next request would use 3.
  ASSERT_TRUE(w.Send(188, vdtest::PayloadBuilder().Byte(18).Byte(2).Byte(1).Word(0).Word(0).Int(900)));
  EXPECT_EQ(w.role.FMoney, 900u);
  EXPECT_EQ(ask(), 1);
}

// -- Selling stall, the holder ---------------------------------------------------------------

TEST_F(HouseStalls, BagCellsAskForAPriceOnlyWhileTheStallIsOpen) {
  Holder(true);
  w.UseItemRecords({{30001, 1, "Herb"}});
  w.role.FBags[0].Entries[0] = BagEntry{30001, 7, 3, 1, 0, 0};
  w.role.FBags[0].FilledCount = 1;
  vr_ChandleryForm = new Ttolv_ChandleryForm();
  Ttolv_ChandleryForm& stall = *vr_ChandleryForm;
  // The player is the holder, yet the click is refused: what counts is that ShowStall has not run,
  // and the notice is worded as for a stranger.
  stall.FCells[0]->LeftButtonDown(0, 0, 0);
  EXPECT_EQ(LastNotice(), GBK("你不是贩卖摊主人 无法点选此栏位"));
  EXPECT_EQ(vr_TolvInPutForm, nullptr);
  stall.ShowStall();
  stall.FCells[0]->LeftButtonDown(0, 0, 0);
  ASSERT_NE(vr_TolvInPutForm, nullptr);
  EXPECT_EQ(w.home.FInputMode, 5);
  EXPECT_EQ(w.home.FGoodsItemId, 30001);
  EXPECT_EQ(w.home.FGoodsValue, 7);
  EXPECT_EQ(w.home.FGoodsByte, 3);
  delete vr_TolvInPutForm;
  vr_TolvInPutForm = nullptr;
  // An empty cell asks for the price of item 0.
  stall.FCells[1]->LeftButtonDown(0, 0, 0);
  EXPECT_EQ(w.home.FGoodsItemId, 0);
  EXPECT_NE(vr_TolvInPutForm, nullptr);
  // Closing destroys the form, so stall must not be used from here on; the checks read the housing
  // state and the global pointer.
  stall.CloseStall();
  EXPECT_EQ(w.home.FSellerOpen, 0);
  EXPECT_EQ(vr_ChandleryForm, nullptr);
  EXPECT_EQ(w.Requests().back(), Bytes({158, 28}));
}

// With five items to a row the last row is (count - 1) div 5, and 0 for an empty bag: 5 items give
// 0, 6 give 1, 23 give 4. UpdateBagRange pulls a first row beyond that back to it, so 3 becomes 0
// and 2 becomes 1.
TEST_F(HouseStalls, BagRowsOfEachTab) {
  vr_ChandleryForm = new Ttolv_ChandleryForm();
  Ttolv_ChandleryForm& stall = *vr_ChandleryForm;
  const std::array<int32_t, 4> counts = {0, 5, 6, 23};
  for (size_t k = 0; k < 4; ++k) w.role.FBags[k].FilledCount = counts[k];
  stall.FFirstBagRow = {3, 0, 2, 1};
  stall.UpdateBagRange();
  EXPECT_EQ(stall.FLastBagRow, (std::array<int32_t, 4>{0, 0, 1, 4}));
  EXPECT_EQ(stall.FFirstBagRow, (std::array<int32_t, 4>{0, 0, 1, 1}));
  // Tabs count from 1 and the row tables from 0, so tab 4 works on entry 3, where ScrollBarChanged
  // writes the bar's position.
  stall.Id = 4;
  stall.TabClicked();
  EXPECT_EQ(stall.FBagBar->Max, 4);
  stall.FBagBar->SetPosition(4);
  stall.ScrollBarChanged();
  EXPECT_EQ(stall.FFirstBagRow[3], 4) << "until only the last row is on view";
}

TEST_F(HouseStalls, TakingGoodsBackRenumbersTheRest) {
  Holder(true);
  w.UseItemRecords({{30001, 1, "Herb"}});
  std::vector<std::array<int, 4>> goods;
  for (int k = 0; k < 30; ++k) goods.push_back({30001, k, 0, 100 + k});
  struct Row {
    size_t listed;
    uint8_t taken;
  };
  for (const Row r : {Row{3, 1}, Row{30, 1}}) {
    SCOPED_TRACE(r.listed);
    ASSERT_TRUE(w.Send(188, vdtest::SaleRowsPayload({goods.begin(), goods.begin() + r.listed})));
    Ttolv_ChandleryForm& stall = *vr_ChandleryForm;
    // The goods row clicked opens the take-back question for its number.
    stall.LeftButtonDown(0, 150 + 400, 30 + 87 + 4);
    ASSERT_NE(vr_TolvOkCancelForm, nullptr);
    EXPECT_EQ(w.home.FConfirmMode, 5);
    EXPECT_EQ(w.home.FGoodsRowNo, r.taken);
    delete vr_TolvOkCancelForm;
    vr_TolvOkCancelForm = nullptr;
    // The answer names no row, as its fields are zero. The row to drop is the FGoodsRowNo kept
    // from the click, which therefore has to outlive the question dialog.
    ASSERT_TRUE(w.Send(188, vdtest::PayloadBuilder().Byte(27).Byte(0).Word(0).Word(0).Byte(0)));
    const size_t left = r.listed - 1;
    EXPECT_EQ(w.home.FStallRowCount, left);
    EXPECT_EQ(stall.FRows[0].Ordinal, 1);
    // The good priced 100 is gone, so 101 moves up to number 1. Of three goods two are left, the
    // last being number 2 at 102.
    EXPECT_EQ(stall.FRows[0].Price, 101);
    EXPECT_EQ(stall.FRows[left - 1].Ordinal, left);
    EXPECT_EQ(stall.FRows[left - 1].Price, 100 + static_cast<int32_t>(left));
    EXPECT_EQ(stall.FRows[left].InUse, 0);
  }
  // The next good put up is numbered after the rows left.
  w.home.FStallRowCount = 2;
  w.home.FInputMode = 5;
  w.home.FGoodsItemId = 30001;
  vr_TolvInPutForm = new Ttolv_InPutForm();
  vr_TolvInPutForm->FEdit->SetText("9");
  vr_TolvInPutForm->OkClick();
  EXPECT_EQ(w.Requests().back().substr(0, 3), Bytes({158, 21, 3}));
}

// -- Selling stall, the buyer ------------------------------------------------------------------

TEST_F(HouseStalls, ChoosingGoodsWithinMoneyAndLimits) {
  const std::string tooMuch = "你的金钱不足或购买金额超过6百万  此物品将不被列入";
  struct Row {
    uint32_t money;
    std::vector<int> prices;
    int32_t total;
    std::vector<uint8_t> chosen;
    std::string notice;
  };
  // The first pair costs 5500000, more than the money in hand. The second costs 6500000, which the
  // money covers but the limit of 6000000 does not. The third reaches the limit exactly and
  // passes. A refused good leaves the total and earlier choices alone.
  const std::vector<Row> rows = {
      {5000000, {3000000, 2500000}, 3000000, {1, 0}, tooMuch},
      {7000000, {4000000, 2500000}, 4000000, {1, 0}, tooMuch},
      {7000000, {4000000, 2000000}, 6000000, {1, 1}, ""},
      {100, {10, 10, 10}, 30, {1, 1, 1}, ""},
  };
  Holder(false);
  w.UseItemRecords({{30001, 1, "Herb"}});
  for (const Row& r : rows) {
    SCOPED_TRACE(r.money);
    w.role.FMoney = r.money;
    std::vector<std::array<int, 4>> goods;
    for (int price : r.prices) goods.push_back({30001, 1, 2, price});
    ASSERT_TRUE(w.Send(188, vdtest::SaleRowsPayload(goods)));
    Ttolv_Chandlery_BuyerForm& buyer = *vr_ChandleryBuyerForm;
    const size_t before = w.Notices().size();
    for (size_t i = 0; i < r.prices.size(); ++i) buyer.LeftButtonDown(0, 135 + 140, 58 + 79 + 27 * int32_t(i) + 4);
    buyer.LeftButtonDown(0, 135 + 140, 58 + 79 + 4);  // the first again: no second count
    EXPECT_EQ(buyer.FTotal, r.total);
    for (size_t i = 0; i < r.chosen.size(); ++i) EXPECT_EQ(buyer.FRows[i].Chosen, r.chosen[i]) << i;
    EXPECT_EQ(buyer.FChosenCount, std::count(r.chosen.begin(), r.chosen.end(), 1));
    if (r.notice.empty()) {
      EXPECT_EQ(w.Notices().size(), before);
    } else {
      EXPECT_EQ(LastNotice(), platform::Utf8ToGbk(r.notice));
    }
    // Cancel takes down both forms, gives the cells back and sends the closing request, so the
    // next row starts without old choices.
    buyer.CancelClicked();
    EXPECT_EQ(vr_ChandleryBuyerForm, nullptr);
    EXPECT_EQ(vr_ChandleryForm, nullptr) << "the hidden selling-stall object goes too";
    EXPECT_EQ(w.home.FCellHost, 1);
  }
  EXPECT_EQ(w.Requests(), std::vector<std::string>(rows.size(), Bytes({158, 28})));
}

TEST_F(HouseStalls, AThirteenthGoodIsNotChosenAndBuyingStartsOver) {
  Holder(false);
  w.UseItemRecords({{30001, 1, "Herb"}});
  std::vector<std::array<int, 4>> goods;
  for (int k = 0; k < 13; ++k) goods.push_back({30001, k, 4, 10});
  ASSERT_TRUE(w.Send(188, vdtest::SaleRowsPayload(goods)));
  Ttolv_Chandlery_BuyerForm& buyer = *vr_ChandleryBuyerForm;
  buyer.BuyClicked();
  EXPECT_TRUE(w.Requests().empty()) << "nothing chosen, nothing sent";
  for (int k = 0; k < 13; ++k) {
    if (k == 10) buyer.FFirstShown = 10;
    const int32_t line = k < 10 ? k : k - 10;
    buyer.LeftButtonDown(0, 135 + 140, 58 + 79 + 27 * line + 4);
  }
  EXPECT_EQ(LastNotice(), GBK("你已经超过收购数量"));
  EXPECT_EQ(buyer.FRows[12].Chosen, 0);
  EXPECT_EQ(buyer.FTotal, 120);
  EXPECT_EQ(buyer.FChosenCount, 12);
  EXPECT_EQ(buyer.FCart[11].Ordinal, 12);
  // The cells show the chosen goods.
  EXPECT_EQ(w.home.FCellHost, 3);
  buyer.BuyClicked();
  std::string expected = Bytes({158, 23});
  // One group of number, item id, value and byte for each chosen good, with no count in front. The
  // number is the good's place in the stall.
  for (int k = 0; k < 12; ++k) expected += Bytes({uint8_t(k + 1)}) + Word(30001) + Word(uint16_t(k)) + Bytes({4});
  EXPECT_EQ(w.Requests(), std::vector<std::string>{expected});
  EXPECT_EQ(buyer.FChosenCount, 0);
  EXPECT_EQ(buyer.FTotal, 0);
  EXPECT_EQ(buyer.FCart[0].ItemId, 0);
  EXPECT_EQ(buyer.FRows[0].Chosen, 0);
  // The owner of the house may not choose.
  w.home.FHouseOwnerId = kOwnId;
  // A tenant does not free the owner from the rule: the player owns the house, someone else rents
  // it, and the click is still refused.
  w.home.FHouseTenantId = 77;
  buyer.LeftButtonDown(0, 135 + 140, 58 + 79 + 4);
  EXPECT_EQ(LastNotice(), GBK("你是贩卖摊主人 无法点选此栏位"));
  EXPECT_EQ(buyer.FRows[0].Chosen, 0);
}

// -- Permit list and game board -----------------------------------------------------------------

TEST_F(HouseStalls, PermitListShowsTwelveNamesAtATime) {
  std::vector<std::string> names;
  for (int i = 0; i < 13; ++i) names.push_back("P" + std::to_string(i));
  vdtest::PayloadBuilder b;
  // The byte after the word is 1 when names follow and 0 in the message without names. No count is
  // sent, so the names run to the end of the payload.
  b.Byte(7).Word(0).Byte(1);
  for (const auto& n : names) b.LText(n);
  ASSERT_TRUE(w.Send(188, b));
  Ttolv_PermitFriListForm& list = *vr_PermitFriListForm;
  EXPECT_EQ(list.FShownNames, 12);
  EXPECT_EQ(list.FThumb->Top, 78);
  list.ScrollDown();
  EXPECT_EQ(list.FTopRow, 1) << "the thirteenth name comes into view";
  // Thirteen names over twelve lines leave a single step, so the thumb goes from 78 to 300 at
  // once.
  EXPECT_EQ(list.FThumb->Top, 300);
  list.ScrollDown();
  EXPECT_EQ(list.FTopRow, 1);
  list.LeftButtonDown(0, 290 + 20, 85 + 92 + 21 * 11 + 2);
  EXPECT_EQ(list.FSelected, 12);
  // A list without names: the organisation line alone.
  ASSERT_TRUE(w.Send(188, vdtest::PayloadBuilder().Byte(7).Word(0).Byte(0)));
  EXPECT_TRUE(list.FNames.empty());
  EXPECT_EQ(list.FShownNames, 0);
  EXPECT_EQ(list.OrgCaption(), GBK("~你尚未授权给你的组织~"));
  list.CloseList();
  EXPECT_EQ(vr_PermitFriListForm, nullptr);
}

// Numbers 10 and 17 are skipped, so the id equals the line up to 9, is one more from 10 to 15 and
// two more from 16 to 30. The pairs sit on both sides of each jump.
TEST(HouseGameBoard, LinesNameTheirGames) {
  const std::vector<std::array<int32_t, 2>> rows = {{1, 1}, {9, 9}, {10, 11}, {15, 16}, {16, 18}, {30, 32}};
  for (const auto& r : rows) {
    EXPECT_EQ(Ttolv_Game_BoardForm::GameIdOfLine(r[0]), r[1]) << r[0];
    // The label of the line begins with its game id, right-aligned.
    const std::string& label = GameBoardLabels()[static_cast<size_t>(r[0] - 1)];
    EXPECT_EQ(std::stoi(label.substr(0, 2)), r[1]);
    EXPECT_EQ(label.substr(2, 2), ". ");
  }
}

// The labels of games 8, 9 and 22 as the board shows them: three, five and
// four characters after the number.
TEST_F(HouseStalls, TheBoardNamesEveryGameItOffers) {
  ASSERT_TRUE(w.Send(188, vdtest::PayloadBuilder().Byte(43).Byte(1).Int(50)));
  ASSERT_NE(vr_GameBoardForm, nullptr);
  Ttolv_Game_BoardForm& board = *vr_GameBoardForm;
  vdtest::RecordingCanvas canvas;
  Tvr_MenuHandler menus;
  const auto shown = [&](const char* label) { return canvas.FirstIndexOfText(platform::Utf8ToGbk(label)) >= 0; };
  board.Paint(menus);
  EXPECT_TRUE(shown(" 8. 骑神雕"));
  EXPECT_TRUE(shown(" 9. 仙谷刻大字"));
  EXPECT_FALSE(shown("22. 寻找神令")) << "below the twelve lines shown";
  for (int i = 0; i < 8; ++i) board.ScrollDown();
  // The canvas keeps what it has recorded, so text from the first Paint would otherwise count for
  // the second.
  canvas.Clear();
  board.Paint(menus);
  EXPECT_TRUE(shown("22. 寻找神令"));
  board.CloseBoard();
}

TEST_F(HouseStalls, TheBoardScrollsAndReactsWithinItsLabels) {
  OpenGameBoard();
  ASSERT_NE(vr_GameBoardForm, nullptr);
  Ttolv_Game_BoardForm& board = *vr_GameBoardForm;
  EXPECT_EQ(w.home.FGameBoardOpen, 1);
  EXPECT_EQ(board.FShownLabels, 12);
  for (int i = 0; i < 20; ++i) board.ScrollDown();
  EXPECT_EQ(board.FTopRow, 18) << "lines 19 to 30";
  // Line 28 ("30. 杀刺客", 10 bytes) reacts up to x = 120 of the window.
  const int32_t y = 50 + 88 + 20 * 9 + 4;
  board.LeftButtonDown(0, 100 + 121, y);
  EXPECT_EQ(vr_GameBoardForm, &board) << "beside the label: nothing";
  // Game 10 and 17 are never offered; OpenGameBoard again makes the same 30 lines.
  OpenGameBoard();
  EXPECT_EQ(board.FLabels.size(), 30u);
  ASSERT_TRUE(w.Send(188, vdtest::PayloadBuilder().Byte(43).Byte(2).Int(77)));
  EXPECT_EQ(w.role.FMoney, 77u);
  EXPECT_EQ(LastNotice(), GBK("钱不够,不能使用"));
  board.CloseBoard();
  EXPECT_EQ(vr_GameBoardForm, nullptr);
  ASSERT_TRUE(w.Send(188, vdtest::PayloadBuilder().Byte(43).Byte(2).Int(70)));
  EXPECT_EQ(vr_GameBoardForm, nullptr) << "result 2 opens no board";
}

// The game table's price question: the price as the server sends it, a
// negative one asked as 0; OK asks to play, Cancel sends nothing.
TEST_F(HouseStalls, TheGameTableAsksItsPrice) {
  const struct {
    const char* name;
    int32_t price;
    const char* shown;
    bool ok;
    std::vector<std::string> requests;
  } cases[] = {
      {"a price, OK", 30, "30", true, {Bytes({158, 36})}},
      {"a price, Cancel", 30, "30", false, {}},
      {"a negative price, OK", -5, "0", true, {Bytes({158, 36})}},
      {"free, OK", 0, "0", true, {Bytes({158, 36})}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the request log, and the prompt goes next. The first two rows ask the same question,
    // so an old prompt could otherwise pass for a new one.
    w.Requests();
    w.confirm.Prompt.clear();
    ASSERT_TRUE(w.Send(188, vdtest::PayloadBuilder().Byte(38).Int(c.price)));
    EXPECT_EQ(w.confirm.Prompt, GBK("小游戏,需要要花银两 ") + c.shown + GBK(" 两") + GBK("是否要使用？"));
    if (c.ok)
      w.confirm.OkClick();
    else
      w.confirm.CancelClick();
    EXPECT_EQ(w.Requests(), c.requests);
  }
}

}  // namespace house_stalls_test
