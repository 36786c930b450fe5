// Message 169's sparring invitations and answers, the start-time refusals,
// the ring exchange and summons: the prompts, the timed dialog and its
// answer requests, the refusing maps and the busy answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/family/marn_npc_talk.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "support/own_value_messages.h"
#include "support/party_messages.h"
#include "support/payload_builder.h"
#include "support/talk_msgs_world.h"
#include "world/people/man.h"

namespace talkmsgs_spar {

using vdtest::Bytes;
using vdtest::PayloadBuilder;
using Lines = std::vector<std::string>;

// Plays the other player's side of sparring, rings and summons: a message arrives, a dialog or
// notice follows, and the answer is read back as request 155. The inviter 4321 is a known player
// named 对手, while ids such as 77 and 999 stand for unknown ones. An invitation also sets
// FPendingSparKind, which later decides the code of the answer. Requests is read once before an
// answer where only that answer should be left to compare.
constexpr int32_t kInviter = 4321;

std::string IdAndByte(int32_t id, uint8_t b) {
  return PayloadBuilder().Int(id).Byte(b).Bytes();
}

class Sparring : public ::testing::Test {
 protected:
  void SetUp() override {
    own = &w.PlaceOwn(500, 100, 100);
    w.AddPlayer(kInviter, GBK("对手"));
    w.scene.FMapId = 1000;
  }
  // The summons answer as the server receives it. The last byte is more than yes or no: the tests
  // expect 2 for a refusal and 3 for busy.
  std::string Answer(uint8_t sub, uint8_t yes) {
    return PayloadBuilder().Byte(155).Byte(sub).Int(kInviter).Byte(yes).Bytes();
  }
  vdtest::TalkMsgsWorld w;
  Tvr_Man* own = nullptr;
};

TEST_F(Sparring, InvitationPromptsFollowTheKindTheMapAndTheTeam) {
  // Sub-code 33 asks for kind 0, and on map 2807 its prompt adds the price. Sub-code 35 asks for
  // kind 1 and gives the full prompt only in a live group; a disbanded one, whose id the man still
  // carries, counts as none.
  const struct {
    uint8_t sub;
    uint16_t map;
    int32_t group;
    std::string prompt;
    uint8_t kind;
  } rows[] = {
      {33, 1000, 0, GBK("对手邀请你单人切磋"), 0},
      {33, 2807, 0, GBK("对手邀请你单人切磋，需扣除一张生死帖"), 0},
      {35, 1000, 0, GBK("对手"), 1},
      {35, 2807, 500, GBK("对手邀请你单人切磋"), 1},
      {35, 1000, -7, GBK("对手"), 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.prompt);
    w.scene.FMapId = row.map;
    // group: the leader of the own man's travelling group (500 the own man,
    // alone), made by the party messages; below 0 the group of that leader,
    // disbanded again (the own man keeps its id).
    std::unique_ptr<vdtest::ScopedTravellingGroup> team;
    if (row.group > 0) team = std::make_unique<vdtest::ScopedTravellingGroup>(row.group, std::vector<int32_t>{});
    if (row.group < 0) {
      team = std::make_unique<vdtest::ScopedTravellingGroup>(-row.group, std::vector<int32_t>{500});
      team->Disband();
    }
    // 9 is neither kind, so even kind 0 is proven to have been written by the message.
    w.command.FPendingSparKind = 9;
    EXPECT_TRUE(w.Send169(row.sub, PayloadBuilder().Int(kInviter).Bytes()));
    EXPECT_EQ(w.okCancel.FPrompt, row.prompt);
    EXPECT_EQ(w.okCancel.FTag, kInviter);
    EXPECT_EQ(w.okCancel.FSeconds, 60);
    EXPECT_EQ(w.okCancel.FButton2.Left, 100);
    EXPECT_TRUE(w.okCancel.FOpen);
    EXPECT_EQ(w.command.FPendingSparKind, row.kind);
    // Ends the group before the next row, which may expect the own man to have none.
    if (row.group > 0) team->Disband();
  }
}

TEST_F(Sparring, UnknownInvitersAndMerchantFiguresGetNoDialog) {
  // An id without a player is accepted and ignored, whereas the negative id below is refused.
  EXPECT_TRUE(w.Send169(33, PayloadBuilder().Int(999).Bytes()));
  EXPECT_FALSE(w.okCancel.FOpen);
  own->SetFigureCode(140);
  EXPECT_TRUE(w.Send169(33, PayloadBuilder().Int(kInviter).Bytes()));
  EXPECT_FALSE(w.okCancel.FOpen);
  EXPECT_EQ(w.command.FPendingSparKind, 0);
  EXPECT_FALSE(w.Send169(33, PayloadBuilder().Int(-5).Bytes()));
}

TEST_F(Sparring, TheAnswerCarriesTheKindAndIsARefusalOnBarredMaps) {
  // Sub-code 33 is answered with code 21 and sub-code 35 with 24; the last byte is 1 to accept and
  // 2 to refuse. On maps 6461 and 17108 even OK sends 2.
  const struct {
    uint8_t sub;
    uint16_t map;
    bool ok;
    std::string request;
  } rows[] = {
      {33, 1000, true, PayloadBuilder().Byte(155).Byte(21).Int(kInviter).Byte(1).Bytes()},
      {33, 1000, false, PayloadBuilder().Byte(155).Byte(21).Int(kInviter).Byte(2).Bytes()},
      {33, 6461, true, PayloadBuilder().Byte(155).Byte(21).Int(kInviter).Byte(2).Bytes()},
      {35, 17108, true, PayloadBuilder().Byte(155).Byte(24).Int(kInviter).Byte(2).Bytes()},
      {35, 1000, true, PayloadBuilder().Byte(155).Byte(24).Int(kInviter).Byte(1).Bytes()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.sub) + "/" + std::to_string(row.map));
    w.scene.FMapId = row.map;
    EXPECT_TRUE(w.Send169(row.sub, PayloadBuilder().Int(kInviter).Bytes()));
    // Drops any request made so far, so that only the answer is compared.
    w.Requests();
    w.okCancel.Answer(row.ok);
    EXPECT_EQ(w.Requests(), Lines{row.request});
  }
  // A spar kind the panel does not know sends nothing.
  w.command.FPendingSparKind = 2;
  // Called directly, since both invitations would overwrite the kind 2 just set.
  w.stage.OnSparInviteAnswer(true, kInviter);
  EXPECT_TRUE(w.Requests().empty());
}

TEST_F(Sparring, AnswersToTheOwnChallengeShowTheirTextAndEndTheWaiting) {
  const struct {
    // Result 10 has no text: the message is still accepted and shows nothing.
    uint8_t result;
    const char* text;
  } rows[] = {{1, "对手不同意切磋"}, {5, "对方状态忙碌中,稍后再试"},
              {6, "开战"},           {7, "对手没有生死帖，不能进行生死擂台"},
              {9, "对手不同意比武"}, {10, nullptr}};
  for (const auto& row : rows) {
    SCOPED_TRACE(int{row.result});
    w.ClearNotices();
    EXPECT_TRUE(w.Send169(34, IdAndByte(kInviter, row.result)));
    EXPECT_EQ(w.Notices(), row.text ? Lines{platform::Utf8ToGbk(row.text)} : Lines{});
  }
  // An unknown player leaves the name empty.
  w.ClearNotices();
  EXPECT_TRUE(w.Send169(36, IdAndByte(77, 2)));
  EXPECT_EQ(w.Notices(), Lines{GBK("不在线上")});

  // A waiting own challenge: the answer presses the waiting dialog's Cancel.
  bool cancelled = false;
  // Stands in for the dialog of an own challenge; its handler records whether it ended as Cancel.
  w.okCancel.ConfirmTimed(0, GBK("等待对方回应中"), 60, [&](bool OK, int32_t) { cancelled = !OK; });
  w.stage.FChallengePending = 1;
  // Result 6 starts the fight, yet the dialog still closes through Cancel: the answer only ends
  // the waiting.
  EXPECT_TRUE(w.Send169(36, IdAndByte(kInviter, 6)));
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(w.okCancel.FOpen);
  EXPECT_FALSE(w.stage.FChallengePending);
}

TEST_F(Sparring, NotOpenNoticesWriteTheNextOpeningTime) {
  platform::LocalTime t;
  t.year = 2024, t.month = 3, t.day = 7, t.hour = 9, t.minute = 5, t.second = 2;
  const std::string when = PayloadBuilder().Double(platform::EncodeDateTime(t)).Bytes();
  EXPECT_TRUE(w.Send169(80, when));
  EXPECT_TRUE(w.Send169(39, when));
  EXPECT_TRUE(w.Send169(71, when));
  // Month and day are written without leading zeros, the time with them.
  const std::string time = GBK("下次开启时间为: ") + "2024/3/7 , 09:05:02";
  EXPECT_EQ(w.Notices(), (Lines{GBK("启动与加入时间不对"), GBK("马匹正在休息中..") + time, GBK("启动与加入时间不对"),
                                time, GBK("启动与加入时间不对"), time}));
  // Seven bytes, one short of the double.
  EXPECT_FALSE(w.Send169(39, "1234567"));
}

TEST_F(Sparring, OnlyThePairRingsAreAnswered) {
  // Both rings bring up the same question, but OK sends a request only for 23045.
  for (uint16_t ring : {23047, 23045}) {
    SCOPED_TRACE(ring);
    EXPECT_TRUE(w.Send169(90, PayloadBuilder().Int(kInviter).Word(ring).Bytes()));
    EXPECT_EQ(w.cursor.ItemId, ring);
    EXPECT_EQ(w.confirm.IntTag, kInviter);
    EXPECT_EQ(w.confirm.Prompt, GBK("『对手』询问你是否愿意接受他的对戒"));
    w.confirm.OkClick();
    const Lines sent = w.Requests();
    if (ring == 23047)
      EXPECT_TRUE(sent.empty());
    else
      EXPECT_EQ(sent, Lines{PayloadBuilder().Byte(155).Byte(52).Int(kInviter).Byte(1).Word(ring).Bytes()});
  }
  EXPECT_TRUE(w.Send169(91, IdAndByte(kInviter, 1)));
  EXPECT_TRUE(w.Send169(91, IdAndByte(kInviter, 2)));
  // An answer from an unknown player adds no notice, so two remain.
  EXPECT_TRUE(w.Send169(91, IdAndByte(77, 1)));
  EXPECT_EQ(w.NoticesOfColour(2), (Lines{GBK("『对手』同意收下你的对戒"), GBK("『对手』拒绝收下你的对戒")}));
}

TEST_F(Sparring, SummonsAreAnsweredBusyAtOnceOrAsked) {
  vr_MarnNpcTalk = new TMarn_NpcTalk(35);
  EXPECT_TRUE(w.Send169(92, PayloadBuilder().Int(kInviter).Bytes()));
  EXPECT_EQ(w.Requests(), Lines{Answer(54, 3)});
  EXPECT_TRUE(w.confirm.Prompt.empty());
  delete vr_MarnNpcTalk;
  // The pointer is cleared along with the window, so that the next summons does not find a deleted
  // one.
  vr_MarnNpcTalk = nullptr;

  // In a travelling group (the party messages) he is busy; the group
  // disbanded, he keeps its id and is not.
  vdtest::ScopedTravellingGroup team(3, {500});
  // Removed because the notice checks at the end compare complete lists.
  w.noteForm.FNotices.clear();  // the join's own notice
  EXPECT_TRUE(w.Send169(92, PayloadBuilder().Int(kInviter).Bytes()));
  EXPECT_EQ(w.Requests(), Lines{Answer(54, 3)});
  team.Disband();
  // The group id outlives the group, so it alone must not make him busy; the dialog shown further
  // down, with the id still set, confirms it.
  ASSERT_EQ(own->FGroupId, 3);
  // 走火入魔 (status counter 4) makes the character busy.
  vdtest::ReceiveStatusCounter(4, 1);
  // Makes sure the status bit is set, so that the busy answer cannot have another cause.
  ASSERT_NE(own->FStates & 8, 0);
  EXPECT_TRUE(w.Send169(92, PayloadBuilder().Int(kInviter).Bytes()));
  EXPECT_EQ(w.Requests(), Lines{Answer(54, 3)});
  EXPECT_TRUE(w.confirm.Prompt.empty());
  vdtest::ReceiveStatusCounter(4, 0);

  // An own stall set up is no reason to be busy: the dialog shows.
  ASSERT_TRUE(
      w.Send(189, PayloadBuilder().Byte(26).Int(500).Byte(3).Byte(0).Byte(1).Word(43001).Byte(9).Byte(0).Bytes()));
  // Without this mark the dialog below would prove nothing about stalls.
  ASSERT_NE(own->FMarks & 8, 0) << "the stall mark";
  EXPECT_TRUE(w.Send169(92, PayloadBuilder().Int(kInviter).Bytes()));
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_EQ(w.confirm.Prompt, GBK("是否愿意接受『对手』的召唤"));
  w.confirm.CancelClick();
  EXPECT_EQ(w.Requests(), Lines{Answer(54, 2)});

  // 2 and 3 give highlighted notices, 4 a plain one. The two answers of 4 leave a single line, as
  // 77 is no known player.
  EXPECT_TRUE(w.Send169(93, IdAndByte(kInviter, 2)));
  EXPECT_TRUE(w.Send169(93, IdAndByte(kInviter, 3)));
  EXPECT_TRUE(w.Send169(93, IdAndByte(kInviter, 4)));
  EXPECT_TRUE(w.Send169(93, IdAndByte(77, 4)));
  EXPECT_EQ(w.NoticesOfColour(2), (Lines{GBK("『对手』不同意被召唤"), GBK("『对手』忙碌中...")}));
  EXPECT_EQ(w.NoticesOfColour(0), Lines{GBK("场景位置不对")});
}

}  // namespace talkmsgs_spar
