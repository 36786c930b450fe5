// The school messages (code 191, sub-codes 1 to 51) over the real
// dispatcher: founding and its cost, the merge check of the school window,
// heads removed and schools dissolved, officers, expulsions, the founding
// vote and its timed question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/item_table.h"
#include "features/family/marn_my_faction.h"
#include "platform/code_page.h"
#include "support/org_msg_world.h"
#include "support/payload_builder.h"
#include "ui/editor.h"
#include "world/people/faction_manager.h"

namespace orgmsgs_school {

using P = vdtest::PayloadBuilder;
// Messages that name this id are about the player's own character; ids such as 501 stand for
// somebody else, and several notices depend on which of the two it is.
constexpr int32_t kOwn = vdtest::OrgMsgWorld::kOwnId;

// Each test gets its own world, and Send returns whether the message was accepted. Notices and
// Sent are compared as whole lists after each step, so a message or request too many fails as
// surely as a missing one.
class SchoolMessages : public ::testing::Test {
 protected:
  // These two are known by name before any message arrives, because messages often carry only an
  // id while the expected notices show the name.
  SchoolMessages() {
    w.AddPlayer(501, GBK("李四"));
    w.AddPlayer(502, GBK("王五"));
  }
  Tvr_Player& Own() { return *w.players.PlayerOfId(kOwn); }
  // A founded school of id Id headed by Head, the own character a member.
  Tvr_Faction& School(uint16_t Id, int32_t Head) {
    // The school is entered in the table before its index is looked up; the own character becomes
    // a member even when Head is someone else.
    w.factions.SetFaction(Head, Id, "Sect");
    Own().FSchoolId = Id;
    return *w.factions.FactionAt(w.factions.IndexOfFaction(Id));
  }
  vdtest::OrgMsgWorld w;
};

// The rows share one world, so the school id moves from 200 to 202 while the money is set afresh
// for each founding.
TEST_F(SchoolMessages, FoundingCostsFiveMillionFlooredAtZero) {
  struct Row {
    uint32_t before, after;
  };
  uint16_t school = 200;
  // 7,000,000 less 5,000,000 leaves 2,000,000. With 4,000,000 a plain uint32_t subtraction would
  // wrap to 4,293,967,296, so that row guards the floor; the last row is the exact price.
  for (const Row& row : {Row{4'000'000, 0}, Row{7'000'000, 2'000'000}, Row{5'000'000, 0}}) {
    SCOPED_TRACE(row.before);
    w.role.FMoney = row.before;
    ASSERT_TRUE(w.Send(191, P().Byte(1).Int(kOwn).Word(school).Byte(3).Raw("Sect")));
    EXPECT_EQ(w.role.FMoney, row.after);
    EXPECT_EQ(Own().FSchoolId, school);
    EXPECT_EQ(w.factions.HeadOf(school), kOwn);
    EXPECT_TRUE(w.Notices().empty());  // the founder gets no congratulation
    ++school;
  }
  // The feature window opened once, with the first founding's mode.
  ASSERT_NE(vr_MyFactionFeature, nullptr);
  EXPECT_EQ(vr_MyFactionFeature->FValues, TMarn_MyFactionFeature::StartValues(3));
  EXPECT_EQ(w.WindowsOf<TMarn_MyFactionFeature>(), 1);

  // A founding by another player is the opposite case: it does raise a notice, and the school id
  // goes to player 501.
  ASSERT_TRUE(w.Send(191, P().Byte(1).Int(501).Word(300).Byte(0).Raw("Other")));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("恭贺李四创立了「Other」门派")});
  EXPECT_EQ(w.players.PlayerOfId(501)->FSchoolId, 300);
}

// Exactly half is enough: 5 of 10 passes and 4 of 10 does not. The 0 of 0 row needs its own care,
// since zero votes would also satisfy a bare "twice the votes reach the members" test.
TEST_F(SchoolMessages, TheMergeCheckNeedsHalfTheMembers) {
  struct Row {
    uint16_t agree, members;
    bool sent;
    std::string notice;
  };
  const Row rows[] = {{5, 10, true, GBK("并派审核中...")},
                      {4, 10, false, GBK("同意票未达半数 无法并派")},
                      {0, 0, false, GBK("同意票未达半数 无法并派")}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.agree);
    auto* form = new TMarn_MyFactionForm();
    w.menus.RegisterForm(form);
    vr_MyFactionForm = form;
    // This flag makes sub-code 7 count as the answer to a merge check. Without such a form the
    // same sub-code opens the status window, as the next test shows.
    form->FMergeCheckPending = true;
    // Offsets count from the byte after the sub-code. The rows' numbers fit in one byte, and what
    // is not set here stays zero.
    std::string block(104, '\0');
    block[65] = static_cast<char>(row.members);
    block[96] = static_cast<char>(row.agree);
    block[100] = 1;
    ASSERT_TRUE(w.Send(191, P().Byte(7).Raw(block)));
    EXPECT_EQ(w.Sent().size(), row.sent ? 1u : 0u);
    EXPECT_EQ(w.Notices(), std::vector<std::string>{row.notice});
    EXPECT_EQ(vr_MyFactionForm, nullptr);  // closed in both cases
    // Runs the menus' queued work before the next row registers another form and points the same
    // global at it.
    w.menus.ProcessQueues();
  }
}

TEST_F(SchoolMessages, WithoutTheMergeVoteTheStatusWindowOpensOnce) {
  School(200, kOwn);
  w.command.FLastSectPage = 1;
  ASSERT_TRUE(w.Send(191, P().Byte(7).Raw("status")));
  ASSERT_NE(vr_MyFactionMember, nullptr);
  EXPECT_EQ(vr_MyFactionMember->FMode, 1);
  TMarn_MyFactionMember* first = vr_MyFactionMember;
  ASSERT_TRUE(w.Send(191, P().Byte(7).Raw("again")));
  // Pointer and count are both needed: an unchanged pointer alone would not reveal a second window
  // registered beside the first.
  EXPECT_EQ(vr_MyFactionMember, first);
  EXPECT_EQ(w.WindowsOf<TMarn_MyFactionMember>(), 1);
}

// Mode 1 is expected while the own character heads the school, and mode 2 once ClearHead has left
// it without a head.
TEST_F(SchoolMessages, ARuleWindowIsMadeAnewEachTimeInTheHeadsMode) {
  School(200, kOwn);
  ASSERT_TRUE(w.Send(191, P().Byte(6).Raw("one")));
  TMarn_FactionRule* first = vr_FactionRule;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->FMode, 1);
  w.factions.ClearHead(200);
  ASSERT_TRUE(w.Send(191, P().Byte(6).Raw("two")));
  ASSERT_NE(vr_FactionRule, first);
  EXPECT_EQ(vr_FactionRule->FMode, 2);
  EXPECT_EQ(vr_FactionRule->FRuleBlock.substr(0, 3), "two");
  // The first window is still registered at this point; the second message just moves
  // vr_FactionRule on to the new one. That also keeps the comparison with first meaningful.
  EXPECT_EQ(w.WindowsOf<TMarn_FactionRule>(), 2);
}

// The last byte picks the outcome: 1 takes away the head but leaves school and membership, 2
// removes the school and resets the member's school id to 0. A negative index means the school is
// not in the table.
TEST_F(SchoolMessages, HeadRemovedKeepsTheSchoolDissolvedRemovesIt) {
  School(200, 501);
  ASSERT_TRUE(w.Send(191, P().Byte(21).Word(200).Byte(1)));
  EXPECT_GE(w.factions.IndexOfFaction(200), 0);
  EXPECT_EQ(w.factions.HeadOf(200), 0);
  EXPECT_EQ(Own().FSchoolId, 200);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("掌门人被罢免成功")});

  ASSERT_TRUE(w.Send(191, P().Byte(21).Word(200).Byte(2)));
  EXPECT_LT(w.factions.IndexOfFaction(200), 0);
  EXPECT_EQ(Own().FSchoolId, 0);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("门派被解散，因为门派缴不出钱")});
}

TEST_F(SchoolMessages, TenOfficerIdsFillPlacesOneToEight) {
  School(200, kOwn);
  P ids;
  ids.Byte(46);
  for (int32_t i = 0; i < 10; ++i) {
    // The players exist and belong to school 200 before the message that names them is sent.
    w.AddPlayer(600 + i, "M").FSchoolId = 200;
    ids.Int(600 + i);
  }
  ASSERT_TRUE(w.Send(191, ids));
  const Tvr_Faction& school = *w.factions.FactionAt(w.factions.IndexOfFaction(200));
  // Ids 600 to 607 must land in places 0 to 7 in the order sent; 608 and 609 are surplus to the
  // eight places checked.
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(school.FOfficers[i], 600 + static_cast<int32_t>(i));
}

TEST_F(SchoolMessages, NoticesByTableAndRange) {
  struct Row {
    std::string payload;
    std::vector<std::string> notices;
  };
  // An empty notice list means the message is accepted in silence, as for command 5 or penalty
  // kind 6, which lie outside the known texts. The expulsion row takes its names from the message:
  // 501 appears as "abcd", not under the name the world knows.
  const Row rows[] = {
      {P().Byte(5).Int(501).Byte(2).Byte(1), {GBK("李四被授权使用指令「门派发信_")}},
      {P().Byte(5).Int(501).Byte(5).Byte(1), {}},
      {P().Byte(23).Byte(4).Byte(9), {GBK("你被门派以违反规定处罚煞气，尚余9分钟")}},
      {P().Byte(23).Byte(6).Byte(9), {}},
      {P().Byte(26), {}},
      {P().Byte(26).Byte(2).Int(300), {GBK("目前门派经费不足扣缴，请尽快汇款300钱补足")}},
      {P().Byte(39).Word(9), {GBK("同意你的票数不足，无法创派")}},
      {P().Byte(41).Int(501).Byte(1).Word(6), {GBK("李四同意你创派，目前累积票数：6")}},
      {P().Byte(41).Int(501).Byte(0).Word(6), {GBK("李四不同意你创派，目前累积票数：6")}},
      {P().Byte(45).Int(501).LText("abcd").Int(502).LText("abcdef"),
       {"abcd" + GBK("已经被门派开除"), "abcdef" + GBK("已经被门派开除")}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.payload));
    ASSERT_TRUE(w.Send(191, row.payload));
    EXPECT_EQ(w.Notices(), row.notices);
  }
}

TEST_F(SchoolMessages, AProbationerJoinsAndLeaves) {
  School(200, 501);
  // School() has just made the own character a member, so this is undone to let the message do the
  // joining.
  Own().FSchoolId = 0;
  ASSERT_TRUE(w.Send(191, P().Byte(10).Int(kOwn).Word(200)));
  EXPECT_EQ(Own().FSchoolId, 200);
  // The message carries just the two ids, so the name must come from the school's table entry.
  EXPECT_EQ(Own().FSchoolName, "Sect");
  EXPECT_TRUE(w.factions.FOwnTrainee);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{w.role.MyName() + GBK("已经成为Sect门派")});
  // School id 0 in the same message means leaving, and it must clear the trainee flag as well.
  ASSERT_TRUE(w.Send(191, P().Byte(10).Int(kOwn).Word(0)));
  EXPECT_EQ(Own().FSchoolId, 0);
  EXPECT_FALSE(w.factions.FOwnTrainee);
}

// Ten votes is the threshold: the notice table above sends 9 and gets the refusal.
TEST_F(SchoolMessages, TenVotesOpenTheNamePromptLimitedToEightBytes) {
  ASSERT_TRUE(w.Send(191, P().Byte(39).Word(10)));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("同意你的票数有10票，恭喜你可以创派了")});
  EXPECT_EQ(w.prompt.FPrompt, GBK("请输入要创立门派的名字"));
  // Ten characters are typed and the last two are dropped. The limit is in bytes, so a name in GBK
  // Chinese characters has room for four.
  for (char c : std::string("ABCDEFGHIJ")) w.prompt.Edit->CharInput(static_cast<uint8_t>(c));
  EXPECT_EQ(w.prompt.Edit->Text, "ABCDEFGH");
}

// The closing byte of the request carries the answer, 1 for support and 0 for refusal. The
// question is asked twice because the first answer settles it.
TEST_F(SchoolMessages, TheFoundingSupportQuestionAnswersByItsButtons) {
  ASSERT_TRUE(w.Send(191, P().Byte(38).Int(501)));
  EXPECT_EQ(w.timed.FPrompt, GBK("李四要求你要不要支持创派"));
  EXPECT_EQ(w.timed.FSeconds, 60);
  w.timed.Answer(true);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(161).Byte(32).Int(501).Byte(1)});
  ASSERT_TRUE(w.Send(191, P().Byte(38).Int(501)));
  w.timed.Answer(false);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(161).Byte(32).Int(501).Byte(0)});
  // An unknown proposer is not asked.
  ASSERT_TRUE(w.Send(191, P().Byte(38).Int(777)));
  EXPECT_FALSE(w.timed.FOpen && w.timed.IntTag == 777);
}

TEST_F(SchoolMessages, SchoolItemsAndMoney) {
  // Ties item id 40001 to table entry 1, the entry that is given its name on the next line.
  w.UseItems({{40001, 1}});
  ItemTable[1].Name.assign(GBK("令牌"));
  // Three matching items go into the bag and the message names a count of two, leaving the one
  // checked for. The 2 and the 7 must agree between bag and message.
  for (int i = 0; i < 3; ++i) w.role.AddBagItem(40001, 2, 7, 0);
  ASSERT_TRUE(w.Send(191, P().Byte(15).Word(40001).Word(2).Byte(7).Word(2).Int(900)));
  // This message is refused as a whole: although one matching item is left to take, it must still
  // be there afterwards.
  EXPECT_TRUE(w.role.HasItemCount(40001, 2, 1));
  // A negative school money changes nothing.
  EXPECT_FALSE(w.Send(191, P().Byte(15).Word(40001).Word(2).Byte(7).Word(1).Int(-1)));
  EXPECT_TRUE(w.role.HasItemCount(40001, 2, 1));
}

}  // namespace orgmsgs_school
