// The NPC shop window: grid rows and scrolling with the thumbs, the cells'
// clicks, the tabs and the total shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/economy/shop/keld_store.h"
#include "features/economy/shop/keld_store_form.h"
#include "support/shop_payloads.h"
#include "support/shop_world.h"
#include "ui/label.h"
#include "ui/scroll_bar.h"

namespace shop_window_test {

using vdtest::kRice;

class ShopWindow : public ::testing::Test {
 protected:
  // Bag Items rice entries the shop buys at 40 each, Goods goods lines.
  void Open(int32_t Items, int32_t Goods) {
    w.role.FBaseLoad = 1000;
    vr_KeldStore = new TKeld_Store();
    for (int32_t k = 0; k < Goods; ++k) vr_KeldStore->AddGoods(kRice, 1, 50 + k, 0);
    for (int32_t k = 0; k < Items; ++k) w.Give(kRice, 1, 7);
    ASSERT_TRUE(w.Send(27, vdtest::StoreListPayload({{kRice, 1, 7, 40}})));
    ASSERT_NE(vr_KeldStoreForm, nullptr);
    w.Requests();
  }
  TKeld_Store_Form& Form() { return *vr_KeldStoreForm; }
  TKeld_Store& Shop() { return *vr_KeldStore; }
  vdtest::ShopWorld w;
};

TEST_F(ShopWindow, RowsLetTheLastFilledRowScrollToTheTop) {
  Open(7, 20);
  EXPECT_EQ(Form().FBagRows, 5);
  EXPECT_EQ(Form().FGoodsRows, 7);
  for (int k = 0; k < 3; ++k) Form().BagScrollDown();
  EXPECT_EQ(Form().FBagScroll, 1) << "the second row at the top";
  EXPECT_EQ(Form().FBagThumb->Top, TKeld_Store_Form::kThumbHigh);
  EXPECT_EQ(Form().FBagSlots[0]->SlotIndex(), 5);
  for (int k = 0; k < 5; ++k) Form().GoodsScrollDown();
  EXPECT_EQ(Form().FGoodsScroll, 3);
  Form().GoodsScrollUp();
  EXPECT_EQ(Form().FGoodsScroll, 2);
  EXPECT_EQ(Form().FGoodsThumb->Top, TKeld_Store_Form::kThumbLow + (92 * 2) / 3);
  // The thumb dragged to its lowest point shows the last rows.
  Form().FGoodsThumb->Top = TKeld_Store_Form::kThumbHigh;
  Form().GoodsThumbMoved();
  EXPECT_EQ(Form().FGoodsScroll, 3);
  EXPECT_EQ(Form().FGoodsSlots[0]->SlotIndex(), 15);
  Form().BagScrollUp();
  Form().BagScrollUp();
  EXPECT_EQ(Form().FBagScroll, 0);
  EXPECT_EQ(Form().FBagThumb->Top, TKeld_Store_Form::kThumbLow);
}

TEST_F(ShopWindow, APurchaseRecountsTheBagRows) {
  Open(5, 1);
  EXPECT_EQ(Form().FBagRows, 4);
  ASSERT_TRUE(w.Send(10, vdtest::BuyResultPayload({{1, kRice, 1, 0, 5}})));
  EXPECT_EQ(Form().FBagRows, 5);
}

// Left clicks move items into the current tab's list and back; the picked
// entry leaves the bag grid; both lists survive a tab switch and the total
// follows the tab.
TEST_F(ShopWindow, ClicksFillTheListOfTheCurrentTab) {
  Open(2, 2);
  Form().FGoodsSlots[1]->LeftButtonDown({}, 0, 0);
  Form().FBagSlots[0]->LeftButtonDown({}, 0, 0);
  EXPECT_EQ(Shop().FBuyCount, 1) << "a bag cell does nothing while buying";
  EXPECT_EQ(Shop().FSellCount, 0);
  EXPECT_EQ(Shop().FBuyTotal, 51);
  Form().SellTabClick();
  EXPECT_EQ(Form().FTotalLabel->Caption, "0");
  Form().FBagSlots[0]->LeftButtonDown({}, 0, 0);
  Form().FGoodsSlots[0]->LeftButtonDown({}, 0, 0);
  EXPECT_EQ(Shop().FSellCount, 1);
  EXPECT_EQ(Shop().FBuyCount, 1);
  EXPECT_EQ(Shop().FSellTotal, 40);
  EXPECT_FALSE(w.role.IsBagEntryWithExtra(3, 0)) << "no longer shown in the bag grid";
  Form().Draw();
  EXPECT_EQ(Form().FTotalLabel->Caption, "40");
  Form().BuyTabClick();
  EXPECT_EQ(Form().FTotalLabel->Caption, "51");
  EXPECT_EQ(Shop().FSellCount, 1);
  Form().SellTabClick();
  // Nothing while a sale is outstanding.
  Shop().FReady = 0;
  Form().FSellSlots[0]->LeftButtonDown({}, 0, 0);
  Form().ClearClick();
  EXPECT_EQ(Shop().FSellCount, 1);
  Shop().FReady = 1;
  Form().FSellSlots[0]->LeftButtonDown({}, 0, 0);
  EXPECT_EQ(Shop().FSellCount, 0);
  EXPECT_TRUE(w.role.IsBagEntryWithExtra(3, 0)) << "back in the bag grid";
  EXPECT_EQ(Shop().FSellTotal, 0);
}

}  // namespace shop_window_test
