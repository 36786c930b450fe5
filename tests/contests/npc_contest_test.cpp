// The NPC contest windows: the query window's requests and fills, and the
// role choice with its countdown, pages, team roster and refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/text_helpers.h"
#include "data/contest_tables.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/contest_payloads.h"
#include "support/contest_world.h"
#include "support/payload_builder.h"
#include "ui/menu_handler.h"
#include "windows/social/sivo_npc_race_form.h"
#include "windows/social/sivo_select_npc_role.h"

namespace contests_npc {

using vdtest::Bytes;
using vdtest::ContestName;
using vdtest::ContestNames;
using vdtest::ContestPick;
using vdtest::ContestTime;
using Lines = std::vector<std::string>;
using Op = vdtest::RecordingCanvas::Op;

// Drives the role window by roster messages, clicks at screen positions and frames of a given
// length, then reads back requests, notices and drawn texts.
class RoleChoice : public ::testing::Test {
 protected:
  // The roster message that opens the choice.
  Tsivo_SelectNpcRole& Open(const std::vector<ContestPick>& picks) {
    // The window is not built by hand: the roster message makes it and fills the pick slots. The
    // returned reference is good only until the window has finished and been removed.
    w.Receive169(vdtest::TeamPicksPayload(picks));
    EXPECT_NE(vr_SelectNpcRole, nullptr);
    return *vr_SelectNpcRole;
  }
  // Finds texts by their exact position, in drawing order, so a test need not know how many other
  // texts the window draws.
  std::vector<Op> TextsFrom(int32_t x, int32_t y) {
    std::vector<Op> out;
    for (const Op& op : w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text))
      if (op.x == x && op.y == y) out.push_back(op);
    return out;
  }
  std::string Countdown() {
    const auto ops = TextsFrom(570, 410);
    // Exactly one text must stand at this place. A missing or doubled countdown gives "?", which
    // no expected text matches.
    return ops.size() == 1 ? ops[0].text : std::string("?");
  }
  // Row I (1..9) of the shown page.
  void ClickRow(const Tsivo_SelectNpcRole& f, int32_t i) {
    // The row's rectangle is already in screen coordinates, so the window's corner is not added,
    // unlike in ClickItem of the query window's tests.
    const TRect r = f.RowRect(i);
    w.ui.Click(r.Left + 2, r.Top + 2);
  }
  void ClickUp() { w.ui.Click(645, 145); }
  void ClickDown() { w.ui.Click(645, 385); }
  vdtest::ContestWorld w;
};

// The texts show 45 minus the whole seconds passed, held at 00 through the last second: after 40 s
// it reads 05, and 45.999 s still reads 00 with the window open.
TEST_F(RoleChoice, TheCountdownRunsFrom45AndClosesTheWindowAt46Seconds) {
  Tsivo_SelectNpcRole& f = Open({{vdtest::ContestWorld::kOwnId, 0}});
  EXPECT_TRUE(w.ui.menus().IsRegistered(&f));
  EXPECT_EQ(w.ui.menus().FModalForm, &f);
  w.ui.Frame();
  EXPECT_EQ(Countdown(), GBK("剩余: ") + "45" + GBK("秒"));
  // The plain frame before this one counts 20 ms, so the two together make 40000 ms.
  w.ui.Frame(40000 - 20);
  EXPECT_EQ(Countdown(), GBK("剩余: ") + "05" + GBK("秒"));
  w.ui.Frame(5000);
  EXPECT_EQ(Countdown(), GBK("剩余: ") + "00" + GBK("秒"));
  w.ui.Frame(999);
  EXPECT_EQ(Countdown(), GBK("剩余: ") + "00" + GBK("秒"));
  EXPECT_TRUE(w.ContestRequests().empty());
  w.ui.Frame(1);  // 46 s
  EXPECT_EQ(w.ContestRequests(), Lines{Bytes({155, 19})});
  // The global is cleared as soon as the time is up, while the window manager's own entry is
  // checked only after one more frame.
  EXPECT_EQ(vr_SelectNpcRole, nullptr);
  w.ui.Frame();
  // Only the address of the window is compared here; its fields must not be read any more.
  EXPECT_FALSE(w.ui.menus().IsRegistered(&f));
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
  // The extra frame must not report the end a second time.
  EXPECT_TRUE(w.ContestRequests().empty());
}

TEST_F(RoleChoice, ArrowsWrapAndEveryClickSendsTheCurrentChoice) {
  Tsivo_SelectNpcRole& f = Open({{vdtest::ContestWorld::kOwnId, 0}, {801, 0}});
  w.ui.Frame();
  // From page 1 up wraps to 4, and down from 4 wraps back to 1. Turning a page also sends the
  // current choice, 0 while nothing is chosen, so the four clicks give 0, 0, 2 and 2.
  ClickUp();
  EXPECT_EQ(f.FPage, 4);
  ClickDown();
  EXPECT_EQ(f.FPage, 1);
  ClickRow(f, 2);
  ClickDown();
  EXPECT_EQ(f.FPage, 2);
  EXPECT_EQ(w.ContestRequests(),
            (Lines{Bytes({155, 15, 0}), Bytes({155, 15, 0}), Bytes({155, 15, 2}), Bytes({155, 15, 2})}));
  w.ui.Frame();
  // at(0) throws when the page number was not drawn, so a missing text fails the test instead of
  // being read out of bounds.
  EXPECT_EQ(TextsFrom(586, 155).at(0).text, "2/4");
}

TEST_F(RoleChoice, ASoloContestRefusesTheLastThreeRoles) {
  Tsivo_SelectNpcRole& f = Open({{vdtest::ContestWorld::kOwnId, 0}, {0, 0}, {0, 0}});
  // Entries with man id 0 are empty places and not teammates. Three entries with one real man
  // therefore still make a solo contest.
  EXPECT_EQ(f.FSolo, 1);
  w.ui.Frame();
  ClickUp();  // page 4: roles 28..36
  // Drops the request that turning the page has sent, so the empty list below speaks for the
  // refused row alone.
  w.ContestRequests();
  ClickRow(f, 8);  // role 35
  // The click changes the choice even though the role is refused; only the request is held back. A
  // row stands for (page - 1) x 9 + row, here 27 + 8 = 35.
  EXPECT_EQ(f.FChosen, 35);
  EXPECT_TRUE(w.ContestRequests().empty());
  EXPECT_EQ(w.Notices(), Lines{GBK("个人赛不能使用此角色")});
  // Role 33 is the last one below the refused 34 to 36, and it is sent without a notice.
  ClickRow(f, 6);  // role 33
  EXPECT_EQ(w.ContestRequests(), Lines{Bytes({155, 15, 33})});
  EXPECT_TRUE(w.Notices().empty());
}

TEST_F(RoleChoice, ATeammatesRoleIsShownAndToldWhenChosen) {
  w.AddMan(801, "Mate");
  Tsivo_SelectNpcRole& f = Open({{vdtest::ContestWorld::kOwnId, 30}, {801, 12}, {802, 13}, {803, 200}});
  ClickDown();  // page 2: roles 10..18
  w.ContestRequests();
  w.ui.Frame();
  // Row 3 of page 2 holds role 12, at y 80 + 25 x 3 of the window.
  const auto mate = TextsFrom(250, 60 + 80 + 75);
  ASSERT_EQ(mate.size(), 1u);
  EXPECT_EQ(mate[0].text, "Mate");
  EXPECT_EQ(mate[0].fore, 0x001F);
  EXPECT_EQ(mate[0].back, 0xFFFF);
  // The man not in the table (802) and the role past 36 count as none.
  EXPECT_EQ(f.FInUse, Lines{"12"});

  ClickRow(f, 3);
  // Unlike the solo refusal, a role in use is still sent; the notice only tells the player about
  // it.
  EXPECT_EQ(w.ContestRequests(), Lines{Bytes({155, 15, 12})});
  EXPECT_EQ(w.Notices(), Lines{GBK("此角色已有人使用")});
}

TEST_F(RoleChoice, TheOwnRoleIsNeverInUse) {
  // Role 12 is the same row that was reported as used in the teammate's test. Here it belongs to
  // the own man, so neither the mark nor the notice may appear.
  Tsivo_SelectNpcRole& f = Open({{vdtest::ContestWorld::kOwnId, 12}, {0, 0}, {0, 0}});
  ClickDown();
  w.ui.Frame();
  EXPECT_TRUE(f.FInUse.empty());
  ClickRow(f, 3);
  // Turning the page has sent a request as well, so only the last one is compared.
  EXPECT_EQ(w.ContestRequests().back(), Bytes({155, 15, 12}));
  EXPECT_TRUE(w.Notices().empty());
}

TEST_F(RoleChoice, TheChosenRoleIsRedOnlyOnItsOwnPageAndItsFigureSteps) {
  Tsivo_SelectNpcRole& f = Open({{vdtest::ContestWorld::kOwnId, 0}, {801, 0}});
  w.ui.Frame();
  ClickRow(f, 4);      // role 4
  w.ui.Hover(10, 10);  // mouse off the rows
  const TRect row4 = f.RowRect(4);
  const auto red = [&] {
    int n = 0;
    // Counts the red texts at the place of row 4. The same place is checked on page 3, where it
    // stands for role 22 and must not be red.
    for (const Op& op : TextsFrom(row4.Left, row4.Top))
      if (op.fore == 0xF800) ++n;
    return n;
  };
  EXPECT_EQ(red(), 1);
  // Two clicks up lead from page 1 over 4 to 3.
  ClickUp();
  ClickUp();  // page 3
  w.ui.Hover(10, 10);
  EXPECT_EQ(f.FPage, 3);
  EXPECT_EQ(red(), 0);

  const auto figure = [&] {
    const auto ops = w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Figure);
    EXPECT_EQ(ops.size(), 1u);
    return ops.empty() ? Op{} : ops[0];
  };
  const Op first = figure();
  // Roles count from 1 and the table from 0, so role 4 takes entry 3. The figure is still drawn on
  // page 3, where its row is not shown.
  EXPECT_EQ(first.id, NpcContestRoleFigures()[3]);
  EXPECT_EQ(first.x, 525);
  EXPECT_EQ(first.y, 300);
  EXPECT_EQ(first.direction, 4);
  EXPECT_EQ(first.action, 1);
  std::vector<int32_t> frames;
  // Each 160 ms moves the figure on by one of its 7 frames. Eight samples contain seven steps, so
  // the jump from 6 back to 0 is met wherever the figure starts.
  for (int i = 0; i < 8; ++i) {
    w.ui.Frame(160);
    frames.push_back(figure().frame);
  }
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i], (frames[i - 1] + 1) % 7);
}

TEST_F(RoleChoice, BothButtonsFinishOnceAndALaterRosterOnlyUpdates) {
  Tsivo_SelectNpcRole& f = Open({{vdtest::ContestWorld::kOwnId, 0}, {801, 0}});
  w.Receive169(vdtest::TeamPicksPayload({{801, 7}}));
  EXPECT_EQ(vr_SelectNpcRole, &f);
  // The later roster has one entry and overwrites slot 0 only. Slot 1 keeps man 801 from the first
  // roster, so a short roster does not clear the rest.
  EXPECT_EQ(vr_SceneCtrl->ContestPickSlots[0].Role, 7);
  EXPECT_EQ(vr_SceneCtrl->ContestPickSlots[1].ManId, 801);
  f.OkClick();
  // Finishing again after the button must not send a second request.
  f.Finish();
  EXPECT_EQ(w.ContestRequests(), Lines{Bytes({155, 19})});
  // Lets the finished window go before the next roster arrives.
  w.ui.Frame();
  // The next roster makes a new window.
  w.Receive169(vdtest::TeamPicksPayload({{801, 0}, {802, 0}}));
  ASSERT_NE(vr_SelectNpcRole, nullptr);
  // Two entries with real man ids make a team, so the last three roles are not refused in this
  // window.
  EXPECT_EQ(vr_SelectNpcRole->FSolo, 0);
}

TEST_F(RoleChoice, RosterEntriesPastTenOrWithNegativeIdsAreRangeErrors) {
  // The roster has room for ten entries; the eleventh must be refused before it is stored.
  std::vector<ContestPick> eleven(11, ContestPick{5, 1});
  EXPECT_THROW(w.Receive169(vdtest::TeamPicksPayload(eleven)), vd::RangeError);
  EXPECT_EQ(vr_SelectNpcRole, nullptr);
  EXPECT_THROW(w.Receive169(vdtest::TeamPicksPayload({{-3, 1}})), vd::RangeError);
  // A message too short for a roster ends in the same error. None of the three may leave a window
  // behind.
  EXPECT_THROW(w.Receive169(Bytes({21, 1, 0, 0})), vd::RangeError);
  EXPECT_EQ(vr_SelectNpcRole, nullptr);
}

TEST(NpcContestTables, FiguresAndStandInNames) {
  EXPECT_EQ(NpcContestRoleFigures()[0], 10178);
  EXPECT_EQ(NpcContestRoleFigures()[35], 10358);
  // Roles run from 1 to 36. The numbers just outside give a null pointer, which callers have to
  // check before using the role.
  EXPECT_EQ(NpcContestRoleOf(0), nullptr);
  EXPECT_EQ(NpcContestRoleOf(37), nullptr);
  ASSERT_NE(NpcContestRoleOf(36), nullptr);
  EXPECT_EQ(NpcContestRoleOf(36)->Name, GBK("角色36"));
}

// -- The query window ------------------------------------------------------------------

class NpcQuery : public ::testing::Test {
 protected:
  Tsivo_NpcRaceForm& Open() {
    // The form is made and registered once and kept in the global; a later call only opens it
    // again.
    if (!vr_NpcRaceForm) {
      vr_NpcRaceForm = new Tsivo_NpcRaceForm();
      w.ui.menus().RegisterForm(vr_NpcRaceForm);
    }
    // Opening alone draws nothing, so a frame follows before a test clicks or reads the canvas.
    vr_NpcRaceForm->Open();
    w.ui.Frame();
    return *vr_NpcRaceForm;
  }
  void ClickItem(const Tsivo_NpcRaceForm& f, int32_t i) {
    const TRect r = f.ItemRect(i);
    // ItemRect is relative to the window, so its corner is added to get the screen position.
    w.ui.Click(f.Left + r.Left + 4, f.Top + r.Top + 4);
  }
  vdtest::ContestWorld w;
};

TEST_F(NpcQuery, OpensModalAndAsksForTheOwnOrAnotherTeam) {
  Tsivo_NpcRaceForm& f = Open();
  EXPECT_TRUE(f.Visible);
  EXPECT_EQ(w.ui.menus().FModalForm, &f);
  // The first item sends at once, while the second needs a team name and sends only after the text
  // input is confirmed, with the name's bytes behind sub-code 6.
  ClickItem(f, 0);
  EXPECT_EQ(w.ContestRequests(), Lines{Bytes({155, 13, 5})});
  ClickItem(f, 1);
  w.textInput.Confirm("Red");
  EXPECT_EQ(w.ContestRequests(), Lines{Bytes({155, 13, 6, 'R', 'e', 'd'})});
  // A cancelled input and an empty name both end without a request.
  ClickItem(f, 1);
  w.textInput.Cancel();
  ClickItem(f, 1);
  w.textInput.Confirm("");
  EXPECT_TRUE(w.ContestRequests().empty());
}

TEST_F(NpcQuery, FillsBuildTheirLines) {
  Tsivo_NpcRaceForm& f = Open();
  const double t = 46370.75;
  const std::string members = ContestNames({"A", "B"});
  // Each row hands raw message data to one fill and compares the whole list. All rows use the same
  // form, so a fill that kept lines from the row before would fail.
  struct Row {
    const char* name;
    void (Tsivo_NpcRaceForm::*fill)(const std::string&);
    std::string data;
    Lines want;
  };
  // The team line is shared by the four schedule rows. Data that ends after the name stops there,
  // while a time of 0 adds the line saying that no schedule is left.
  const Lines team = {GBK("比赛队伍") + "Red"};
  const Row rows[] = {
      {"own schedule with a time",
       &Tsivo_NpcRaceForm::ShowOwnSchedule,
       ContestName("Red") + ContestTime(t) + members,
       {GBK("个人预定赛程"), team[0], GBK("预计比赛时间"), "  " + DateTimeToGBText(t), GBK("队员: ") + "A",
        GBK("队员: ") + "B"}},
      {"own schedule without a time",
       &Tsivo_NpcRaceForm::ShowOwnSchedule,
       ContestName("Red"),
       {GBK("个人预定赛程"), team[0]}},
      {"other schedule, time 0",
       &Tsivo_NpcRaceForm::ShowOtherSchedule,
       ContestName("Red") + ContestTime(0),
       {GBK("其他玩家赛程"), team[0], GBK("已无赛程")}},
      {"other schedule with a time",
       &Tsivo_NpcRaceForm::ShowOtherSchedule,
       ContestName("Red") + ContestTime(t),
       {GBK("其他玩家赛程"), team[0], GBK("预计比赛时间"), "  " + DateTimeToGBText(t), " "}},
      {"top eight", &Tsivo_NpcRaceForm::ShowTopEight, members, {GBK("前八强名单"), "  A", "  B"}},
      {"results with the final",
       &Tsivo_NpcRaceForm::ShowResults,
       ContestName("Red") + Bytes({2, 1, 1, 0}),
       {GBK("比赛成绩"), GBK("队伍名称") + "Red", GBK("初赛"), "  2" + GBK(" 胜 ") + "1" + GBK(" 负"), GBK("决赛"),
        "  1" + GBK(" 胜 ") + "0" + GBK(" 负")}},
      {"own team",
       &Tsivo_NpcRaceForm::ShowOwnTeam,
       members,
       {GBK("团队的成员"), GBK("队员: ") + "A", GBK("队员: ") + "B"}},
      {"other team",
       &Tsivo_NpcRaceForm::ShowOtherTeam,
       members,
       {GBK("队伍名称"), GBK("队员: ") + "A", GBK("队员: ") + "B"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    (f.*row.fill)(row.data);
    // In the results row the bytes 2, 1, 1, 0 are read in pairs: 2 wins and 1 loss in the first
    // round, then 1 win and 0 losses in the final.
    EXPECT_EQ(f.FLines, row.want);
  }
}

TEST_F(NpcQuery, DrawsItsPromptAndListWhereItsOwn) {
  Tsivo_NpcRaceForm& f = Open();
  // The list is set directly, so the drawing is tested without any message.
  f.FLines = {"x"};
  w.ui.Frame();
  const auto texts = w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text);
  // Three texts of the prompt and the single list line make four; a further line in FLines would
  // add another.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].x, 250 + 50);
  EXPECT_EQ(texts[0].y, 80 + 40);
  EXPECT_EQ(texts[1].y, 80 + 80);
  EXPECT_EQ(texts[2].y, 80 + 100);
  // The list starts 170 below the window's top, under the prompt's texts at 40, 80 and 100.
  EXPECT_EQ(texts[3].y, 80 + 170);
}

}  // namespace contests_npc
