// The control bar's table rows: gauge widths and pictures, the position and
// calendar texts, the layout toggles, the tag pages, the status texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/bar_payloads.h"
#include "support/battle_state_builder.h"
#include "support/chat_bar_world.h"
#include "support/code93_payloads.h"
#include "support/own_value_messages.h"
#include "support/ui_recording_canvas.h"
#include "ui/button.h"
#include "ui/note_form2.h"
#include "windows/control/control_form.h"
#include "windows/control/info_form.h"

namespace {

// Members are built in declaration order and destroyed in reverse, so the host and the canvas
// exist before the bar's world and outlive it. Moving a member changes that order.
class BarLayoutTest : public ::testing::Test {
 protected:
  // The result is a dummy: returning a value lets this run as the initializer of pictures_,
  // between the construction of the canvas and that of the world, which a constructor body would
  // be too late for.
  static bool AddGaugePictures(vdtest::RecordingCanvas& canvas) {
    for (const char* name : {"yu016", "yu017", "yu014", "yu015", "yu020", "yu021", "yu018", "yu019", "yu048", "yu055"})
      canvas.AddPicture(name, 136, 18);
    return true;
  }
  platform::ScopedHeadlessHost host;
  vdtest::RecordingCanvas canvas;
  bool pictures_ = AddGaugePictures(canvas);  // before the bar: it takes its pictures by name
  vdtest::ChatBarWorld w;
};

// The width is the maximum's share of w, held between 0 and w: 20 of 40 on 136 gives 68, and 1 of
// 3 on 31 gives 10.33, cut to 10.
TEST(ControlBarGaugeWidth, Rows) {
  struct Row {
    int64_t c, m;
    int32_t w, want;
  };
  const Row rows[] = {
      {5, 0, 136, 0},      // no maximum: nothing, whatever the value
      {0, 0, 136, 0},      //
      {50, 40, 136, 136},  // above the maximum: full
      {40, 40, 31, 31},    //
      {20, 40, 136, 68},   //
      {1, 3, 31, 10},      // truncated
      {-5, 40, 136, 0},    // a negative value draws nothing
      {0, 40, 136, 0},
  };
  for (const Row& r : rows)
    EXPECT_EQ(Tvr_ControlForm::GaugeWidth(r.c, r.m, r.w), r.want) << r.c << "/" << r.m << " of " << r.w;
}

TEST_F(BarLayoutTest, QiGaugeShowsWoundBeforeColdPoison) {
  Tvr_ControlForm& bar = w.bar();
  const int32_t normal = canvas.PictureId("yu017"), wound = canvas.PictureId("yu048");
  const int32_t cold = canvas.PictureId("yu055");
  EXPECT_EQ(bar.GaugePicture(1, false), normal);
  // This counter stays set for the rest of the test, so once counter 23 is set as well both states
  // hold at once and the choice shows which one takes precedence.
  w.role.FStatusCounters[27] = 3;
  EXPECT_EQ(bar.GaugePicture(1, false), cold);
  EXPECT_EQ(bar.GaugePicture(1, true), cold);
  w.role.FStatusCounters[23] = 1;
  EXPECT_EQ(bar.GaugePicture(1, false), wound) << "重创 wins over 寒毒";
  EXPECT_EQ(bar.GaugePicture(0, false), canvas.PictureId("yu016")) << "only the 气 gauge changes";
}

// A gauge keeps the right end of its picture and cuts from the left. Essence 20/40 fills 68 of 136
// columns, so the source rectangle starts at 136 - 68 = 68; qi 90/80 is capped at full and starts
// at 0; spirit without a maximum draws no picture at all.
TEST_F(BarLayoutTest, GaugesDrawTheirRightmostColumns) {
  Tvr_ControlForm& bar = w.bar();
  w.role.FEssence = 20;
  w.role.FMaxEssence = 40;
  w.role.FQi = 90;
  w.role.FMaxQi = 80;  // above the maximum
  w.role.FSpirit = 5;
  w.role.FMaxSpirit = 0;  // no maximum
  bar.Draw();
  const auto essence = canvas.PicturesDrawn(canvas.PictureId("yu016"));
  ASSERT_EQ(essence.size(), 1u);
  EXPECT_EQ(essence[0].x, 13);
  EXPECT_EQ(essence[0].y, 600 - 97);
  EXPECT_EQ(essence[0].src, (TRect{68, 0, 136, 15}));
  const auto qi = canvas.PicturesDrawn(canvas.PictureId("yu017"));
  ASSERT_EQ(qi.size(), 1u);
  EXPECT_EQ(qi[0].src, (TRect{0, 0, 136, 15}));
  EXPECT_TRUE(canvas.PicturesDrawn(canvas.PictureId("yu014")).empty());
}

// The second ranking of battle kind 25 (code 93, 8/3) ranks sects by code:
// each line names its sect from the sect table.
TEST_F(BarLayoutTest, TheSectRankingOfBattleKind25NamesItsSects) {
  TQM_Fight fight;
  vdtest::SetUpBattleFromEntry(fight, 25);
  // The bar finds the battle through this global, which points at a local object here. It has to
  // be cleared again before the test returns, or later tests would see a dangling pointer.
  QMFight = &fight;
  // After the leading 2 come two lines, each a place, an int value and a sect code: 1, 350, 25 and
  // then 2, 90, 0. The 25 here is the sect's code, not the battle kind, and the 0 gives the line
  // with an empty name.
  w.stage.DispatchMessage(93, vdtest::Code93(8, 3).Byte(2).Byte(1).Int(350).Byte(25).Byte(2).Int(90).Byte(0).Bytes());
  w.bar().Draw();
  EXPECT_NE(canvas.FirstIndexOfText("1. " + GBK("苍岚派") + ": 350"), -1);
  EXPECT_NE(canvas.FirstIndexOfText("2. : 90"), -1) << "code 0 names no sect";
  QMFight = nullptr;
}

// In this battle kind the gauges take their values from the fight's first player entry instead of
// the role: life goes to the second gauge and inner force to the fourth, out of 1000. For 250 that
// is 34 of 136 columns, so the source starts at 102.
TEST_F(BarLayoutTest, BattleKind11FillsJingAndShen) {
  TQM_Fight fight;
  vdtest::SetUpBattleFromEntry(fight, 11);
  fight.PlayerTable[0].Life = 30;
  fight.PlayerTable[0].MaxLife = 60;
  fight.PlayerTable[0].InnerForce = 250;
  QMFight = &fight;
  // With no essence and no maximum the role alone would give an empty gauge, so a full one can
  // only come from the battle rule.
  w.role.FEssence = 0;
  w.role.FMaxEssence = 0;
  const auto g = w.bar().GaugeValues();
  EXPECT_TRUE(g[0].Full);
  EXPECT_TRUE(g[2].Full);
  EXPECT_EQ(g[0].Text, GBK("精 1000/1000"));
  EXPECT_EQ(g[1].Text, GBK("气 30/60"));
  EXPECT_EQ(g[3].Text, GBK("内力 250/1000"));
  w.bar().Draw();
  EXPECT_EQ(canvas.PicturesDrawn(canvas.PictureId("yu016")).at(0).src, (TRect{0, 0, 136, 15}));
  EXPECT_EQ(canvas.PicturesDrawn(canvas.PictureId("yu015")).at(0).src, (TRect{102, 0, 136, 15}));
  QMFight = nullptr;
}

// Coordinates are padded to five places. Month and day arrive counted from 0 and are printed one
// higher (2, 4 reads as month 3, day 5), the hour is an index from 0 to 11 into the hour names,
// and the quarter is printed as given. The last argument of the date hint is also raised by one,
// 41 to 42.
TEST(ControlBarTexts, PositionAndCalendar) {
  EXPECT_EQ(Tvr_ControlForm::PositionText(7, 12345), "    7,12345");
  EXPECT_EQ(Tvr_ControlForm::PositionText(12345, 7), "12345,    7");
  EXPECT_EQ(Tvr_ControlForm::CalendarText(2, 4, 0, 3),
            " 3" + GBK("月") + "  5" + GBK("日") + " " + GBK("子") + GBK("时") + " 3" + GBK("刻"));
  EXPECT_EQ(Tvr_ControlForm::CalendarText(10, 11, 11, 7),
            "11" + GBK("月") + " 12" + GBK("日") + " " + GBK("亥") + GBK("时") + " 7" + GBK("刻"));
  EXPECT_EQ(Tvr_ControlForm::ClockText(9, 5), "09:05");
  EXPECT_EQ(Tvr_ControlForm::DateHintText(2026, 3, 7, 41),
            "2026" + GBK("年") + "3" + GBK("月") + "7" + GBK("日") + GBK("苍岚") + "42" + GBK("年"));
}

TEST_F(BarLayoutTest, SecondLogCyclesHiddenHiddenShown) {
  Tvr_NoteForm2 log;
  log.SetVisible(true);
  vr_NoteForm2 = &log;
  Tvr_ControlForm& bar = w.bar();
  // Four steps over a cycle of three: the last one repeats the first, which is why the state ends
  // at 1 with the log hidden.
  const bool want[] = {false, false, true, false};
  for (bool shown : want) {
    bar.CycleSecondLog();
    EXPECT_EQ(log.Visible != 0, shown) << "state " << bar.FSecondLogState;
  }
  EXPECT_EQ(bar.FSecondLogState, 1);
  EXPECT_EQ(bar.FSecondLogButton->Top, -57);
  vr_NoteForm2 = nullptr;
}

// Each toggle is its own inverse, so the second call must bring the button back up. The compact
// bar also takes the tags and their page buttons away, and the tags return with the second call.
TEST_F(BarLayoutTest, TogglesMoveTheirButtonsAndHideTheTagRows) {
  Tvr_ControlForm& bar = w.bar();
  bar.SetVisible(true);
  bar.ToggleUpperPanel();
  EXPECT_EQ(bar.FUpperToggle->Top, -58);
  bar.ToggleUpperPanel();
  EXPECT_EQ(bar.FUpperToggle->Top, -166);
  bar.ToggleCompactBar();
  EXPECT_EQ(bar.FCompactToggle->Top, -53);
  EXPECT_EQ(bar.Tags[3].Visible, 0);
  EXPECT_EQ(bar.FPageButtons[2]->Visible, 0);
  bar.ToggleCompactBar();
  EXPECT_EQ(bar.FCompactToggle->Top, -139);
  EXPECT_EQ(bar.Tags[3].Visible, 1);
}

// Starts on page 1 with two commands and six free slots, and with one command on page 2, so that a
// page switch is visible in the first tag.
class BarTagTest : public BarLayoutTest {
 protected:
  void SetUp() override {
    // The pictures must be in place before LoadTagPage, because a command whose cell has no
    // picture loads as an empty tag.
    w.commandForm.FCellPics[0][0] = 101;  // 1000
    w.commandForm.FCellPics[1][8] = 102;  // 2008
    w.commandForm.FCellPics[1][9] = 103;  // 2009
    w.commandForm.FCellPics[5][4] = 104;  // 8004
    // -1 marks a free slot.
    for (auto& page : w.gameSet.CommandTable) page.fill(-1);
    w.gameSet.CommandTable[0] = {1000, 2008, -1, -1, -1, -1, -1, -1};
    w.gameSet.CommandTable[1][0] = 8004;
    // Page numbers count from 1 and table rows from 0: page 1 is CommandTable[0].
    w.gameSet.CommandPage = 1;
    // The tags hold a copy of the current page, so a direct write to the table shows only after
    // this call.
    w.bar().LoadTagPage();
  }
};

TEST_F(BarTagTest, DroppedTagExchangesAndSurvivesAPageSwitch) {
  Tvr_ControlForm& bar = w.bar();
  // The first argument is the dragged tag, the second the control it lands on. The exchange has to
  // reach the command table as well as the two tags, since switching pages reloads the tags from
  // the table.
  bar.TagDropped(&bar.Tags[0], &bar.Tags[1]);
  EXPECT_EQ(bar.Tags[0].FCommand, 2008);
  EXPECT_EQ(bar.Tags[0].Picture, 102);
  EXPECT_EQ(bar.Tags[1].FCommand, 1000);
  bar.NextTagPage();
  EXPECT_EQ(bar.Tags[0].FCommand, 8004);
  bar.PrevTagPage();
  EXPECT_EQ(bar.Tags[0].FCommand, 2008);
  EXPECT_EQ(bar.Tags[1].FCommand, 1000);
  EXPECT_EQ(bar.Tags[1].Picture, 101);
  // Onto an empty tag: the two exchange their emptiness too.
  bar.TagDropped(&bar.Tags[1], &bar.Tags[5]);
  EXPECT_TRUE(bar.Tags[1].FEmpty);
  EXPECT_EQ(w.gameSet.CommandTable[0][5], 1000);
  EXPECT_EQ(w.gameSet.CommandTable[0][1], -1);
  // Onto the map: the tag is emptied; onto itself or another control: nothing.
  bar.TagDropped(&bar.Tags[0], nullptr);
  EXPECT_TRUE(bar.Tags[0].FEmpty);
  EXPECT_EQ(w.gameSet.CommandTable[0][0], -1);
  bar.TagDropped(&bar.Tags[5], &bar.Tags[5]);
  bar.TagDropped(&bar.Tags[5], bar.FUpperToggle);
  EXPECT_EQ(bar.Tags[5].FCommand, 1000);
}

TEST_F(BarTagTest, PagesStopAtOneAndNine) {
  Tvr_ControlForm& bar = w.bar();
  bar.PrevTagPage();
  EXPECT_EQ(w.gameSet.CommandPage, 1);
  // Twelve steps from page 1 would lead to 13; the page number stops at 9 and does not wrap.
  for (int i = 0; i < 12; ++i) bar.NextTagPage();
  EXPECT_EQ(w.gameSet.CommandPage, 9);
}

TEST_F(BarTagTest, AddTagFindsTheNextFreeSlotAndStoresNothingOnAFullLastPage) {
  Tvr_ControlForm& bar = w.bar();
  // Only the table is filled and the tags are not reloaded, so they still look free. AddTag goes
  // by the table: it finds page 1 full, and on page 2 slot 0 holds 8004, so the command lands in
  // slot 1 and the bar turns to that page.
  w.gameSet.CommandTable[0].fill(1000);
  bar.AddTag(2009);
  EXPECT_EQ(w.gameSet.CommandPage, 2);
  EXPECT_EQ(w.gameSet.CommandTable[1][1], 2009);
  EXPECT_EQ(bar.Tags[1].FCommand, 2009);

  w.gameSet.CommandTable[8].fill(1000);
  w.gameSet.CommandPage = 9;
  bar.LoadTagPage();
  // Pages before the last still have free slots. The whole table is compared to show that the
  // search runs forward from the current page and never returns to them.
  const auto before = w.gameSet.CommandTable;
  bar.AddTag(2008);
  EXPECT_EQ(w.gameSet.CommandTable, before);
  EXPECT_EQ(w.gameSet.CommandPage, 9);
}

TEST_F(BarTagTest, TagClickRunsItsCommandUnlessEmpty) {
  Tvr_ControlForm& bar = w.bar();
  bar.Tags[1].LeftButtonDown(0, 0, 0);
  bar.Tags[4].LeftButtonDown(0, 0, 0);
  // The click ran 2008 through the panel's dispatcher; the empty tag ran nothing.
  EXPECT_EQ(w.commandForm.FLastAction, 2008);
  // A stored command whose cell has no picture loads as an empty tag.
  w.gameSet.CommandTable[0][2] = 1012;
  bar.LoadTagPage();
  // FEmpty is not the same as a command of -1: the tag counts as empty yet keeps the stored 1012.
  EXPECT_TRUE(bar.Tags[2].FEmpty);
  EXPECT_EQ(bar.Tags[2].FCommand, 1012);
}

// A counter contributes its name whatever its value, in a fixed order separated by single spaces.
// The pregnancy text comes from the received state, not from the counters set here, and stands
// last.
TEST_F(BarLayoutTest, StatusTextListsTheSetCounters) {
  Tvr_ControlForm& bar = w.bar();
  EXPECT_EQ(bar.StatusText(), GBK("无"));
  EXPECT_FALSE(bar.HasStatus());
  vdtest::ReceiveFullStateTail({.expecting = 1.5});  // expecting a child
  w.role.FStatusCounters[9] = 5;
  w.role.FStatusCounters[23] = 1;
  EXPECT_EQ(bar.StatusText(), GBK("昏迷") + " " + GBK("重创") + " " + GBK("怀孕中"));
  EXPECT_TRUE(bar.HasStatus());
}

TEST_F(BarLayoutTest, EventCounterAndKind4Maps) {
  Tvr_ControlForm& bar = w.bar();
  w.stage.DispatchMessage(169, vdtest::EventStartPayload(2, 1, 4));
  w.stage.DispatchMessage(169, vdtest::EventCountPayload(12));
  EXPECT_EQ(bar.EventText(), GBK("剩余") + GBK("鬼怪") + GBK("：") + "12");
  // The answer needs both the kind 4 event started above and the right map. The accepted numbers
  // are not one run: 3305 and 3307 count, 3306 between them does not.
  for (uint16_t map : {3301, 3305, 3307}) {
    w.PlaceOwnMan(10, 10, map);
    EXPECT_TRUE(bar.IsOnEventKind4Map()) << map;
  }
  for (uint16_t map : {3300, 3306, 3308}) {
    w.PlaceOwnMan(10, 10, map);
    EXPECT_FALSE(bar.IsOnEventKind4Map()) << map;
  }
  w.stage.DispatchMessage(169, vdtest::EventStartPayload(2, 1, 3));
  // The map lies between the accepted 3301 and 3305, but the event is now of kind 3.
  w.PlaceOwnMan(10, 10, 3303);
  EXPECT_FALSE(bar.IsOnEventKind4Map());
  // Kinds 1..3 are counted on the bar while the event is active (the active
  // byte of 169/100); the panel byte of 169/103 neither hides nor shows the
  // counter; kind 4 is counted whatever the active byte.
  const auto drawn = [&](const std::string& Text) {
    // The canvas keeps what earlier draws recorded, so without clearing it a text from a previous
    // case would be found again.
    canvas.Clear();
    bar.Draw();
    return canvas.FirstIndexOfText(Text) != -1;
  };
  struct Case {
    const char* what;
    uint8_t active, kind;
    // Messages sent after the event's start and count, before the bar is drawn.
    std::vector<std::string> then;
    bool shown;
  };
  const Case cases[] = {
      {"an active event", 1, 3, {}, true},
      {"an event started inactive", 0, 3, {}, false},
      {"panel hidden while the event is active", 1, 3, {vdtest::EventPanelPayload(2, 0)}, true},
      {"panel shown while the event is inactive", 0, 2, {vdtest::EventPanelPayload(2, 1)}, false},
      {"the event's end", 1, 1, {vdtest::EventStartPayload(0, 0, 0)}, false},
      {"kind 4 inactive, panel hidden", 0, 4, {vdtest::EventPanelPayload(2, 0)}, true},
  };
  for (const Case& c : cases) {
    // Group 0 ends the previous event and resets its kind and count, so no case inherits state
    // from the one before.
    w.stage.DispatchMessage(169, vdtest::EventStartPayload(0, 0, 0));
    w.stage.DispatchMessage(169, vdtest::EventStartPayload(2, c.active, c.kind));
    w.stage.DispatchMessage(169, vdtest::EventCountPayload(7));
    // Taken before the further messages, because the event's end clears the kind and the count the
    // text is made from; the search must be for the text that was shown until then.
    const std::string text = bar.EventText();
    for (const std::string& m : c.then) w.stage.DispatchMessage(169, m);
    EXPECT_EQ(drawn(text), c.shown) << c.what;
  }
}

}  // namespace
