// A player leaving or the own session ending (5) and the world-ready message
// (49) over the real handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/minigames/sivo_happy_poke.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "support/handler_messages.h"
#include "support/handler_world.h"
#include "support/payload_builder.h"
#include "windows/control/save_month_card_form.h"
#include "world/people/group.h"
#include "world/people/group_manager.h"
#include "world/people/party_manager.h"

namespace {

using vdtest::PayloadBuilder;

// Each test starts with the own man, id 500, at (100, 120). Messages go through w.Send, and the
// texts shown at a session's end collect in ended, so a test can tell an ended session from an
// ignored message.
class SessionMessages : public ::testing::Test {
 protected:
  SessionMessages() {
    own = &w.PlaceOwn(500, 100, 120);
    // The recorder keeps just the text and drops the callback, so whatever would follow the end
    // message does not run and a test can end the session repeatedly.
    w.stage.ShowEndMessage = [this](const std::string& text, const std::function<void()>&) { ended.push_back(text); };
  }
  vdtest::HandlerWorld w;
  Tvr_Man* own = nullptr;
  std::vector<std::string> ended;
};

// Player 77 is in both tables and 78 in the player table alone, so the second message shows that
// removal does not depend on finding a man.
TEST_F(SessionMessages, AnotherPlayerLeavesBothTablesEvenWhenNotOnTheMap) {
  w.AddPlayer(77, "Bob");
  w.AddManAt(77, 1, 1);
  w.AddPlayer(78, "Ann");
  ASSERT_TRUE(w.Send(5, PayloadBuilder().Int(77).Byte(1)));
  ASSERT_TRUE(w.Send(5, PayloadBuilder().Int(78).Byte(1)));
  EXPECT_EQ(w.men.IndexOfId(77), -1);
  EXPECT_EQ(w.players.IndexOfPlayer(77), -1);
  EXPECT_EQ(w.players.IndexOfPlayer(78), -1);
  // Id 0 is not the own id, so reason 2, which ends the own session in the next test, has no such
  // effect here.
  ASSERT_TRUE(w.Send(5, PayloadBuilder().Int(0).Byte(2)));
  EXPECT_TRUE(ended.empty());
  EXPECT_FALSE(w.stage.FSessionEnding);
}

TEST_F(SessionMessages, TheOwnSessionEndsWithTheReasonsText) {
  struct Row {
    std::string payload;
    std::string text;
  };
  // A row's payload is the id, the reason byte and, for reason 5, a word with the minutes: 42
  // appears as decimal text between the two fragments. Reason 77 has no wording of its own and
  // gets the general line with its number.
  const std::vector<Row> rows = {
      {PayloadBuilder().Int(500).Byte(2), GBK("游戏版本不对，请更新最新游戏")},
      {PayloadBuilder().Int(500).Byte(4), GBK("密码错误，游戏即将结束")},
      {PayloadBuilder().Int(500).Byte(5).Word(42), GBK("帐号被锁，请等待约") + "42" + GBK("分钟再执行游戏")},
      {PayloadBuilder().Int(500).Byte(10), GBK("帐号已有人使用，游戏即将结束")},
      {PayloadBuilder().Int(500).Byte(214), GBK("在安全区停留过久,请重新进入")},
      {PayloadBuilder().Int(500).Byte(215), GBK("离开竞技场")},
      {PayloadBuilder().Int(500).Byte(77), "server connected broken. type: 77"},
  };
  for (const Row& row : rows) {
    // Clearing first makes each row prove exactly one text. FSessionEnding is not reset between
    // rows, so an already ending session still shows the next text.
    ended.clear();
    ASSERT_TRUE(w.Send(5, row.payload));
    EXPECT_EQ(ended, (std::vector<std::string>{row.text}));
  }
  EXPECT_TRUE(w.stage.FSessionEnding);
  EXPECT_FALSE(w.Send(5, PayloadBuilder().Int(500).Byte(5))) << "reason 5 carries its minutes";
}

TEST_F(SessionMessages, AnExpiredAccountInTheLoginStageOpensTheRechargeWindow) {
  vr_HappyPoke = new TSivo_HappyPoke();
  // Requests() hands over what was sent so far and empties the list; calling it here leaves just
  // the message's own requests for the exact comparison below.
  w.Requests();
  w.stage.Stage = 1;
  w.stage.Connecting = true;
  w.stage.Commute().FGameConnected = true;
  ASSERT_TRUE(w.Send(5, PayloadBuilder().Int(500).Byte(3)));
  EXPECT_TRUE(ended.empty());
  ASSERT_NE(vr_SaveMonthCardForm, nullptr);
  EXPECT_TRUE(vr_SaveMonthCardForm->Visible);
  EXPECT_FALSE(w.stage.Connecting);
  EXPECT_TRUE(w.stage.Commute().FGameConnected) << "the connection stays open";
  EXPECT_EQ(vr_HappyPoke, nullptr) << "the poke game closes, telling the server";
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{std::string{0x31, 0x47}}));
  delete vr_SaveMonthCardForm;
  // The global is cleared by hand so that nothing reaches the deleted window through it.
  vr_SaveMonthCardForm = nullptr;
  // In the game stage the same reason ends the session.
  w.stage.Stage = 3;
  ASSERT_TRUE(w.Send(5, PayloadBuilder().Int(500).Byte(3)));
  EXPECT_EQ(ended, (std::vector<std::string>{GBK("帐号使用期限已到，请重新储值，游戏即将结束")}));
}

TEST_F(SessionMessages, TheWorldReadyStepsRunOncePerMapEntry) {
  // This flag arms the steps. The first message 49 sets it to 0, which is why the second one below
  // builds no group and sends nothing.
  w.scene.FWaitWorld = 1;
  w.stage.FRegroup = true;
  Tvr_GroupManager groups;
  vr_GroupManager = &groups;
  // Man 77 leads party 5: the rebuild makes his group.
  Tvr_PartyManager parties;
  vr_PartyManager = &parties;
  Tvr_Man& leader = w.AddManAt(77, 1, 1);
  leader.FPlayer->FPartyId = 5;
  // AddParty's result is the index that PartyAt takes, not the party id 5.
  parties.PartyAt(parties.AddParty(5))->SetLeader(leader.FPlayer, "Five");
  w.role.EncounterDistance = 900.5f;
  w.role.FAutoWorkNext = 4;
  // A contest-forbidden item worn on the contest grounds comes off.
  w.scene.FMapId = 64;
  w.role.FEquip[0] = {12020, 1, 10, 0};
  w.Requests();
  ASSERT_TRUE(w.Send(49, ""));
  EXPECT_EQ(w.scene.FWaitWorld, 0);
  EXPECT_FALSE(w.stage.FRegroup);
  EXPECT_EQ(groups.Count(), 1);
  EXPECT_EQ(leader.FGroup, groups.FindGroup(77));
  EXPECT_EQ(w.role.EncounterDistance, 750.0f);
  EXPECT_EQ(w.role.FAutoWorkNext, 0);
  // The comparison fixes the order too: the busy flag, then request 22 for the worn item, then
  // request 114.
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{std::string{36, 5, 1}, std::string{22, 1}, std::string{114}}));
  // The second does only the connection step.
  w.stage.Commute().FSecondServer = true;
  // Set only after the first message, so the switch is completed while FWaitWorld is already 0.
  w.stage.SwitchPending = true;
  ASSERT_TRUE(w.Send(49, ""));
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_TRUE(w.stage.Commute().FSwitchDone);
  EXPECT_FALSE(w.stage.SwitchPending);
  EXPECT_EQ(groups.Count(), 1);
  // Both managers are locals of this test, so the globals must let go of them before they are
  // destroyed.
  vr_GroupManager = nullptr;
  vr_PartyManager = nullptr;
}

TEST_F(SessionMessages, AFollowerReportsWhereHeStands) {
  Tvr_Man& leader = w.AddManAt(77, 1, 1);
  Tvr_Group group;
  group.FLeaderId = 77;
  group.FLeader = &leader;
  own->FGroup = &group;
  Tvr_GroupManager groups;
  // The group is linked from both sides, the own man and the manager, with 77 as leader, which
  // makes the own man a follower.
  groups.FOwnGroup = &group;
  vr_GroupManager = &groups;
  own->FDir = 6;
  w.role.EncounterState = 1;
  w.role.EncounterDistance = 20;
  w.scene.FWaitWorld = 1;
  w.Requests();
  ASSERT_TRUE(w.Send(49, ""));
  const std::vector<std::string> sent = w.Requests();
  // The size is asserted before indexing. The follower's two requests come last, at indexes 2 and
  // 3.
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[2], (std::string{18, 3}));
  // The position is the one the fixture gave the own man, and 6 is the direction set above.
  EXPECT_EQ(sent[3], vdtest::StandAtRequest(100, 120, 6));
  EXPECT_EQ(w.role.EncounterDistance, 0.0f) << "set to 0 in battle state 1";
  // The group is a local while the own man belongs to the fixture's world, which outlives it, so
  // the pointer must not remain.
  own->FGroup = nullptr;
  vr_GroupManager = nullptr;
}

}  // namespace
