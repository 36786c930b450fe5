// The running client over the loopback gateway at the escort agency: one bag
// item picked in the item window, the fee agreed and the receiver named goes
// out as request 61; the waiting items the server lists (62 answered by 73)
// are chosen in their list and collected with request 63, and message 75
// brings the item back into the bag.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "features/economy/jobs/body_gaurd_forms.h"
#include "features/economy/jobs/body_gaurd_handle.h"
#include "support/data_writers.h"
#include "support/escort_payloads.h"
#include "support/handler_messages.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/shop_world.h"
#include "ui/button.h"
#include "ui/marn_text_input_form.h"
#include "ui/menu_handler.h"
#include "ui/tab_button.h"
#include "windows/control/command_form.h"
#include "windows/control/sys_button.h"
#include "windows/items/item_form.h"
#include "windows/items/talk_form.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace escort_gateway {

using vdtest::PayloadBuilder;

class EscortGateway : public vdtest::ShellFixture {
 protected:
  // An NPC's escort service, as its trigger runs it.
  static void RunEscortService(uint16_t Number) {
    TKeld_Effect& e = vr_SceneCtrl->AddPendingEffect({});
    e.Kind = 19;
    e.Number = Number;
    vr_SceneCtrl->RunEffect();
  }
  // The world on map 1000 with one rice in the bag, the send service asked
  // and the rice picked: the fee question is shown.
  void AskTheFee(vdtest::TestGateway& gw) {
    EnterWorldOnMap1000(gw);
    ASSERT_FALSE(HasFatalFailure());
    records_ = std::make_unique<vdtest::ScopedItemRecords>(vdtest::EscortItems());
    gw.SendMessage(36, vdtest::InventoryPayload({{vdtest::kRice, 1, 7}}));
    ASSERT_TRUE(FramesUntil([] { return vr_Role1 && vr_Role1->CountItemEntries(vdtest::kRice) == 1; }));
    vr_Role1->FMoney = 500;
    gw.TakeReceived();
    RunEscortService(4);
    ASSERT_TRUE(FramesUntil([] { return vr_BodyGaurdItemForm && vr_BodyGaurdItemForm->Visible; }));
    vr_BodyGaurdItemForm->Id = 3;
    vr_BodyGaurdItemForm->FTabs[2]->OnClick();
    Frame();
    ClickAt(150 + 79 + 18, 30 + 162 + 18);
    ASSERT_TRUE(FramesUntil([] { return vr_TalkForm && vr_TalkForm->Visible; }));
  }
  // The items button of the system buttons pressed: true when the bag opens.
  bool ItemsButtonOpensTheBag() {
    if (!vr_SysButtons[2] || !vr_ItemForm) return false;
    vr_SysButtons[2]->LeftButtonDown(0, 0, 0);
    return FramesUntil([] { return vr_ItemForm->Visible != 0; }, 20);
  }

 private:
  std::unique_ptr<vdtest::ScopedItemRecords> records_;
};

// A send cut short gives the items button back: a battle that closes the
// receiver's name prompt ends the visit as the prompt's Cancel does, and an
// answer of the server that ends the visit ends the hold with it.
TEST_F(EscortGateway, ASendCutShortByABattleGivesTheItemsButtonBack) {
  vdtest::TestGateway gw;
  AskTheFee(gw);
  ASSERT_FALSE(HasFatalFailure());
  const TRect yes = vr_TalkForm->FReplyRects[0];
  ClickAt(yes.Left + 5, yes.Top + 5);
  ASSERT_TRUE(FramesUntil([] { return vr_MarnTextInputForm && vr_MarnTextInputForm->Visible; }));
  StartBattle(gw);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(vr_MarnTextInputForm, nullptr);
  EXPECT_EQ(vr_BodyGaurdHandle, nullptr) << "the visit ended with its prompt";
  gw.SendMessage(8, vdtest::MapChangePayload(1000, 320, 240, 4));
  ASSERT_TRUE(FramesUntil([] { return QMFight == nullptr; }));
  gw.SendMessage(49, "");
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0 && vr_SceneCtrl->FSceneKind != 2; }));
  EXPECT_TRUE(ItemsButtonOpensTheBag());
}

TEST_F(EscortGateway, AVisitEndedByTheServerGivesTheItemsButtonBack) {
  vdtest::TestGateway gw;
  AskTheFee(gw);
  ASSERT_FALSE(HasFatalFailure());
  // Code 72 (a reward) ends the visit before the fee is answered.
  gw.SendMessage(72, PayloadBuilder().Int(500).Int(0).Int(0).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_BodyGaurdHandle == nullptr; }));
  EXPECT_TRUE(ItemsButtonOpensTheBag());
}

TEST_F(EscortGateway, SendOneItemAndCollectItBack) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  vdtest::ScopedItemRecords records(vdtest::EscortItems());
  gw.SendMessage(36, vdtest::InventoryPayload({{vdtest::kRice, 1, 7}}));
  ASSERT_TRUE(FramesUntil([] { return vr_Role1 && vr_Role1->CountItemEntries(vdtest::kRice) == 1; }));
  vr_Role1->FMoney = 500;
  gw.TakeReceived();

  // Sending: the slot's left pick, the fee agreed, the receiver named.
  RunEscortService(4);
  ASSERT_TRUE(FramesUntil([] { return vr_BodyGaurdItemForm && vr_BodyGaurdItemForm->Visible; }));
  vr_BodyGaurdItemForm->Id = 3;  // the goods' bag; the tab strips are not in the test data
  vr_BodyGaurdItemForm->FTabs[2]->OnClick();
  Frame();
  ClickAt(150 + 79 + 18, 30 + 162 + 18);
  ASSERT_TRUE(FramesUntil([] { return vr_TalkForm && vr_TalkForm->Visible; }));
  const TRect yes = vr_TalkForm->FReplyRects[0];
  ClickAt(yes.Left + 5, yes.Top + 5);
  ASSERT_TRUE(FramesUntil([] { return vr_MarnTextInputForm && vr_MarnTextInputForm->Visible; }));
  // The name prompt's editor and button pictures are not in the test data:
  // the name is put in and the button's click called.
  vr_MarnTextInputForm->EditBox->SetText("Bob");
  vr_MarnTextInputForm->OkButton->OnClick();
  const std::vector<std::string> sent = AwaitRequests(gw, 61);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 11),
            PayloadBuilder().Byte(61).LText("Bob").Word(vdtest::kRice).Word(1).Byte(7).Byte(1).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_BodyGaurdHandle == nullptr; }));
  gw.SendMessage(26, PayloadBuilder().Byte(14).Byte(1).Word(vdtest::kRice).Word(1).Byte(7).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_Role1->CountItemEntries(vdtest::kRice) == 0; }));

  // Collecting: the list the server sends, one line chosen, OK.
  RunEscortService(5);
  ASSERT_EQ(AwaitRequests(gw, 62).size(), 1u);
  gw.SendMessage(73, vdtest::EscortWaitingPayload({{"Bob", vdtest::kTea, 2, 3}, {"Bob", vdtest::kRice, 1, 7}}));
  ASSERT_TRUE(FramesUntil([] { return vr_BodyGaurdReciveObjForm && vr_BodyGaurdReciveObjForm->Visible; }));
  const TRect list = vr_BodyGaurdReciveObjForm->FList->ScreenRect();
  ClickAt(list.Left + 25, list.Top + 10 + 15 + 5);  // the second line
  vr_BodyGaurdReciveObjForm->FOkButton->OnClick();
  const std::vector<std::string> collect = AwaitRequests(gw, 63);
  ASSERT_EQ(collect.size(), 1u);
  ASSERT_EQ(collect[0].size(), 3u);
  EXPECT_EQ(collect[0][2], 2) << "the second line, counted from 1";
  ASSERT_TRUE(FramesUntil([] { return vr_BodyGaurdReciveObjForm == nullptr && vr_BodyGaurdHandle == nullptr; }));
  gw.SendMessage(75, PayloadBuilder().Word(vdtest::kRice).Word(1).Byte(7).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_Role1->CountItemEntries(vdtest::kRice) == 1; }));
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace escort_gateway
