// Messages 78 to 92 of the organisations, the relations between
// organisations (code 173) and the end of an organisation (code 133) over
// the real dispatcher: the organisation table, the players' organisation
// ids, the notices, the windows and the answers sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/family/marn_orgs_news.h"
#include "handlers/org_relation.h"
#include "platform/code_page.h"
#include "support/list_menu_probe.h"
#include "support/org_msg_world.h"
#include "support/payload_builder.h"
#include "ui/editor.h"
#include "ui/marn_text_input_form.h"
#include "windows/control/new_role_form.h"
#include "windows/items/marn_form.h"
#include "windows/social/ask_join_org_form.h"
#include "windows/social/org_man_on_line.h"
#include "windows/social/org_rule_form.h"
#include "windows/social/qe_org_member_form.h"
#include "windows/social/view_org_rank_form.h"

namespace orgmsgs_org {

using P = vdtest::PayloadBuilder;
constexpr int32_t kOwn = vdtest::OrgMsgWorld::kOwnId;

class OrgMessages : public ::testing::Test {
 protected:
  // Both players are known by name because the notices name the people involved, and some messages
  // behave differently for an unknown id.
  OrgMessages() {
    w.AddPlayer(501, GBK("李四"));
    w.AddPlayer(502, GBK("王五"));
  }
  // The own character's entry in the player table, which is separate from w.role. It is looked up
  // anew on each call and must exist, since the result is dereferenced unchecked.
  Tvr_Player& Own() { return *w.players.PlayerOfId(kOwn); }
  vdtest::OrgMsgWorld w;
};

TEST_F(OrgMessages, RecommendationByAndForTheOwnCharacter) {
  w.role.FCode251 = 1;
  w.role.FRecommendation = 4;
  // Both recommender and recommended: only the vote is spent.
  ASSERT_TRUE(w.Send(78, P().Int(kOwn).Int(kOwn)));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("推举成功")});
  EXPECT_EQ(w.role.FCode251, 0);
  EXPECT_EQ(w.role.FRecommendation, 4);
  ASSERT_TRUE(w.Send(78, P().Int(501).Int(kOwn)));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("有人推举你，目前举荐值是5")});
  // A negative id ends the message before anything changes.
  EXPECT_FALSE(w.Send(78, P().Int(-1).Int(kOwn)));
  EXPECT_EQ(w.role.FRecommendation, 5);
}

TEST_F(OrgMessages, FoundingAddsTheOrganisationWithItsLeader) {
  w.role.FRecommendation = 30;
  // The name has no length in front and runs to the end of the message. The founder takes the
  // first place with post 1, and the 30 recommendations are used up.
  ASSERT_TRUE(w.Send(79, P().Int(kOwn).Word(9).Raw(GBK("青龙"))));
  const Tvr_Organization* org = w.orgs.OrgAt(w.orgs.IndexOfOrg(9));
  ASSERT_NE(org, nullptr);
  EXPECT_EQ(org->FName, GBK("青龙"));
  EXPECT_EQ(org->FPlaces[0].MemberId, kOwn);
  EXPECT_EQ(org->FPlaces[0].Post, 1);
  EXPECT_EQ(w.role.MyOrgId(), 9);
  EXPECT_EQ(w.role.FRecommendation, 0);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{Own().GetName() + GBK("创立青龙组织")});
}

TEST_F(OrgMessages, LeaderPassedAndRecalled) {
  w.AddOrg(9, GBK("青龙"), {501, 0, 502});
  // The message gives the old leader, the new one and the organisation. The successor moves from
  // the third place to the first and his old place is emptied; the two are not swapped, so 501 no
  // longer holds either of them.
  ASSERT_TRUE(w.Send(80, P().Int(501).Int(502).Word(9)));
  const Tvr_Organization& org = *w.orgs.OrgAt(w.orgs.IndexOfOrg(9));
  EXPECT_EQ(org.FPlaces[0].MemberId, 502);
  EXPECT_EQ(org.FPlaces[2].MemberId, 0);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("「青龙」的李四将帮主的位置让给王五")});
  // An unknown organisation changes nothing.
  EXPECT_TRUE(w.Send(80, P().Int(501).Int(502).Word(44)));
  // Both messages count as handled for an unknown organisation, so the missing notice is the only
  // sign that nothing was done.
  EXPECT_TRUE(w.Send(91, P().Int(501).Int(502).Word(44)));
  EXPECT_TRUE(w.Notices().empty());

  // The successor holds place 3 and the recalled leader place 1.
  Tvr_Organization& again = w.AddOrg(10, "Ten", {501, 0, 502});
  // A recall moves the successor in the same way as a handover, and the post follows: 1 in the
  // first place and 0 in the one he left. Only the notice differs.
  ASSERT_TRUE(w.Send(91, P().Int(501).Int(502).Word(10)));
  EXPECT_EQ(again.FPlaces[0].MemberId, 502);
  EXPECT_EQ(again.FPlaces[0].Post, 1);
  EXPECT_EQ(again.FPlaces[2].MemberId, 0);
  EXPECT_EQ(again.FPlaces[2].Post, 0);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("李四的帮主位置被罢免，由王五来继任")});
}

TEST_F(OrgMessages, RankChangeRows) {
  struct Row {
    const char* what;
    std::vector<int32_t> before;
    uint8_t post;
    std::vector<int32_t> members;  // places 1..4 after
    std::vector<int32_t> posts;
  };
  // Members set up by AddOrg hold post 5, so any other number in the expected posts was written by
  // the message. In the first row the player takes place 2 and place 4 stays empty. In the second
  // he loses place 2, and the empty place 3 is not given to him.
  const Row rows[] = {
      {"no place, two empty places: the first takes him", {900, 0, 901, 0}, 3, {900, 501, 901, 0}, {5, 3, 5, 5}},
      {"post 5 empties his place and takes no other", {900, 501, 0, 0}, 5, {900, 0, 0, 0}, {5, 5, 5, 5}},
      {"another post is written into his place", {900, 0, 501, 0}, 2, {900, 0, 501, 0}, {5, 5, 2, 5}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Organisation 7 is built anew for each row; otherwise the places changed by one row would be
    // the starting point of the next.
    w.orgs.RemoveOrg(7);
    Tvr_Organization& org = w.AddOrg(7, "Seven", row.before);
    // The places after the listed ones are filled with a stranger, so the only empty places are
    // those the row names.
    for (size_t i = row.before.size(); i < org.FPlaces.size(); ++i) org.FPlaces[i] = {999, 5};
    Own().FOrgId = 7;
    ASSERT_TRUE(w.Send(81, P().Int(501).Byte(row.post).Word(7)));
    for (size_t i = 0; i < row.members.size(); ++i) {
      EXPECT_EQ(org.FPlaces[i].MemberId, row.members[i]) << "place " << i + 1;
      EXPECT_EQ(org.FPlaces[i].Post, row.posts[i]) << "place " << i + 1;
    }
    // This holds in the second row too: losing the place does not take the player out of the
    // organisation.
    EXPECT_EQ(w.players.PlayerOfId(501)->FOrgId, 7);
    EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("李四在帮里的位阶改变")});
  }
}

TEST_F(OrgMessages, MoneyTitlesJoinExpelAndLeave) {
  // The organisation's money is sent in 64 bits, and 5000000000 would not fit into 32. The own
  // money is an ordinary four-byte number.
  ASSERT_TRUE(w.Send(82, P().Int(1234).Int64(5000000000LL)));
  EXPECT_EQ(w.role.FMoney, 1234u);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("目前尚余：1234 组织尚余：5000000000")});
  ASSERT_TRUE(w.Send(83, P().Int(501).Int(502).Raw("Tiger")));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("李四赠与王五'Tiger'封号")});
  // A title naming an unknown player is not shown.
  ASSERT_TRUE(w.Send(83, P().Int(501).Int(777).Raw("Tiger")));
  EXPECT_TRUE(w.Notices().empty());

  Own().FOrgId = 7;
  // The byte tells whether the invited player accepts. Only 501, who does, is checked for the new
  // organisation id; 502 refuses and gets just the notice.
  ASSERT_TRUE(w.Send(85, P().Int(501).Byte(1).Word(7)));
  EXPECT_EQ(w.players.PlayerOfId(501)->FOrgId, 7);
  ASSERT_TRUE(w.Send(85, P().Int(502).Byte(0).Word(7)));
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("李四同意加入组织"), GBK("王五拒绝加入组织")}));

  Tvr_Organization& org = w.AddOrg(7, "Seven", {kOwn, 501});
  // The first id expels the second. This clears the expelled player's organisation id but leaves
  // the place table as it was, unlike the leaving message below.
  ASSERT_TRUE(w.Send(86, P().Int(kOwn).Int(501)));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{Own().GetName() + GBK("将李四逐出组织")});
  EXPECT_EQ(w.players.PlayerOfId(501)->FOrgId, 0);
  EXPECT_EQ(org.FPlaces[1].MemberId, 501);  // the places stay

  w.players.PlayerOfId(502)->FOrgId = 7;
  org.FPlaces[2] = {502, 4};
  // Leaving clears three things: the player's organisation id, the member in his place and the
  // post of that place.
  ASSERT_TRUE(w.Send(87, P().Int(502)));
  EXPECT_EQ(org.FPlaces[2].MemberId, 0);
  EXPECT_EQ(org.FPlaces[2].Post, 0);
  EXPECT_EQ(w.players.PlayerOfId(502)->FOrgId, 0);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("王五已经脱离组织")});
}

TEST_F(OrgMessages, AnInvitationWhileOneIsOpenIsLost) {
  const std::string record(TOrgInviteRecord::kSize, '\0');
  ASSERT_TRUE(w.Send(84, P().Int(501).Raw(record)));
  Tvr_AskJoinOrgForm* first = vr_AskJoinOrgForm;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->FInviter, GBK("李四"));
  // The second invitation is accepted as a message but doesn't replace the first: the window and
  // the inviter's name stay those of 501.
  ASSERT_TRUE(w.Send(84, P().Int(502).Raw(record)));
  EXPECT_EQ(vr_AskJoinOrgForm, first);
  EXPECT_EQ(first->FInviter, GBK("李四"));
  EXPECT_EQ(w.WindowsOf<Tvr_AskJoinOrgForm>(), 1);
}

TEST_F(OrgMessages, RankRulesAndMembersWindowsOpenOnceEach) {
  const std::string rank = P().Word(1).Int64(2).Word(3).LText("Boss").Byte(1).LText("tip");
  const std::string rules = P().Byte(1).Byte(5).Raw("first");
  const std::string members = P().LText("Li").Byte(5).LText("T");
  // The second round sends the same three lists while their windows are open, and the counts below
  // must still be one of each kind.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(w.Send(88, rank));
    ASSERT_TRUE(w.Send(89, rules));
    ASSERT_TRUE(w.Send(92, members));
  }
  ASSERT_NE(vr_ViewOrgRankForm, nullptr);
  EXPECT_EQ(vr_ViewOrgRankForm->FNumberB, 2);
  EXPECT_EQ(w.WindowsOf<Tvr_ViewOrgRankForm>(), 1);
  EXPECT_EQ(w.WindowsOf<Tvr_OrgRuleForm>(), 1);
  EXPECT_EQ(w.WindowsOf<Tvr_OrgManOnLine>(), 1);
  // A rank list cut inside an entry opens nothing and leaves no window.
  w.menus.UnregisterForm(vr_ViewOrgRankForm);
  // The menus have to let go of the window before it is deleted, or they would go on holding a
  // destroyed form.
  delete vr_ViewOrgRankForm;
  // The length byte announces nine characters and only three follow, so the entry can't be read to
  // its end. The message still counts as handled.
  ASSERT_TRUE(w.Send(88, P().Word(1).Int64(2).Word(3).Byte(9).Raw("cut")));
  EXPECT_EQ(vr_ViewOrgRankForm, nullptr);
  EXPECT_EQ(w.WindowsOf<Tvr_ViewOrgRankForm>(), 0);
}

TEST_F(OrgMessages, AShortInvitationRecordOpensNothing) {
  // One byte less than the record's size is enough for no window to open, although the message
  // itself is accepted.
  ASSERT_TRUE(w.Send(84, P().Int(501).Raw(std::string(TOrgInviteRecord::kSize - 1, '\0'))));
  EXPECT_EQ(vr_AskJoinOrgForm, nullptr);
  EXPECT_EQ(w.WindowsOf<Tvr_AskJoinOrgForm>(), 0);
}

TEST_F(OrgMessages, RecallVotesAndTheRollOutsideTheNewCharacterForm) {
  ASSERT_TRUE(w.Send(90, P().Byte(1)));
  ASSERT_TRUE(w.Send(90, P().Byte(2)));
  const std::string own = w.role.MyName();
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{own + GBK("投下罢免票"), own + GBK("撤销罢免")}));
  // This has to hold for the next step: the rolled values have an effect only while the new
  // character form is open. Without it the message is accepted and the creation values stay at 0.
  ASSERT_EQ(vr_NewRoleForm, nullptr);
  ASSERT_TRUE(w.Send(90, P().Byte(3).Fill(7, 9)));
  EXPECT_EQ(w.stage.FCreationValues[0], 0);
}

// -- Code 173 -------------------------------------------------------------------

TEST_F(OrgMessages, RelationQuestionsAnswerWithTheirTagAndTheNewestName) {
  ASSERT_TRUE(w.Send(173, P().Byte(8).Raw(GBK("白虎"))));
  // The tag is not the sub-code: question 8 is asked with tag 4. The tag is sent back in the
  // answer, followed by 1 for OK or 2 for Cancel and the name from the latest question.
  EXPECT_EQ(w.confirm.IntTag, 4);
  EXPECT_EQ(w.command.FOrgName, GBK("白虎"));
  w.confirm.OkClick();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(137).Byte(4).Byte(1).Raw(GBK("白虎"))});
  ASSERT_TRUE(w.Send(173, P().Byte(1).Raw("Red")));
  w.confirm.CancelClick();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(137).Byte(1).Byte(2).Raw("Red")});
}

TEST_F(OrgMessages, OnlyTheFirstResultAfterAnOwnRequestIsTheirAnswer) {
  // The own character founds an organisation and, as its head, proposes an
  // alliance through the panel's command and its name prompt.
  w.role.FRecommendation = 30;
  ASSERT_TRUE(w.Send(79, P().Int(kOwn).Word(9).Raw(GBK("青龙"))));
  // Reading the notices empties the list, so the text about the founding does not mix with those
  // checked below.
  w.Notices();
  w.command.DoCommand(5007);
  ASSERT_NE(vr_MarnTextInputForm, nullptr);
  vr_MarnTextInputForm->EditBox->SetText("Red");
  vr_MarnTextInputForm->OkClick();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(136).Byte(4).Raw("Red")});
  // Both messages carry sub-code 7, but the first result is worded as the other side's answer to
  // the own proposal and the second as a decision of the own side. The byte after the sub-code is
  // 0 for a refusal and 1 for acceptance.
  ASSERT_TRUE(w.Send(173, P().Byte(7).Byte(0).Raw("Red")));
  ASSERT_TRUE(w.Send(173, P().Byte(7).Byte(1).Raw("Red")));
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{"Red" + GBK("不接受和我方结盟"), GBK("我方接受Red结盟")}));
  EXPECT_EQ(w.command.FOrgRequestFlag, 2);
  // No byte after the sub-code: not accepted, no name.
  ASSERT_TRUE(w.Send(173, P().Byte(4)));
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("我方不接受宣战")});
}

TEST_F(OrgMessages, TheMemberListGoesToTheExpelMenuOnceThenToThePopUp) {
  const std::string list = P().Byte(3).LText("C").Byte(1).LText("A").Byte(2).LText("B").Byte(12).LText("L");
  // This mark makes the next member list open the expel menu. That list clears it, so the same
  // message sent again goes to the pop-up window.
  w.scene.FExpelAsked = 1;
  TMarn_Form choice;
  vr_MarnForm = &choice;
  ASSERT_TRUE(w.Send(173, P().Byte(16).Raw(list)));
  // The expel menu keeps the members in the order in which they arrived; only the pop-up sorts
  // them.
  EXPECT_EQ(choice.FValueTexts, (std::vector<std::string>{"C", "A", "B", "L"}));
  EXPECT_EQ(vdtest::TakeShownListMenu(), std::vector<std::string>{GBK("请选取所要「开除」的帮众")});
  EXPECT_EQ(w.scene.FExpelAsked, 0);
  EXPECT_EQ(vr_OrgMemberForm, nullptr);

  ASSERT_TRUE(w.Send(173, P().Byte(16).Raw(list)));
  ASSERT_NE(vr_OrgMemberForm, nullptr);
  // Rank 12 sorts by its first digit, with rank 1.
  const auto line = [](const char* rank, const char* name) { return GBK("第") + rank + GBK("位阶") + "  " + name; };
  EXPECT_EQ(vr_OrgMemberForm->FLines,
            (std::vector<std::string>{line("1", "A"), line("12", "L"), line("2", "B"), line("3", "C")}));
  EXPECT_EQ(vr_OrgMemberForm->Left, 90);
  EXPECT_EQ(vr_OrgMemberForm->Top, 60);
  EXPECT_EQ(vr_OrgMemberForm->FMaxRows, 14);
  EXPECT_EQ(vr_OrgMemberForm->FPurpose, Tqe_AirLightList::kOrgMembers);
  EXPECT_TRUE(vdtest::TakeShownListMenu().empty());
  // The exchange sort does not keep members of one rank in their order: C2
  // comes before C1 here. A refill replaces the lines in the same window.
  Tqe_OrgMemberForm* shown = vr_OrgMemberForm;
  // The keys arrive as 3, 1, 3, 2. The first pass swaps C1 with A, giving A, C1, C2, B; the second
  // swaps C1 with B, giving A, B, C2, C1.
  const std::string again = P().Byte(3).LText("C1").Byte(1).LText("A").Byte(3).LText("C2").Byte(2).LText("B");
  ASSERT_TRUE(w.Send(173, P().Byte(16).Raw(again)));
  EXPECT_EQ(vr_OrgMemberForm, shown);
  EXPECT_EQ(vr_OrgMemberForm->FLines,
            (std::vector<std::string>{line("1", "A"), line("2", "B"), line("3", "C2"), line("3", "C1")}));
  // The choice window is a local of this test, so the global is cleared before it goes out of
  // scope.
  vr_MarnForm = nullptr;
}

// The member list's order, row by row: the key is the rank's first digit and
// lines of one key end where the exchange sort leaves them, not in their
// order of arrival.
TEST_F(OrgMessages, TheMemberListKeepsTheExchangeSortsOrder) {
  struct Row {
    const char* what;
    std::vector<std::pair<int, std::string>> members;
    std::vector<std::string> order;  // names, top to bottom
  };
  // The sort compares a place with the ones after it and swaps at once when the later key is
  // smaller. For 2a, 2b, 1c it swaps a with c straight away, which puts a behind b. In the row
  // with 25, 3, 255 and 19 the keys are 2, 3, 2 and 1. A stable sort would fail several of these
  // rows.
  const std::vector<Row> rows = {
      {"two of one rank behind a smaller one", {{2, "a"}, {2, "b"}, {1, "c"}}, {"c", "b", "a"}},
      {"one key turned round while another keeps its order",
       {{3, "a"}, {3, "b"}, {2, "c"}, {1, "d"}, {2, "e"}},
       {"d", "c", "e", "b", "a"}},
      {"rank 0 first, 10 and 1 in their order", {{10, "a"}, {0, "b"}, {1, "c"}}, {"b", "a", "c"}},
      {"a falling chain", {{9, "a"}, {5, "b"}, {7, "c"}, {3, "d"}, {1, "e"}}, {"e", "d", "b", "c", "a"}},
      {"two-digit ranks by their first digit", {{25, "a"}, {3, "b"}, {255, "c"}, {19, "d"}}, {"d", "c", "a", "b"}},
      {"already in order", {{1, "a"}, {1, "b"}, {2, "c"}}, {"a", "b", "c"}},
      {"one member", {{7, "a"}}, {"a"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    P list;
    for (const auto& [rank, name] : row.members) list.Byte(static_cast<uint8_t>(rank)).LText(name);
    ASSERT_TRUE(w.Send(173, P().Byte(16).Raw(list)));
    ASSERT_NE(vr_OrgMemberForm, nullptr);
    std::vector<std::string> names;
    // A line ends with two spaces and the name, so the text after the last pair of spaces is the
    // name. The names in the rows must not contain such a pair themselves.
    for (const std::string& line : vr_OrgMemberForm->FLines) names.push_back(line.substr(line.rfind("  ") + 2));
    EXPECT_EQ(names, row.order);
  }
}

TEST_F(OrgMessages, WarNewsReplaceTheOpenBoard) {
  ASSERT_TRUE(w.Send(173, P().Byte(10).Byte(3).Raw("one")));
  TMarn_OrgsNews* first = vr_OrgsNews;
  ASSERT_TRUE(w.Send(173, P().Byte(10).Byte(3).Raw("two")));
  ASSERT_NE(vr_OrgsNews, first);
  EXPECT_EQ(vr_OrgsNews->FNames, std::vector<std::string>{"two"});
  // The replaced board is still waiting in the queues, which must run before the windows are
  // counted.
  w.menus.ProcessQueues();
  EXPECT_EQ(w.WindowsOf<TMarn_OrgsNews>(), 1);
}

TEST_F(OrgMessages, AMergeRequestAsksOnlyWithTheOptionAndAnswersWithThePassword) {
  const std::string request = P().Byte(11).Word(12).Int(501).Raw("Red");
  w.gameSet.SetSpecial(TSpecialOption::OrgMerge, 0);
  // With the option off the request is accepted but dropped: no leader is remembered and no
  // question is prepared.
  ASSERT_TRUE(w.Send(173, request));
  EXPECT_EQ(w.stage.FMergeLeaderId, 0);
  EXPECT_EQ(w.confirm.FOnTextResult, nullptr);

  w.gameSet.SetSpecial(TSpecialOption::OrgMerge, 1);
  ASSERT_TRUE(w.Send(173, request));
  EXPECT_EQ(w.stage.FMergeLeaderId, 501);
  EXPECT_EQ(w.confirm.Prompt, "Red" + GBK("组织(人数:12人)的帮主李四询问你是否愿意合并组织?(合并后你的组织会消失!!!)"));
  // OK sends nothing yet. It opens the masked field for the password, and only confirming that
  // sends the consent.
  w.confirm.OkClick();
  ASSERT_TRUE(w.prompt.MaskedEdit->Visible);
  EXPECT_FALSE(w.prompt.Edit->Visible);
  EXPECT_TRUE(w.Sent().empty());
  w.prompt.MaskedEdit->SetText("secret");
  w.prompt.Confirm();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(79).Byte(5).Int(501).Raw("secret")});
  // The password is wiped from the field once it has been sent.
  EXPECT_TRUE(w.prompt.MaskedEdit->Text.empty());

  // OK, then Cancel at the password: the refusal.
  ASSERT_TRUE(w.Send(173, request));
  w.confirm.OkClick();
  // Backing out at the password sends the same refusal as Cancel at the question, with sub-code 6
  // and the leader's id, so the asking side gets an answer either way.
  w.prompt.Cancel();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(79).Byte(6).Int(501)});
  // Cancel at the question: the refusal only.
  ASSERT_TRUE(w.Send(173, request));
  w.confirm.CancelClick();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{P().Byte(79).Byte(6).Int(501)});
}

TEST_F(OrgMessages, MergeDoneNeedsBothOrganisations) {
  w.AddOrg(3, "Keep");
  w.players.PlayerOfId(501)->FOrgId = 4;
  // The first id is the organisation that stays and the second the one that ends. Organisation 4
  // is not in the table yet, so the message fails and 501 keeps the old id.
  EXPECT_FALSE(w.Send(173, P().Byte(17).Word(3).Word(4)));
  EXPECT_GE(w.orgs.IndexOfOrg(3), 0);
  EXPECT_EQ(w.players.PlayerOfId(501)->FOrgId, 4);
  w.AddOrg(4, "Gone");
  ASSERT_TRUE(w.Send(173, P().Byte(17).Word(3).Word(4)));
  EXPECT_LT(w.orgs.IndexOfOrg(4), 0);
  // Members of the ended organisation are moved over to the remaining one, not left without any.
  EXPECT_EQ(w.players.PlayerOfId(501)->FOrgId, 3);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{"Keep" + GBK("组织合并了") + "Gone" + GBK("组织")});
}

TEST_F(OrgMessages, DisbandingWithAnUnknownLeaderStillEndsTheOrganisation) {
  w.AddOrg(4, "Gone");
  w.players.PlayerOfId(501)->FOrgId = 4;
  ASSERT_TRUE(w.Send(133, P().Int(777).Word(4).Raw("Gone")));
  EXPECT_LT(w.orgs.IndexOfOrg(4), 0);
  EXPECT_EQ(w.players.PlayerOfId(501)->FOrgId, 0);
  // No player 777 exists, so the notice begins without a leader's name. The organisation is
  // removed and its members' ids are cleared all the same.
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("解散了") + "Gone" + GBK("组织")});
  // A negative leader id, unlike an unknown one, makes the message fail.
  EXPECT_FALSE(w.Send(133, P().Int(-5).Word(4)));
}

}  // namespace orgmsgs_org
