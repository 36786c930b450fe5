// The proposal question, the invitation sender (command 8014), the delivery
// list and the invitation card, over the real code-174 handler.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/family/marn_send_invitation.h"
#include "features/family/marn_wedding_forms.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/wedding_world.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/editor.h"
#include "ui/now_time.h"
#include "world/own/role.h"

namespace wedding_invitation_test {

using vdtest::InvitationRequest;
using vdtest::InvitationResultPayload;
using vdtest::PayloadBuilder;

constexpr int32_t kProposer = 77;

// The answer echoes the proposer's id from the question, followed by 1 for yes or 2 for no.
std::string ProposalAnswer(uint8_t answer) {
  return PayloadBuilder().Byte(138).Byte(7).Int(kProposer).Byte(answer).Bytes();
}

class WeddingInvitations : public ::testing::Test {
 protected:
  WeddingInvitations()
      : w({vdtest::MakeGiftItem(50060, 20), vdtest::MakeGiftItem(50521, 20), vdtest::MakeGiftItem(50606, 20),
           vdtest::MakeGiftItem(40386, 20), vdtest::MakeGiftItem(12001, 1)}) {
    // The proposal message carries an id and no name, so the proposer has to be known as a player
    // before the question can say "Bob".
    w.social.AddPlayer(kProposer, "Bob");
  }
  Tvr_Role& role() { return w.social.world.role; }
  // The reference is to the form behind vr_AskMarry and must not be used once a later frame has
  // removed it. The null check is an EXPECT, so a form that fails to open is still dereferenced
  // here.
  TMarn_AskMarry& Propose() {
    EXPECT_TRUE(w.Send(PayloadBuilder().Byte(5).Int(kProposer).Bytes()));
    EXPECT_NE(vr_AskMarry, nullptr);
    return *vr_AskMarry;
  }
  // The cards are added to those already in the bags, so a caller that needs an exact count
  // empties the bags first, and 0 opens the sender with the cards left from before.
  TMarn_SendInvitation& OpenSender(int32_t cards) {
    role().ChangeItemCount(40386, cards, 0);
    w.panel->DoSystemAction(8014);
    w.ui().Frame();
    EXPECT_NE(vr_SendInvitation, nullptr);
    return *vr_SendInvitation;
  }

  vdtest::WeddingWorld w;
};

TEST_F(WeddingInvitations, AcceptingTestsMarriageAndSchool) {
  // Rows: spouse id and name, school, the item held and how many, then the
  // notice, whether the defection question comes (answered by ok) and the
  // answer sent (0 for none).
  struct Row {
    int32_t spouseId;
    std::string spouseName;
    uint16_t school;
    uint16_t item;
    int32_t count;
    std::string notice;
    bool asked, ok;
    uint8_t answer;
  };
  // Either a spouse id or a spouse name counts as married, but a name of blanks does not. School
  // 10 is refused with two of item 50060 and accepted with one. School 19 passes unasked with one
  // 50521 and is asked without it; school 23 is asked while holding two 50606. Saying no to the
  // question sends the refusal 2, while a refusal by notice sends nothing.
  const Row rows[] = {
      {9, "", 0, 0, 0, GBK("你已婚"), false, false, 0},
      {0, "Ann", 0, 0, 0, GBK("你已婚"), false, false, 0},
      {0, "  ", 0, 0, 0, "", false, false, 1},
      {0, "", 10, 50060, 2, GBK("俗家弟子才能结婚"), false, false, 0},
      {0, "", 10, 50060, 1, "", false, false, 1},
      {0, "", 19, 50521, 1, "", false, false, 1},
      {0, "", 19, 0, 0, "", true, false, 2},
      {0, "", 23, 50606, 2, "", true, true, 1},
  };
  for (const Row& row : rows) {
    role().FSpouseId = row.spouseId;
    role().FSpouseName = row.spouseName;
    w.social.world.ownPlayer.FSchoolId = row.school;
    // Items given for the row before would change the school test of this one.
    for (auto& bag : role().FBags) bag = Tvr_Role::TBag{};
    if (row.item) role().ChangeItemCount(row.item, row.count, 0);
    TMarn_AskMarry& ask = Propose();
    w.ClickControl(*ask.FAcceptButton);
    if (row.asked) {
      EXPECT_EQ(w.social.confirm.Prompt, GBK("贵门派结婚会触发叛派，确定要结婚吗？")) << row.school;
      w.Answer(row.ok);
    }
    // Reading the notices or the sent requests also empties them, so each row sees just what it
    // caused itself.
    EXPECT_EQ(w.Notices(), row.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.notice});
    EXPECT_EQ(w.Sent(), row.answer ? std::vector<std::string>{ProposalAnswer(row.answer)} : std::vector<std::string>{})
        << row.school << " " << row.count;
    // The form goes away in the next frame whatever the outcome, even when no answer was sent, and
    // the next row needs it gone to open its own.
    w.ui().Frame();
    ASSERT_EQ(vr_AskMarry, nullptr) << row.school;
  }
}

// The divorce the server reports agreed leaves the player unmarried at once:
// a proposal accepted next is answered, not refused "你已婚".
TEST_F(WeddingInvitations, AfterAnAgreedDivorceAProposalCanBeAccepted) {
  // Married, as the own character's record gives it (spouse id and name).
  role().FSpouseId = 9;
  role().FSpouseName = "Ann";
  // The message names the spouse id 9 set above and ends with 1 for agreed. Both the id and the
  // name have to be cleared, since either one left over would still count as married.
  ASSERT_TRUE(w.Send(PayloadBuilder().Byte(12).Int(9).Int(kProposer).Byte(1).Bytes()));
  TMarn_AskMarry& ask = Propose();
  w.ClickControl(*ask.FAcceptButton);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{});
  EXPECT_EQ(w.Sent(), std::vector<std::string>{ProposalAnswer(1)});
}

TEST_F(WeddingInvitations, AnUnansweredProposalSaysNoAfterFiveMinutes) {
  TMarn_AskMarry& ask = Propose();
  EXPECT_EQ(ask.FQuestion, GBK("Me，你愿意和Bob白头偕老，不离不弃，携手共渡一辈子吗？"));
  const uint32_t shown = ask.FShownAt;
  // This brings the clock to exactly 300000 ms after the form was shown, where the question still
  // stands. The limit has to be passed, so one more millisecond sends the refusal.
  w.ui().Frame(shown + 300000 - vr_NowTime);
  EXPECT_EQ(vr_AskMarry, &ask);
  EXPECT_TRUE(w.Sent().empty());
  w.ui().Frame(1);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{ProposalAnswer(2)});
  w.ui().Frame();
  EXPECT_EQ(vr_AskMarry, nullptr);
  // The refuse button says no at once.
  w.ClickControl(*Propose().FRefuseButton);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{ProposalAnswer(2)});
}

TEST_F(WeddingInvitations, OneInvitationByName) {
  // Command 8014 needs a card.
  w.panel->DoSystemAction(8014);
  EXPECT_EQ(vr_SendInvitation, nullptr);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("身上没有喜帖")});
  TMarn_SendInvitation& send = OpenSender(1);
  EXPECT_EQ(w.ui().menus().FModalForm, &send);
  // Blank: refused; the own name: nothing at all.
  send.FNameEdit->SetText("   ");
  w.ClickControl(*send.FOkButton);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("姓名不能空白")});
  send.FNameEdit->SetText("Me");
  w.ui().KeyDown(13);
  EXPECT_TRUE(w.Notices().empty());
  EXPECT_TRUE(w.Sent().empty());
  // The own name leaves the form open with no notice, so the player can type another.
  EXPECT_EQ(vr_SendInvitation, &send);
  // A friend picked from the pop-up, sent with Enter.
  w.gameSet.FriendNames = {"Ann", GBK("小龙女")};
  send.Close();
  w.ui().Frame();
  // No card is added: the one from the first opening is still held, because nothing was sent with
  // it.
  TMarn_SendInvitation& again = OpenSender(0);
  w.ClickControl(*again.FListButton);
  w.ui().Frame();
  // Rows count from 0, so row 1 is the second friend.
  const TRect row = again.FFriendPop->RowHitRect(1);
  w.ui().Click(row.Left + 10, row.Top + 5);
  EXPECT_EQ(again.FNameEdit->Text, GBK("小龙女"));
  w.ui().Click(again.FNameEdit->ScreenRect().Left + 5, again.FNameEdit->ScreenRect().Top + 5);
  w.ui().KeyDown(13);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{InvitationRequest({GBK("小龙女")})});
  w.ui().Frame();
  EXPECT_EQ(vr_SendInvitation, nullptr);
}

// The number sent is the smallest of the cards held, the usable friends and 50.
TEST_F(WeddingInvitations, TheFriendsListTakesOneFriendPerCard) {
  auto friends = [](int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back("f" + std::to_string(i));
    return names;
  };
  struct Row {
    int32_t cards;
    std::vector<std::string> friends, sent;
  };
  std::vector<std::string> first50 = friends(50);
  // With 60 cards and 80 friends the request stops at f49. In the third row the 17-byte name and
  // the blank one are passed over without using up a card, so two cards still reach f0 and the
  // 16-byte name. Without friends a request with an empty list is sent all the same.
  const Row rows[] = {
      {3, friends(10), {"f0", "f1", "f2"}},
      {60, friends(80), first50},
      {2, {std::string(17, 'x'), " ", "f0", std::string(16, 'y')}, {"f0", std::string(16, 'y')}},
      {1, {}, {}},
  };
  for (const Row& row : rows) {
    // OpenSender adds to what is held, and the count below must equal the row's cards exactly.
    for (auto& bag : role().FBags) bag = Tvr_Role::TBag{};
    w.gameSet.FriendNames = row.friends;
    TMarn_SendInvitation& send = OpenSender(row.cards);
    EXPECT_EQ(TMarn_SendInvitation::CountInvitationCards(), row.cards);
    w.ui().Click(send.Left + 60, send.Top + 78);
    EXPECT_EQ(w.Sent(), std::vector<std::string>{InvitationRequest(row.sent)}) << row.cards;
    w.ui().Frame();
    ASSERT_EQ(vr_SendInvitation, nullptr);
  }
}

TEST_F(WeddingInvitations, DeliveryResultsAreListed) {
  // A failure without a list is a notice.
  ASSERT_TRUE(w.Send(InvitationResultPayload(2, {"Ann"})));
  EXPECT_EQ(vr_RcvInvit, nullptr);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("发送喜帖失败")});
  ASSERT_TRUE(w.Send(InvitationResultPayload(1, {"Ann", "Bob", "Cy"})));
  // Result 1 starts a list of successes and result 3 appends its names to the open list as
  // failures. Names and results are parallel lists, so both must grow together.
  ASSERT_TRUE(w.Send(InvitationResultPayload(3, {"Dee", "Eve"})));
  TMarn_RcvInvit& list = *vr_RcvInvit;
  EXPECT_EQ(list.FInviteeList, (std::vector<std::string>{"Ann", "Bob", "Cy", "Dee", "Eve"}));
  const std::string ok = GBK("成功"), failed = GBK("失败");
  EXPECT_EQ(list.FResultList, (std::vector<std::string>{ok, ok, ok, failed, failed}));
  EXPECT_EQ(list.FShownRows, 5);
  EXPECT_GE(w.ui().canvas().FirstIndexOfText("Eve"), 0);
  // A click selects a row.
  w.ui().Click(list.Left + 40, list.Top + 80 + 21 * 3 + 5);
  EXPECT_EQ(list.FSelected, 3);
  // A new success replaces the list; the old one leaves the window manager.
  ASSERT_TRUE(w.Send(InvitationResultPayload(1, {"Fay"})));
  EXPECT_NE(vr_RcvInvit, nullptr);
  // The window is read through vr_RcvInvit again because the reference taken above belongs to the
  // list that was replaced.
  EXPECT_EQ(vr_RcvInvit->FInviteeList, std::vector<std::string>{"Fay"});
  w.ClickControl(*vr_RcvInvit->FCloseButton);
  w.ui().Frame();
  EXPECT_EQ(vr_RcvInvit, nullptr);
}

TEST_F(WeddingInvitations, TheInvitationCard) {
  struct Row {
    int32_t unit;
    const char* first;
    const char* last;
  };
  // A day has 96 units and the card names one of four blocks of 24, each spanning three of the
  // twelve double hours. Units 0 and 23 are the two ends of the first block; 50 / 24 = 2 gives the
  // third, from 午 to 申.
  const Row rows[] = {{0, "子", "寅"}, {23, "子", "寅"}, {24, "卯", "巳"}, {50, "午", "申"}, {95, "酉", "亥"}};
  for (const Row& row : rows) {
    // 34560 is 360 days of 96 units, a whole number of days that must leave the month, day and
    // hours shown unchanged. Month 6 counts from 0 and is shown as 7.
    const int32_t time = 34560 + vdtest::WeddingTime(6, 15, row.unit);
    ASSERT_TRUE(w.Send(PayloadBuilder().Byte(10).Raw(vdtest::WeddingRecord(time, "Ann", {12001, 0, 0})).Bytes()));
    ASSERT_NE(vr_ReadInvit, nullptr);
    TMarn_ReadInvit& card = *vr_ReadInvit;
    EXPECT_EQ(card.FMonthText, "7");
    EXPECT_EQ(card.FDayText, "15");
    EXPECT_EQ(card.FFirstHourName, platform::Utf8ToGbk(row.first)) << row.unit;
    EXPECT_EQ(card.FLastHourName, platform::Utf8ToGbk(row.last)) << row.unit;
    // The name is centred in a width of 16 bytes: "Ann" is 13 bytes short, and 13 * 4 = 52.
    EXPECT_EQ(card.FNameX, 52);
    // The record holds a single gift, so the two other places read "无".
    EXPECT_GE(w.ui().canvas().FirstIndexOfText("item12001" + GBK("，") + GBK("无") + GBK("，") + GBK("无")), 0);
    // A second card while one is shown is ignored; a click closes it.
    ASSERT_TRUE(w.Send(PayloadBuilder().Byte(10).Raw(vdtest::WeddingRecord(time, "Other")).Bytes()));
    EXPECT_EQ(card.FCoupleName, "Ann");
    w.ui().Click(card.Left + 5, card.Top + 5);
    // The card has to be gone before the next row, whose message would otherwise be ignored.
    w.ui().Frame();
    ASSERT_EQ(vr_ReadInvit, nullptr);
  }
  // A 16-byte name starts at the left; a finished wedding shows no card.
  ASSERT_TRUE(w.Send(PayloadBuilder().Byte(10).Raw(vdtest::WeddingRecord(1, std::string(16, 'n'))).Bytes()));
  EXPECT_EQ(vr_ReadInvit->FNameX, 0);
  vr_ReadInvit->Close();
  w.ui().Frame();
  // A time of 0 marks the wedding as over, which is why the record above uses 1 for a card that
  // must open.
  ASSERT_TRUE(w.Send(PayloadBuilder().Byte(10).Raw(vdtest::WeddingRecord(0, "")).Bytes()));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("婚礼已经结束")});
  EXPECT_EQ(vr_ReadInvit, nullptr);
}

}  // namespace wedding_invitation_test
