// The message log's work-skill line and its once-a-minute reminders.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "features/professions/high_level_skill.h"
#include "platform/code_page.h"
#include "support/bag_item_use.h"
#include "support/data_writers.h"
#include "support/payload_builder.h"
#include "support/ui_driver.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"

namespace {

using Op = vdtest::RecordingCanvas::Op;

// One drawn work-skill line: its level text and its progress text.
struct Line {
  int32_t y = 0;
  std::string level, progress;
  bool operator==(const Line&) const = default;
  // gtest finds this friend by argument-dependent lookup and uses it to print whole vectors of
  // lines when a comparison fails.
  friend void PrintTo(const Line& L, std::ostream* Os) {
    *Os << "{" << L.y << ", \"" << L.level << "\", \"" << L.progress << "\"}";
  }
};

class WorkSkillLineTest : public ::testing::Test {
 protected:
  // Points the global game state at the fixture's own objects, then fills the tables with values
  // that tell the entries apart, so a drawn line reveals which table and index it came from.
  WorkSkillLineTest() {
    vr_GameSet = &options;
    vr_Role1 = &role;
    vr_HighLevelSkill = &high;
    vr_CommandForm = &panel;
    log = std::make_unique<Tvr_NoteForm>();
    ui.menus().RegisterForm(log.get());
    log->SetVisible(true);
    ui.Move(700, 590);
    // Table A: levels 1.., values 100..; table B: level 6, experience 500
    // (500 * 100 / (10 * 10 * 10) = 50%); table C: levels 21.., values 300...
    for (int i = 0; i < 11; ++i) {
      role.FWorkSkillsA[static_cast<size_t>(i)] = {static_cast<uint8_t>(1 + i), 100 + i};
      role.FWorkSkillsC[static_cast<size_t>(i)] = {static_cast<uint8_t>(21 + i), 300 + i};
    }
    // With 500 everywhere the percentage depends on the level alone; the divisor is (level + 4)
    // squared times 10. The last entry, level 21, gives 50000 / 6250 = 8%.
    for (int i = 0; i < 16; ++i)
      role.FWorkSkillsB[static_cast<size_t>(i)] = {1, static_cast<uint8_t>(i), static_cast<uint16_t>(6 + i), 500};
    // The alchemy furnace's state (189/34): servant 1, level 77, experience 7000.
    Tvr_StageCtrl stage;
    // The braces build a string of the two bytes 34 and 1; parentheses would mean 34 copies of
    // byte 1. The state outlives this local stage, since the practice tests read 77 and 7000 back.
    stage.DispatchMessage(189, std::string{34, 1} + vdtest::PayloadBuilder().Word(77).Int(7000).Bytes());
  }
  // The form is unregistered before it is deleted, so the menus never hold a dangling pointer.
  // vr_ControlForm is cleared as well, though only a test sets it.
  ~WorkSkillLineTest() override {
    ui.menus().UnregisterForm(log.get());
    log.reset();
    vr_GameSet = nullptr;
    vr_Role1 = nullptr;
    vr_HighLevelSkill = nullptr;
    vr_CommandForm = nullptr;
    vr_ControlForm = nullptr;
  }

  // The work-skill lines of the last frame, from their level and progress texts.
  std::vector<Line> Lines() {
    std::vector<Line> out;
    auto texts = ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text);
    // Written as i + 2 < size because size - 2 would wrap round for an empty frame. A line is
    // recognised by its fixed label, and its level and progress must be the next two texts drawn.
    for (size_t i = 0; i + 2 < texts.size(); ++i) {
      if (texts[i].text != "Lv   /") continue;
      EXPECT_EQ(texts[i].x, log->Left + 60);
      EXPECT_EQ(texts[i].fore, 0xFFFF);
      EXPECT_EQ(texts[i + 1].x, log->Left + 76);
      EXPECT_EQ(texts[i + 1].fore, 0xFFE0);
      EXPECT_EQ(texts[i + 2].x, log->Left + 128);
      EXPECT_EQ(texts[i + 2].fore, 0x07E0);
      EXPECT_EQ(texts[i + 2].back, 0x001F);
      EXPECT_TRUE(texts[i + 2].transparent);
      out.push_back({texts[i].y, texts[i + 1].text, texts[i + 2].text});
    }
    return out;
  }

  vdtest::UiDriver ui;
  Tvr_GameSet options;
  Tvr_Role role;
  Ttolv_HighLevelSkill high;
  Tvr_CommandForm panel;
  std::unique_ptr<Tvr_NoteForm> log;
};

// Selectors 1 to 11 pick from table A and 201 to 211 from table C, both counted from 1; 100 to 115
// pick from table B, counted from 0. 200 shows the same line as 100, and values between the ranges
// draw nothing.
TEST_F(WorkSkillLineTest, SelectorPicksTheTableEntry) {
  struct Case {
    int selector;
    std::vector<Line> want;
  } cases[] = {
      {0, {}},
      {1, {{428, "  1", "100"}}},
      {11, {{428, " 11", "110"}}},
      {12, {}},  // beyond table A: nothing is read outside it
      {100, {{428, "  6", "50%"}}},
      {115, {{428, " 21", "8%"}}},  // 500 * 100 / (25 * 25 * 10)
      {116, {}},
      {200, {{428, "  6", "50%"}}},
      {201, {{428, " 21", "300"}}},
      {211, {{428, " 31", "310"}}},
      {212, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    role.FWorkSkillSelector = static_cast<uint8_t>(c.selector);
    ui.Frame();
    EXPECT_EQ(Lines(), c.want);
  }
}

TEST_F(WorkSkillLineTest, LineMovesDownWithTheBarsUpperPanel) {
  Tvr_ControlForm bar;
  vr_ControlForm = &bar;
  role.FWorkSkillSelector = 1;
  bar.ToggleUpperPanel();
  ui.Frame();
  // The open upper panel shifts the line by 110 pixels, from 428 to 538; its texts stay the same.
  EXPECT_EQ(Lines(), (std::vector<Line>{{538, "  1", "100"}}));
}

TEST_F(WorkSkillLineTest, LastGainShowsForTenSeconds) {
  // Result entries count from 1, so 3 means index 2 of table B, level 8; 0 means there is no
  // result.
  high.FResultEntry = 3;
  high.FResultTick = vr_NowTime;
  ui.Frame();
  EXPECT_EQ(Lines(), (std::vector<Line>{{428, "  8", "34%"}}));  // 500 * 100 / (12 * 12 * 10)
  // The missing 40 ms are taken up by the frames themselves, so the next frame is drawn at exactly
  // 10,000 ms, the last moment the line still shows.
  ui.Advance(9960);
  ui.Frame();
  EXPECT_EQ(Lines().size(), 1u) << "at 10,000 ms";
  ui.Frame();
  EXPECT_TRUE(Lines().empty());
  // Drawing the log is what clears the expired entry, so the reset needs a frame after the time is
  // up.
  EXPECT_EQ(high.FResultEntry, 0) << "reset once shown long enough";
}

TEST_F(WorkSkillLineTest, RunningPracticeShowsItsSkill) {
  struct Case {
    const char* name;
    uint8_t kind, skill;
    uint16_t item;
    uint8_t profession;
    std::vector<Line> want;
  } cases[] = {
      {"kind 0: table B by skill index", 0, 2, 0, 0, {{428, "  7", "41%"}}},  // 500 * 100 / (11 * 11 * 10)
      {"kind 0 without a skill index", 0, 0, 0, 0, {}},
      {"kind 1: the alchemy level and experience", 1, 0, 0, 0, {{428, " 77", "7000"}}},
      {"kind 2 without item: table A by profession", 2, 0, 0, 4, {{428, "  5", "104"}}},
      // 63182 + 110 + 40: the fifth run of the second block, profession 2.
      {"kind 2 with a practice item: table C", 2, 0, 63332, 9, {{428, " 23", "302"}}},
      {"kind 2 with a profession beyond table A", 2, 0, 0, 11, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Any tick other than 0 means a practice is running; the mode then decides which of the fields
    // below counts.
    high.FPracticeTick = 1;
    high.FPracticeMode = c.kind;
    // Counted from 1, with 0 for none: 2 reads index 1 of table B, level 7.
    high.FBookEntry = c.skill;
    high.FPracticeItem = c.item;
    // Counted from 0: 4 reads level 5 and value 104. A practice item takes precedence, so in the
    // 63332 case the 9 given here is ignored and the item's own profession 2 leads to level 23.
    high.FPracticeIndex = c.profession;
    ui.Frame();
    EXPECT_EQ(Lines(), c.want);
  }
  high.FPracticeTick = 0;
  ui.Frame();
  EXPECT_TRUE(Lines().empty()) << "no practice running";
}

TEST_F(WorkSkillLineTest, SeveralLinesDrawOnTopOfEachOther) {
  role.FWorkSkillSelector = 1;
  high.FResultEntry = 1;
  high.FResultTick = vr_NowTime;
  high.FPracticeTick = 1;
  high.FPracticeMode = 1;
  ui.Frame();
  // The three sources do not exclude each other. They are drawn in a fixed order, selector, last
  // gain, practice, all at the same height.
  EXPECT_EQ(Lines(), (std::vector<Line>{{428, "  1", "100"}, {428, "  6", "50%"}, {428, " 77", "7000"}}));
}

TEST_F(WorkSkillLineTest, RemindersComeOnceAMinuteWhileTheirStateLasts) {
  const std::string quick = GBK("你现在是快速消点状态下.....");
  const std::string doubling = GBK("你现在是熟练度加倍加成状态下.....");
  // Returns the texts queued so far and empties the queue, so each check sees only what came since
  // the previous call.
  auto notices = [this] {
    std::vector<std::string> out;
    for (const auto& n : log->FNotices) out.push_back(n.Text);
    log->FNotices.clear();
    return out;
  };
  ui.Frame();
  ui.Advance(120000);
  ui.Frame();
  EXPECT_TRUE(notices().empty()) << "neither state";

  // A point-removal pill taken with 1000 study points, and a doubling pill.
  vdtest::ScopedItemRecords pills(
      {vdtest::MakeKindItem(28165, 18), vdtest::MakeKindItem(48025, 18), vdtest::MakeKindItem(28176, 18)});
  role.FStudyPoints = 1000;
  vdtest::UseQuickPointPill(28165);
  vdtest::UseItemFromBag(48025);
  ASSERT_EQ(high.FProficiencyBonus, 2);
  notices();   // the pills' own notices
  ui.Frame();  // starts the interval
  ui.Advance(59000);
  ui.Frame();
  EXPECT_TRUE(notices().empty()) << "before a minute";
  ui.Advance(1000);
  ui.Frame();
  // Both reminders come in the same frame, the quick state's first.
  EXPECT_EQ(notices(), (std::vector<std::string>{quick, doubling}));
  ui.Frames(10);
  EXPECT_TRUE(notices().empty()) << "the interval starts again";

  // The server ends the quick state.
  Tvr_StageCtrl stage;
  // The cast is needed because 170 does not fit a signed char, and braces reject a narrowing
  // conversion.
  stage.DispatchMessage(184, std::string{static_cast<char>(170)});
  ASSERT_EQ(panel.FQuickPointState, 0);
  // And the doubling (code 190 sub-code 25): nothing is left to remind of.
  stage.DispatchMessage(190, std::string{static_cast<char>(25)});
  ASSERT_EQ(high.FProficiencyBonus, 0);
  notices();
  ui.Advance(60000);
  ui.Frame();
  EXPECT_TRUE(notices().empty());
  // This pill gives a bonus of 1 instead of 2, and the reminder's text is the same for both.
  vdtest::UseItemFromBag(28176);
  ASSERT_EQ(high.FProficiencyBonus, 1);
  notices();  // the pill's own notice
  // Starts a fresh interval. The quick state has ended by now, so a minute later only the doubling
  // is announced.
  ui.Frame();
  ui.Advance(60000);
  ui.Frame();
  EXPECT_EQ(notices(), (std::vector<std::string>{doubling}));
}

}  // namespace
