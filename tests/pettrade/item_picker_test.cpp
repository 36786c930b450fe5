// The item picker of the pet trade: the last rows, choosing and its
// refusals, the 25th item, releasing a chosen cell, and OK, Cancel and the
// close button giving every reservation back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/pet_trade_world.h"
#include "support/request_pattern.h"
#include "ui/scroll_bar.h"
#include "ui/tab_button.h"
#include "windows/social/qe_item_select_form.h"
#include "windows/social/qe_pet_item_image.h"
#include "windows/social/qe_pet_trade_form.h"

namespace item_picker_test {

using Requests = std::vector<std::string>;
using vdtest::RequestPattern;

class ItemPicker : public ::testing::Test {
 protected:
  void SetUp() override {
    w.OpenTrade(2);
    picker = &w.OpenPicker();
    w.Take();
  }
  // The bag cell at (c, r) of the current list, dropped.
  void DropBagCell(int32_t c, int32_t r) { picker->CellDropped(picker->FBagCells[static_cast<size_t>(r * 5 + c)]); }
  // The chosen cell in screen column k, row l, dropped.
  void DropChosenCell(int32_t k, int32_t l) {
    picker->CellDropped(picker->FChosenCells[static_cast<size_t>(l * 4 + k)]);
  }
  BagEntry& Entry(std::pair<int32_t, int32_t> at) {
    return w.role.FBags[static_cast<size_t>(at.first - 1)].Entries[static_cast<size_t>(at.second)];
  }
  vdtest::PetTradeWorld w;
  Tqe_ItemSelectForm* picker = nullptr;
};

TEST_F(ItemPicker, LastRowsFollowTheUsedEntriesOfEachBag) {
  struct Row {
    int32_t used, last;
  } rows[] = {{0, 0}, {1, 0}, {5, 0}, {6, 1}, {10, 1}, {11, 2}, {515, 102}};
  for (const Row& r : rows) {
    w.role.FBags[2].UsedLength = r.used;
    picker->Id = 3;
    picker->TabClicked();
    EXPECT_EQ(picker->FLastRows[2], r.last) << r.used;
    EXPECT_EQ(picker->FScrollBar->Max, r.last) << r.used;
  }
  EXPECT_EQ(picker->FTabs[2]->Selected, 1);
  EXPECT_EQ(picker->FTabs[0]->Selected, 0);
}

TEST_F(ItemPicker, ChoosingReservesTheEntryAndTheCellsShowIt) {
  const auto good = w.Give(vdtest::kTradeGood, 4, 2);
  picker->Id = 3;
  picker->TabClicked();
  DropBagCell(good.second % 5, good.second / 5);
  EXPECT_EQ(picker->FChosen[0][0].ItemId, vdtest::kTradeGood);
  EXPECT_EQ(picker->FChosen[0][0].Value, 4);
  EXPECT_EQ(picker->FChosen[0][0].Byte, 2);
  EXPECT_EQ(Entry(good).State, 21);
  // The reserved entry no longer shows in its bag cell; it shows as chosen.
  w.ui.canvas().Clear();
  w.ui.Frame();
  std::vector<int32_t> icons;
  for (const auto& op : w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Icon)) icons.push_back(op.id);
  EXPECT_EQ(icons, std::vector<int32_t>{vdtest::kTradeGood});
  // Dropping the same (now empty) bag cell again chooses nothing more.
  DropBagCell(good.second % 5, good.second / 5);
  EXPECT_EQ(picker->FChosen[1][0].ItemId, 0);
}

TEST_F(ItemPicker, RefusedAndPricelessGoodsStayFree) {
  const auto refused = w.Give(vdtest::kRefusedGood);
  const auto priceless = w.Give(vdtest::kPricelessGood);
  w.Notices();
  picker->ChooseEntry(3, refused.second);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("此物品不可拍卖")});
  picker->ChooseEntry(3, priceless.second);
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_EQ(Entry(refused).State, 0);
  EXPECT_EQ(Entry(priceless).State, 0);
  EXPECT_EQ(picker->FChosen[0][0].ItemId, 0);
  // Past the last entry of a bag nothing is read.
  picker->FScrollRows[2] = 103;
  picker->Id = 3;
  DropBagCell(0, 3);  // (103 + 3) x 5 = 530
  EXPECT_EQ(picker->FChosen[0][0].ItemId, 0);
}

TEST_F(ItemPicker, PlacesFillByRowsThenGroupsAndATwentyFifthItemIsRefused) {
  std::vector<std::pair<int32_t, int32_t>> goods;
  for (int i = 0; i < 25; ++i) goods.push_back(w.Give(vdtest::kTradeGood, static_cast<uint16_t>(i)));
  for (int i = 0; i < 25; ++i) picker->ChooseEntry(3, goods[static_cast<size_t>(i)].second);
  // Value i sits in row i div 4, group i mod 4.
  for (int i = 0; i < 24; ++i)
    EXPECT_EQ(picker->FChosen[static_cast<size_t>(i % 4)][static_cast<size_t>(i / 4)].Value, i);
  EXPECT_EQ(Entry(goods[23]).State, 21);
  EXPECT_EQ(Entry(goods[24]).State, 0) << "the 25th stays free";
}

TEST_F(ItemPicker, DroppingTheCellInColumn3Row5ReleasesGroup3Place5) {
  std::vector<std::pair<int32_t, int32_t>> goods;
  for (int i = 0; i < 24; ++i) goods.push_back(w.Give(vdtest::kTradeGood, static_cast<uint16_t>(i)));
  for (const auto& g : goods) picker->ChooseEntry(3, g.second);
  EXPECT_EQ(picker->FChosenCells[5 * 4 + 3]->FColumn, 5);
  EXPECT_EQ(picker->FChosenCells[5 * 4 + 3]->FRow, 3);
  DropChosenCell(3, 5);
  EXPECT_EQ(picker->FChosen[3][5].ItemId, 0);
  EXPECT_EQ(Entry(goods[23]).State, 0) << "the last chosen, value 23, is free again";
  EXPECT_EQ(Entry(goods[22]).State, 21);
  // The freed place is the first free one now.
  const auto more = w.Give(vdtest::kTradeWeapon);
  picker->ChooseEntry(1, more.second);
  EXPECT_EQ(picker->FChosen[3][5].ItemId, vdtest::kTradeWeapon);
}

TEST_F(ItemPicker, OkWithNothingChosenSendsTwentyFourEmptyPlaces) {
  picker->OkClick();
  EXPECT_EQ(w.Take(), Requests{RequestPattern().Byte(151).Byte(23).Byte(1).Raw(std::string(144, '\0')).Build()});
  w.ui.Frame();
  EXPECT_FALSE(picker->Visible);
}

TEST_F(ItemPicker, OkOffersThePlacesInRowOrderAndReleasesEveryReservation) {
  const auto a = w.Give(vdtest::kTradeGood, 7, 3);
  const auto b = w.Give(vdtest::kTradeWeapon, 0x0102, 9);
  const auto c = w.Give(vdtest::kTradeGood, 7, 3);
  picker->ChooseEntry(3, a.second);
  picker->ChooseEntry(1, b.second);
  picker->ChooseEntry(3, c.second);
  picker->OkClick();
  std::string places = RequestPattern().Word(vdtest::kTradeGood).Word(7).Byte(3).Byte(1).Build();
  places += RequestPattern().Word(vdtest::kTradeWeapon).Word(0x0102).Byte(9).Byte(1).Build();
  places += RequestPattern().Word(vdtest::kTradeGood).Word(7).Byte(3).Byte(1).Build();
  places += std::string(21 * 6, '\0');
  EXPECT_EQ(w.Take(), Requests{RequestPattern().Byte(151).Byte(23).Byte(1).Raw(places).Build()});
  EXPECT_EQ(Entry(a).State, 0);
  EXPECT_EQ(Entry(b).State, 0);
  EXPECT_EQ(Entry(c).State, 0);
  // The choice stays listed until the picker opens again.
  EXPECT_EQ(picker->FChosen[1][0].ItemId, vdtest::kTradeWeapon);
  w.OpenPicker();
  EXPECT_EQ(picker->FChosen[1][0].ItemId, 0);
}

TEST_F(ItemPicker, CancelAndCloseGiveEverythingBackAndForgetTheChoice) {
  const auto a = w.Give(vdtest::kTradeGood, 1, 1);
  const auto b = w.Give(vdtest::kTradeWeapon, 2, 2);
  picker->ChooseEntry(3, a.second);
  picker->ChooseEntry(1, b.second);
  picker->CancelClick();
  EXPECT_EQ(Entry(a).State, 0);
  EXPECT_EQ(Entry(b).State, 0);
  EXPECT_EQ(picker->FChosen[0][0].ItemId, 0);
  EXPECT_EQ(picker->FChosen[1][0].ItemId, 0);
  EXPECT_TRUE(w.Take().empty());
  w.ui.Frame();
  EXPECT_FALSE(picker->Visible);

  w.OpenPicker();
  picker->ChooseEntry(3, a.second);
  picker->CloseClick();
  EXPECT_EQ(Entry(a).State, 0);
  EXPECT_EQ(picker->FChosen[0][0].ItemId, 0);
}

TEST_F(ItemPicker, OkWithoutATradeWindowDoesNothing) {
  const auto a = w.Give(vdtest::kTradeGood);
  picker->ChooseEntry(3, a.second);
  // The picker outlives a trade window freed meanwhile only in a test.
  Tqe_PetTradeForm* trade = vr_PetTradeForm;
  vr_PetTradeForm = nullptr;
  picker->OkClick();
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(Entry(a).State, 21);
  vr_PetTradeForm = trade;
}

}  // namespace item_picker_test
