// The organisation commands (tab 5): the posts each needs, the shared query
// tick, the prompts and their answers, the headquarters commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/growth/input_edit_form.h"
#include "features/sea/vlt_inquire_depot_form.h"
#include "platform/code_page.h"
#include "support/cmd_family_world.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "ui/editor.h"
#include "windows/social/org_merge_dissolve.h"
#include "windows/social/org_rank_form.h"
#include "windows/social/qe_text_input_form.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/org_manager.h"

namespace {

using vdtest::CmdFamilyWorld;

// Takes ints so that bytes above 127, such as 0x85, can be written plainly; the cast turns each
// into one raw character of the request.
std::string OrgReq(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

// A member of organisation 77 in Post, the clock past every query interval.
void Member(CmdFamilyWorld& w, int32_t Post) {
  w.SetOwnPost(Post);
  w.ui.Advance(5000);
  w.Sent();
}

// Two different queries are used on purpose: the second is held back by the first one's tick. At
// 980 ms it is dropped without a request, at 1,000 it goes out as two requests whose order is
// checked too.
TEST(OrganisationCommands, QueriesShareOneTick) {
  CmdFamilyWorld w;
  Member(w, 4);
  w.Run(5019);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{OrgReq({81, 4})});
  w.ui.Advance(980);
  w.Run(5021);
  EXPECT_TRUE(w.Sent().empty());
  w.ui.Advance(20);
  w.Run(5021);
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{OrgReq({36, 5, 1}), OrgReq({81, 2})}));
}

// The length of the wait belongs to the command being run, its start to whichever query went last.
// 5002 is still silent 4,980 ms after 5022 and is sent at 5,000, where 5021 needs only 1,000.
TEST(OrganisationCommands, RulesQueryWaitsFiveSecondsAfterAnyQuery) {
  CmdFamilyWorld w;
  Member(w, 1);
  w.Run(5022);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{OrgReq({140})});
  w.ui.Advance(4980);
  w.Run(5002);
  EXPECT_TRUE(w.Sent().empty());
  w.ui.Advance(20);
  w.Run(5002);
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{OrgReq({36, 5, 2}), OrgReq({81, 3})}));
}

TEST(OrganisationCommands, ARefusedQueryLeavesTheTick) {
  CmdFamilyWorld w;
  Member(w, 2);
  w.Run(5002);  // not the head: refused
  EXPECT_EQ(w.LastNotice(), GBK("第一位阶才能订立"));
  // The clock has not moved since the refusal. If the refused 5002 had set the shared tick, this
  // query would be dropped.
  w.Run(5019);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{OrgReq({81, 4})});
}

// The notice counts what is missing to 30: 26 leaves 4. With the fame at 149 and the
// recommendation still 26, only the fame is told, so it is tested first.
TEST(OrganisationCommands, FoundingTellsTheMissingRecommendation) {
  CmdFamilyWorld w;
  w.role.FFame = 150;
  w.role.FRecommendation = 26;
  w.Run(5001);
  EXPECT_EQ(w.LastNotice(), GBK("举荐值尚少") + "4");
  w.role.FFame = 149;
  w.Run(5001);
  EXPECT_EQ(w.LastNotice(), GBK("名声要150以上"));
  w.role.FFame = 150;
  w.role.FRecommendation = 30;
  w.Run(5001);
  EXPECT_EQ(w.prompt.FPrompt, GBK("请输入组织的名称"));
}

TEST(OrganisationCommands, RecruitingByPost) {
  struct Row {
    int32_t post;
    bool asks;
  };
  // Posts 4 and 5 are the two sides of the limit. Post -1 is numerically below 4, so a plain upper
  // limit would let it recruit; the row makes sure it is refused.
  for (const Row& r : {Row{1, true}, Row{4, true}, Row{5, false}, Row{-1, false}}) {
    SCOPED_TRACE(r.post);
    CmdFamilyWorld w;
    Member(w, r.post);
    w.Run(5013);
    if (r.asks) {
      EXPECT_EQ(w.prompt.FPrompt, GBK("请输入要招收的帮众名字"));
      EXPECT_TRUE(w.Notices().empty());
    } else {
      EXPECT_EQ(w.LastNotice(), GBK("无权招收帮众"));
      EXPECT_EQ(w.prompt.FAskCount, 0);
    }
  }
}

// The command depends on the map. 9605 sends its own number, low byte first: 0x85, 0x25 is 0x2585
// = 9605. Map 2885 opens the depot window and sends a different request, and 9800 is refused.
TEST(OrganisationCommands, HeadquartersQueryOnMap9605SendsTheMap) {
  CmdFamilyWorld w;
  Member(w, 3);
  w.PlaceOwnMan(320, 240, 9605);
  w.Sent();
  w.Run(5025);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{OrgReq({147, 6, 0x85, 0x25})});
  w.PlaceOwnMan(320, 240, 2885);
  w.Sent();
  w.Run(5025);
  EXPECT_NE(vr_InquireDepotForm, nullptr);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{OrgReq({166, 6})});
  w.PlaceOwnMan(320, 240, 9800);
  w.Sent();
  w.Run(5025);
  EXPECT_EQ(w.LastNotice(), GBK("在总坛内才能查询"));
  EXPECT_TRUE(w.Sent().empty());
}

TEST(OrganisationCommands, PurchaseAmountNeedsAnUpgradedHeadquarters) {
  CmdFamilyWorld w;
  Member(w, 1);
  w.Run(5028);
  EXPECT_EQ(w.LastNotice(), GBK("未拥有总坛,或未升级,不能使用此指令"));
  // The third place in the list belongs to organisation 77, which makes headquarters 3 its own.
  // The ownership notice no longer applies, but without a branch the window does not open either,
  // and nothing is told.
  vdtest::ReceiveSiteOwners({12, 0, 77});
  const size_t notices = w.Notices().size();
  w.Run(5028);
  EXPECT_EQ(vr_InputEditForm, nullptr);
  EXPECT_EQ(w.Notices().size(), notices);
  // The holy beast of headquarters 3 grows its first branch (169/51).
  w.stage.DispatchMessage(169, vdtest::PayloadBuilder().Byte(51).Byte(3).Byte(1).Byte(0));
  w.Run(5028);
  ASSERT_NE(vr_InputEditForm, nullptr);
  TInputEditForm* form = vr_InputEditForm;
  EXPECT_TRUE(MenuHandler->IsRegistered(form));
  EXPECT_EQ(MenuHandler->FModalForm, form);
  // Open already: nothing more.
  w.Run(5028);
  EXPECT_EQ(vr_InputEditForm, form);
}

// The organisation owns a headquarters here, so the refusal can only come from the second post.
TEST(OrganisationCommands, PurchaseAmountOnlyForTheHead) {
  CmdFamilyWorld w;
  Member(w, 2);
  vdtest::ReceiveSiteOwner(6, 77);
  w.Run(5028);
  EXPECT_EQ(w.LastNotice(), GBK("您不是帮主,无法使用此指令"));
}

TEST(OrganisationCommands, RankAndTitleEntriesAreNewWindowsEachTime) {
  CmdFamilyWorld w;
  Member(w, 1);
  w.Run(5009);
  ASSERT_NE(vr_OrgRankForm, nullptr);
  EXPECT_EQ(vr_OrgRankForm->FMode, 2);
  EXPECT_TRUE(w.ui.menus().IsRegistered(vr_OrgRankForm));
  // The modal state is given up by hand so that the second command can run while the first window
  // is there. 5009 opens mode 2 and 5012 mode 1 of the same form.
  w.ui.menus().SetModal(false, w.ui.menus().FModalForm);
  w.Run(5012);
  ASSERT_NE(vr_OrgRankForm, nullptr);
  EXPECT_EQ(vr_OrgRankForm->FMode, 1);
  EXPECT_TRUE(w.ui.menus().IsRegistered(vr_OrgRankForm));
}

TEST(OrganisationCommands, ArrangementOnlyForTheFirstTwoPosts) {
  struct Row {
    int32_t post;
    bool arms;
  };
  for (const Row& r : {Row{1, true}, Row{2, true}, Row{3, false}, Row{-1, false}}) {
    SCOPED_TRACE(r.post);
    CmdFamilyWorld w;
    Member(w, r.post);
    // Scene and own man are both put on headquarters map 9603, so the place is right in each row
    // and only the post decides.
    w.scene.FSceneKind = 6;
    w.scene.FMapId = 9603;
    vr_Mans->MyRole->SetMapId(9603);
    w.Run(5024);
    const std::vector<std::string> sent = w.Sent();
    // The arrangement mode asked for the own man's headquarters map.
    const bool asked = std::find(sent.begin(), sent.end(), OrgReq({147, 4, 0x83, 0x25})) != sent.end();
    if (r.arms) {
      EXPECT_TRUE(asked);
      EXPECT_EQ(vr_Cursor->Kind, 65);
      EXPECT_EQ(vr_Cursor->ActionMode, 1);
    } else {
      EXPECT_EQ(w.LastNotice(), GBK("二阶以上才能布置"));
      EXPECT_FALSE(asked);
    }
  }
}

// The arrangement cursor waits for the server's answer: "somebody else
// arranges" (180/5 mode 2) ends it as the grant does, and the same answer
// with no ask of the own leaves a running cursor action alone.
TEST(OrganisationCommands, TheArrangementAnswerEndsTheWaitingCursor) {
  // Both passes bring the cursor to the same state, kind 65 in action mode, once through the
  // command and once by hand. The only difference left is whether an ask is outstanding, and that
  // decides if the answer may end the action.
  for (bool askedFirst : {true, false}) {
    SCOPED_TRACE(askedFirst ? "asked" : "not asked");
    CmdFamilyWorld w;
    Member(w, 1);
    w.scene.FSceneKind = 6;
    w.scene.FMapId = 9603;
    vr_Mans->MyRole->SetMapId(9603);
    // Player 6000 has to be known, for the answer carries only the id and the notice tells the
    // name.
    w.AddPlayer(6000, GBK("别人"));
    if (askedFirst) {
      w.Run(5024);
      ASSERT_EQ(vr_Cursor->ActionMode, 1);
    } else {
      vr_Cursor->SetKind(65);
      vr_Cursor->SetActionMode(true);
    }
    w.stage.DispatchMessage(180, vdtest::PayloadBuilder().Byte(5).Byte(2).Int(6000).Bytes());
    EXPECT_EQ(w.LastNotice(), GBK("别人") + GBK("正在布置总坛"));
    EXPECT_EQ(vr_Cursor->ActionMode, askedFirst ? 0 : 1);
    EXPECT_EQ(vr_Cursor->Kind, askedFirst ? 0 : 65);
    // The pass without an ask leaves the cursor armed, so it is put back by hand.
    vr_Cursor->Reset();
  }
}

// The first post passes the rank test, so the place alone causes this refusal.
TEST(OrganisationCommands, ArrangementInsideTheHeadquartersOnly) {
  CmdFamilyWorld w;
  Member(w, 1);
  w.Run(5024);
  EXPECT_EQ(w.LastNotice(), GBK("必须在总坛内才可布置"));
}

TEST(OrganisationCommands, DissolvePasswordIsMaskedAndWiped) {
  CmdFamilyWorld w;
  Member(w, 1);
  w.Sent();
  w.Run(5027);
  EXPECT_EQ(w.prompt.FPrompt, GBK("欲解散组织请输入密码"));
  ASSERT_NE(w.prompt.MaskedEdit, nullptr);
  // Exactly one of the two edits is shown. The plain one has to be hidden, or the password could
  // be typed in readable form.
  EXPECT_EQ(w.prompt.MaskedEdit->Visible, 1);
  EXPECT_EQ(w.prompt.Edit->Visible, 0);
  w.prompt.MaskedEdit->SetText("secret77");
  w.prompt.Confirm();
  // The request carries the password as the server checks it; the box is wiped.
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{std::string{79, 2} + "SECRET77"}));
  EXPECT_TRUE(w.prompt.MaskedEdit->Text.empty());
  // Both spellings are searched for, since the log could hold the text as typed or as sent.
  for (const std::string& line : w.LogMessages()) EXPECT_EQ(line.find("secret77"), std::string::npos);
  for (const std::string& line : w.LogMessages()) EXPECT_EQ(line.find("SECRET77"), std::string::npos);
}

// Runs first without an organisation and then as second post, because the two cases have their own
// notices. Merging gives the second post the same refusal as dissolving.
TEST(OrganisationCommands, DissolveAndMergeOnlyForTheHead) {
  CmdFamilyWorld w;
  w.Run(5027);
  EXPECT_EQ(w.LastNotice(), GBK("你不属于任何组织,无法使用此功能"));
  Member(w, 2);
  w.Run(5027);
  EXPECT_EQ(w.LastNotice(), GBK("非帮主无法使用此指令"));
  w.Run(5026);
  EXPECT_EQ(w.LastNotice(), GBK("非帮主无法使用此指令"));
}

TEST(OrganisationCommands, MergeAsksForTheOtherOrganisation) {
  CmdFamilyWorld w;
  Member(w, 1);
  Tqe_TextInputForm names;
  // The command finds the input form through this global, which points at a local object for the
  // length of the test. It has to be null again before the object goes, as the world is destroyed
  // after it.
  vr_QeTextInputForm = &names;
  w.Run(5026);
  EXPECT_EQ(names.FKind, 2);
  ASSERT_TRUE(names.FOnResult);
  w.Sent();
  // This is the own organisation's name. It is refused when the answer is given, without a
  // request; another name is sent in GBK after the bytes 79 and 4.
  names.FEdit->SetText(GBK("本帮"));
  names.OkClick();
  EXPECT_EQ(w.LastNotice(), GBK("你耍我呀,自己的组织怎么合并?!"));
  EXPECT_TRUE(w.Sent().empty());
  w.Run(5026);
  names.FEdit->SetText(GBK("别帮"));
  names.OkClick();
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{std::string{79, 4} + GBK("别帮")}));
  vr_QeTextInputForm = nullptr;
}

TEST(OrganisationCommands, MembershipRequests) {
  struct Row {
    const char* name;
    int32_t command;
    int32_t post;  // 0: no organisation
    std::string notice;
    std::vector<std::string> sent;
  };
  // A row has either a notice or a request, never both. The member list shows its limit between
  // posts 4 and 5, and the head is refused both leaving and the recall.
  const std::vector<Row> rows = {
      {"leave", 5016, 3, "", {OrgReq({81, 1})}},
      {"the head may not leave", 5016, 1, GBK("帮主不能脱离组织"), {}},
      {"leave without an organisation", 5016, 0, GBK("你未加入组织"), {}},
      {"cancel the recall", 5018, 3, "", {OrgReq({82, 2})}},
      {"the head has no recall", 5018, 1, GBK("帮主无罢免权"), {}},
      {"the member list", 5020, 4, "", {OrgReq({79, 7})}},
      {"the member list needs an officer", 5020, 5, GBK("你在组织里的位阶不够,无法使用此指令"), {}},
      {"donate goods", 5023, 6, "", {OrgReq({147, 1})}},
      {"donate goods without an organisation", 5023, 0, GBK("你未加入组织"), {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CmdFamilyWorld w;
    // Post 0 skips Member altogether, so the character stays without an organisation instead of
    // getting a post numbered 0.
    if (r.post != 0) Member(w, r.post);
    w.Sent();
    w.Run(r.command);
    if (r.notice.empty())
      EXPECT_TRUE(w.Notices().empty()) << w.LastNotice();
    else
      EXPECT_EQ(w.LastNotice(), r.notice);
    // Checked for refused rows as well: their empty list shows that no request went out beside the
    // notice.
    EXPECT_EQ(w.Sent(), r.sent);
  }
}

}  // namespace
