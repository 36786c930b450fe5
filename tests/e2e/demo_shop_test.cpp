// The demo world's shop with the real client over TCP: a click on the
// seller beside the road opens his shop (the demo gateway sends the goods),
// a click on the blade puts it on the buy list, OK buys it; the money and
// the bag change on the screen. The trade with Bob: a pick that misses him
// ends without a walk, the next one finds him.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/demo_session.h"
#include "features/economy/shop/keld_store.h"
#include "features/economy/shop/keld_store_form.h"
#include "features/economy/trade/player_trade_handle.h"
#include "features/economy/trade/player_trade_item_form.h"
#include "platform/code_page.h"
#include "support/demo_pic.h"
#include "ui/cursor.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/tab_button.h"
#include "windows/control/command_form.h"
#include "windows/control/sys_button.h"
#include "windows/items/item_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"
#include "world/scene/map_ctrl.h"

namespace e2e {

namespace {

constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kGold = vdtest::DemoRgb(250, 210, 90);

// Pixels of an item's icon colour inside a window's grid.
int32_t IconPixels(const vdtest::ScreenProbe& screen, const TRect& area, uint16_t colour) {
  return screen.Count(area, colour);
}

TRect AroundLabel(const Tvr_GrBasic* control, int32_t margin) {
  const TRect r = control->ScreenRect();
  return TRect{r.Left - margin, r.Top - margin, r.Right + margin, r.Bottom + margin};
}

}  // namespace

class DemoShop : public DemoSession {};

TEST_F(DemoShop, TheSellerSellsABladeForMoney) {
  ASSERT_NO_FATAL_FAILURE(EnterDemoWorld());
  ASSERT_NE(vr_Role1, nullptr);
  ASSERT_EQ(vr_Role1->FMoney, vdtest::kDemoStartMoney) << "the money the character enters with";
  const vdtest::DemoGoods& blade = vdtest::DemoShopGoods().front();
  ASSERT_EQ(vr_Role1->CountItemEntries(blade.item.id), 0);

  // -- A click on the seller: the goods come, the window opens --------------
  ASSERT_NE(vr_NPCManager, nullptr);
  const Tvr_NPC* seller = vr_NPCManager->FindByNumber(vdtest::kDemoSellerSlot);
  ASSERT_NE(seller, nullptr);
  EXPECT_EQ(seller->FName, vdtest::DemoSellerName());
  ClickAt(seller->FX - vr_MapCtrl->FViewX, seller->FY - vr_MapCtrl->FViewY - 45);
  ASSERT_TRUE(Until([] { return vr_KeldStoreForm && vr_KeldStoreForm->Visible; })) << "the shop opens";
  EXPECT_TRUE(Sent(9)) << "the shop was asked for";
  vdtest::ScreenProbe open = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("11-shop"));
  const TRect window = vr_KeldStoreForm->ScreenRect();
  EXPECT_SHOWS_TEXT(open, GBK("商店"), Bounds(window.Left + 320, window.Top + 14, 20, 12), kGold)
      << "the shop's own picture";
  EXPECT_SHOWS_TEXT(open, "1000", AroundLabel(vr_KeldStoreForm->FMoneyLabel, 4), kWhite) << "the money carried";
  EXPECT_GT(IconPixels(open, vr_KeldStoreForm->FGoodsSlots[0]->ScreenRect(), blade.item.rgb565), 100)
      << "the blade among the goods";

  // -- The blade on the buy list, OK: bought -------------------------------
  Click(vr_KeldStoreForm->FGoodsSlots[0]);
  ASSERT_TRUE(Until([] { return vr_KeldStore && vr_KeldStore->FBuyCount == 1; }, 20)) << "on the buy list";
  const std::string total = std::to_string(blade.price);
  EXPECT_SHOWS_TEXT(Screen(), total, AroundLabel(vr_KeldStoreForm->FTotalLabel, 4), kWhite) << "the total";
  host->Advance(2000);  // the pause between two requests of the shop
  Click(vr_KeldStoreForm->FOkButton);
  ASSERT_TRUE(Until([&] { return vr_Role1->CountItemEntries(blade.item.id) == 1; })) << "the blade in the bag";
  const uint32_t left = vdtest::kDemoStartMoney - static_cast<uint32_t>(blade.price);
  EXPECT_EQ(vr_Role1->FMoney, left);
  vdtest::ScreenProbe bought = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("12-shop-bought"));
  EXPECT_SHOWS_TEXT(bought, std::to_string(left), AroundLabel(vr_KeldStoreForm->FMoneyLabel, 4), kWhite)
      << "the money after the purchase";
  EXPECT_NO_TEXT(bought, "1000", AroundLabel(vr_KeldStoreForm->FMoneyLabel, 4), kWhite);

  // -- The close button ends the visit; the bag holds the blade -------------
  Click(vr_KeldStoreForm->FCloseButton);
  ASSERT_TRUE(Until([] { return vr_KeldStoreForm == nullptr; }, 50)) << "the shop closes";
  Click(vr_SysButtons[2]);
  ASSERT_TRUE(Until([] { return vr_ItemForm && vr_ItemForm->Visible; })) << "the item window opens";
  vdtest::ScreenProbe bag = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("12b-shop-bag"));
  EXPECT_GT(IconPixels(bag, vr_ItemForm->ScreenRect(), blade.item.rgb565), 100) << "the blade's icon in the bag";
}

}  // namespace e2e

namespace e2e {

namespace {

constexpr uint16_t kTradeRed = 0xF800;

}  // namespace

// A safe trade with Bob, reached as a player reaches it: the command panel
// (指令), its sixth page, the safe-trade button, then a click on Bob. Bob
// puts his staff and 300 taels on his side; the player drags the sword
// from the bag to the own side, confirms and says yes to the final
// question: the staff and the money change hands.
TEST_F(DemoShop, BobTradesHisStaffForTheSword) {
  ASSERT_NO_FATAL_FAILURE(EnterDemoWorld());
  const vdtest::DemoBagItem& sword = vdtest::DemoBagItems().front();
  const vdtest::DemoBagItem& staff = vdtest::DemoShopGoods()[1].item;
  ASSERT_EQ(staff.id, vdtest::kDemoBobOfferItem);
  ASSERT_EQ(vr_Role1->CountItemEntries(sword.id), 1);

  Click(vr_SysButtons[3]);
  ASSERT_TRUE(Until([] { return vr_CommandForm && vr_CommandForm->Visible; })) << "the command panel opens";
  Click(vr_CommandForm->FTabButtons[5]);
  for (int i = 0; i < 3; ++i) Serve(), Frame(true);
  ASSERT_EQ(Tvr_CommandForm::CellName(6, 4), GBK("安全交易"));
  const TRect panel = vr_CommandForm->ScreenRect();
  ClickAt(panel.Left + 85 + 40 * 4 + 18, panel.Top + 177 + 18);
  for (int i = 0; i < 10; ++i) Serve(), Frame(true);
  // A click on the open ground, beside nobody, is the pick's click: it
  // finds no one to trade with and ends the pick, and the own figure stays.
  ASSERT_TRUE(vr_Cursor && vr_Cursor->PickPending) << "the trade waits for its partner";
  const Tvr_Man& me = *vr_Mans->MyRole;
  const int32_t meX = me.GetX(), meY = me.GetY();
  const int32_t groundX = meX - vr_MapCtrl->FViewX - 170, groundY = meY - vr_MapCtrl->FViewY;
  for (int32_t i = 0; i < vr_Mans->Top(); ++i) {
    const Tvr_Man* m = vr_Mans->ManAt(i);
    if (!m) continue;
    ASSERT_GT(std::abs(m->GetX() - vr_MapCtrl->FViewX - groundX) + std::abs(m->GetY() - vr_MapCtrl->FViewY - groundY),
              80)
        << "nobody near the ground's point";
  }
  ClickFigure(groundX, groundY);
  for (int i = 0; i < 50; ++i) Serve(), Frame(true);
  EXPECT_FALSE(vr_Cursor->PickPending) << "the pick is over";
  EXPECT_FALSE(Sent(28)) << "no trade asked";
  EXPECT_EQ(std::vector<int32_t>({me.GetX(), me.GetY()}), std::vector<int32_t>({meX, meY}))
      << "the click that missed did not walk";
  // The next click there walks; 安全交易 again for Bob.
  ClickAt(groundX, groundY);
  EXPECT_TRUE(Until([&] { return me.GetX() != meX || me.GetY() != meY; }, 100)) << "the ground's own click walks";
  for (int i = 0; i < 150; ++i) Serve(), Frame(true);
  Click(vr_SysButtons[3]);
  ASSERT_TRUE(Until([] { return vr_CommandForm && vr_CommandForm->Visible; })) << "the command panel again";
  Click(vr_CommandForm->FTabButtons[5]);
  for (int i = 0; i < 3; ++i) Serve(), Frame(true);
  ClickAt(panel.Left + 85 + 40 * 4 + 18, panel.Top + 177 + 18);
  for (int i = 0; i < 10; ++i) Serve(), Frame(true);
  const Tvr_Man& bob = *vr_Mans->ManAt(vr_Mans->IndexOfId(77));
  ClickAt(bob.GetX() - vr_MapCtrl->FViewX, bob.GetY() - vr_MapCtrl->FViewY - 30);
  ASSERT_TRUE(Until([] {
    return vr_PlayerTradeItemForm && vr_PlayerTradeItemForm->Visible && vr_PlayerTradeHandle &&
           vr_PlayerTradeHandle->FOtherMoney != 0;
  })) << "Bob accepts: both sides' window";
  EXPECT_TRUE(Sent(28));
  vdtest::ScreenProbe open = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("17-trade"));
  const TRect window = vr_PlayerTradeItemForm->ScreenRect();
  EXPECT_SHOWS_TEXT(open, GBK("交易"), Bounds(window.Left + 245, window.Top + 36, 10, 10), kGold)
      << "the trade window's own picture";
  EXPECT_SHOWS_TEXT(open, "300", Bounds(562, 362, 8, 8), kTradeRed) << "Bob's money on his side";
  EXPECT_GT(open.Count(vr_PlayerTradeItemForm->FOtherCells[0]->ScreenRect(), staff.rgb565), 100)
      << "Bob's staff on his side";
  // The amounts of coins and points (0 each) start one pixel inside their
  // number boxes: the box's field, not its frame, lies left of each, so
  // the digit stands clear of the edge.
  for (const auto& [x, y] : {std::pair{200, 340}, std::pair{350, 340}, std::pair{200, 405}, std::pair{350, 405}}) {
    EXPECT_GT(open.Count(Bounds(x, y, 8, 16), kTradeRed), 10) << "the amount at " << x << "," << y;
    EXPECT_EQ(open.Count(Bounds(x - 1, y, 1, 15), vdtest::kDemoNumberField), 15)
        << "the box's field beside the amount at " << x << "," << y;
  }

  // The sword dragged from the bag to the own side.
  const TRect from = vr_PlayerTradeItemForm->FBagCells[0]->ScreenRect();
  const TRect to = vr_PlayerTradeItemForm->FOwnCells[0]->ScreenRect();
  Input(platform::InputKind::MouseMove, from.Left + 18, from.Top + 18);
  Frame();
  Input(platform::InputKind::MouseDown, from.Left + 18, from.Top + 18);
  Frame();
  Input(platform::InputKind::MouseMove, to.Left + 18, to.Top + 18);
  Frame();
  Input(platform::InputKind::MouseUp, to.Left + 18, to.Top + 18);
  ASSERT_TRUE(Until([] { return vr_PlayerTradeHandle->FOwnCount == 1; }, 100)) << "the sword on the own side";
  vdtest::ScreenProbe offered = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("18-trade-offered"));
  EXPECT_GT(offered.Count(to, sword.rgb565), 100) << "the sword's icon on the own side";

  // Confirmed on both sides, the final question answered yes.
  Click(vr_PlayerTradeItemForm->FConfirmButton);
  ASSERT_TRUE(Until([] { return vr_ConfirmForm && vr_ConfirmForm->Visible; }, 100)) << "the final question";
  Click(vr_ConfirmForm->OkButton);
  ASSERT_TRUE(Until([] { return vr_PlayerTradeHandle == nullptr; }, 100)) << "the trade completes";
  EXPECT_EQ(vr_Role1->FMoney, vdtest::kDemoStartMoney + vdtest::kDemoBobOfferMoney);
  EXPECT_EQ(vr_Role1->CountItemEntries(staff.id), 1);
  EXPECT_EQ(vr_Role1->CountItemEntries(sword.id), 0);

  // The bag shows the staff where the sword was.
  for (int i = 0; i < 10; ++i) Serve(), Frame(true);
  Click(vr_SysButtons[2]);
  ASSERT_TRUE(Until([] { return vr_ItemForm && vr_ItemForm->Visible; })) << "the item window opens";
  vdtest::ScreenProbe bag = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("19-trade-done"));
  const TRect items = vr_ItemForm->ScreenRect();
  EXPECT_GT(bag.Count(items, staff.rgb565), 100) << "the staff in the bag";
  EXPECT_EQ(bag.Count(items, sword.rgb565), 0) << "the sword gone";
}

}  // namespace e2e
