// The running client over the loopback gateway at the bank: a money deposit
// typed into the prompt (33 answered by 38) and the store of one item picked
// in the deposit window (113, 136, the fee confirmed, 34, 180/11) change the
// money and the bag as the server says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/economy/bank/bank_handle.h"
#include "features/economy/bank/bank_item_form.h"
#include "support/handler_messages.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/shop_world.h"
#include "ui/ok_cancel_form.h"
#include "ui/tab_button.h"
#include "ui/text_input_form.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace bank_gateway {

using vdtest::PayloadBuilder;

class BankGateway : public vdtest::ShellFixture {
 protected:
  // An NPC's bank command, as its trigger runs it.
  static void RunBankCommand(uint16_t Number) {
    TKeld_Effect& e = vr_SceneCtrl->AddPendingEffect({});
    e.Kind = 19;
    e.Number = Number;
    vr_SceneCtrl->RunEffect();
  }
};

TEST_F(BankGateway, ADepositOfMoneyAndTheStoreOfOneItem) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  vdtest::ScopedItemRecords records(vdtest::ShopItems());
  gw.SendMessage(36, vdtest::InventoryPayload({{vdtest::kRice, 1, 7}}));
  ASSERT_TRUE(FramesUntil([] { return vr_Role1 && vr_Role1->CountItemEntries(vdtest::kRice) == 1; }));
  vr_Role1->FMoney = 500;
  gw.TakeReceived();

  // Money: the prompt's amount goes out, the server's answer sets the money.
  RunBankCommand(7);
  ASSERT_TRUE(FramesUntil([] { return vr_TextInputForm && vr_TextInputForm->Visible; }));
  Type("300");
  Key(13);
  const std::vector<std::string> deposit = AwaitRequests(gw, 33);
  ASSERT_EQ(deposit.size(), 1u);
  EXPECT_EQ(deposit[0].substr(0, 6), PayloadBuilder().Byte(33).Byte(0).Int(300).Bytes());
  gw.SendMessage(38, PayloadBuilder().Byte(0).Int(300).Int(200).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_Role1->FMoney == 200 && vr_BankHandle == nullptr; }));

  // An item: the slot's pick asks for the fee, the confirmation stores it.
  RunBankCommand(9);
  ASSERT_TRUE(FramesUntil([] { return vr_BankItemForm && vr_BankItemForm->Visible; }));
  vr_BankItemForm->Id = 3;  // the goods' bag; the tab strips are not in the test data
  vr_BankItemForm->FTabs[2]->OnClick();
  Frame();
  ClickAt(150 + 79 + 18, 30 + 162 + 18);
  const std::vector<std::string> quote = AwaitRequests(gw, 113);
  ASSERT_EQ(quote.size(), 1u);
  EXPECT_EQ(quote[0].substr(0, 6), PayloadBuilder().Byte(113).Word(vdtest::kRice).Word(1).Byte(7).Bytes());
  gw.SendMessage(136, PayloadBuilder().Word(vdtest::kRice).Word(1).Byte(7).Int(20).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_ConfirmForm && vr_ConfirmForm->Visible; }));
  vr_ConfirmForm->OkClick();
  const std::vector<std::string> store = AwaitRequests(gw, 34);
  ASSERT_EQ(store.size(), 1u);
  EXPECT_EQ(store[0].substr(0, 9),
            PayloadBuilder().Byte(34).Byte(0).Word(vdtest::kRice).Word(1).Byte(7).Word(1).Bytes());
  gw.SendMessage(180, PayloadBuilder().Byte(11).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_Role1->CountItemEntries(vdtest::kRice) == 0; }));
  EXPECT_EQ(vr_Role1->FMoney, 200u);

  TVQ_BankHandle::CloseBank();
  Frame();
  EXPECT_EQ(vr_BankItemForm, nullptr);
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace bank_gateway
