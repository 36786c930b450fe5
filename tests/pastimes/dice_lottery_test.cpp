// The dice tables, the word lottery, the lock lists and the colour-ball
// lottery over the real dispatcher.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "features/economy/gm/vq_gm_forms.h"
#include "features/tablegames/b_change_gift_form.h"
#include "features/tablegames/b_change_word_form.h"
#include "features/tablegames/b_lottery_anim.h"
#include "features/tablegames/b_num_gift_form.h"
#include "features/tablegames/b_select_num_form.h"
#include "features/tablegames/vq_dice_handle.h"
#include "features/tablegames/vq_multi_dice_handle.h"
#include "platform/code_page.h"
#include "support/pastime_world.h"
#include "support/payload_builder.h"
#include "ui/b_image.h"
#include "ui/b_list_box.h"
#include "ui/label.h"
#include "windows/control/sys_button.h"

namespace pastimes_dice {

using vdtest::PayloadBuilder;

class DiceLottery : public ::testing::Test {
 protected:
  DiceLottery() { w.PlaceOwn(500, 100, 100); }
  // The group game with the leader and members 2..7 (ids 10..16).
  TVQ_MultiDiceHandle& GroupGame() {
    EXPECT_TRUE(w.Send(154, PayloadBuilder().Byte(3)));
    TVQ_MultiDiceHandle& g = *vr_MultiDiceHandle;
    for (size_t i = 0; i < 7; ++i) {
      g.FPlayers[i] = static_cast<int32_t>(10 + i);
      g.FPoints[i] = static_cast<int32_t>(i * 2);
    }
    g.FStake = 100;
    return g;
  }
  vdtest::PastimeWorld w;
};

TEST_F(DiceLottery, TablesTakeTheScreenAndGiveTheSceneKindBack) {
  w.scene.FSceneKind = 0;
  ASSERT_TRUE(w.Send(154, PayloadBuilder().Byte(1)));
  ASSERT_NE(vr_DiceHandle, nullptr);
  EXPECT_EQ(vr_DiceHandle->FKeptSceneKind, 0);
  EXPECT_EQ(w.scene.FSceneKind, 4);
  EXPECT_EQ(w.scene.FDiceKind, 0);
  // A second opening while it runs changes nothing.
  TVQ_DiceHandle* first = vr_DiceHandle;
  ASSERT_TRUE(w.Send(154, PayloadBuilder().Byte(1)));
  EXPECT_EQ(vr_DiceHandle, first);
  // The throw: win = money after - money before - stake.
  w.role.FMoney = 1000;
  first->FTotalBet = 50;
  ASSERT_TRUE(w.Send(155, PayloadBuilder().Byte(3).Byte(4).Byte(6).Int(1200)));
  EXPECT_EQ(first->FPhase, 2);
  EXPECT_EQ(first->FDice, (std::array<int32_t, 3>{3, 4, 6}));
  EXPECT_EQ(first->FNetResult, 150);
  EXPECT_EQ(w.role.FMoney, 1200u);
  // A throw with negative money after it is refused whole: the own money
  // never wraps and the table keeps its last throw.
  EXPECT_FALSE(w.Send(155, PayloadBuilder().Byte(1).Byte(2).Byte(2).Int(-1)));
  EXPECT_EQ(w.role.FMoney, 1200u);
  EXPECT_EQ(first->FDice, (std::array<int32_t, 3>{3, 4, 6}));
  EXPECT_EQ(first->FNetResult, 150);

  // The group game from scene kind 1; the leader leaving ends it.
  delete vr_DiceHandle;
  vr_DiceHandle = nullptr;
  w.scene.FSceneKind = 1;
  TVQ_MultiDiceHandle& g = GroupGame();
  EXPECT_EQ(w.scene.FDiceKind, 1);
  EXPECT_EQ(g.FKeptSceneKind, 1);
  ASSERT_TRUE(w.Send(171, PayloadBuilder().Byte(2).Int(10)));
  EXPECT_EQ(vr_MultiDiceHandle, nullptr);
  EXPECT_EQ(w.scene.FSceneKind, 1);
  EXPECT_EQ(w.NoticeTexts().back(), GBK("队长结束赌局"));
  // Without the record the round messages are ignored.
  EXPECT_TRUE(w.Send(171, PayloadBuilder().Byte(6)));
  EXPECT_TRUE(w.Send(155, PayloadBuilder().Byte(1).Byte(1).Byte(1).Int(5)));
}

TEST_F(DiceLottery, GroupRounds) {
  TVQ_MultiDiceHandle& g = GroupGame();
  // A member who is not in the game still raises the pot.
  g.FPot = 0;
  ASSERT_TRUE(w.Send(171, PayloadBuilder().Byte(1).Int(99)));
  EXPECT_EQ(g.FPot, 100);
  EXPECT_EQ(g.FConfirmed, (std::array<uint8_t, 7>{}));
  // The own confirmation in state 2.
  g.FPlayers[3] = 500;
  g.FState = 2;
  ASSERT_TRUE(w.Send(171, PayloadBuilder().Byte(1).Int(500)));
  EXPECT_EQ(g.FState, 3);
  EXPECT_EQ(g.FConfirmed[3], 1);
  // Member 6 (the last place) leaving only empties the last place.
  ASSERT_TRUE(w.Send(171, PayloadBuilder().Byte(2).Int(16)));
  EXPECT_EQ(g.FPlayers, (std::array<int32_t, 7>{10, 11, 12, 500, 14, 15, 0}));
  EXPECT_EQ(g.FPoints[5], 10);
  // Member 2 leaving moves the ones behind up, with their points.
  ASSERT_TRUE(w.Send(171, PayloadBuilder().Byte(2).Int(11)));
  EXPECT_EQ(g.FPlayers, (std::array<int32_t, 7>{10, 12, 500, 14, 15, 0, 0}));
  EXPECT_EQ(g.FConfirmed[2], 1);
  // Throws: the own one gives state 7, another's 6.
  ASSERT_TRUE(w.Send(171, PayloadBuilder().Byte(3).Int(500).Byte(2).Byte(5)));
  EXPECT_EQ(g.FState, 7);
  EXPECT_EQ(g.FPoints[2], 7);
  ASSERT_TRUE(w.Send(171, PayloadBuilder().Byte(3).Int(14).Byte(6).Byte(6)));
  EXPECT_EQ(g.FState, 6);
  EXPECT_EQ(g.FLastDice, (std::array<int32_t, 2>{6, 6}));
  // The stake: state 0 becomes 3, the leader confirmed, the pot the stake.
  g.FState = 0;
  ASSERT_TRUE(w.Send(171, PayloadBuilder().Byte(4).Int(300)));
  EXPECT_EQ(g.FState, 3);
  EXPECT_EQ(g.FPot, 300);
  // A refused change of stake, a negative stake.
  ASSERT_TRUE(w.Send(171, PayloadBuilder().Byte(10).Byte(2)));
  EXPECT_EQ(w.NoticeTexts().back(), GBK("已有人确认赌注不可变更赌注"));
  EXPECT_FALSE(w.Send(171, PayloadBuilder().Byte(4).Int(-1)));
  EXPECT_EQ(g.FStake, 300);
  ASSERT_TRUE(w.Send(171, PayloadBuilder().Byte(7)));
  EXPECT_EQ(vr_MultiDiceHandle, nullptr);
}

TEST_F(DiceLottery, WordLottery) {
  w.UseItems({{40322, 20}});
  w.role.FMoney = 500;
  ASSERT_TRUE(w.Send(164, PayloadBuilder().Word(40322).Word(7).Byte(1).Int(400).Int(33)));
  ASSERT_TRUE(w.Send(164, PayloadBuilder().Word(40322).Word(8).Byte(1).Int(300).Int(33)));
  EXPECT_EQ(w.role.FMoney, 300u);
  EXPECT_EQ(w.role.FWordLotteryDraw, 33);
  // The same money: no win, and every ticket leaves the bag.
  ASSERT_TRUE(w.Send(165, PayloadBuilder().Int(300)));
  EXPECT_EQ(w.NoticeTexts().back(), GBK("您未中奖"));
  for (const BagEntry& e : w.role.FBags[2].Entries) EXPECT_NE(e.ItemId, 40322);
  ASSERT_TRUE(w.Send(165, PayloadBuilder().Int(350)));
  EXPECT_EQ(w.NoticeTexts().back(), GBK("本期字花开奖您共赢得50元"));
  // The channel line only with the word-lottery channel on.
  w.gameSet.ChannelSwitches[10] = 0;
  ASSERT_TRUE(w.Send(166, std::string("abc")));
  EXPECT_TRUE(w.LogLines().empty());
  w.gameSet.ChannelSwitches[10] = 1;
  ASSERT_TRUE(w.Send(166, std::string("abc")));
  EXPECT_EQ(w.LogLines(), (std::vector<std::string>{GBK("<字花>: abc")}));
}

TEST_F(DiceLottery, LockLists) {
  // Code 154/4: the reasons sent along; reason 1 is the first text.
  ASSERT_TRUE(w.Send(154, PayloadBuilder()
                              .Byte(4)
                              .Byte(2)
                              .LText("aa")
                              .LText("bb")
                              .Int(7)
                              .Byte(1)
                              .Word(30)
                              .Word(0)
                              .Int(8)
                              .Byte(2)
                              .Word(5)
                              .Word(0)));
  ASSERT_NE(vr_LockForm, nullptr);
  EXPECT_EQ(vr_LockForm->FLines, (std::vector<std::string>{"7 aa 30", "8 bb 5"}));
  EXPECT_TRUE(vr_LockForm->Visible);
  // A reason outside the texts: the lines before stay, the list is not shown again.
  EXPECT_FALSE(w.Send(
      154,
      PayloadBuilder().Byte(4).Byte(1).LText("aa").Int(7).Byte(1).Word(30).Word(0).Int(8).Byte(2).Word(5).Word(0)));
  EXPECT_EQ(vr_LockForm->FLines, (std::vector<std::string>{"7 aa 30"}));
  EXPECT_TRUE(vr_LockForm->Visible);
  // Code 156: fixed reason texts; 13 has none.
  ASSERT_TRUE(w.Send(156, PayloadBuilder().Int(9).Byte(6).Word(12).Int(10).Byte(13).Word(1)));
  EXPECT_EQ(vr_LockForm->FLines, (std::vector<std::string>{"9    " + GBK("加速器") + "   12", "10       1"}));
  EXPECT_EQ(vr_LockForm->FCount, 2);
  EXPECT_FALSE(w.Send(156, PayloadBuilder().Int(9).Byte(6).Word(12).Int(-1).Byte(1).Word(1)));
  EXPECT_EQ(vr_LockForm->FLines.size(), 1u);
}

TEST_F(DiceLottery, ColourBallCards) {
  // Charging: 17 raises a counter, 18 opens the choice, 19 and 255 nothing.
  struct Row {
    int8_t character;
    int32_t counter17;
    bool choose;
  };
  for (const Row& row : {Row{17, 1, false}, Row{18, 1, true}, Row{19, 1, true}, Row{-1, 1, true}}) {
    ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(12).Byte(1).Byte(static_cast<uint8_t>(row.character))));
    ASSERT_NE(vr_ChangeGiftForm, nullptr);
    EXPECT_EQ(vr_ChangeGiftForm->FFree[16], row.counter17) << int(row.character);
    EXPECT_EQ(vr_ChooseWordForm != nullptr, row.choose) << int(row.character);
  }
  // Asked for an exchange: refusing answers 2 and makes no trade window;
  // agreeing answers and opens the trade.
  w.AddNamedMan(77, "bob");
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(15).Int(77)));
  w.Requests();
  w.confirm.CancelClick();
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{vdtest::Bytes({162, 5, 77, 0, 0, 0, 2})}));
  EXPECT_EQ(vr_ChangeWordForm, nullptr);
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(15).Int(77)));
  EXPECT_EQ(w.confirm.Prompt, "bob" + GBK("想与你换彩球卡，是否同意？"));
  w.Requests();
  w.confirm.OkClick();
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{vdtest::Bytes({162, 5, 77, 0, 0, 0, 1}), vdtest::Bytes({162, 1})}));
  EXPECT_EQ(w.stage.FCardExchange, 1);
  // While the trade is set up the card list fills the trade window; its close
  // button cancels (162/9) and the next list goes to the gift window again.
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(11).Byte(3).Word(6)));
  ASSERT_NE(vr_ChangeWordForm, nullptr);
  EXPECT_TRUE(vr_ChangeWordForm->Visible);
  EXPECT_EQ(vr_ChangeWordForm->FNameLabels[1]->Caption, "bob") << "the invited side names the player who asked";
  EXPECT_EQ(vr_ChangeGiftForm->FFree[2], 0) << "the gift window's counters stay";
  w.Requests();
  vr_ChangeWordForm->CloseClick();
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{vdtest::Bytes({162, 9})}));
  EXPECT_EQ(vr_ChangeWordForm, nullptr);
  EXPECT_EQ(w.stage.FCardExchange, 0);
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(11).Byte(3).Word(6)));
  EXPECT_EQ(vr_ChangeGiftForm->FFree[2], 6);
  EXPECT_EQ(vr_ChangeWordForm, nullptr);
  w.menus.ProcessQueues();
  // The trade: either side's confirmation marks its image; only the other
  // side's comes with the notice.
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(16).Int(77).Byte(1)));
  EXPECT_EQ(w.stage.FCardExchange, 1);
  ASSERT_NE(vr_ChangeWordForm, nullptr);
  EXPECT_EQ(vr_ChangeWordForm->FNameLabels[1]->Caption, "bob");
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{vdtest::Bytes({162, 1})}));
  const size_t notices = w.NoticeTexts().size();
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(20).Int(500)));
  EXPECT_EQ(vr_ChangeWordForm->FConfirmImages[0]->SourceRect.Left, 70);
  EXPECT_EQ(vr_ChangeWordForm->FConfirmImages[1]->SourceRect.Left, 0);
  EXPECT_EQ(w.NoticeTexts().size(), notices) << "the own confirmation";
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(20).Int(77)));
  EXPECT_EQ(vr_ChangeWordForm->FConfirmImages[1]->SourceRect.Left, 70);
  EXPECT_EQ(w.NoticeTexts().size(), notices + 1);
  EXPECT_EQ(w.NoticeTexts().back(), GBK("对方已经确认了"));
  // The other side's list; a card number 0 refuses the whole offer.
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(17).Byte(3).Word(5)));
  EXPECT_EQ(vr_ChangeWordForm->FCardLists[1]->GetEntry(2).Text, GBK("字3") + "x 5");
  EXPECT_EQ(vr_ChangeWordForm->FCardLists[1]->GetEntry(3).Text, GBK("字4") + "x 0");
  EXPECT_FALSE(w.Send(151, PayloadBuilder().Byte(17).Byte(4).Word(2).Byte(0).Word(1)));
  EXPECT_EQ(vr_ChangeWordForm->FCardLists[1]->GetEntry(3).Text, GBK("字4") + "x 0");
  EXPECT_EQ(vr_ChangeWordForm->FCardLists[1]->GetEntry(2).Text, GBK("字3") + "x 5");
  // The end: result 0 is a cancel; the closed trade window ends the trade
  // mode, so the next card list fills the gift window.
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(19).Byte(0)));
  EXPECT_EQ(vr_ChangeWordForm, nullptr);
  EXPECT_EQ(w.stage.FCardExchange, 0);
  EXPECT_EQ(w.NoticeTexts().back(), GBK("交易取消"));
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(11).Byte(5).Word(4)));
  EXPECT_EQ(vr_ChangeGiftForm->FFree[4], 4);
  EXPECT_EQ(vr_ChangeWordForm, nullptr);
  // Confirmations without the window do nothing.
  EXPECT_TRUE(w.Send(151, PayloadBuilder().Byte(18)));
  EXPECT_EQ(w.NoticeTexts().back(), GBK("交易取消"));
}

TEST_F(DiceLottery, NumberLottery) {
  // Three computer groups.
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(32).Word(3).Int(900).Word(0).Raw(std::string(18, '\x05'))));
  ASSERT_NE(vr_SelectNumForm, nullptr);
  EXPECT_EQ(vr_SelectNumForm->FGroups->GroupCount(), 3);
  EXPECT_EQ(vr_SelectNumForm->FComputerPickCount, 3);
  EXPECT_EQ(w.role.FMoney, 900u);
  EXPECT_EQ(w.NoticeTexts().back(), GBK("您的电脑选号已有3组"));
  // The awaited draw, then its result while a battle runs: two history lines
  // even with the animation on, and the ticket window closes.
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(37).Byte(1).Word(88)));
  EXPECT_EQ(vr_SelectNumForm->FPeriod, 88);
  w.gameSet.SetSpecial(TSpecialOption::AnimatedBallDraws, 1);
  vr_SelectNumForm->Open();
  TQM_Fight fight;
  QMFight = &fight;
  const bool sent = w.Send(151, PayloadBuilder().Byte(37).Byte(4).Word(88).Raw("\x01\x02\x03\x04\x05\x06\x07"));
  QMFight = nullptr;
  ASSERT_TRUE(sent);
  EXPECT_EQ(vr_SelectNumForm->FSaleClosed, 1);
  EXPECT_NE(w.menus.FModalForm, vr_SelectNumForm);
  EXPECT_EQ(vr_SelectNumForm->FHoldsEffect, 0);
  EXPECT_EQ(w.LogLines(),
            (std::vector<std::string>{GBK("乐透讯息:第88期乐透彩开奖结果"), GBK("1,2,3,4,5,6,特别号:7")}));
  EXPECT_EQ(vr_LotteryAnim, nullptr);
  // Outside a battle the animation runs and the draw's details are asked for.
  w.Requests();
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(37).Byte(4).Word(89).Raw("\x01\x02\x03\x04\x05\x06\x07")));
  ASSERT_NE(vr_LotteryAnim, nullptr);
  EXPECT_EQ(vr_LotteryAnim->FDrawPeriod, 89);
  EXPECT_EQ(vr_LotteryAnim->FDrawnNums[6], 7);
  EXPECT_EQ(w.Requests().size(), 1u);
  // Claims: an unknown kind repeats the text before; a short tail stops.
  const std::string entry = std::string(1, '\x02') + std::string(32, '\0');
  const std::string other = std::string(1, '\x09') + std::string(32, '\0');
  ASSERT_TRUE(w.Send(151, PayloadBuilder().Byte(39).Word(0).Int(0).Raw(entry + other + std::string(32, '\x01'))));
  const auto n = w.NoticeTexts();
  ASSERT_GE(n.size(), 2u);
  EXPECT_EQ(n[n.size() - 2], GBK("电脑号码兑奖成功"));
  EXPECT_EQ(n[n.size() - 1], GBK("电脑号码兑奖成功"));
  // Negative exchange values are refused.
  EXPECT_FALSE(w.Send(151, PayloadBuilder().Byte(42).Int(1).Int(2).Int(-3).Int(4)));
}

}  // namespace pastimes_dice
