// A first stall in the running client over the loopback gateway: the stall
// item's use opens the owner window, a click on the tea in the bag grid puts
// one in (the server's answer fills the goods list), the price window and
// its input price it in jade, the menu label sets the stall up, and a sale
// the server reports moves the jade paid into the stall.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/economy/stall/set_item_price_form.h"
#include "features/economy/stall/stall_in_out_item_form.h"
#include "features/professions/item_npc.h"
#include "platform/code_page.h"
#include "support/data_writers.h"
#include "support/handler_messages.h"
#include "support/item_use_world.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/stall_world.h"
#include "ui/b_list_box.h"
#include "ui/editor.h"
#include "ui/marn_grid.h"
#include "windows/items/item_form.h"
#include "windows/items/item_image.h"
#include "world/own/role.h"
#include "world/people/gd_item_manager.h"

namespace stall_gateway_test {

constexpr uint16_t kStallItem = 58257;
constexpr uint16_t kTea = 30010;
constexpr uint16_t kJade = 30011;

Item3Record GoodsItem(uint16_t id, const char* utf8, uint8_t full) {
  Item3Record r = vdtest::MakeUseItem(id, 0);
  r.Name.assign(platform::Utf8ToGbk(utf8));
  r.FullDurability = full;
  r.TradeClass = 1;
  return r;
}

class StallGateway : public vdtest::ShellFixture {
 protected:
  void ClickCentre(const TRect& r) { ClickAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }
  int32_t StallCount(uint16_t id) {
    const int32_t slot = vr_Role1->FindStallEntry(id, 0);
    return slot < 0 ? 0 : vr_Role1->FStall[static_cast<size_t>(slot)]->Count;
  }
};

std::string StallRequest(uint8_t sub, const std::string& payload = {}) {
  return std::string{static_cast<char>(160), static_cast<char>(sub)} + payload;
}

TEST_F(StallGateway, PutInPriceSetUpAndASale) {
  dir.WriteFile("share/Dat/Item3.dat", vdtest::ItemFile({vdtest::MakeUseItem(kStallItem, 18),
                                                         GoodsItem(kTea, "茶叶", 4), GoodsItem(kJade, "玉", 6)}));
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.TakeReceived();
  ASSERT_EQ(vr_Role1->AddBagItem(kTea, 0, 4, 0), 1);
  ASSERT_EQ(vr_Role1->AddBagItem(kStallItem, 0, 1, 0), 1);
  gw.SendMessage(189, vdtest::StallTradeWay(20, 0));
  ASSERT_TRUE(FramesUntil([] { return vr_Role1->FStallSkillLevel == 20; }));

  // The stall item's use from the bag opens the owner window.
  vr_ItemForm->SelectedTab = 3;
  vr_ItemForm->Open();
  Frame();
  const Tvr_ItemImage* slot = vr_ItemForm->FBagSlots[0];
  const TPoint origin = vr_ItemForm->GetClientOrigin();
  RightClickAt(origin.X + slot->Left + slot->Width / 2, origin.Y + slot->Top + slot->Height / 2);
  ASSERT_TRUE(FramesUntil([] { return vr_StallInOutItemForm && vr_StallInOutItemForm->Visible; }));
  TStallInOutItemForm& owner = *vr_StallInOutItemForm;

  // One tea from the bag grid (the first bag's tab).
  const std::vector<TGridEntry>& firstBag = owner.FBagGrid->Lists[0];
  const auto tea = std::find_if(firstBag.begin(), firstBag.end(), [](const TGridEntry& e) { return e.ItemId == kTea; });
  ASSERT_NE(tea, firstBag.end());
  const int32_t index = static_cast<int32_t>(tea - firstBag.begin());
  const int32_t columns = owner.FBagGrid->Columns;
  ASSERT_LT(index, columns * owner.FBagGrid->Rows);
  ClickCentre(owner.FBagGrid->Cell(index % columns, index / columns)->ScreenRect());
  EXPECT_EQ(AwaitRequests(gw, 160),
            std::vector<std::string>{StallRequest(20, vdtest::PayloadBuilder().Word(kTea).Word(0).Byte(4).Word(1))});
  gw.SendMessage(189, vdtest::StallGoodsMoved(22, kTea, 0, 4, 1));
  ASSERT_TRUE(FramesUntil([&] { return owner.FGoodsList->Entries.size() == 1; }));
  EXPECT_EQ(StallCount(kTea), 1);

  // Priced at two jade a unit.
  ClickCentre(owner.FLabelRects[TStallInOutItemForm::kSetPrices]);
  ASSERT_NE(vr_SetItemPriceForm, nullptr);
  vr_SetItemPriceForm->EditPrice(0);
  ASSERT_NE(vr_InputPriceForm, nullptr);
  vr_InputPriceForm->FNameEdit->SetText(platform::Utf8ToGbk("玉"));
  vr_InputPriceForm->FCountEdit->SetText("2");
  vr_InputPriceForm->FMoneyEdit->SetText("");
  vr_InputPriceForm->OkClick();
  EXPECT_EQ(AwaitRequests(gw, 160), std::vector<std::string>{StallRequest(
                                        22, vdtest::PayloadBuilder().Word(kTea).Word(0).Word(kJade).Word(2).Int(0))});
  gw.SendMessage(189, vdtest::StallPriceAnswer(24, kTea, 0, 1));
  ASSERT_TRUE(FramesUntil([&] { return owner.FRows[0].Price2 == 2; }));
  EXPECT_EQ(vr_SetItemPriceForm->FGoodsList->GetEntry(0).Color, 0xF800);
  vr_SetItemPriceForm->Close();
  Frame();

  // The third menu label sets the stall up where the own man stands.
  ClickCentre(owner.FLabelRects[TStallInOutItemForm::kOpenStall]);
  const std::vector<std::string> open = AwaitRequests(gw, 160);
  ASSERT_EQ(open, std::vector<std::string>{StallRequest(24)});
  EXPECT_TRUE(FramesUntil([] { return vr_StallInOutItemForm == nullptr; }));

  // A buyer takes the tea: the two jade paid land in the stall.
  gw.SendMessage(189, vdtest::StallSale(29, 1, kTea, 0, 1));
  ASSERT_TRUE(FramesUntil([&] { return StallCount(kJade) == 2; }));
  EXPECT_EQ(StallCount(kTea), 0);
}

TEST_F(StallGateway, AStallKeepsItsGoodsThroughTheGroundListsOfItsOwnMapOnly) {
  dir.WriteFile("share/Dat/Item3.dat", vdtest::ItemFile({GoodsItem(kTea, "茶叶", 4), GoodsItem(kJade, "玉", 6)}));
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  const auto stallGoods = [] {
    int32_t n = 0;
    for (int32_t s = 0; s < vr_GdItemManager->Top(); ++s)
      if (const Tvr_GroundItem* item = vr_GdItemManager->ItemAt(s)) n += item->Kind > Tvr_GroundItem::kStallBase;
    return n;
  };
  // Sub-code 26: one stall of Man with one tea and no sign lines.
  const auto stall = [](int32_t Man) {
    return vdtest::PayloadBuilder().Byte(26).Int(Man).Byte(3).Byte(0).Byte(1).Word(kTea).Byte(9).Byte(0).Bytes();
  };
  vdtest::ManRecord bob;
  bob.x = 330;
  bob.y = 210;
  bob.name = "Bob";
  gw.SendMessage(2, vdtest::MenInfoPayload({{6000, 1000, bob}}));
  gw.SendMessage(189, stall(6000));
  ASSERT_TRUE(FramesUntil([&] { return stallGoods() == 1; }));
  // A new ground list of the map keeps the goods of the stall open on it.
  gw.SendMessage(61, vdtest::GroundItemsPayload({{kJade, 0, 1, 320, 220}}));
  ASSERT_TRUE(FramesUntil([] { return vr_GdItemManager->Count() == 2; }));
  EXPECT_EQ(stallGoods(), 1);
  // The next map: a stall there comes before the map's ground list; only its
  // good stays, the old map's is not carried over.
  gw.SendMessage(8, vdtest::MapChangePayload(1000, 320, 240, 4));
  vdtest::ManRecord ann = bob;
  ann.name = "Ann";
  gw.SendMessage(2, vdtest::MenInfoPayload({{7000, 1000, ann}}));
  gw.SendMessage(189, stall(7000));
  gw.SendMessage(61, vdtest::GroundItemsPayload({{kJade, 0, 1, 300, 200}}));
  ASSERT_TRUE(FramesUntil([] {
    for (int32_t s = 0; s < vr_GdItemManager->Top(); ++s)
      if (const Tvr_GroundItem* item = vr_GdItemManager->ItemAt(s); item && item->X == 300) return true;
    return false;
  }));
  EXPECT_EQ(stallGoods(), 1);
  EXPECT_EQ(vr_GdItemManager->Count(), 2);
}

}  // namespace stall_gateway_test
