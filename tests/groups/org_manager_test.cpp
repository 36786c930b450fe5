// The organisation table and the results of the organisation dialogs.
#include "world/people/org_manager.h"

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/groups_world.h"
#include "support/message_box_capture.h"
#include "support/request_pattern.h"
#include "text/dirty_word.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "windows/social/org_rank_form.h"

namespace {

using vdtest::GroupsWorld;
using vdtest::OrgBody;
using vdtest::P;
using vdtest::SiteOwnerPayload;

// Expected notices are typed here in UTF-8, while the program under test hands out GBK bytes, so a
// comparison without this conversion would fail for every Chinese text.
std::string U(const char* utf8) {
  return ::platform::Utf8ToGbk(utf8);
}

// A post follows from the index of the place, not from the order of the people: index 0 gives post
// 1, index 2 post 2, index 3 post 3 and index 7 post 4. ParseInfo takes its string by reference
// and cuts the body off the front, which is why only "tail" is left afterwards.
TEST(Organisations, BodiesSetPlacesPostsAndNames) {
  Tvr_OrgManager t;
  Tvr_Organization& org = *t.OrgAt(t.AddOrg(12));
  // The name is 21 bytes long and the record keeps 20, so the exclamation mark is lost.
  std::string payload = OrgBody({10, 20, 30, 40, 0, 0, 0, 80}, "NameOfTwentyOneBytes!") + "tail";
  org.ParseInfo(payload);
  EXPECT_EQ(payload, "tail");
  EXPECT_EQ(org.FName, "NameOfTwentyOneBytes");
  EXPECT_EQ(org.PostOf(10), 1);
  EXPECT_EQ(org.PostOf(30), 2);
  EXPECT_EQ(org.PostOf(40), 3);
  EXPECT_EQ(org.PostOf(80), 4);
  EXPECT_EQ(org.PostOf(0), -1);  // empty places hold nobody
  EXPECT_EQ(org.PostOf(99), -1);
  // Only eight ids were passed to OrgBody, yet place 14 has its post, so posts are set for places
  // without an occupant too.
  EXPECT_EQ(org.FPlaces[14].Post, 4);
  EXPECT_TRUE(org.TitleOf(10).empty());
  // A body cut short changes neither the record nor the payload.
  std::string cut = OrgBody({1}, "X").substr(0, 60);
  EXPECT_THROW(org.ParseInfo(cut), vd::RangeError);
  EXPECT_EQ(cut.size(), 60u);
  EXPECT_EQ(org.PostOf(10), 1);
}

// Ids 1, 2 and 3 take slots 0, 1 and 2. HighWater is one past the last slot in use, so a hole in
// the middle leaves it at 3, and the next organisation added goes into that hole instead of the
// end.
TEST(Organisations, SlotsAndHighWater) {
  Tvr_OrgManager t;
  for (int32_t id : {1, 2, 3}) t.AddOrg(id);
  t.RemoveOrg(2);
  EXPECT_EQ(t.HighWater(), 3);
  EXPECT_EQ(t.AddOrg(4), 1);  // the hole
  t.RemoveOrg(3);
  t.RemoveOrg(4);
  // Slots 1 and 2 are both empty now, so the mark drops past the two of them and stops after slot
  // 0, where id 1 still stands.
  EXPECT_EQ(t.HighWater(), 1);
  EXPECT_EQ(t.IndexOfOrg(1), 0);
  EXPECT_EQ(t.IndexOfOrg(4), -1);
  // Slot 0 is taken, so filling starts at the mark, slot 1, with ids from 101 upwards that cannot
  // clash with id 1. With no slot left, the next add throws.
  for (int32_t i = t.HighWater(); i < Tvr_OrgManager::kCapacity; ++i) t.AddOrg(100 + i);
  EXPECT_THROW(t.AddOrg(9), vd::RangeError);
}

// GetMyPost needs two things: the own character's organisation id and a record of that
// organisation in the table. If either is absent it answers -1, the same value as for somebody
// without a place.
TEST(Organisations, MyPost) {
  GroupsWorld w;
  w.PlaceOwn(500, 100, 100);
  EXPECT_EQ(w.orgs.GetMyPost(), -1);  // no organisation
  w.JoinOrg(7);
  EXPECT_EQ(w.orgs.GetMyPost(), -1);  // not in the table
  // The own id 500 stands at index 3, which is post 3.
  std::string body = OrgBody({1, 2, 3, 500}, "Seven");
  w.orgs.OrgAt(w.orgs.AddOrg(7))->ParseInfo(body);
  EXPECT_EQ(w.orgs.GetMyPost(), 3);
}

// Sites count from 1. A site the message did not mention, or one beyond nine, reads as 0 and does
// not throw, while a negative owner such as -2 is kept with its sign.
TEST(Organisations, SiteOwnersAtMostNine) {
  Tvr_OrgManager t;
  t.ParseSiteOwners(SiteOwnerPayload({5, -2, 7}));
  EXPECT_EQ(t.SiteOwner(1), 5);
  EXPECT_EQ(t.SiteOwner(2), -2);
  EXPECT_EQ(t.SiteOwner(3), 7);
  EXPECT_EQ(t.SiteOwner(9), 0);
  EXPECT_EQ(t.SiteOwner(10), 0);
  t.ParseSiteOwners(SiteOwnerPayload({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(t.SiteOwner(9), 9) << "the sea headquarters";
  // Owners are stored as they are read, so the tenth throws after nine have been overwritten. This
  // differs from ParseInfo, which leaves its record untouched when the body is too short.
  EXPECT_THROW(t.ParseSiteOwners(SiteOwnerPayload({11, 12, 13, 14, 15, 16, 17, 18, 19, 20})), vd::RangeError);
  EXPECT_EQ(t.SiteOwner(9), 19) << "the first nine stay";
  // A count beyond the owners sent: range error at the first missing one.
  EXPECT_THROW(t.ParseSiteOwners(SiteOwnerPayload({31}, 2)), vd::RangeError);
  EXPECT_EQ(t.SiteOwner(1), 31);
}

// The entries hold -1 from construction on, before any message has been parsed.
TEST(Organisations, EmblemsWithoutPicturesAreNone) {
  Tvr_OrgManager t;
  for (int32_t id : t.FEmblems) EXPECT_EQ(id, -1);
}

// -- Dialog results -------------------------------------------------------------

struct DialogRow {
  const char* what;
  // The world comes in as a parameter, so a row can be written without capturing the fixture.
  std::function<void(GroupsWorld&)> act;
  std::vector<std::string> requests;  // expected, in order
  std::string notice;                 // GBK; "" none
};

// The own character 500 stands in the first place of organisation 7 and 601 in the second. 600
// belongs to the organisation but holds no place, 700 belongs to organisation 9, and 800 has
// organisation 0, which means none. The rows below choose among these people to reach each
// refusal.
class OrgDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    w.PlaceOwn(500, 100, 100);
    w.Player(500, "Boss", 7);
    w.JoinOrg(7);
    w.Player(600, "Member", 7);
    w.Player(601, "Officer", 7);
    w.Player(700, "Outsider", 9);
    w.Player(800, "Free", 0);
    std::string body = OrgBody({500, 601}, "Seven");
    w.orgs.OrgAt(w.orgs.AddOrg(7))->ParseInfo(body);
    // Requests hands over what is queued and empties the queue. Calling it here keeps anything
    // sent during set-up out of the first row's comparison.
    w.Requests();
  }
  // Rows run in order on one world, so state set by one row is still there for the next. Requests
  // are compared as a complete list, but of the notices only the last one counts.
  void Run(const std::vector<DialogRow>& rows) {
    for (const DialogRow& r : rows) {
      // Without this, a row that expects no notice would be measured against the one left by the
      // row before it.
      w.notices.clear();
      r.act(w);
      EXPECT_EQ(w.Requests(), r.requests) << r.what;
      EXPECT_EQ(w.notices.empty() ? std::string() : w.notices.back(), r.notice) << r.what;
    }
  }
  GroupsWorld w;
};

std::string IdReq(int code, int32_t id) {
  return P().Byte(code).DWord(static_cast<uint32_t>(id)).Build();
}

// The lower-case "member" still finds Member, so the name search ignores case. Cancelling the
// recommendation sends nothing, whereas refusing an invitation does send a request, with 0 in
// place of 1, because the inviter's id has to be answered either way.
TEST_F(OrgDialogs, NamePrompts) {
  const std::string offline = U("此人目前不在线上");
  Run({
      {"recommend", [](GroupsWorld& g) { g.orgs.OnRecommendName(true, "member"); }, {IdReq(68, 600)}, ""},
      {"recommend cancelled", [](GroupsWorld& g) { g.orgs.OnRecommendName(false, "Member"); }, {}, ""},
      {"recommend unknown", [](GroupsWorld& g) { g.orgs.OnRecommendName(true, "Nobody"); }, {}, offline},
      {"hand over", [](GroupsWorld& g) { g.orgs.OnHandOverName(true, "Member"); }, {IdReq(71, 600)}, ""},
      {"hand over to himself", [](GroupsWorld& g) { g.orgs.OnHandOverName(true, "Boss"); }, {}, U("你已经是帮主了")},
      {"hand over unknown", [](GroupsWorld& g) { g.orgs.OnHandOverName(true, "Nobody"); }, {}, offline},
      {"recruit", [](GroupsWorld& g) { g.orgs.OnRecruitName(true, "Free"); }, {IdReq(78, 800)}, U("招收讯息已送出")},
      {"recruit taken", [](GroupsWorld& g) { g.orgs.OnRecruitName(true, "Outsider"); }, {}, U("此人已被招收")},
      {"recruit unknown", [](GroupsWorld& g) { g.orgs.OnRecruitName(true, "Nobody"); }, {}, offline},
      {"invite accepted",
       [](GroupsWorld& g) { g.orgs.OnInviteAnswer(true, "Outsider"); },
       {P().Byte(79).Byte(1).DWord(700).Build()},
       ""},
      {"invite refused",
       [](GroupsWorld& g) { g.orgs.OnInviteAnswer(false, "Outsider"); },
       {P().Byte(79).Byte(0).DWord(700).Build()},
       ""},
      {"invite from nobody", [](GroupsWorld& g) { g.orgs.OnInviteAnswer(true, "Nobody"); }, {}, offline},
  });
}

// The limit is measured in bytes: 16 pass and 17 are refused, which makes the eight characters of
// the notice when each takes two bytes. A name made up only of blanks, full-width or ASCII, counts
// as empty.
TEST_F(OrgDialogs, FoundingNames) {
  const std::string blank = U("组织名字不能空白");
  const std::string tooLong = U("名字不能超过8个字");
  const std::string fullWidth = U("　");
  Run({
      {"16 bytes",
       [](GroupsWorld& g) { g.orgs.OnFoundName(true, std::string(16, 'a')); },
       {std::string(1, 69) + std::string(16, 'a')},
       ""},
      {"17 bytes", [](GroupsWorld& g) { g.orgs.OnFoundName(true, std::string(17, 'a')); }, {}, tooLong},
      {"full-width blanks",
       [fullWidth](GroupsWorld& g) { g.orgs.OnFoundName(true, fullWidth + fullWidth + " "); },
       {},
       blank},
      {"empty", [](GroupsWorld& g) { g.orgs.OnFoundName(true, ""); }, {}, blank},
      {"a blank inside stays",
       [fullWidth](GroupsWorld& g) { g.orgs.OnFoundName(true, "a" + fullWidth + "b"); },
       {std::string(1, 69) + "a" + fullWidth + "b"},
       ""},
      // A character whose trail byte is A1 before an A1 lead is no full-width blank.
      {"pairs are stepped whole",
       [](GroupsWorld& g) { g.orgs.OnFoundName(true, "\xB0\xA1\xA1\xA1"); },
       {std::string(1, 69) + "\xB0\xA1\xA1\xA1"},
       ""},
  });
}

// The word is found inside a longer name, since "verybad" is refused for "bad". This refusal
// appears in a message box and not among the notices, hence the separate capture.
TEST_F(OrgDialogs, DirtyNamesGetTheMessageBox) {
  vdtest::MessageBoxCapture boxes;
  VOZ_DirtyWord filter;
  filter.AddWord("bad");
  VOZ_DirtyWord* before = DirtyWordFilter;
  DirtyWordFilter = &filter;
  w.orgs.OnFoundName(true, "verybad");
  // The global points at a filter on this stack frame, so the old pointer must be back before the
  // test returns.
  DirtyWordFilter = before;
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_EQ(boxes.texts, std::vector<std::string>{U("请输入正确名称")});
}

// Request 73 carries 1 for a withdrawal and 2 for a donation. An amount of -1 stands for input
// that was no number and ends without a request or a notice.
TEST_F(OrgDialogs, AmountsAndBids) {
  Run({
      {"withdraw",
       [](GroupsWorld& g) { g.orgs.OnWithdrawAmount(true, 1234); },
       {P().Byte(73).Byte(1).DWord(1234).Build()},
       ""},
      {"donate", [](GroupsWorld& g) { g.orgs.OnDonateAmount(true, 5); }, {P().Byte(73).Byte(2).DWord(5).Build()}, ""},
      {"not a number", [](GroupsWorld& g) { g.orgs.OnDonateAmount(true, -1); }, {}, ""},
      {"donate cancelled", [](GroupsWorld& g) { g.orgs.OnDonateAmount(false, 5); }, {}, ""},
      {"bid",
       [](GroupsWorld& g) {
         // The site stays at 9 for the following row, so there it is the amount of 0 alone that
         // stops the bid.
         g.orgs.FBidSite = 9;
         g.orgs.OnBidAmount(true, 70000);
       },
       {P().Byte(146).Byte(2).Byte(9).DWord(70000).DWord(0).Build()},
       ""},
      {"bid of 0", [](GroupsWorld& g) { g.orgs.OnBidAmount(true, 0); }, {}, ""},
      {"bid site 10",
       [](GroupsWorld& g) {
         // Sites end at 9, so 10 yields no request even with a valid amount.
         g.orgs.FBidSite = 10;
         g.orgs.OnBidAmount(true, 5);
       },
       {},
       ""},
  });
}

// Name and rank arrive joined in one text, which OnRankEntry splits and trims. Ranks 2 to 5 pass
// and travel as a number, not as the typed digit. A name not found among the players is still
// sent, with id 0 and the name itself at the end.
TEST_F(OrgDialogs, RankEntries) {
  const auto rank = [](const std::string& name, const std::string& value) {
    // Both strings are copied into the lambda because it runs later, inside Run, when the
    // arguments of this call are gone.
    return [name, value](GroupsWorld& g) { g.orgs.OnRankEntry(true, Tvr_OrgRankForm::JoinText(name, value)); };
  };
  const std::string digits = U("请输入2~5数字");
  Run({
      {"rank 5 as a byte", rank("Member", "5"), {P().Byte(72).DWord(600).Byte(5).Build()}, ""},
      {"rank 2 with blanks", rank("  Member ", " 2 "), {P().Byte(72).DWord(600).Byte(2).Build()}, ""},
      {"rank 1", rank("Member", "1"), {}, digits},
      {"rank 6", rank("Member", "6"), {}, digits},
      {"no name", rank("", "3"), {}, U("姓名不能空白")},
      {"no rank", rank("Member", " "), {}, U("位阶不能空白")},
      {"unknown name by name", rank("Stranger", "3"), {P().Byte(72).DWord(0).Byte(3).Raw("Stranger").Build()}, ""},
      {"himself", rank("Boss", "3"), {}, U("帮主可以让位，位阶不能改变")},
      {"outsider", rank("Outsider", "3"), {}, U("此人不是帮内人")},
      {"cancelled", [](GroupsWorld& g) { g.orgs.OnRankEntry(false, "6@#@Member5"); }, {}, ""},
      {"no separator", [](GroupsWorld& g) { g.orgs.OnRankEntry(true, "Member5"); }, {}, U("姓名不能空白")},
  });
  // The name sent with id 0 is also kept in the scene, and the refused rows after it do not
  // replace it.
  EXPECT_EQ(w.scene.FOrgMemberName, "Stranger");
}

// A title needs a member who holds a place, so 601 gets one and 600 is refused. Unlike the rank
// entry, a name that is not found ends here with a notice and is not sent to the server.
TEST_F(OrgDialogs, TitleEntries) {
  const auto title = [](const std::string& name, const std::string& value) {
    return [name, value](GroupsWorld& g) { g.orgs.OnTitleEntry(true, Tvr_OrgRankForm::JoinText(name, value)); };
  };
  Run({
      {"officer", title("Officer", "Sword"), {P().Byte(77).DWord(601).Raw("Sword").Build()}, ""},
      {"member in no place", title("Member", "Sword"), {}, U("此人位阶太低，不足封号")},
      {"outsider", title("Outsider", "Sword"), {}, U("此人不是帮内人")},
      {"unknown", title("Nobody", "Sword"), {}, U("此人目前不在线上")},
      {"no name", title("", "Sword"), {}, U("姓名不能空白")},
      {"name of 17 bytes", title(std::string(17, 'n'), "Sword"), {}, U("不可超过八个字")},
      {"no title", title("Officer", ""), {}, U("封号不能空白")},
  });
}

TEST_F(OrgDialogs, WindowCommands) {
  Run({
      {"view rank", [](GroupsWorld& g) { g.orgs.OnRuleCommand("ViewRank"); }, {P().Byte(81).Byte(2).Build()}, ""},
      {"edit rule", [](GroupsWorld& g) { g.orgs.OnRuleCommand("EditRule"); }, {}, ""},
      {"view rule", [](GroupsWorld& g) { g.orgs.OnRankListCommand("ViewRule"); }, {P().Byte(81).Byte(3).Build()}, ""},
  });
  // "ChangeRank" opens the rank entry in mode 2, modal; its OK answers the rank entry.
  Tvr_MenuHandler menus;
  // The handler is replaced by a local one, so the modal form can be checked on it; the old
  // pointer has to return before that local object dies.
  Tvr_MenuHandler* const oldMenus = MenuHandler;
  MenuHandler = &menus;
  w.orgs.OnRankListCommand("ChangeRank");
  // The lines below dereference the form, so the test must stop here if it did not open.
  ASSERT_NE(vr_OrgRankForm, nullptr);
  EXPECT_EQ(vr_OrgRankForm->FMode, 2);
  EXPECT_EQ(menus.FModalForm, vr_OrgRankForm);
  vr_OrgRankForm->FNameEditor->SetText("Member");
  vr_OrgRankForm->FValueEditor->SetText("4");
  vr_OrgRankForm->RankOkClick();
  EXPECT_EQ(vr_OrgRankForm, nullptr);
  // This runs while the local handler is still installed, so whatever the closing form queued on
  // it is dealt with before the handler goes away.
  menus.ProcessQueues();
  MenuHandler = oldMenus;
  EXPECT_EQ(w.Requests(), std::vector<std::string>{P().Byte(72).DWord(600).Byte(4).Build()});
}

}  // namespace
