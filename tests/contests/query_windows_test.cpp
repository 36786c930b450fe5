// The contest query and history windows: the lines their fills build from
// the server's answers, the requests their query texts send, where they
// draw and what the mouse hits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_helpers.h"
#include "platform/code_page.h"
#include "support/contest_payloads.h"
#include "support/contest_world.h"
#include "support/payload_builder.h"
#include "ui/menu_handler.h"
#include "windows/social/faction_history_form.h"
#include "windows/social/faction_race_form.h"
#include "windows/social/wugon_history_form.h"
#include "windows/social/wugon_race_form.h"

namespace contests_query {

using vdtest::Bytes;
using vdtest::ContestName;
using vdtest::ContestNames;
using vdtest::ContestTime;
using Lines = std::vector<std::string>;

// 2026-12-14 20:30 and 2026-12-15 09:00 as date-times.
constexpr double kEvening = 46370.0 + 20.5 / 24;
// The whole part counts days and the fraction is the time of day: 9.0 / 24 is 0.375 of a day, so
// 09:00.
constexpr double kMorning = 46371.0 + 9.0 / 24;

std::string TimeText(double t) {
  return "  " + DateTimeToGBText(t);
}

// The query windows are made here by Martial and School, while the history windows come into being
// when the handler takes in an answer.
class QueryWindows : public ::testing::Test {
 protected:
  // Makes and registers the window on the first call and opens the same one again later, so
  // references taken earlier in a test stay valid. Open runs each time and drops the lines of the
  // last answer.
  Tvr_WugonRaceForm& Martial(uint8_t group = 1) {
    if (!vr_WugonRaceForm) {
      vr_WugonRaceForm = new Tvr_WugonRaceForm();
      w.ui.menus().RegisterForm(vr_WugonRaceForm);
    }
    vr_WugonRaceForm->Open(group);
    return *vr_WugonRaceForm;
  }
  Tvr_FactionRaceForm& School(uint16_t school) {
    if (!vr_FactionRaceForm) {
      vr_FactionRaceForm = new Tvr_FactionRaceForm();
      w.ui.menus().RegisterForm(vr_FactionRaceForm);
    }
    vr_FactionRaceForm->Open(school);
    return *vr_FactionRaceForm;
  }
  // A click on the middle of query text I of a window.
  void ClickItem(const Tvr_ContestQueryForm& form, int32_t i) {
    // ItemRect is relative to the window, while Click takes screen coordinates, hence the added
    // Left and Top.
    const TRect r = form.ItemRect(i);
    w.ui.Click(form.Left + (r.Left + r.Right) / 2, form.Top + (r.Top + r.Bottom) / 2);
  }
  vdtest::ContestWorld w;
};

// -- Fills ---------------------------------------------------------------------------

TEST_F(QueryWindows, SchedulesOfBothContestsTellTimesApart) {
  struct Row {
    const char* name;
    std::string data;
    Lines martial;
    Lines school;
  };
  const Lines head = {GBK("个人预定赛程"), GBK("对手 ") + "Wu"};
  auto with = [&head](Lines tail) {
    Lines all = head;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  const std::string wu = ContestName("Wu");
  // The martial window takes 0 as the end mark but prints -1.5 as a time, while the school window
  // treats both as running or over. Broken data ends the fill without an error and keeps what was
  // read before it: five bytes are too few for a time, and a name of length 9 with two bytes left
  // yields the title alone.
  const Row rows[] = {
      {"no time after the name", wu, head, head},
      {"three times ending in 0", wu + ContestTime(kEvening) + ContestTime(kMorning) + ContestTime(0),
       with({GBK("预计比赛时间"), TimeText(kEvening), GBK("预计比赛时间"), TimeText(kMorning), GBK("已无赛程")}),
       with({GBK("预计比赛时间"), TimeText(kEvening), GBK("预计比赛时间"), TimeText(kMorning),
             GBK("比赛正在进行或已无赛程")})},
      {"a negative time", wu + ContestTime(-1.5), with({GBK("预计比赛时间"), TimeText(-1.5)}),
       with({GBK("比赛正在进行或已无赛程")})},
      {"a time cut short keeps the lines before it", wu + ContestTime(kEvening) + std::string(5, '\1'),
       with({GBK("预计比赛时间"), TimeText(kEvening)}), with({GBK("预计比赛时间"), TimeText(kEvening)})},
      {"a time no calendar holds ends the fill", wu + ContestTime(1e300), head, head},
      {"a name running past the end", Bytes({9, 'a', 'b'}), {GBK("个人预定赛程")}, {GBK("个人预定赛程")}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Tvr_WugonRaceForm& martial = Martial();
    martial.ShowOwnSchedule(row.data);
    EXPECT_EQ(martial.FLines, row.martial);
    Tvr_FactionRaceForm& school = School(12);
    school.ShowOwnSchedule(row.data);
    EXPECT_EQ(school.FLines, row.school);
  }
}

TEST_F(QueryWindows, APlayersScheduleNamesTheOpponentOnlyWithATime) {
  // The opponent's name comes last, after the time, and has no length byte: it runs to the end of
  // the data. The window still lists it above the time.
  const std::string data = ContestName("Li") + ContestTime(kEvening) + "Zhao";
  Martial().ShowPlayerSchedule(data);
  EXPECT_EQ(vr_WugonRaceForm->FLines, (Lines{GBK("玩家赛程"), GBK("选手 ") + "Li", GBK("对手 ") + "Zhao",
                                             GBK("预计比赛时间"), TimeText(kEvening)}));
  Martial().ShowPlayerSchedule(ContestName("Li") + ContestTime(0) + "Zhao");
  EXPECT_EQ(vr_WugonRaceForm->FLines, (Lines{GBK("玩家赛程"), GBK("选手 ") + "Li", GBK("已无赛程")}));
  School(12).ShowPlayerSchedule(ContestName("Li") + ContestTime(-2) + "Zhao");
  EXPECT_EQ(vr_FactionRaceForm->FLines, (Lines{GBK("玩家赛程"), GBK("选手 ") + "Li", GBK("比赛正在进行或已无赛程")}));
}

TEST_F(QueryWindows, ResultsShowTheFinalOnlyWithExactlyFourBytes) {
  const Lines prelim = {GBK("比赛成绩"), GBK("选手 ") + "Li", GBK("初赛"), "  3" + GBK(" 胜 ") + "1" + GBK(" 负")};
  Lines final = prelim;
  final.push_back(GBK("决赛"));
  final.push_back("  2" + GBK(" 胜 ") + "0" + GBK(" 负"));
  // After the name come the wins and losses of the preliminary, then those of the final. A lone
  // third byte is half a final and is ignored.
  const struct {
    std::string bytes;
    Lines want;
  } rows[] = {{Bytes({3, 1}), prelim}, {Bytes({3, 1, 2}), prelim}, {Bytes({3, 1, 2, 0}), final}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.bytes.size());
    Martial().ShowResults(ContestName("Li") + row.bytes);
    EXPECT_EQ(vr_WugonRaceForm->FLines, row.want);
  }
}

TEST_F(QueryWindows, SchoolResultsAddBothRoundsOnOneLine) {
  School(12).ShowResults(ContestName("Li") + Bytes({3, 1, 2, 2}));
  EXPECT_EQ(vr_FactionRaceForm->FLines,
            (Lines{GBK("比赛成绩"), GBK("选手 ") + "Li", "  5" + GBK(" 胜 ") + "3" + GBK(" 负")}));
  // Totals past a byte are shown as they are.
  School(12).ShowResults(ContestName("Li") + Bytes({200, 1, 100, 2}));
  // 200 + 100 wins make 300; a sum kept in a byte would read 44.
  EXPECT_EQ(vr_FactionRaceForm->FLines.back(), "  300" + GBK(" 胜 ") + "3" + GBK(" 负"));
  School(12).ShowResults(ContestName("Li") + Bytes({4, 0}));
  EXPECT_EQ(vr_FactionRaceForm->FLines.back(), "  4" + GBK(" 胜 ") + "0" + GBK(" 负"));
}

TEST_F(QueryWindows, TopEightListsEveryNameUntilOneIsCut) {
  // The last name claims 4 bytes but has one, so the list ends with B.
  Martial().ShowTopEight(ContestNames({"A", "B"}) + Bytes({4, 'x'}));
  EXPECT_EQ(vr_WugonRaceForm->FLines, (Lines{GBK("前八强名单"), "  A", "  B"}));
}

TEST_F(QueryWindows, HistoriesThroughTheHandler) {
  // 10 seasons were held and the 11th is asked for: that gives a notice and makes no window. With
  // none held at all the notice is a different one.
  w.Receive169(vdtest::MartialHistoryPayload(10, 11, {"A"}));
  EXPECT_EQ(w.Notices(), Lines{GBK("欲查询届数尚未举办")});
  EXPECT_EQ(vr_WugonHistoryForm, nullptr);
  w.Receive169(vdtest::MartialHistoryPayload(0, 0, {"A"}));
  EXPECT_EQ(w.Notices(), Lines{GBK("目前未办比赛或报名结束")});
  EXPECT_EQ(vr_WugonHistoryForm, nullptr);

  w.Receive169(vdtest::MartialHistoryPayload(10, 3, {"A", "B", "C"}));
  ASSERT_NE(vr_WugonHistoryForm, nullptr);
  EXPECT_TRUE(w.ui.menus().IsRegistered(vr_WugonHistoryForm));
  EXPECT_TRUE(vr_WugonHistoryForm->Visible);
  EXPECT_EQ(vr_WugonHistoryForm->FLines,
            (Lines{GBK("比赛已举办 ") + "10" + GBK(" 届"), GBK(" 第 ") + "3" + GBK(" 届 比赛成绩"), "   1 A", "   2 B",
                   "   3 C"}));

  const std::vector<std::string> nine = {"n1", "n2", "n3", "n4", "n5", "n6", "n7", "n8", "n9"};
  w.Receive169(vdtest::SchoolHistoryPayload(23, 5, 5, nine));
  ASSERT_NE(vr_FactionHistoryForm, nullptr);
  // Two head lines and 7 names: for school 23 the list stops at the seventh of the nine.
  ASSERT_EQ(vr_FactionHistoryForm->FLines.size(), 2u + 7u);
  EXPECT_EQ(vr_FactionHistoryForm->FLines.back(), "   7 n7");
  // For school 12 just the first of three names is listed, so the number of lines depends on the
  // school as well as on the payload. The new lines replace the old ones.
  w.Receive169(vdtest::SchoolHistoryPayload(12, 5, 5, {"x", "y", "z"}));
  EXPECT_EQ(vr_FactionHistoryForm->FLines,
            (Lines{GBK("比赛已举办 ") + "5" + GBK(" 届"), GBK(" 第 ") + "5" + GBK(" 届 比赛成绩"), "   1 x"}));
  EXPECT_EQ(vr_FactionHistoryForm->FSchoolId, 12);
}

TEST_F(QueryWindows, OpeningAgainClearsTheOldAnswer) {
  Martial(1).ShowTopEight(ContestNames({"A"}));
  EXPECT_TRUE(Martial(2).FLines.empty());
  EXPECT_EQ(vr_WugonRaceForm->FGroup, 2);
}

// -- Requests ------------------------------------------------------------------------

TEST_F(QueryWindows, MartialQueriesSendTheGroupAndTheKind) {
  Tvr_WugonRaceForm& form = Martial(2);
  w.ui.Frame();
  // Texts 0 and 3 send at once, 1 and 2 ask for a name first. The kind does not follow the
  // position: texts 0, 1, 2, 3 send kinds 1, 2, 4, 3, so the two must not be derived from each
  // other.
  ClickItem(form, 0);
  ClickItem(form, 3);
  EXPECT_EQ(w.ContestRequests(), (Lines{Bytes({155, 3, 2, 1}), Bytes({155, 3, 2, 3})}));

  ClickItem(form, 1);
  ASSERT_TRUE(w.textInput.Visible);
  w.textInput.Confirm("bob");
  ClickItem(form, 2);
  w.textInput.Confirm("amy");
  // Reading the requests also empties the list, so just the two sent since the last read are
  // compared. The name follows raw, without a length byte.
  EXPECT_EQ(w.ContestRequests(), (Lines{Bytes({155, 3, 2, 2, 'b', 'o', 'b'}), Bytes({155, 3, 2, 4, 'a', 'm', 'y'})}));

  // Cancelled or empty: nothing.
  ClickItem(form, 1);
  w.textInput.Cancel();
  ClickItem(form, 2);
  w.textInput.Confirm("");
  EXPECT_TRUE(w.ContestRequests().empty());
}

TEST_F(QueryWindows, TheTopEightTextsHitBox) {
  Tvr_WugonRaceForm& form = Martial(1);
  EXPECT_EQ(form.FItems[3], GBK("晋级前八强名单"));
  EXPECT_EQ(form.ItemRect(3), (TRect{60, 140, 174, 156}));
  // The left and top edges belong to the box, the right and bottom ones do not: x 173 hits and 174
  // misses. The texts are 20 apart and 16 high, so y 136 to 139 is a gap between items 2 and 3.
  const struct {
    int32_t x, y, item;
  } rows[] = {{60, 140, 3},   {173, 155, 3},  {174, 150, -1}, {59, 150, -1},
              {100, 156, -1}, {100, 136, -1}, {100, 135, 2}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.x) + "," + std::to_string(row.y));
    EXPECT_EQ(form.ItemAt(form.Left + row.x, form.Top + row.y), row.item);
  }
}

TEST_F(QueryWindows, SchoolQueriesCheckTheOwnSchool) {
  w.world.role.SetMyFactionId(12);
  Tvr_FactionRaceForm& form = School(13);
  w.ui.Frame();
  ClickItem(form, 0);
  EXPECT_TRUE(w.ContestRequests().empty());
  EXPECT_EQ(w.Notices(), Lines{GBK("门派不符合")});

  // Opens the same window for the player's own school, so form still refers to it.
  School(12);
  ClickItem(form, 0);
  ClickItem(form, 1);
  w.textInput.Confirm("bob");
  ClickItem(form, 2);
  w.textInput.Confirm("amy");
  // The school is a 16-bit word, low byte first: 12, 0. Here the kind is the text's index plus
  // one, unlike in the martial window.
  EXPECT_EQ(w.ContestRequests(), (Lines{Bytes({155, 7, 12, 0, 1}), Bytes({155, 7, 12, 0, 2, 'b', 'o', 'b'}),
                                        Bytes({155, 7, 12, 0, 3, 'a', 'm', 'y'})}));
}

TEST_F(QueryWindows, HistoryQueriesTakeSeasonsOneTo65535) {
  w.Receive169(vdtest::MartialHistoryPayload(10, 3, {"A"}));
  Tvr_WugonHistoryForm& martial = *vr_WugonHistoryForm;
  w.ui.Frame();
  // The season goes out low byte first: 300 is 44 + 1 * 256. The group byte is added when the role
  // has a group other than 0. Seasons 0 and 65536 lie just outside the range and send nothing.
  const struct {
    const char* typed;
    uint8_t group;
    Lines want;
  } rows[] = {
      {"5", 0, {Bytes({155, 4, 5, 0})}},
      {"300", 2, {Bytes({155, 4, 44, 1, 2})}},
      {"65535", 0, {Bytes({155, 4, 255, 255})}},
      {"0", 0, {}},
      {"65536", 0, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    w.world.role.FContestGroup = row.group;
    ClickItem(martial, 0);
    ASSERT_TRUE(w.textInput.Visible);
    w.textInput.Confirm(row.typed);
    EXPECT_EQ(w.ContestRequests(), row.want);
  }
  ClickItem(martial, 0);
  w.textInput.Cancel();
  EXPECT_TRUE(w.ContestRequests().empty());

  // Once hidden, the first history window cannot take the click meant for the other.
  w.ui.menus().SetFormVisible(vr_WugonHistoryForm, false);
  w.Receive169(vdtest::SchoolHistoryPayload(23, 5, 5, {"x"}));
  w.ui.Frame();
  ClickItem(*vr_FactionHistoryForm, 0);
  w.textInput.Confirm("2");
  EXPECT_EQ(w.ContestRequests(), Lines{Bytes({155, 8, 23, 0, 2, 0})});
}

// -- Drawing ---------------------------------------------------------------------------

TEST_F(QueryWindows, ALongLineTakesItsRowsBeforeTheNext) {
  Tvr_WugonRaceForm& form = Martial(1);
  // A row holds 26 characters: 60 split into 26 + 26 + 8, so 3 rows, and 27 already need a second.
  EXPECT_EQ(Tvr_ContestQueryForm::LineRows(std::string(60, 'x')), 3);
  EXPECT_EQ(Tvr_ContestQueryForm::LineRows(std::string(26, 'x')), 1);
  EXPECT_EQ(Tvr_ContestQueryForm::LineRows(std::string(27, 'x')), 2);
  form.FLines = {std::string(60, 'x'), "next"};
  w.ui.Frame();
  const auto texts = w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text);
  const auto at = [&](const std::string& text) {
    for (const auto& op : texts)
      if (op.text == text) return op;
    ADD_FAILURE() << "not drawn";
    return vdtest::RecordingCanvas::Op{};
  };
  const auto first = at(std::string(60, 'x'));
  EXPECT_EQ(first.x, 250 + 60);
  EXPECT_EQ(first.y, 80 + 170);
  EXPECT_EQ(first.fore, 0x001F);
  EXPECT_EQ(first.wrap, 256);
  // The three rows of the first line are 18 pixels each, so the next line starts 54 lower.
  EXPECT_EQ(at("next").y, 80 + 170 + 54);
}

TEST_F(QueryWindows, SchoolWindowsHeadWithTheSchoolNameAndListLower) {
  // School 99 has no name, so the heading is left with its fixed words alone.
  Tvr_FactionRaceForm& form = School(99);
  EXPECT_TRUE(form.FSchoolName.empty());
  form.FLines = {"line"};
  w.ui.Frame();
  const auto texts = w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text);
  // Heading, prompt, three query texts and the one line make 6; this has to hold before the
  // indexing below.
  ASSERT_GE(texts.size(), 6u);
  EXPECT_EQ(texts[0].text, GBK("门派竞技"));
  EXPECT_EQ(texts[0].fontSize, 2);
  EXPECT_EQ(texts[0].fore, 0xF800);
  EXPECT_EQ(texts[1].text, GBK("请点选查询项目"));
  EXPECT_EQ(texts[1].y, 80 + 70);
  EXPECT_EQ(texts[2].y, 80 + 110);  // the first query text
  EXPECT_EQ(texts.back().text, "line");
  EXPECT_EQ(texts.back().y, 80 + 200);
}

TEST_F(QueryWindows, TheQueryTextUnderTheMouseIsHighlighted) {
  Tvr_WugonRaceForm& form = Martial(1);
  // Item 1 covers y 100 to 115, so 105 lies inside. No Frame call is needed after it, as Hover
  // already draws.
  w.ui.Hover(form.Left + 70, form.Top + 105);  // item 1
  const auto texts = w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text);
  int highlighted = 0;
  for (const auto& op : texts) {
    if (op.back != 0x07E0) continue;
    ++highlighted;
    EXPECT_EQ(op.text, form.FItems[1]);
    EXPECT_EQ(op.fore, 0x001F);
    EXPECT_FALSE(op.transparent);
  }
  EXPECT_EQ(highlighted, 1);
  // The query texts are no controls of their own: the mouse is over the window itself, which works
  // out the text from the position.
  EXPECT_EQ(w.ui.menus().HoverControl(), &form);
}

}  // namespace contests_query
