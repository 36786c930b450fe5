// The two dice tables as the player meets them: bets, throws, the reveal,
// the group stake and turns, and leaving in each phase.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/tablegames/vq_dice_handle.h"
#include "features/tablegames/vq_multi_dice_handle.h"
#include "platform/code_page.h"
#include "support/pastime_world.h"
#include "support/payload_builder.h"
#include "world/people/group.h"
#include "world/people/group_manager.h"
#include "world/people/man.h"

namespace pastimes_dice_table {

using vdtest::PayloadBuilder;

std::string DiceReq(std::initializer_list<int> Bytes) {
  std::string s;
  for (int b : Bytes) s += static_cast<char>(b);
  return s;
}

class DiceTableGames : public ::testing::Test {
 protected:
  DiceTableGames() { w.PlaceOwn(500, 100, 100); }
  // The single table past its shaking, in the betting phase.
  TVQ_DiceHandle& BettingTable(uint32_t Money) {
    w.role.FMoney = Money;
    EXPECT_TRUE(w.Send(154, PayloadBuilder().Byte(1)));
    TVQ_DiceHandle& t = *vr_DiceHandle;
    for (int i = 0; i < 40 && t.FPhase == 0; ++i) {
      w.host->Advance(100);
      t.Draw();
    }
    EXPECT_EQ(t.FPhase, 1);
    w.Requests();
    return t;
  }
  // A click on an area's middle and the prompt's answer.
  void Bet(TVQ_DiceHandle& T, int32_t Area, int32_t Value) {
    const DiceBetArea& a = T.FAreas[static_cast<size_t>(Area)];
    T.MouseDown(0, 0, (a.Left + a.Right) / 2, (a.Top + a.Bottom) / 2);
    EXPECT_EQ(T.FPromptOpen, 1);
    T.OnBetAmount(true, Value);
  }
  // The own group: the leader and the members' men (ids 10, 11, ...).
  TVQ_MultiDiceHandle& GroupGame(int32_t LeaderId, std::vector<int32_t> Members) {
    vr_GroupManager = &groups;
    group.FLeaderId = LeaderId;
    group.FCount = static_cast<int32_t>(Members.size());
    for (size_t i = 0; i < Members.size(); ++i)
      group.FMembers[i] = Members[i] == 500 ? w.men.MyRole : &w.AddNamedMan(Members[i], "m" + std::to_string(i));
    groups.FOwnGroup = &group;
    w.men.MyRole->FGroupLeader = LeaderId == 500 ? 1 : 0;
    EXPECT_TRUE(w.Send(154, PayloadBuilder().Byte(3)));
    w.Requests();
    return *vr_MultiDiceHandle;
  }
  ~DiceTableGames() override {
    groups.FOwnGroup = nullptr;
    group.FMembers = {};
    vr_GroupManager = nullptr;
  }
  vdtest::PastimeWorld w;
  Tvr_GroupManager groups;
  Tvr_Group group;
};

TEST_F(DiceTableGames, BetAmounts) {
  struct Row {
    uint32_t Money;
    int32_t Value;
    int32_t Bet;
    uint32_t MoneyAfter;
    bool Notice;
  };
  const Row rows[] = {
      {20000, 10000, 10000, 10000, false},  // the most one bet takes
      {20000, 10001, 0, 20000, true},       // one more: the notice
      {500, 500, 500, 0, false},            // all the money
      {500, 501, 0, 500, false},            // beyond the money: silently nothing
      {500, 0, 0, 500, false},
  };
  for (const Row& r : rows) {
    TVQ_DiceHandle& t = BettingTable(r.Money);
    const size_t notices = w.NoticeTexts().size();
    Bet(t, 5, r.Value);
    EXPECT_EQ(t.FAreas[5].Bet, r.Bet) << r.Value;
    EXPECT_EQ(t.FTotalBet, r.Bet);
    EXPECT_EQ(w.role.FMoney, r.MoneyAfter);
    EXPECT_EQ(t.FPromptOpen, 0);
    EXPECT_EQ(w.NoticeTexts().size(), notices + (r.Notice ? 1 : 0));
    if (r.Notice) {
      EXPECT_EQ(w.NoticeTexts().back(), GBK("每次下注不可超过一万元"));
    }
    delete vr_DiceHandle;
    vr_DiceHandle = nullptr;
  }
}

TEST_F(DiceTableGames, ThrowRevealAndPlayAgain) {
  TVQ_DiceHandle& t = BettingTable(1000);
  // A retyped bet replaces the old one; a right click gives one back.
  Bet(t, 0, 300);
  Bet(t, 0, 200);
  Bet(t, 25, 100);
  Bet(t, 7, 50);
  t.MouseDown(1, 0, 470, 210);
  EXPECT_EQ(t.FAreas[7].Bet, 0);
  EXPECT_EQ(w.role.FMoney, 700u);
  t.MouseDown(2, 0, 260, 170);  // the middle button does nothing
  t.MouseDown(0, 0, 130, 410);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{DiceReq({126, 0, 200, 0, 25, 100, 0})});
  // A cut throw message changes nothing.
  EXPECT_FALSE(w.Send(155, PayloadBuilder().Byte(2).Byte(5).Byte(6).Word(1)));
  EXPECT_EQ(t.FPhase, 1);
  // The server gives back what was laid: a net result of 0.
  ASSERT_TRUE(w.Send(155, PayloadBuilder().Byte(2).Byte(5).Byte(6).Int(1000)));
  EXPECT_EQ(t.FPhase, 2);
  EXPECT_EQ(t.ResultText(), GBK("你赢了0元"));
  for (int i = 0; i < 40 && t.FCupOn; ++i) t.Draw();
  EXPECT_EQ(t.FCupOn, 0);
  w.host->Advance(2000);
  t.Draw();
  EXPECT_EQ(t.FPhase, 3);
  EXPECT_EQ(t.FTotalBet, 0);
  // Play again: the repeat button lays the last throw's bets once.
  t.OnPlayAgain(true, 0);
  EXPECT_EQ(t.FPhase, 0);
  t.FPhase = 1;
  t.MouseDown(0, 0, 320, 410);
  EXPECT_EQ(t.FAreas[0].Bet, 200);
  EXPECT_EQ(t.FAreas[25].Bet, 100);
  EXPECT_EQ(w.role.FMoney, 700u);
  t.MouseDown(0, 0, 320, 410);
  EXPECT_EQ(t.FTotalBet, 300);
  // A loss: the absolute amount.
  ASSERT_TRUE(w.Send(155, PayloadBuilder().Byte(1).Byte(1).Byte(1).Int(700)));
  EXPECT_EQ(t.ResultText(), GBK("你输了300元"));
}

TEST_F(DiceTableGames, LeavingTheSingleTableByPhase) {
  struct Row {
    uint8_t Phase;
    uint32_t MoneyAfter;
  };
  for (const Row& r : {Row{0, 900}, Row{1, 900}, Row{2, 800}, Row{3, 900}}) {
    w.scene.FSceneKind = 1;
    TVQ_DiceHandle& t = BettingTable(900);
    Bet(t, 3, 100);
    t.FPhase = r.Phase;
    w.scene.DiceMouseDown(0, 0, 520, 410);
    EXPECT_EQ(vr_DiceHandle, nullptr);
    EXPECT_EQ(w.scene.FSceneKind, 1);
    EXPECT_EQ(w.role.FMoney, r.MoneyAfter) << int(r.Phase);
    EXPECT_EQ(w.Requests(), std::vector<std::string>{DiceReq({125, 0})});
  }
}

TEST_F(DiceTableGames, TriggerEffectDroppedOnceAGame) {
  w.scene.AddPendingEffect({});
  w.scene.AddPendingEffect({});
  TVQ_DiceHandle& t = BettingTable(100);
  t.OnPlayAgain(true, 0);
  t.OnPlayAgain(true, 0);
  EXPECT_EQ(w.scene.FEffectCount, 1);
  w.scene.DiceMouseDown(0, 0, 520, 410);
  EXPECT_EQ(vr_DiceHandle, nullptr);
  EXPECT_EQ(w.scene.FEffectCount, 1);
}

TEST_F(DiceTableGames, GroupStakeConfirmAndOwnTurn) {
  w.role.FMoney = 1000;
  TVQ_MultiDiceHandle& g = GroupGame(500, {10, 11});
  EXPECT_EQ(g.FPlayers, (std::array<int32_t, 7>{500, 10, 11, 0, 0, 0, 0}));
  EXPECT_EQ(g.FState, 0);
  g.OnStakeAmount(true, 200);
  ASSERT_TRUE(w.Send(171, PayloadBuilder().Byte(4).Int(200)));
  EXPECT_EQ(g.FState, 3);
  EXPECT_FALSE(w.Send(171, PayloadBuilder().Byte(3).Int(500)));
  EXPECT_EQ(g.FState, 3);
  // The leader's throw waits for a member's confirmation.
  g.MouseDown(0, 0, 350, 410);
  EXPECT_EQ(w.NoticeTexts().back(), GBK("需有队员确认赌注"));
  ASSERT_TRUE(w.Send(171, PayloadBuilder().Byte(1).Int(10)));
  EXPECT_EQ(g.FPot, 400);
  // The leader cannot leave once the bout runs.
  ASSERT_TRUE(w.Send(171, PayloadBuilder().Byte(6)));
  w.scene.DiceMouseDown(0, 0, 550, 410);
  EXPECT_EQ(vr_MultiDiceHandle, &g);
  EXPECT_EQ(w.NoticeTexts().back(), GBK("队长于赌局开始后不得离开赌局"));
  // The own turn counts 14 down to 0 and throws once by itself.
  EXPECT_EQ(g.CountdownText(), GBK("剩余时间: 14"));
  for (int i = 0; i < 16; ++i) {
    w.host->Advance(1000);
    g.Draw();
  }
  EXPECT_EQ(g.FState, 7);
  EXPECT_EQ(g.FCountdownSeconds, 15);
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{DiceReq({135, 1, 200, 0, 0, 0}), DiceReq({135, 3})}));
  // The animation repeats until the own points arrive; [135][4] once.
  for (int i = 0; i < 30; ++i) {
    w.host->Advance(50);
    g.Draw();
  }
  EXPECT_EQ(g.FState, 7);
  ASSERT_TRUE(w.Send(171, PayloadBuilder().Byte(3).Int(500).Byte(3).Byte(4)));
  for (int i = 0; i < 30; ++i) {
    w.host->Advance(50);
    g.Draw();
  }
  EXPECT_EQ(g.FState, 4);
  ASSERT_TRUE(w.Send(171, PayloadBuilder().Byte(3).Int(500).Byte(3).Byte(4)));
  for (int i = 0; i < 30; ++i) {
    w.host->Advance(50);
    g.Draw();
  }
  EXPECT_EQ(w.Requests(), std::vector<std::string>{DiceReq({135, 4})});
  // Bout over: the result, then a new bout after 5 s.
  ASSERT_TRUE(w.Send(171, PayloadBuilder().Byte(5).Int(1400)));
  ASSERT_TRUE(w.Send(171, PayloadBuilder().Byte(9)));
  EXPECT_EQ(g.StateText(), GBK("你赢了400元"));
  w.scene.DiceMouseDown(0, 0, 550, 410);
  EXPECT_EQ(vr_MultiDiceHandle, nullptr);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{DiceReq({125, 0})});
}

TEST_F(DiceTableGames, MemberLeavesTheGroupWithTheGame) {
  TVQ_MultiDiceHandle& g = GroupGame(10, {500, 11});
  EXPECT_EQ(g.FState, 1);
  g.MouseDown(0, 0, 150, 410);
  EXPECT_EQ(w.NoticeTexts().back(), GBK("等待队长输入赌注"));
  w.scene.DiceMouseDown(0, 0, 550, 410);
  EXPECT_EQ(vr_MultiDiceHandle, nullptr);
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{DiceReq({125, 0}), DiceReq({41})}));
}

TEST_F(DiceTableGames, NoOwnGroupLeavesTheTableEmpty) {
  ASSERT_TRUE(w.Send(154, PayloadBuilder().Byte(3)));
  EXPECT_EQ(vr_MultiDiceHandle->FPlayers, (std::array<int32_t, 7>{}));
  EXPECT_EQ(vr_MultiDiceHandle->FState, 1);
}

}  // namespace pastimes_dice_table
