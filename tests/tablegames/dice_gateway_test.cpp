// The dice tables in the running client over the loopback gateway: the
// single table from the server's opening through bets, the throw, the
// reveal and a second throw; the group table from the leader's command
// through stake, confirmation, throw and result to leaving. Every request
// reaches the server byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/tablegames/vq_dice_handle.h"
#include "features/tablegames/vq_multi_dice_handle.h"
#include "platform/code_page.h"
#include "support/dice_fixtures.h"
#include "support/handler_messages.h"
#include "support/man_record_writer.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"
#include "world/people/group.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace dice_gateway {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

class DiceGateway : public vdtest::ShellFixture {
 protected:
  // Each bet or stake opens the amount form a few frames after the click, so the helper waits for
  // it before typing; key 13 then confirms the amount. It returns void because ASSERT_TRUE needs
  // that.
  void TypeAmount(const std::string& Digits) {
    ASSERT_TRUE(FramesUntil([] { return vr_TextInputForm && vr_TextInputForm->Visible; }));
    Type(Digits);
    Key(13);
    Frame();
  }
};

TEST_F(DiceGateway, SingleTableBetsThrowsAndThrowsAgain) {
  // The pictures have to be on disk before the table opens, since the background and chip are
  // expected to be loaded by then.
  vdtest::WriteDiceArchives(demo.DataDir);
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  // A round sum keeps the later amounts easy to follow: 5000 less the bets of 300 and 20 gives
  // 4680.
  vr_Role1->FMoney = 5000;
  const int32_t sceneBefore = vr_SceneCtrl->FSceneKind;
  gw.TakeReceived();

  gw.SendMessage(154, PayloadBuilder().Byte(1).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_DiceHandle && vr_DiceHandle->FPhase == 1; }));
  // This reference holds until the leave click below, after which vr_DiceHandle is null and t must
  // not be used.
  TVQ_DiceHandle& t = *vr_DiceHandle;
  EXPECT_NE(t.FBackground, nullptr);
  EXPECT_NE(t.FChip, nullptr);
  EXPECT_EQ(vr_SceneCtrl->FSceneKind, 4);

  ClickAt(285, 180);  // area 0
  TypeAmount("300");
  EXPECT_EQ(t.FAreas[0].Bet, 300);
  ClickAt(580, 290);  // area 25
  TypeAmount("20");
  EXPECT_EQ(vr_Role1->FMoney, 4680u);
  ClickAt(130, 410);
  // Each bet goes out as its area and a two-byte amount, low byte first: area 0 with 44 + 1 * 256
  // = 300, then area 25 with 20.
  EXPECT_EQ(AwaitRequests(gw, 126), std::vector<std::string>{Bytes({126, 0, 44, 1, 25, 20, 0})});

  // The message carries the new total, not the gain. The text counts from the money before the
  // bets: 5300 - 5000 = 300, which is also 5300 - 4680 less the 320 staked.
  gw.SendMessage(155, PayloadBuilder().Byte(6).Byte(6).Byte(1).Int(5300).Bytes());
  ASSERT_TRUE(FramesUntil([&] { return t.FPhase == 3; }));
  EXPECT_EQ(t.ResultText(), platform::Utf8ToGbk("你赢了300元"));
  ASSERT_TRUE(vr_OKCancelForm && vr_OKCancelForm->Visible);
  vr_OKCancelForm->OkClick();
  ASSERT_TRUE(FramesUntil([&] { return t.FPhase == 1; }));
  // Repeating needs no typed amounts: one click restores 300 + 20 = 320, and the request must
  // match the first one byte for byte.
  ClickAt(320, 410);  // the last throw's bets again
  EXPECT_EQ(t.FTotalBet, 320);
  ClickAt(130, 410);
  EXPECT_EQ(AwaitRequests(gw, 126), std::vector<std::string>{Bytes({126, 0, 44, 1, 25, 20, 0})});

  // No result has come for the second bets, so leaving must end on the 5300 the server last gave
  // and on the scene kind saved at the start.
  ClickAt(520, 410);
  EXPECT_EQ(AwaitRequests(gw, 125), std::vector<std::string>{Bytes({125, 0})});
  EXPECT_EQ(vr_DiceHandle, nullptr);
  EXPECT_EQ(vr_SceneCtrl->FSceneKind, sceneBefore);
  EXPECT_EQ(vr_Role1->FMoney, 5300u);
}

TEST_F(DiceGateway, GroupTableFromCommandToLeaving) {
  vdtest::WriteDiceArchives(demo.DataDir);
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  // The scene must have stopped waiting for the world before the people and group messages follow.
  gw.SendMessage(49, "");
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
  // The own man leads a travelling group with Cat (79).
  vdtest::ManRecord cat;
  cat.x = 320;
  cat.y = 220;
  cat.name = "Cat";
  gw.SendMessage(97, vdtest::MenViewPayload({{79, 1000, cat}}));
  gw.SendMessage(42, PayloadBuilder().Int(4711).Word(20).Raw("Blue").Bytes());
  gw.SendMessage(47, PayloadBuilder().Byte(1).Int(79).Int(4711).Bytes());
  Tvr_Man& own = *vr_Mans->MyRole;
  ASSERT_TRUE(FramesUntil([&] { return own.FGroup && own.FGroup->FCount == 1; }));
  // The group table is opened by the leader's command, so the test stops here if the own man has
  // no leader mark.
  ASSERT_NE(own.FGroupLeader, 0);
  vr_Role1->FMoney = 1000;
  gw.TakeReceived();

  vr_CommandForm->DoFightTeamAction(2016);
  EXPECT_EQ(AwaitRequests(gw, 125), std::vector<std::string>{Bytes({125, 2})});
  gw.SendMessage(154, PayloadBuilder().Byte(3).Bytes());
  ASSERT_TRUE(FramesUntil([] { return vr_MultiDiceHandle != nullptr; }));
  TVQ_MultiDiceHandle& g = *vr_MultiDiceHandle;
  EXPECT_EQ(g.FState, 0);
  EXPECT_NE(g.FBackground, nullptr);

  ClickAt(150, 410);
  TypeAmount("200");
  // The stake is a four-byte number, low byte first, unlike the two-byte amounts of the single
  // table.
  EXPECT_EQ(AwaitRequests(gw, 135), std::vector<std::string>{Bytes({135, 1, 200, 0, 0, 0})});
  gw.SendMessage(171, PayloadBuilder().Byte(4).Int(200).Bytes());
  // Cat's stake carries no amount of its own; the pot doubles from 200 to 400.
  gw.SendMessage(171, PayloadBuilder().Byte(1).Int(79).Bytes());
  ASSERT_TRUE(FramesUntil([&] { return g.FPot == 400; }));
  EXPECT_EQ(g.FState, 3);
  ClickAt(350, 410);
  EXPECT_EQ(AwaitRequests(gw, 135), std::vector<std::string>{Bytes({135, 3})});
  gw.SendMessage(171, PayloadBuilder().Byte(3).Int(4711).Byte(3).Byte(4).Bytes());
  // No click comes before this request: the client answers the throw message by itself and moves
  // to state 4.
  EXPECT_EQ(AwaitRequests(gw, 135), std::vector<std::string>{Bytes({135, 4})});
  EXPECT_EQ(g.FState, 4);
  // Again a total: 1200 against the 1000 held before the stake gives the 200 in the text, which is
  // checked once the closing message has brought state 8.
  gw.SendMessage(171, PayloadBuilder().Byte(5).Int(1200).Bytes());
  gw.SendMessage(171, PayloadBuilder().Byte(9).Bytes());
  ASSERT_TRUE(FramesUntil([&] { return g.FState == 8; }));
  EXPECT_EQ(g.StateText(), platform::Utf8ToGbk("你赢了200元"));

  ClickAt(550, 410);
  EXPECT_EQ(AwaitRequests(gw, 125), std::vector<std::string>{Bytes({125, 0})});
  EXPECT_EQ(vr_MultiDiceHandle, nullptr);
  for (const auto& r : gw.TakeReceived()) EXPECT_NE(r.code, 41);
}

}  // namespace dice_gateway
