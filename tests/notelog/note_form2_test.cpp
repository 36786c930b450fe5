// The second log: announcements wrapped at its narrower width, its 100-row
// history, the top-edge resize and its own ticker.
#include "ui/note_form2.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "platform/code_page.h"
#include "support/ui_driver.h"
#include "ui/button.h"
#include "ui/scroll_bar.h"
#include "ui/widget_stream.h"
#include "windows/control/control_form.h"

namespace {

using Op = vdtest::RecordingCanvas::Op;

// Tests the second log window from adding a line to what is drawn. AddLine wraps a text into rows
// by its kind, drops the oldest row past 100 and keeps the view at the end unless the user has
// scrolled up. Dragging the top edge changes height and visible rows while the bottom stays at
// 600, and it moves two buttons of the control bar along. Log, bar and options find each other
// through global pointers, so tests that set these clear them again. Expected Chinese text is
// converted from UTF-8 to GBK, the encoding the log works in, where such a character takes two
// bytes.
std::string G(const std::string& utf8) {
  return platform::Utf8ToGbk(utf8);
}

class NoteForm2Test : public ::testing::Test {
 protected:
  NoteForm2Test() {
    log = std::make_unique<Tvr_NoteForm2>();
    ui.menus().RegisterForm(log.get());
    log->SetVisible(true);
  }
  // The log is unregistered while it still exists; the menus would otherwise keep a pointer to a
  // deleted form.
  ~NoteForm2Test() override {
    ui.menus().UnregisterForm(log.get());
    log.reset();
  }
  std::vector<std::string> Rows() const {
    return std::vector<std::string>(log->FRowTexts.begin(), log->FRowTexts.end());
  }

  vdtest::UiDriver ui;
  std::unique_ptr<Tvr_NoteForm2> log;
};

TEST_F(NoteForm2Test, AnnouncementsWrapAt23Bytes) {
  struct Case {
    const char* name;
    int32_t kind;
    std::string text;
    std::vector<std::string> rows;
  } cases[] = {
      {"23 fit", 23, std::string(23, 'a'), {std::string(23, 'a')}},
      {"24 wrap", 21, std::string(24, 'a'), {std::string(23, 'a'), "    a"}},
      {"character at the limit", 28, std::string(22, 'a') + G("汉"), {std::string(22, 'a'), "    " + G("汉")}},
      {"low kinds use all 27 columns", 2, std::string(27, 'b') + "c", {std::string(27, 'b'), "    c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->ClearHistory();
    log->AddLine(c.text, c.kind, 9);
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(log->FRows[0].Tag, 9);
    if (log->FRowCount > 1) {
      // Only the first row of a wrapped line carries the tag; the rows after it get -1.
      EXPECT_EQ(log->FRows[1].Tag, -1);
    }
  }
}

TEST_F(NoteForm2Test, Keeps100RowsAndFollowsTheEnd) {
  for (int i = 0; i < 101; ++i) log->AddLine("n" + std::to_string(i), 24, -1);
  EXPECT_EQ(log->FRowCount, 100);
  EXPECT_EQ(log->FRowTexts.front(), "n1");
  EXPECT_EQ(log->FRowTexts.back(), "n100");
  // At the smallest height 4 rows are visible, so the end of 100 rows is at top row 96.
  EXPECT_EQ(log->FTopRow, 96);
  log->ScrollUp();
  log->AddLine("x", 24, -1);
  // Scrolled up one row, the view no longer follows: the new line drops the oldest row, and the
  // top row stays at 95 instead of returning to 96.
  EXPECT_EQ(log->FTopRow, 95);
}

TEST_F(NoteForm2Test, KindsOutsideTheTablesAreDrawnAsKindZero) {
  log->AddLine("a", 19, -1);
  log->AddLine("b", 99, -1);
  EXPECT_EQ(log->FRows[0].Kind, 0);
  EXPECT_EQ(log->FRows[1].Kind, 0);
}

TEST_F(NoteForm2Test, AnnouncementColours) {
  struct Case {
    int32_t kind;
    uint8_t style;
    int fore, back;
  } cases[] = {{21, 1, 0x07E0, 0x001F}, {22, 0, 0xFFE0, 0}, {25, 0, 0x0418, 0}, {28, 0, 0x87FF, 0}};
  for (const Case& c : cases) log->AddLine("k", c.kind, -1);
  ui.Move(10, 10);
  ui.Frame();
  std::vector<Op> rows;
  for (const Op& op : ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text))
    if (op.text == "k") rows.push_back(op);
  // Four lines are just what the smallest log shows, so all of them are drawn, in the order they
  // were added.
  ASSERT_EQ(rows.size(), 4u);
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(cases[i].kind);
    EXPECT_EQ(rows[i].style, cases[i].style);
    EXPECT_EQ(rows[i].fore, cases[i].fore);
    EXPECT_EQ(rows[i].back, cases[i].back);
    EXPECT_FALSE(rows[i].transparent);
  }
}

TEST_F(NoteForm2Test, TopEdgeResizesBetween108And198AndCarriesTheBarsLogButtons) {
  struct Case {
    // A drag past the upper limit does not stop there: 401 is one pixel beyond 402, and the log
    // falls back to its smallest height of 108. Every 18 pixels above that give one more row, so
    // 150 shows 4 + 2 = 6.
    int32_t toY, top, height, rows;
  } cases[] = {{402, 402, 198, 9}, {401, 492, 108, 4}, {493, 492, 108, 4}, {450, 450, 150, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toY);
    Tvr_ControlForm bar;
    // The log reaches the bar through this global while resizing. The bar lives for one case only,
    // so the pointer is cleared at the end of each.
    vr_ControlForm = &bar;
    log = std::make_unique<Tvr_NoteForm2>();
    log->LeftButtonDown(0, 600, 595);  // the bottom strip does not resize
    EXPECT_EQ(log->FResizing, 0);
    log->LeftButtonDown(0, 600, 495);
    log->CapturedMouseMove(0, 600, c.toY);
    log->LeftButtonUp(0, 600, c.toY);
    EXPECT_EQ(log->Top, c.top);
    EXPECT_EQ(log->Height, c.height);
    EXPECT_EQ(log->Top + log->Height, 600);
    EXPECT_EQ(log->FVisibleRows, c.rows);
    EXPECT_EQ(log->FDownButton->Top, c.height - 32);
    EXPECT_EQ(log->FThumb->MaxPos, c.height - 46);
    // The bar's two buttons stand just above the log's top edge (bar
    // coordinates: the bar's top is at 600).
    EXPECT_EQ(bar.FSecondLogButton->Top, c.top - 657);
    // The buttons stand 57 and 52 pixels above the log's top. With the top at 450 this one is at
    // 450 - 600 - 52 = -202 in bar coordinates.
    EXPECT_EQ(bar.FBirdButton->Top, c.top - 652);
    EXPECT_EQ(bar.FSecondLogButton->Left, 761);
    EXPECT_EQ(bar.FBirdButton->Left, 743);
    vr_ControlForm = nullptr;
  }
  Tvr_WidgetStream s;
  s.WriteI32(9999);
  log->LoadFromStream(s);
  // A stored height that is too large is cut to the maximum of 198, unlike a drag past the limit,
  // which ends at 108.
  EXPECT_EQ(log->Height, 198);
  EXPECT_EQ(log->Top, 402);
}

// The bar's log button steps hidden, hidden, shown; shown, its two buttons
// stand on the log's top edge, hidden they go back to the bar.
TEST_F(NoteForm2Test, BarsLogButtonCyclesTheLog) {
  Tvr_ControlForm bar;
  vr_NoteForm2 = log.get();
  log->LeftButtonDown(0, 600, 495);
  // The log is made 150 high first, so the button positions expected when it is shown come from
  // its present top edge and not from the default one.
  log->CapturedMouseMove(0, 600, 450);
  log->LeftButtonUp(0, 600, 450);
  struct Step {
    int32_t state;
    bool visible;
    int32_t logButtonTop, birdTop;
  } steps[] = {{1, false, -57, -52}, {2, false, -57, -52}, {0, true, 450 - 657, 450 - 652}, {1, false, -57, -52}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.state);
    bar.FSecondLogButton->OnClick();
    EXPECT_EQ(bar.FSecondLogState, s.state);
    // The log starts out shown, so the first click hides it, the second changes only the state and
    // the third shows it again. The fourth checks that the buttons go back to the bar.
    EXPECT_EQ(log->Visible != 0, s.visible);
    EXPECT_EQ(bar.FSecondLogButton->Top, s.logButtonTop);
    EXPECT_EQ(bar.FBirdButton->Top, s.birdTop);
  }
  vr_NoteForm2 = nullptr;
}

TEST_F(NoteForm2Test, ClearNoticeScrollsInEvenWithSystemNoticesOff) {
  Tvr_GameSet options;
  options.SetSpecial(TSpecialOption::MessageSwitch, 0);
  vr_GameSet = &options;
  log->AddLine("x", 22, -1);
  log->ClearClick();
  EXPECT_EQ(log->FRowCount, 0);
  // The notice goes to the ticker and not into the history, so the log has no rows although a text
  // is on its way.
  ASSERT_EQ(log->FTicker.Queue.size(), 1u);
  EXPECT_EQ(log->FTicker.Queue[0].Indent(), 27);
  // One blank column per step of more than 100 ms: after 27 steps the whole
  // notice stands at the left edge.
  int fullAt = -1;
  for (int f = 1; f <= 40 && fullAt < 0; ++f) {
    // Each frame lasts 101 ms, just over the step time, so one frame moves the text by exactly one
    // column and frame numbers can be read as steps.
    ui.Frame(101);
    for (const Op& op : ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text))
      if (op.text == G("荧幕对话清除") && op.x == 548 + 20 && op.y == 492 + 10) fullAt = f;
  }
  EXPECT_EQ(fullAt, 27);
  // The options object is local to this test, so the global must not outlive it.
  vr_GameSet = nullptr;
}

}  // namespace
