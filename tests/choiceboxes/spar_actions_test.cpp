// The sparring invitation by name and its waiting dialog, the way menu of
// the command panel, the invitation from the message log's menu, and the
// server's word that ends the wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/choice_box_world.h"
#include "support/own_player.h"
#include "support/request_pattern.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/marn_text_input_form.h"
#include "ui/menu_handler.h"
#include "ui/note_pop.h"
#include "windows/items/choice_spar.h"

namespace vdtest {
namespace {

using Requests = std::vector<std::string>;
using Texts = std::vector<std::string>;

// Sub codes 20 and 23 open a single and a group invitation; both carry the invited player's id as
// 32 bits after the sub code.
std::string Contest(int sub, int32_t id) {
  return RequestPattern().Byte(155).Byte(sub).DWord(static_cast<uint32_t>(id)).Build();
}
// The form without an id serves the withdrawals: 22 ends a single invitation, 25 a group one.
std::string Contest(int sub) {
  return RequestPattern().Byte(155).Byte(sub).Build();
}

class SparActions : public ::testing::Test, public ChoiceBoxWorld {
 protected:
  SparActions() {
    AddPlayerOnMap(7001, "merchant", 140);
    AddPlayerOnMap(7002, "rival", 3);
    AddKnownPlayer(players, 7003, "faraway").FFaceCode = 12;  // a merchant's face, off the map
    AddKnownPlayer(players, 5000, "me");
    // Requests left over from the setup are dropped, so the first Take() of a test returns only
    // what that test caused.
    world.Take();
  }
};

// Each refused name must give exactly one notice and leave nothing behind: no request, no waiting
// dialog, no pending flag. The cases can therefore share one world without a reset between them.
TEST_F(SparActions, NameRefusals) {
  struct Case {
    const char* name;
    std::string typed;
    std::string notice;
  };
  const Case cases[] = {
      {"empty", "", GBK("姓名不可为空白")},
      {"unknown", "nobody", GBK("输入名称错误或玩家不在线上")},
      {"self", "me", GBK("切磋对象不能是自己")},
      {"merchant on the map", "merchant", GBK("无法与商人进行切磋")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SparNameAnswer(true, c.typed);
    EXPECT_EQ(Notices(), Texts{c.notice});
    EXPECT_TRUE(world.Take().empty());
    EXPECT_FALSE(countdown->Visible);
    EXPECT_FALSE(world.stage.FChallengePending);
  }
  // "rival" would be a valid name, so the empty result comes from the cancelled answer and not
  // from a refusal.
  SparNameAnswer(false, "rival");
  EXPECT_TRUE(world.Take().empty());
}

TEST_F(SparActions, SingleInvitationWaitsSixtySecondsThenWithdraws) {
  // A merchant's face off the map is not checked: only a man in view shows one.
  SparNameAnswer(true, "faraway");
  EXPECT_EQ(world.Take(), Requests{Contest(20, 7003)});
  EXPECT_TRUE(world.stage.FChallengePending);
  EXPECT_TRUE(countdown->Visible);
  EXPECT_EQ(countdown->FPrompt, GBK("等待对方回应中"));
  EXPECT_EQ(countdown->FTag, kSparWaitSingle);
  EXPECT_FALSE(countdown->OkButton->Visible);
  // With OK hidden, Cancel is the one button left. Its position depends on the kind of wait: 70
  // for a single invitation, 100 for a group.
  EXPECT_EQ(countdown->FButton2.Left, 70);
  // Fifty frames make a second: 2950 frames stop one second short of the limit, and the 100 after
  // them run to 3050, one second past it.
  ui.Frames(50 * 59);
  EXPECT_TRUE(world.Take().empty());
  ui.Frames(50 * 2);
  // Exactly one withdrawal is expected, although the frames run on for a second after the limit.
  EXPECT_EQ(world.Take(), Requests{Contest(22)});
  // 169/36 ends the wait.
  world.stage.HandleContestMessage(std::string{'\x24', 1, 0, 0, 0, 4});
  EXPECT_FALSE(world.stage.FChallengePending);
}

// The map changes only the prompt, which gains the words about the card. The request is the same
// as elsewhere.
TEST_F(SparActions, OnTheCardMapTheTextNamesTheCard) {
  world.scene.FMapId = 2807;
  SparNameAnswer(true, "rival");
  EXPECT_EQ(countdown->FPrompt, GBK("等待对方回应中") + GBK("，需扣除一张生死帖"));
  EXPECT_EQ(world.Take(), Requests{Contest(20, 7002)});
}

// The own man passes through three roles in turn: leader without members, member under another
// leader, and leader of two. Only the last may invite as a group.
TEST_F(SparActions, GroupInvitation) {
  LeadGroup(0);
  SparNameAnswer(true, "rival");
  EXPECT_EQ(Notices(), Texts{GBK("人数不对")});
  // The own group must end before the man can join that of 9999; DisbandGroup takes the leader's
  // id.
  DisbandGroup(OwnMan().FId);
  JoinGroup(9999);
  // Discards what the change of group may have announced, so that the next check sees only the
  // refusal.
  Notices();
  SparNameAnswer(true, "rival");
  EXPECT_EQ(Notices(), Texts{GBK("你不是队长")});
  EXPECT_TRUE(world.Take().empty());

  DisbandGroup(9999);
  LeadGroup(2);
  Notices();
  SparNameAnswer(true, "rival");
  EXPECT_EQ(world.Take(), Requests{Contest(23, 7002)});
  EXPECT_TRUE(world.stage.FChallengePending);
  EXPECT_EQ(countdown->FTag, kSparWaitGroup);
  EXPECT_EQ(countdown->FPrompt, GBK("等待对方回应中"));
  EXPECT_FALSE(countdown->OkButton->Visible) << "only Cancel";
  EXPECT_EQ(countdown->FButton2.Left, 100);
  // Cancel withdraws with the group's own sub code 25, where a single wait would send 22.
  countdown->Answer(false);
  EXPECT_EQ(world.Take(), Requests{Contest(25)});
}

// Item 4 of the message log's menu on the row of a writer.
void InviteFromLog(int32_t Writer) {
  TMarn_NotePop pop;
  pop.TargetId = Writer;
  // One pixel in from the corner puts the press inside the row.
  const TRect r = pop.ItemRect(4);
  pop.LeftButtonDown(0, r.Left + 1, r.Top + 1);
}

// Every refusal must come before anything is sent or shown. A row with an empty notice list is
// refused silently.
TEST_F(SparActions, TheLogMenuRefusesWhereSparringIsNotAllowed) {
  struct Case {
    const char* name;
    uint16_t map;
    int32_t leader;  // 0: no group
    int32_t writer;
    Texts notices;
  };
  // The own id in the leader column means that the man leads the group himself; another id that is
  // not 0 means he joins that leader's group.
  const int32_t own = world.ownMan.FId;
  const Case cases[] = {
      {"special scene", 1742, 0, 7002, {GBK("特殊场景不能使用此指令")}},
      {"no-spar map", 17108, 0, 7002, {GBK("此场景不能使用此指令")}},
      {"barred by the scene", 17370, 0, 7002, {GBK("此场景无法切磋")}},
      {"row without a writer", 1000, 0, -1, {}},
      {"not the leader", 1000, 9999, 7002, {GBK("你不是队长")}},
      {"merchant in view", 1000, own, 7001, {GBK("无法与商人进行切磋")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The map is set anew for each row, because the cases share one world and the scene tests
    // depend on it.
    world.scene.FMapId = c.map;
    if (c.leader == own)
      LeadGroup(2);
    else if (c.leader != 0)
      JoinGroup(c.leader);
    Notices();
    InviteFromLog(c.writer);
    EXPECT_EQ(Notices(), c.notices);
    EXPECT_TRUE(world.Take().empty());
    EXPECT_FALSE(countdown->Visible);
    EXPECT_FALSE(world.stage.FChallengePending);
    // The group has to go before the next row, which may need no group or a different leader.
    if (c.leader != 0) DisbandGroup(c.leader);
  }
}

// A former member keeps the id of his disbanded group but travels in none:
// both ways to the invitation send the single one.
TEST_F(SparActions, AFormerMemberSparsAlone) {
  JoinGroup(9999);
  // These three checks pin down the precondition: no group object, yet the old id is still there.
  // Code that judged by the id alone would take the man for a member and refuse him.
  ASSERT_NE(OwnMan().FGroup, nullptr);
  DisbandGroup(9999);
  ASSERT_EQ(OwnMan().FGroup, nullptr);
  ASSERT_EQ(OwnMan().FGroupId, 9999) << "the id stays";
  Notices();
  world.Take();
  SparNameAnswer(true, "rival");
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(world.Take(), Requests{Contest(20, 7002)});
  EXPECT_EQ(countdown->FTag, kSparWaitSingle);
  EXPECT_TRUE(countdown->Visible);
  // Ends the first wait and takes its withdrawal out of the queue before the second way is tried.
  countdown->Answer(false);
  EXPECT_EQ(world.Take(), Requests{Contest(22)});
  InviteFromLog(7002);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(world.Take(), Requests{Contest(20, 7002)});
  EXPECT_EQ(countdown->FTag, kSparWaitSingle);
}

TEST_F(SparActions, TheLogMenuInvitesTheWriterAlone) {
  world.scene.FMapId = 2807;
  InviteFromLog(7002);
  EXPECT_EQ(world.Take(), Requests{Contest(20, 7002)});
  EXPECT_TRUE(world.stage.FChallengePending);
  EXPECT_TRUE(countdown->Visible);
  EXPECT_EQ(countdown->FPrompt, GBK("等待对方回应中") + GBK("，需扣除一张生死帖"));
  EXPECT_EQ(countdown->FTag, kSparWaitSingle);
  EXPECT_FALSE(countdown->OkButton->Visible);
  EXPECT_EQ(countdown->FButton2.Left, 70);
  // 3050 frames, one second past the sixty, so this way to the invitation runs the same timed
  // withdrawal as the invitation by name.
  ui.Frames(50 * 61);
  EXPECT_EQ(world.Take(), Requests{Contest(22)});

  // A leader without members invites alone, without the card's words.
  LeadGroup(0);
  InviteFromLog(7002);
  EXPECT_EQ(world.Take(), Requests{Contest(20, 7002)});
  // The map is still 2807, so the card's words are missing because the man leads a group, not
  // because of the place.
  EXPECT_EQ(countdown->FPrompt, GBK("等待对方回应中"));
}

TEST_F(SparActions, TheLogMenuHandsAGroupInvitationToTheInvitationByName) {
  LeadGroup(2);
  InviteFromLog(7002);
  EXPECT_EQ(world.Take(), Requests{Contest(23, 7002)});
  EXPECT_EQ(countdown->FTag, kSparWaitGroup);
  EXPECT_TRUE(world.stage.FChallengePending);
  // A writer the client does not know is not invited.
  countdown->Answer(false);
  // Takes away the withdrawal that the Cancel sent; otherwise it would be mistaken for a request
  // to the unknown writer.
  world.Take();
  InviteFromLog(8888);
  EXPECT_TRUE(world.Take().empty());
}

// The handler is called directly, without a dialog. The tag picks the request that a Cancel sends,
// and OK on a single wait sends nothing.
TEST_F(SparActions, WaitAnswersByTag) {
  SparWaitAnswer(true, kSparWaitSingle);
  EXPECT_TRUE(world.Take().empty());
  SparWaitAnswer(false, kSparWaitDuelCard);
  // Cancelling the duel card's wait uses another request altogether, headed 193 instead of 155.
  EXPECT_EQ(world.Take(), Requests{RequestPattern().Byte(193).Byte(7).Byte(2).DWord(2).Byte(101).Build()});
  SparWaitAnswer(false, 3);
  EXPECT_TRUE(world.Take().empty());
}

TEST_F(SparActions, TheDistantWayAsksTheName) {
  // Kind 1 leads to the single invitation, sub code 20. It is used up on the way and reads 0
  // afterwards.
  commands.FPendingSparKind = 1;
  SparWayChoose(2);
  ASSERT_NE(vr_MarnTextInputForm, nullptr);
  EXPECT_EQ(vr_MarnTextInputForm->Kind, 2);
  EXPECT_EQ(vr_MarnTextInputForm->Prompt, GBK("请输入对方姓名"));
  vr_MarnTextInputForm->EditBox->SetText("rival");
  vr_MarnTextInputForm->OkClick();
  ui.Frame();
  EXPECT_EQ(world.Take(), Requests{Contest(20, 7002)});
  EXPECT_EQ(commands.FPendingSparKind, 0);
}

// The near way uses up the pending kind at once but opens no name form and sends nothing yet.
TEST_F(SparActions, TheNearWayArmsTheCursorPick) {
  commands.FPendingSparKind = 1;
  SparWayChoose(1);
  EXPECT_EQ(commands.FPendingSparKind, 0);
  EXPECT_EQ(vr_MarnTextInputForm, nullptr);
  EXPECT_TRUE(world.Take().empty());
}

}  // namespace
}  // namespace vdtest
