// The running client over the loopback gateway: an NPC shop visit (prices,
// the busy report, a sale with a purchase waiting for its result, the state
// request after the purchase) and a player trade up to its completion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_set.h"
#include "features/economy/shop/keld_store.h"
#include "features/economy/shop/keld_store_form.h"
#include "features/economy/trade/player_trade_handle.h"
#include "support/demo_pictures.h"
#include "support/handler_messages.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/shell_fixture.h"
#include "support/shop_payloads.h"
#include "support/shop_world.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace shop_gateway {

using Strings = std::vector<std::string>;

constexpr int32_t kHero = 4711;
constexpr int32_t kPartner = 600;

class ShopGateway : public vdtest::ShellFixture {
 protected:
  // The game windows' pictures (so that tabs and buttons can be hit), the
  // demo world entered and safe trade on.
  void Enter(vdtest::TestGateway& gw) {
    vdtest::WriteGameWindowPictures(demo.DataDir);
    EnterWorldOnMap1000(gw);
    ASSERT_FALSE(HasFatalFailure());
    vr_GameSet->SetSpecial(TSpecialOption::SafeTrade, 1);
  }
  // One tea in the bag, as the server's inventory message puts it there.
  void GiveTea(vdtest::TestGateway& gw) {
    gw.SendMessage(36, vdtest::InventoryPayload({{vdtest::kTea, 4, 3}}));
    ASSERT_TRUE(FramesUntil([] { return vr_Role1 && vr_Role1->CountItemEntries(vdtest::kTea) == 1; }));
  }
  // The requests of the given codes received until Count arrived.
  Strings Await(vdtest::TestGateway& gw, std::vector<uint8_t> Codes, size_t Count = 1) {
    Strings out;
    FramesUntil([&] {
      for (const auto& r : gw.TakeReceived())
        for (uint8_t c : Codes)
          if (r.code == c) out.push_back(r.Bytes());
      return out.size() >= Count;
    });
    return out;
  }
  // A few frames in which nothing of these codes may leave.
  Strings Quiet(vdtest::TestGateway& gw, std::vector<uint8_t> Codes) {
    Strings out;
    for (int i = 0; i < 30; ++i) {
      Frame(true);
      for (const auto& r : gw.TakeReceived())
        for (uint8_t c : Codes)
          if (r.code == c) out.push_back(r.Bytes());
    }
    return out;
  }
};

TEST_F(ShopGateway, ASaleGoesFirstAndThePurchaseFollowsItsResult) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  vdtest::ScopedItemRecords records(vdtest::ShopItems());
  gw.SendMessage(36, vdtest::InventoryPayload({{vdtest::kRice, 1, 7}}));
  ASSERT_TRUE(FramesUntil([] { return vr_Role1 && vr_Role1->CountItemEntries(vdtest::kRice) == 1; }));
  gw.TakeReceived();

  // Whatever the test leaves of the visit goes with it.
  struct FreeShop {
    ~FreeShop() {
      if (vr_KeldStoreForm && MenuHandler) MenuHandler->UnregisterForm(vr_KeldStoreForm);
      delete vr_KeldStoreForm;
      vr_KeldStoreForm = nullptr;
      delete vr_KeldStore;
      vr_KeldStore = nullptr;
    }
  } freeShop;
  // As the shop's NPC command opens the visit.
  vr_KeldStore = new TKeld_Store();
  vr_KeldStore->FBagGroup = 2;
  gw.SendMessage(9, vdtest::ShopPricesPayload(0, {{vdtest::kTea, 4, 25}}));
  gw.SendMessage(27, vdtest::StoreListPayload({{vdtest::kRice, 1, 7, 30}}));
  EXPECT_EQ(Await(gw, {36}), Strings{vdtest::Bytes({36, 5, 2})});
  ASSERT_NE(vr_KeldStoreForm, nullptr);
  EXPECT_TRUE(vr_KeldStoreForm->Visible);

  vr_Role1->FBaseLoad = 1000;
  vr_KeldStore->AddToSellList(1);
  vr_KeldStore->AddToBuyList(1);
  vr_KeldStoreForm->ConfirmClick();
  EXPECT_EQ(Await(gw, {50}),
            Strings{vdtest::RequestPattern().Byte(50).Word(vdtest::kRice).Word(1).Byte(7).DWord(30).Build()});
  EXPECT_TRUE(Quiet(gw, {10}).empty()) << "the purchase waits for the sale's result";

  gw.SendMessage(52, vdtest::SellResultPayload({{1, vdtest::kRice, 1, 7, 130}}));
  EXPECT_EQ(Await(gw, {10}), Strings{vdtest::RequestPattern().Byte(10).Word(vdtest::kTea).Word(4).DWord(25).Build()});
  EXPECT_EQ(vr_Role1->FMoney, 130u);
  EXPECT_EQ(vr_Role1->CountItemEntries(vdtest::kRice), 0);

  gw.SendMessage(10, vdtest::BuyResultPayload({{1, vdtest::kTea, 4, 0, 105}}));
  EXPECT_EQ(Await(gw, {43}), Strings{vdtest::Bytes({43})});
  EXPECT_EQ(vr_Role1->FMoney, 105u);
  EXPECT_EQ(vr_Role1->CountItemEntries(vdtest::kTea), 1);
  vr_KeldStoreForm->CloseClick();
  ASSERT_NE(vr_KeldStore, nullptr) << "the fresh lists have not come";
  gw.SendMessage(27, std::string());
  EXPECT_EQ(Await(gw, {36}), Strings{vdtest::Bytes({36, 5, 2})});
  vr_KeldStoreForm->CloseClick();
  EXPECT_EQ(vr_KeldStore, nullptr);
  EXPECT_EQ(Await(gw, {36}), Strings{vdtest::Bytes({36, 5, 1})});
  EXPECT_EQ(gw.BadFrames(), 0);
}

// The player's road through an NPC shop and then a trade: the shop NPC's
// effect asks for the goods (9), the prices and the store list open the
// window, two clicks on a goods cell and OK buy two items (10), the result
// adds them and sets the money and the shop asks for its state (43); the
// close button ends the visit. A trade with a second player then completes
// (34) and the bag and money end as the server reports.
TEST_F(ShopGateway, AShopPurchaseThroughItsWindowThenATradeEndAsTheServerSays) {
  vdtest::TestGateway gw;
  Enter(gw);
  ASSERT_FALSE(HasFatalFailure());
  vdtest::ScopedItemRecords records(vdtest::ShopItems());
  GiveTea(gw);
  ASSERT_FALSE(HasFatalFailure());
  vr_Role1->FMoney = 200;
  vr_Role1->FBaseLoad = 1000;
  gw.TakeReceived();
  struct FreeShop {
    ~FreeShop() {
      if (vr_KeldStoreForm && MenuHandler) MenuHandler->UnregisterForm(vr_KeldStoreForm);
      delete vr_KeldStoreForm;
      vr_KeldStoreForm = nullptr;
      delete vr_KeldStore;
      vr_KeldStore = nullptr;
    }
  } freeShop;

  TKeld_Effect& shop = vr_SceneCtrl->AddPendingEffect({});
  shop.Kind = 10;
  shop.Number = 36;
  vr_SceneCtrl->RunEffect();
  const Strings open = Await(gw, {9});
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].substr(0, 3), vdtest::Bytes({9, 36, 0}));
  gw.SendMessage(9, vdtest::ShopPricesPayload(0, {{vdtest::kRice, 1, 50}}));
  gw.SendMessage(27, vdtest::StoreListPayload({}));
  EXPECT_EQ(Await(gw, {36}), Strings{vdtest::Bytes({36, 5, 2})});
  ASSERT_TRUE(FramesUntil([] { return vr_KeldStoreForm && vr_KeldStoreForm->Visible; }));

  // Window at (50, 60): the first goods cell at (320, 128), OK at (546, 327),
  // the close button at (666, 46).
  ClickAt(50 + 320 + 18, 60 + 128 + 18);
  ClickAt(50 + 320 + 18, 60 + 128 + 18);
  ASSERT_EQ(vr_KeldStore->FBuyCount, 2);
  EXPECT_EQ(vr_KeldStore->FBuyTotal, 100);
  ClickAt(50 + 546 + 28, 60 + 327 + 15);
  const std::string rice = vdtest::RequestPattern().Word(vdtest::kRice).Word(1).DWord(50).Build();
  EXPECT_EQ(Await(gw, {10}), Strings{std::string(1, '\x0A') + rice + rice});
  gw.SendMessage(10, vdtest::BuyResultPayload({{1, vdtest::kRice, 1, 0, 150}, {1, vdtest::kRice, 1, 0, 100}}));
  EXPECT_EQ(Await(gw, {43}), Strings{vdtest::Bytes({43})});
  EXPECT_EQ(vr_Role1->FMoney, 100u);
  EXPECT_EQ(vr_Role1->CountItemEntries(vdtest::kRice), 2);
  gw.SendMessage(27, vdtest::StoreListPayload({}));
  EXPECT_EQ(Await(gw, {36}), Strings{vdtest::Bytes({36, 5, 2})});
  ClickAt(50 + 666 + 8, 60 + 46 + 8);
  EXPECT_EQ(Await(gw, {36}), Strings{vdtest::Bytes({36, 5, 1})});
  EXPECT_EQ(vr_KeldStore, nullptr);
  ASSERT_TRUE(FramesUntil([] { return vr_KeldStoreForm == nullptr; }));

  gw.SendMessage(31, vdtest::PayloadBuilder().Int(kPartner).Int(kHero).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_PlayerTradeHandle != nullptr; }));
  gw.SendMessage(32, vdtest::TradeItemPayload(kHero, 1, vdtest::kTea, 4, 3));
  gw.SendMessage(32, vdtest::TradeItemPayload(kPartner, 1, vdtest::kRice, 1, 7));
  gw.SendMessage(33, vdtest::PayloadBuilder().Int(kPartner).Int(500).Bytes());
  gw.SendMessage(35, vdtest::Bytes({4}));
  ASSERT_TRUE(FramesUntil([] { return vr_ConfirmForm && vr_ConfirmForm->Visible; }));
  vr_ConfirmForm->OkClick();
  EXPECT_EQ(Await(gw, {28}), Strings{vdtest::Bytes({28, 1, 2, 3})});
  gw.SendMessage(34, std::string());
  ASSERT_TRUE(FramesUntil([] { return vr_PlayerTradeHandle == nullptr; }));
  EXPECT_EQ(vr_Role1->FMoney, 600u);
  EXPECT_EQ(vr_Role1->CountItemEntries(vdtest::kTea), 0);
  EXPECT_EQ(vr_Role1->CountItemEntries(vdtest::kRice), 3);
  EXPECT_EQ(gw.BadFrames(), 0);
}

// A shop the server will not open (prices changing, karma not fitting) leaves
// no visit behind, and the NPC effects after it run: the post office asked
// next sends its job request.
TEST_F(ShopGateway, ARefusedShopLetsTheNextNpcServiceRun) {
  vdtest::TestGateway gw;
  Enter(gw);
  ASSERT_FALSE(HasFatalFailure());
  // The scene runs its effects once the world is ready.
  gw.SendMessage(49, "");
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
  struct Row {
    uint8_t status;
    const char* what;
  };
  for (const Row& r : {Row{1, "prices changing"}, Row{2, "karma not fitting"}}) {
    SCOPED_TRACE(r.what);
    gw.TakeReceived();
    TKeld_Effect& shop = vr_SceneCtrl->AddPendingEffect({});
    shop.Kind = 10;
    shop.Number = 36;
    ASSERT_EQ(Await(gw, {9}).size(), 1u) << "the frame loop runs the shop effect";
    TKeld_Effect& post = vr_SceneCtrl->AddPendingEffect({});
    post.Kind = 19;
    post.Number = 3;
    gw.SendMessage(9, vdtest::ShopPricesPayload(r.status, {}));
    EXPECT_EQ(Await(gw, {59}), Strings{vdtest::Bytes({59})});
    EXPECT_EQ(vr_KeldStore, nullptr);
    EXPECT_EQ(vr_KeldStoreForm, nullptr);
  }
  EXPECT_EQ(gw.BadFrames(), 0);
}

TEST_F(ShopGateway, ATradeRunsToItsCompletion) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  vdtest::ScopedItemRecords records(vdtest::ShopItems());
  vr_GameSet->SetSpecial(TSpecialOption::SafeTrade, 1);
  gw.SendMessage(36, vdtest::InventoryPayload({{vdtest::kTea, 4, 3}}));
  ASSERT_TRUE(FramesUntil([] { return vr_Role1 && vr_Role1->CountItemEntries(vdtest::kTea) == 1; }));
  vr_Role1->FMoney = 40;
  gw.TakeReceived();

  gw.SendMessage(31, vdtest::PayloadBuilder().Int(kPartner).Int(kHero).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_PlayerTradeHandle != nullptr; }));
  gw.SendMessage(32, vdtest::TradeItemPayload(kHero, 1, vdtest::kTea, 4, 3));
  gw.SendMessage(32, vdtest::TradeItemPayload(kPartner, 1, vdtest::kRice, 1, 7));
  gw.SendMessage(33, vdtest::PayloadBuilder().Int(kPartner).Int(500).Bytes());
  gw.SendMessage(35, vdtest::Bytes({4}));
  ASSERT_TRUE(FramesUntil([] { return vr_ConfirmForm && vr_ConfirmForm->Visible; }));
  EXPECT_EQ(vr_PlayerTradeHandle->FOwnCount, 1);
  EXPECT_EQ(vr_PlayerTradeHandle->FOtherMoney, 500);
  EXPECT_EQ(vr_Role1->CountItemEntries(vdtest::kTea), 0) << "offered";
  vr_ConfirmForm->OkClick();
  EXPECT_EQ(Await(gw, {28}), Strings{vdtest::Bytes({28, 1, 2, 3})});

  gw.SendMessage(34, std::string());
  ASSERT_TRUE(FramesUntil([] { return vr_PlayerTradeHandle == nullptr; }));
  EXPECT_EQ(vr_Role1->FMoney, 540u);
  EXPECT_EQ(vr_Role1->CountItemEntries(vdtest::kRice), 1);
  EXPECT_EQ(vr_PlayerTradeItemForm, nullptr);
  EXPECT_EQ(gw.BadFrames(), 0);
}

// The player meets the trade through its window: a tab, a drag out of the
// bag, the money button with its prompt, the confirm button and the final
// question; the bag and the money end as the server reports.
TEST_F(ShopGateway, ATradeThroughItsWindowEndsAsTheServerSays) {
  vdtest::TestGateway gw;
  Enter(gw);
  ASSERT_FALSE(HasFatalFailure());
  vdtest::ScopedItemRecords records(vdtest::ShopItems());
  GiveTea(gw);
  ASSERT_FALSE(HasFatalFailure());
  vr_Role1->FMoney = 800;
  gw.TakeReceived();

  gw.SendMessage(31, vdtest::PayloadBuilder().Int(kPartner).Int(kHero).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_PlayerTradeItemForm && vr_PlayerTradeItemForm->Visible; }));
  // Window at (150, 30): the third tab at (154, 111), the first bag cell at
  // (56, 134), the money button at (370, 330), the confirm button at (325, 361).
  ClickAt(150 + 154 + 28, 30 + 111 + 10);
  ASSERT_EQ(vr_PlayerTradeItemForm->BagTab(), 3);
  Input(platform::InputKind::MouseMove, 150 + 56 + 18, 30 + 134 + 18);
  Frame();
  Input(platform::InputKind::MouseDown, 150 + 56 + 18, 30 + 134 + 18);
  Frame();
  Input(platform::InputKind::MouseMove, 480, 200);
  Frame();
  Input(platform::InputKind::MouseUp, 480, 200);
  Frame();
  EXPECT_EQ(Await(gw, {28}), Strings{vdtest::RequestPattern()
                                         .Byte(28)
                                         .Byte(1)
                                         .Byte(3)
                                         .Byte(1)
                                         .Word(4)
                                         .Word(vdtest::kTea)
                                         .Word(4)
                                         .Byte(3)
                                         .Byte(1)
                                         .Build()});
  gw.SendMessage(32, vdtest::TradeItemPayload(kHero, 1, vdtest::kTea, 4, 3));
  gw.SendMessage(32, vdtest::TradeItemPayload(kPartner, 1, vdtest::kRice, 1, 7));
  ASSERT_TRUE(FramesUntil([] { return vr_PlayerTradeHandle && vr_PlayerTradeHandle->FOtherCount == 1; }));
  EXPECT_EQ(vr_Role1->CountItemEntries(vdtest::kTea), 0) << "offered";

  ClickAt(150 + 370 + 19, 30 + 330 + 11);
  ASSERT_TRUE(FramesUntil([] { return vr_TextInputForm && vr_TextInputForm->Visible; }));
  Type("300");
  Key(13);
  EXPECT_EQ(Await(gw, {28}), Strings{vdtest::PayloadBuilder().Byte(28).Byte(1).Byte(4).Int(300).Bytes()});
  gw.SendMessage(33, vdtest::PayloadBuilder().Int(kHero).Int(300).Bytes());
  gw.SendMessage(33, vdtest::PayloadBuilder().Int(kPartner).Int(120).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_Role1->FMoney == 500 && vr_PlayerTradeHandle->FOtherMoney == 120; }));

  ClickAt(150 + 325 + 28, 30 + 361 + 15);
  EXPECT_EQ(Await(gw, {28}), Strings{vdtest::Bytes({28, 1, 2, 1})});
  gw.SendMessage(35, vdtest::Bytes({4}));
  ASSERT_TRUE(FramesUntil([] { return vr_ConfirmForm && vr_ConfirmForm->Visible; }));
  vr_ConfirmForm->OkClick();
  EXPECT_EQ(Await(gw, {28}), Strings{vdtest::Bytes({28, 1, 2, 3})});

  gw.SendMessage(34, std::string());
  ASSERT_TRUE(FramesUntil([] { return vr_PlayerTradeHandle == nullptr; }));
  EXPECT_EQ(vr_Role1->FMoney, 620u);
  EXPECT_EQ(vr_Role1->CountItemEntries(vdtest::kTea), 0);
  EXPECT_EQ(vr_Role1->CountItemEntries(vdtest::kRice), 1);
  EXPECT_EQ(vr_PlayerTradeItemForm, nullptr);
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace shop_gateway
