/*
 * Drives the pick window with simulated mouse input and painted frames, then reads its fields and
 * the recorded drawing calls. The usual path is SetBounds, which resets a closed window, then
 * AddLine for the entries, then ShowChoice, which lays them out in text or list mode. Actions are
 * set after that, because the reset drops them. A click that hits a row stores its number in
 * FChosen and runs OnChoose or OnRightChoose. Later tests cover the zone and exchange layouts of
 * the same window, the exchange row helpers and the separate scrolling note pop.
 */
#include "windows/items/marn_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/item_table.h"
#include "platform/code_page.h"
#include "support/choice_fixtures.h"
#include "support/grid_fixtures.h"
#include "support/ui_driver.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/marn_scroll_bar.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "windows/items/item_info_form.h"
#include "windows/items/valent_note_pop.h"

namespace {

using vdtest::FillChoice;
using Op = vdtest::RecordingCanvas::Op;
using OpKind = vdtest::RecordingCanvas::OpKind;

// Left and top are nonzero and unequal, so a result in window coordinates cannot pass for one in
// screen coordinates, nor an x for a y.
constexpr int32_t kLeft = 100, kTop = 50, kWidth = 300, kHeight = 300;

// One pixel in from the corner hits the rectangle no matter whether its edges count as part of it.
TPoint Inside(const TRect& r) {
  return TPoint{r.Left + 1, r.Top + 1};
}

// Each test gets a fresh form, owned here through a raw pointer and also reachable through the
// menus and the global vr_MarnForm.
class ChoiceWindow : public ::testing::Test {
 protected:
  ChoiceWindow() {
    // Added before the form is built; its 16 by 16 size is the one the bounds test expects of the
    // close button.
    ui_.canvas().AddPicture("cls002", 16, 16);
    form_ = new TMarn_Form();
    ui_.menus().RegisterForm(form_);
    vr_MarnForm = form_;
  }
  // The form is taken out of the global and the menus before it is deleted, so neither is left
  // pointing at freed memory. ui_ can still be used here because members are destroyed after this
  // body.
  ~ChoiceWindow() override {
    vr_MarnForm = nullptr;
    ui_.menus().UnregisterForm(form_);
    delete form_;
  }

  // Three lines of 5, 4 and 9 bytes.
  void ShowThree(uint8_t mode) {
    FillChoice(*form_, kLeft, kTop, kWidth, kHeight, {"alpha", "beta", "gamma ray"}, mode);
  }
  // The texts count from 1 while FLines counts from 0, so "line5" sits at index 4. A count of 0
  // shows an empty list.
  void ShowNumbered(int count, uint8_t mode) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("line" + std::to_string(i));
    FillChoice(*form_, kLeft, kTop, kWidth, kHeight, lines, mode);
  }
  // The row is a displayed row counted from 0, not a line of the list: with TopRow at 4, row 0 is
  // the fifth line. RowRect already gives screen coordinates, so the point goes to the driver
  // unchanged.
  void ClickRow(int32_t row, platform::MouseButton button = platform::MouseButton::Left) {
    const TPoint p = Inside(form_->RowRect(row));
    ui_.Click(p.X, p.Y, button);
  }
  // Records each pick and the window's state when the action runs.
  void RecordPicks() {
    // Both actions have to be set after the list is filled, since SetBounds on a closed window
    // drops them. The number n counts lines from 1.
    form_->OnChoose = [this](int32_t n) {
      picks_.push_back(n);
      shownAtPick_ = form_->FShown;
    };
    form_->OnRightChoose = [this](int32_t n) { rightPicks_.push_back(n); };
  }

  vdtest::UiDriver ui_;
  TMarn_Form* form_ = nullptr;
  std::vector<int32_t> picks_, rightPicks_;
  // Starts true, so a check for false passes only if the action really ran and found the window
  // closed.
  bool shownAtPick_ = true;
};

// An action that refills the window (new bounds drop the old actions) goes
// on with what it captured: the pick of the first list opens a second one.
TEST_F(ChoiceWindow, AnActionThatRefillsTheWindowKeepsWhatItCaptured) {
  for (platform::MouseButton button : {platform::MouseButton::Left, platform::MouseButton::Right}) {
    ShowThree(kMarnTextMode);
    std::string seen;
    // The text is too long for the string's inline buffer, so the closure's copy holds heap
    // memory. The action reads it after the refill has replaced OnChoose and OnRightChoose; if
    // that destroyed the running closure, the read would touch freed memory.
    const std::string label = "a label longer than any short-string buffer";
    auto refill = [this, label, &seen](int32_t) {
      ShowNumbered(2, kMarnTextMode);  // replaces the running action
      seen = label;
    };
    form_->OnChoose = refill;
    form_->OnRightChoose = refill;
    ClickRow(0, button);
    EXPECT_EQ(seen, label);
    EXPECT_EQ(form_->FLines.size(), 2u);
    ui_.Up(button);
  }
}

// The fixture registers only form_, so the note pop's registration has to come along with the
// form. FChosen is -1 while nothing is picked; real picks start at 1.
TEST_F(ChoiceWindow, CreatedHiddenWithItsNotePopRegistered) {
  EXPECT_FALSE(form_->Visible);
  EXPECT_FALSE(form_->FShown);
  EXPECT_EQ(form_->FChosen, -1);
  EXPECT_TRUE(ui_.menus().IsRegistered(form_->FNotePop));
  EXPECT_FALSE(form_->FNotePop->Visible);
}

TEST_F(ChoiceWindow, SetBoundsRestoresDefaultsAndDropsLinesAndActions) {
  form_->SetBounds(kLeft, kTop, kWidth, kHeight);
  // The values set from here on differ from the defaults expected below, so a field that the reset
  // skips cannot pass by chance.
  form_->FTitleY = 1, form_->FHeadY = 2, form_->FIndent = 3, form_->FLineColor = 4, form_->FTitleColor = 5;
  form_->FNoteY = 6, form_->FTextTop = 7, form_->FHoverIndex = 8, form_->FBigTitle = true, form_->FHighlight = false;
  form_->FCloseOnChoose = false, form_->FCloseOnRightChoose = false, form_->FContext = 9;
  form_->FTitle = "t", form_->FHead = "h", form_->FNote = "n";
  form_->FContext2 = 11, form_->FPicName = "pic", form_->FHeadColor = 12;
  form_->AddLine("x");
  form_->FValues = {1}, form_->FValues2 = {2}, form_->FValues3 = {3}, form_->FValueTexts = {"v"};
  form_->OnChoose = [](int32_t) {};
  form_->OnRightChoose = [](int32_t) {};
  form_->OnHoverLine = [](int32_t) {};
  form_->FScrollBar->TopRow = 4;
  form_->FItemHover = true;

  // The window has not been shown yet, so this call takes full effect; a shown window would keep
  // its bounds and actions.
  form_->SetBounds(10, 20, 200, 250);

  EXPECT_EQ(form_->GetBoundsRect(), Bounds(10, 20, 200, 250));
  EXPECT_EQ(form_->FTitleY, 30);
  EXPECT_EQ(form_->FHeadY, 65);
  EXPECT_EQ(form_->FIndent, 0);
  EXPECT_EQ(form_->FLineColor, 31);
  EXPECT_EQ(form_->FTitleColor, 31);
  EXPECT_EQ(form_->FNoteY, 65);
  EXPECT_EQ(form_->FTextTop, 0);
  EXPECT_EQ(form_->FHoverIndex, -1);
  EXPECT_FALSE(form_->FBigTitle);
  EXPECT_TRUE(form_->FHighlight);
  EXPECT_TRUE(form_->FCloseOnChoose);
  EXPECT_TRUE(form_->FCloseOnRightChoose);
  EXPECT_EQ(form_->FContext, 0);
  EXPECT_FALSE(form_->FItemHover);
  EXPECT_TRUE(form_->FTitle.empty() && form_->FHead.empty() && form_->FNote.empty());
  EXPECT_TRUE(form_->FLines.empty() && form_->FLineX.empty() && form_->FValues.empty() && form_->FValues2.empty() &&
              form_->FValues3.empty() && form_->FValueTexts.empty());
  EXPECT_FALSE(form_->OnChoose || form_->OnRightChoose || form_->OnHoverLine);
  EXPECT_EQ(form_->FScrollBar->TopRow, 0);
  // Kept across the reset.
  EXPECT_EQ(form_->FContext2, 11);
  EXPECT_EQ(form_->FPicName, "pic");
  EXPECT_EQ(form_->FHeadColor, 12);
  // Placed for the new size.
  EXPECT_EQ(form_->FCloseButton->GetBoundsRect(), Bounds(177, 8, 16, 16));
  // The scroll buttons hang on the right edge at width - 23, here 200 - 23 = 177. The lower one
  // also follows the height: 70 + 250 - 87 - 15 = 218.
  EXPECT_EQ(form_->FScrollBar->UpButton->Left, 177);
  EXPECT_EQ(form_->FScrollBar->UpButton->Top, 70);
  EXPECT_EQ(form_->FScrollBar->DownButton->Top, 70 + 250 - 87 - 15);
}

// A list that comes while the window is shown replaces the shown one: its
// bounds, mode and actions stay, its lines and values go.
TEST_F(ChoiceWindow, ShownWindowKeepsItsBoundsAndModeButANewListReplacesItsLines) {
  ShowThree(kMarnTextMode);
  RecordPicks();
  form_->FValues = {7, 8, 9};
  // FShown is set, so these bounds are ignored and the actions survive, unlike on a closed window.
  form_->SetBounds(0, 0, 100, 100);
  form_->AddLine("new");
  // The list mode asked for here is ignored as well. FTextTop staying at 80 shows that the layout
  // offset is not added a second time.
  form_->ShowChoice(kMarnListMode);
  EXPECT_EQ(form_->GetBoundsRect(), Bounds(kLeft, kTop, kWidth, kHeight));
  EXPECT_EQ(form_->FLines, std::vector<std::string>{"new"});
  EXPECT_TRUE(form_->FValues.empty());
  EXPECT_TRUE(form_->OnChoose);
  EXPECT_EQ(form_->FMode, kMarnTextMode);
  EXPECT_EQ(form_->FTextTop, 80);
}

// Text counts 8 pixels per byte and is centred, so "alpha" in 300 pixels starts at (300 - 40) / 2
// = 130. A big title counts 12 per byte: (300 - 60) / 2 = 120. The expected pitches fit (height -
// 110) / lines, giving 190 / 3 = 63 and 10 / 2 = 5.
TEST_F(ChoiceWindow, TextModeLayout) {
  struct Case {
    int32_t width, height;
    std::vector<std::string> lines;
    bool bigTitle;
    std::vector<int32_t> lineX;
    int32_t titleX, rowHeight;
  };
  // In the 21 pixel window "abc" starts at (21 - 24) / 2 = -1, while the title, 40 pixels wide, is
  // expected at 0 and not at a negative x.
  const Case cases[] = {
      {300, 300, {"alpha", "beta", "gamma ray"}, false, {130, 134, 114}, 130, 63},
      {300, 300, {"alpha"}, true, {130}, 120, 190},
      // Halves truncate towards zero, also for a line wider than the window.
      {21, 200, {"abc"}, false, {-1}, 0, 90},
      {301, 120, {"abc", "abcd"}, false, {138, 134}, 130, 5},
      // No lines: no pitch.
      {300, 300, {}, false, {}, 130, 0},
  };
  for (const Case& c : cases) {
    // Without this the window of the previous case would still be shown, and SetBounds would keep
    // the old size.
    form_->CloseChoice();
    form_->SetBounds(kLeft, kTop, c.width, c.height);
    form_->FTitle = "title";
    form_->FBigTitle = c.bigTitle;
    for (const std::string& l : c.lines) form_->AddLine(l);
    form_->ShowChoice(kMarnTextMode);
    EXPECT_EQ(form_->FLineX, c.lineX) << c.width;
    EXPECT_EQ(form_->FTitleX, c.titleX) << c.width;
    EXPECT_EQ(form_->FRowHeight, c.rowHeight) << c.width;
    EXPECT_EQ(form_->FTextTop, 80);
    EXPECT_FALSE(form_->FScrollBar->Visible);
  }
}

// The hit rectangle is as wide as the text at 8 pixels per byte and 16 high. A nonzero FIndent
// takes the place of the centred x, so the 9 byte line starts at 20 and is 72 wide.
TEST_F(ChoiceWindow, LineHitRectangleFollowsTheTextAndTheIndent) {
  ShowThree(kMarnTextMode);
  EXPECT_EQ(form_->RowRect(1), Bounds(kLeft + 134, kTop + 80 + 63, 32, 16));
  form_->FIndent = 20;
  EXPECT_EQ(form_->RowRect(2), Bounds(kLeft + 20, kTop + 80 + 126, 72, 16));
}

// List mode uses a fixed pitch of 20 instead of spreading the lines over the height. The 179 pixel
// track then holds 179 / 20 = 8 whole rows.
TEST_F(ChoiceWindow, ListModeLayoutAddsToTheTextTop) {
  ShowNumbered(12, kMarnListMode);
  EXPECT_EQ(form_->FTextTop, 90);
  EXPECT_EQ(form_->FRowHeight, 20);
  // Track: down top 268 - up top 70 - up height 15 - 4 = 179 pixels.
  EXPECT_EQ(form_->FScrollBar->VisibleRows, 8);
  EXPECT_EQ(form_->FScrollBar->ShownRows, 8);
  EXPECT_EQ(form_->FScrollBar->ItemCount, 12);
  EXPECT_TRUE(form_->FScrollBar->Visible);

  // Shown again without a new SetBounds: another 90 pixels lower.
  form_->CloseChoice();
  // ShowChoice adds 90 to whatever FTextTop holds, and CloseChoice does not clear it. A fresh
  // SetBounds before each show is what brings the offset back to 0.
  form_->ShowChoice(kMarnListMode);
  EXPECT_EQ(form_->FTextTop, 180);

  // A pitch set after the show fits fewer rows.
  form_->SetVisibleRows(30);
  // The row count is worked out again at once from the same track: 179 / 30 = 5.
  EXPECT_EQ(form_->FRowHeight, 30);
  EXPECT_EQ(form_->FScrollBar->VisibleRows, 5);
}

// The shift is made before the show, so the list starts at -28 + 90 = 62. The up button moves both
// ways, from 70 to 42, but the down button moves sideways only and stays at 268, which makes the
// track 28 pixels longer.
TEST_F(ChoiceWindow, ShiftScrollBarMovesTheButtonsAndTheList) {
  form_->SetBounds(kLeft, kTop, kWidth, kHeight);
  for (int i = 0; i < 3; ++i) form_->AddLine("row");
  form_->ShiftScrollBar(-2, -28);
  form_->ShowChoice(kMarnListMode);
  EXPECT_EQ(form_->FTextTop, 62);
  EXPECT_EQ(form_->FScrollBar->UpButton->Left, kWidth - 25);
  EXPECT_EQ(form_->FScrollBar->UpButton->Top, 42);
  EXPECT_EQ(form_->FScrollBar->DownButton->Left, kWidth - 25);
  EXPECT_EQ(form_->FScrollBar->DownButton->Top, 268);

  // Nothing when the up button would reach the left edge.
  form_->ShiftScrollBar(-(kWidth - 25), 10);
  // The up button stands at 275, so a shift of -275 would put it at 0. The whole call is then
  // refused, including the 10 pixels downward.
  EXPECT_EQ(form_->FScrollBar->UpButton->Left, kWidth - 25);
  EXPECT_EQ(form_->FTextTop, 62);
}

// A zero argument means "keep the present value". For the up button only top 60 and height 12 are
// given, so left stays at width - 23 and width at 15.
TEST_F(ChoiceWindow, ScrollPartSettersReplaceOnlyNonZeroBounds) {
  form_->SetBounds(kLeft, kTop, kWidth, kHeight);
  form_->SetScrollUpButton(0, 60, 0, 12, "");
  EXPECT_EQ(form_->FScrollBar->UpButton->GetBoundsRect(), Bounds(kWidth - 23, 60, 15, 12));
  form_->SetScrollDownButton(250, 0, 0, 0);
  EXPECT_EQ(form_->FScrollBar->DownButton->GetBoundsRect(), Bounds(250, 268, 15, 15));
  const int32_t track = ui_.canvas().AddPicture("track2", 15, 200);
  // Remembered because the name given to SetScrollThumb selects the picture of the track, while
  // the thumb has to keep its own.
  const int32_t thumbPicture = form_->FScrollBar->Thumb->Picture;
  form_->SetScrollThumb(0, 0, 11, 0, "track2");
  EXPECT_EQ(form_->FScrollBar->Thumb->Width, 11);
  EXPECT_EQ(form_->FScrollBar->TrackPicture, track);
  EXPECT_EQ(form_->FScrollBar->Thumb->Picture, thumbPicture);
}

// In list mode the call changes nothing, so the offset stays at the 90 that ShowChoice added.
TEST_F(ChoiceWindow, SetTextTopWorksInTextModeOnly) {
  ShowThree(kMarnTextMode);
  form_->SetTextTop(40);
  EXPECT_EQ(form_->FTextTop, 40);
  form_->CloseChoice();
  ShowThree(kMarnListMode);
  form_->SetTextTop(40);
  EXPECT_EQ(form_->FTextTop, 90);
}

// Row 1 is reported as 2, because picks count from 1. The close comes before the action, so the
// action already sees FShown false and the modal slot is free.
TEST_F(ChoiceWindow, LeftPickClosesFirstThenCallsTheActionWithTheLineNumber) {
  ShowThree(kMarnTextMode);
  RecordPicks();
  ASSERT_EQ(ui_.menus().FModalForm, form_);
  ClickRow(1);
  EXPECT_EQ(picks_, std::vector<int32_t>{2});
  EXPECT_EQ(form_->FChosen, 2);
  EXPECT_FALSE(shownAtPick_);
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(ui_.menus().FModalForm, nullptr);
  // Lines and values stay for actions that run later.
  EXPECT_EQ(form_->FLines.size(), 3u);
}

// This works because the window closes before the action runs: SetBounds then takes effect and the
// new list stays up. A close after the action would shut the list that the action has just opened.
TEST_F(ChoiceWindow, ActionMayFillAndShowTheWindowAgainAtOnce) {
  ShowThree(kMarnTextMode);
  form_->OnChoose = [this](int32_t) { FillChoice(*form_, kLeft, kTop, kWidth, kHeight, {"next"}, kMarnTextMode); };
  ClickRow(0);
  EXPECT_TRUE(form_->FShown);
  EXPECT_EQ(form_->FLines, std::vector<std::string>{"next"});
  EXPECT_EQ(ui_.menus().FModalForm, form_);
}

TEST_F(ChoiceWindow, WithoutCloseOnChooseTheWindowStaysOpenAndModal) {
  ShowThree(kMarnTextMode);
  RecordPicks();
  // Set after the fill, because SetBounds puts it back to true.
  form_->FCloseOnChoose = false;
  ClickRow(2);
  EXPECT_EQ(picks_, std::vector<int32_t>{3});
  EXPECT_TRUE(shownAtPick_);
  EXPECT_TRUE(form_->Visible);
  EXPECT_EQ(ui_.menus().FModalForm, form_);
}

TEST_F(ChoiceWindow, MissesPickNothingAndCloseNothing) {
  ShowThree(kMarnTextMode);
  RecordPicks();
  const TRect r = form_->RowRect(1);
  ui_.Click(r.Right + 1, r.Top + 1);                     // right of the text
  ui_.Click(kLeft + kWidth / 2, kTop + form_->FTitleY);  // the title
  // With a pitch of 63 and text 16 high, 47 pixels between two lines belong to neither.
  ui_.Click(r.Left + 1, r.Bottom + 2);                   // between two lines
  ui_.Click(r.Right + 1, r.Top + 1, platform::MouseButton::Right);
  EXPECT_TRUE(picks_.empty() && rightPicks_.empty());
  EXPECT_EQ(form_->FChosen, -1);
  EXPECT_TRUE(form_->FShown);
}

// FCloseOnChoose is still true here, yet the window stays open: closing goes together with having
// an action to run.
TEST_F(ChoiceWindow, PickWithoutActionOnlyRemembersTheLine) {
  ShowThree(kMarnTextMode);
  ClickRow(2);
  EXPECT_EQ(form_->FChosen, 3);
  EXPECT_TRUE(form_->FShown);
}

TEST_F(ChoiceWindow, DisabledLineRefusesTheLeftPickOnly) {
  ShowThree(kMarnTextMode);
  RecordPicks();
  form_->FDisableLines = true;
  // FDisabled is indexed from 0, so entry 2 blocks the third line, the one a pick would report as
  // 3.
  form_->FDisabled[2] = 1;
  ClickRow(2);
  EXPECT_TRUE(picks_.empty());
  EXPECT_EQ(form_->FChosen, -1);
  EXPECT_TRUE(form_->FShown);
  ClickRow(1);  // enabled lines still pick
  EXPECT_EQ(picks_, std::vector<int32_t>{2});

  // The next half needs its setup again: CloseChoice clears the disabled bytes and their switch,
  // and refilling the window drops the actions.
  form_->CloseChoice();
  ShowThree(kMarnTextMode);
  RecordPicks();
  form_->FDisableLines = true;
  form_->FDisabled[2] = 1;
  ClickRow(2, platform::MouseButton::Right);
  EXPECT_EQ(rightPicks_, std::vector<int32_t>{3});
  EXPECT_FALSE(form_->FShown);
}

// FDisableLines stays false, so the byte set for the first line has no effect on the pick.
TEST_F(ChoiceWindow, DisabledBytesMatterOnlyWhenSwitchedOn) {
  ShowThree(kMarnTextMode);
  RecordPicks();
  form_->FDisabled[0] = 1;
  ClickRow(0);
  EXPECT_EQ(picks_, std::vector<int32_t>{1});
}

TEST_F(ChoiceWindow, ListModePickCountsFromTheWholeList) {
  ShowNumbered(12, kMarnListMode);
  RecordPicks();
  // This leaves FCloseOnRightChoose true, so the right click has to come last: it closes the
  // window.
  form_->FCloseOnChoose = false;
  form_->FScrollBar->TopRow = 4;
  // Row 0 now shows the fifth line, "line5", whose 5 bytes make the rectangle 40 pixels wide.
  EXPECT_EQ(form_->RowRect(0), Bounds(kLeft + (kWidth - 40) / 2, kTop + 90, 40, 16));
  ClickRow(0);
  ClickRow(2);
  ClickRow(2, platform::MouseButton::Right);
  // The pick is TopRow + row + 1, so rows 0 and 2 give 5 and 7.
  EXPECT_EQ(picks_, (std::vector<int32_t>{5, 7}));
  EXPECT_EQ(rightPicks_, std::vector<int32_t>{7});
}

TEST_F(ChoiceWindow, ListModeShowsOnlyTheRowsOfTheScrollBar) {
  ShowNumbered(12, kMarnListMode);
  // Eight rows starting at index 5 would reach past the twelfth line, so drawing has to stop at
  // the end of the list.
  form_->FScrollBar->TopRow = 5;
  ui_.Frame();
  const auto texts = ui_.canvas().Texts();
  for (int i = 1; i <= 12; ++i) {
    // "line1" must be absent while "line10" to "line12" are drawn, so the lookup has to match
    // whole texts.
    const bool shown = i >= 6 && i <= 12;
    EXPECT_EQ(ui_.canvas().FirstIndexOfText("line" + std::to_string(i)) >= 0, shown) << i;
  }
}

TEST_F(ChoiceWindow, HoverCallsTheActionWithTheZeroBasedLine) {
  ShowNumbered(12, kMarnListMode);
  std::vector<int32_t> hovers;
  form_->OnHoverLine = [&](int32_t i) { hovers.push_back(i); };
  // Row 1 below a TopRow of 3 is index 4. Hover reports this index counted from 0, whereas a pick
  // of the same line would report 5.
  form_->FScrollBar->TopRow = 3;
  const TPoint p = Inside(form_->RowRect(1));
  ui_.Hover(p.X, p.Y);
  ui_.Frame();
  // The action runs once per painted frame while the mouse rests on the line: once for the frame
  // that Hover paints and once for Frame.
  EXPECT_EQ(hovers, (std::vector<int32_t>{4, 4}));
  EXPECT_EQ(form_->FHoverIndex, 4);
  // Highlighted green on red.
  const int k = ui_.canvas().FirstIndexOfText("line5");
  ASSERT_GE(k, 0);
  EXPECT_EQ(ui_.canvas().ops[static_cast<size_t>(k)].fore, 2016);
  EXPECT_EQ(ui_.canvas().ops[static_cast<size_t>(k)].back, 0xF800);

  // Turning the highlight off also silences OnHoverLine, so the count stays at 2 although the
  // mouse has not moved.
  form_->FHighlight = false;
  ui_.Frame();
  EXPECT_EQ(hovers.size(), 2u);
}

// CloseChoice clears the state that belongs to one showing but leaves FValues, which an action
// running after the close may still need.
TEST_F(ChoiceWindow, CloseChoiceClearsTheDisabledLinesAndTheItemHover) {
  ShowThree(kMarnTextMode);
  form_->FValues = {7, 8, 9};
  form_->FDisableLines = true;
  form_->FDisabled.fill(1);
  form_->FItemHover = true;
  form_->CloseChoice();
  EXPECT_FALSE(form_->FShown);
  EXPECT_FALSE(form_->Visible);
  EXPECT_FALSE(form_->FDisableLines);
  EXPECT_EQ(form_->FDisabled, (std::array<uint8_t, 10>{}));
  EXPECT_FALSE(form_->FItemHover);
  EXPECT_EQ(ui_.menus().FModalForm, nullptr);
  EXPECT_EQ(form_->FValues, (std::vector<int32_t>{7, 8, 9}));
}

TEST_F(ChoiceWindow, CloseButtonClosesTheWindow) {
  ShowThree(kMarnTextMode);
  RecordPicks();
  const TRect r = form_->FCloseButton->ScreenRect();
  ui_.Click(r.Left + 2, r.Top + 2);
  EXPECT_FALSE(form_->FShown);
  EXPECT_FALSE(form_->Visible);
  EXPECT_TRUE(picks_.empty());
}

TEST_F(ChoiceWindow, ShowChoiceResetsTheLayoutKindAndHidesYesNo) {
  // Set before the show on purpose: ShowChoice puts the kind back to plain, so a special layout
  // has to be chosen after it.
  form_->FLayoutKind = kMarnLayoutExchange;
  ShowThree(kMarnTextMode);
  EXPECT_EQ(form_->FLayoutKind, kMarnLayoutPlain);
  EXPECT_FALSE(form_->FYesButton->Visible);
  EXPECT_FALSE(form_->FNoButton->Visible);
}

TEST_F(ChoiceWindow, ZoneColouringAndItsNote) {
  ShowNumbered(8, kMarnTextMode);
  form_->FIndent = 10;
  // Comes after the show, which would otherwise reset the kind to plain.
  form_->FLayoutKind = kMarnLayoutZones;
  // The point lies outside the window, so no line is highlighted and each shows its zone colour.
  // Hover paints the frame that is checked.
  ui_.Hover(0, 0);
  auto colours = [&](int line) {
    const Op& op = ui_.canvas().ops[static_cast<size_t>(ui_.canvas().FirstIndexOfText("line" + std::to_string(line)))];
    // A transparent background is turned into -1, which no real colour here equals, so a line
    // drawn without a background can be told from one painted in a colour.
    return std::pair<int32_t, int32_t>{op.fore, op.transparent ? -1 : op.back};
  };
  const std::pair<int32_t, int32_t> plain{31, -1}, red{0xFFFF, 0xF800}, blue{0xFFFF, 31};
  const std::pair<int32_t, int32_t> expected[] = {plain, plain, red, red, plain, blue, blue, blue};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(colours(i + 1), expected[i]) << i;
  const int note = ui_.canvas().FirstIndexOfText(GBK("※(红,蓝)两区效用互斥,同区域只能择一"));
  ASSERT_GE(note, 0);
  // The note's place is counted in row pitches, not from the last line. Eight lines give a pitch
  // of 190 / 8 = 23, so y is 50 + 80 + 253 + 5 = 388.
  EXPECT_EQ(ui_.canvas().ops[static_cast<size_t>(note)].y, kTop + 80 + 11 * form_->FRowHeight + 5);
}

TEST_F(ChoiceWindow, ZoneNoteOnlyBesideZoneColouredLines) {
  const std::string note = GBK("※(红,蓝)两区效用互斥,同区域只能择一");
  struct Case {
    int lines;
    bool mouseOnFirstLine;
    bool noteShown;
  };
  // A highlighted line does not count as zone coloured. With one line under the mouse nothing is
  // left to bring up the note; a second line brings it back.
  const Case cases[] = {{1, false, true}, {1, true, false}, {2, true, true}};
  for (const Case& c : cases) {
    form_->CloseChoice();
    ShowNumbered(c.lines, kMarnTextMode);
    form_->FIndent = 10;
    form_->FLayoutKind = kMarnLayoutZones;
    // Taken after FIndent is set, because the indent moves the row's rectangle.
    const TPoint p = c.mouseOnFirstLine ? Inside(form_->RowRect(0)) : TPoint{0, 0};
    ui_.Hover(p.X, p.Y);
    EXPECT_EQ(ui_.canvas().FirstIndexOfText(note) >= 0, c.noteShown) << c.lines << " " << c.mouseOnFirstLine;
  }
}

TEST_F(ChoiceWindow, DelayedItemTooltipAfterRestingOnARow) {
  vdtest::ScopedItemKinds items({{1001, 1}, {1002, 1}});
  // The table entries follow the order of the list above from index 1, so this is the price of
  // item 1001.
  ItemTable[1].Price = 77;
  Tvr_ItemInfoForm info;
  vr_ItemInfoForm = &info;
  ShowNumbered(3, kMarnListMode);
  form_->FItemHover = true;
  form_->FHoverItems[0] = {1001, 5, 9};
  form_->FHoverItems[1] = {1002, 6, 8};
  // The handler starts the wait only once per row. Without the early return each frame would set
  // FHoverStart anew and the delay would not run out.
  form_->OnHoverLine = [this](int32_t row) {
    if (row == form_->FHoverRow || form_->FHoverPending) return;
    form_->FHoverRow = row;
    form_->FHoverStart = vr_NowTime;
    form_->FHoverPending = true;
  };
  const TPoint p = Inside(form_->RowRect(0));
  ui_.Hover(p.X, p.Y);
  // A frame takes 20 ms, so the tooltip is still closed after 380 ms and has to be open after 420
  // ms. The count of 1 shows that it opens once, not on each frame.
  ui_.Frames(19);  // 380 ms
  EXPECT_EQ(info.FShowCount, 0);
  ui_.Frames(2);
  EXPECT_EQ(info.FShowCount, 1);
  EXPECT_EQ(info.FItemId, 1001);
  EXPECT_EQ(info.FValue, 5);
  EXPECT_EQ(info.FDurability, 9);
  EXPECT_EQ(info.FPrice, 77);
  // Leaving the rows forgets the row.
  ui_.Hover(0, 0);
  EXPECT_EQ(form_->FHoverRow, -1);
  EXPECT_FALSE(form_->FHoverPending);
  // info is a local, so the global must be cleared before it goes out of scope.
  vr_ItemInfoForm = nullptr;
}

// Number and name are padded to a common width and the points are right-aligned in six columns, so
// 30 gets four leading spaces and 65535 one. The name in the last case makes 23 bytes with its
// number and gets no padding.
TEST(ExchangeRows, RowTextAlignsPointsAndRemaining) {
  struct Case {
    int32_t n;
    std::string name;
    uint16_t points;
    uint8_t count;
    uint16_t remaining;
    std::string text;
  };
  const std::string dian = GBK("点"), ge = GBK("个");
  const Case cases[] = {
      {1, "sword", 30, 1, 5,
       "1.sword             " + std::string("    30") + dian + "/1" + ge + std::string(12, ' ') + "5"},
      {12, "axe", 0, 0, 100,
       "12.axe              " + std::string("     0") + dian + "/0" + ge + std::string(10, ' ') + "100"},
      {3, "bow", 65535, 2, 7,
       "3.bow               " + std::string(" 65535") + dian + "/2" + ge + std::string(11, ' ') + "7"},
      // A name that fills the column pushes the rest right.
      {4, "a-very-long-item-name", 9, 10, 1,
       "4.a-very-long-item-name" + std::string("     9") + dian + "/10" + ge + std::string(11, ' ') + "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExchangeRowText(c.n, c.name, c.points, c.count, c.remaining), c.text) << c.n;
}

TEST(ExchangeRows, TabsHoldTheirItemKinds) {
  struct Case {
    uint8_t kind;
    uint8_t tab;  // 0: on no tab
  };
  // The samples sit at the borders between tabs: 9 and 10 part tabs 1 and 2, while 34 and 45
  // belong to tab 4 with kinds of tab 3 on both sides.
  const Case cases[] = {{0, 1},  {9, 1},  {10, 2}, {17, 2}, {18, 3}, {33, 3}, {34, 4}, {35, 3}, {39, 3},
                        {40, 0}, {43, 0}, {44, 3}, {45, 4}, {46, 3}, {47, 3}, {48, 0}, {255, 0}};
  // Tabs 0 and 5 lie outside the four real ones and must hold nothing. Tab 0 is excluded
  // explicitly, since it would otherwise equal the 0 that marks a kind on no tab.
  for (const Case& c : cases)
    for (uint8_t tab = 0; tab <= 5; ++tab)
      EXPECT_EQ(ExchangeTabHolds(tab, c.kind), tab == c.tab && tab != 0) << int{c.kind} << " on " << int{tab};
}

TEST_F(ChoiceWindow, ExchangeTabListsTheRecordsOfItsKinds) {
  vdtest::ScopedItemKinds items({{2001, 3}, {2002, 12}, {2003, 34}, {2004, 5}, {2005, 45}});
  ItemTable[4].FullDurability = 40;
  ShowNumbered(0, kMarnListMode);
  form_->FLayoutKind = kMarnLayoutExchange;
  // The last record is cut short and left out.
  form_->FTextPairs[0].first =
      vdtest::ExchangePayload({{2001, 1, 10, 3}, {2002, 2, 20, 4}, {2004, 3, 30, 5}, {2005, 0, 40, 6}}) +
      std::string("\xD1\x07\x01", 3);
  // A scrolled list, so that the return to the first row can be seen.
  form_->FScrollBar->TopRow = 2;

  form_->FillExchangeTab(1);
  // Items 2001 and 2004 have kinds 3 and 5, which belong to tab 1. Rows are numbered within the
  // tab, so 2004 is row 2 although it is the third record.
  EXPECT_EQ(form_->FLines, (std::vector<std::string>{ExchangeRowText(1, "item2001", 10, 1, 3),
                                                     ExchangeRowText(2, "item2004", 30, 3, 5)}));
  EXPECT_EQ(form_->FValueTexts, (std::vector<std::string>{"item2001", "item2004"}));
  EXPECT_EQ(form_->FValues, (std::vector<int32_t>{2001, 2004}));
  EXPECT_EQ(form_->FValues2, (std::vector<int32_t>{0, 0}));
  // The third value is the item's full durability from the table, 40 for item 2004 and 0 for item
  // 2001.
  EXPECT_EQ(form_->FValues3, (std::vector<int32_t>{0, 40}));
  EXPECT_EQ(form_->FScrollBar->TopRow, 0);
  EXPECT_EQ(form_->FScrollBar->ItemCount, 2);

  // A click on the fourth tab label switches to it.
  const TRect tab4 = TMarn_Form::TabRect(4);
  EXPECT_EQ(tab4, (TRect{598, 147, 630, 163}));
  form_->FCloseOnChoose = false;
  // Tab rectangles are fixed screen positions that do not follow the window's bounds. This one
  // lies right of the window, which ends at 400, so the press is handed to the form directly.
  form_->LeftButtonDown(0, tab4.Left + 1, tab4.Top + 1);
  EXPECT_EQ(form_->FTab, 4);
  EXPECT_EQ(form_->FLines, std::vector<std::string>{ExchangeRowText(1, "item2005", 40, 0, 6)});
  // Switching tabs is not a pick, so FChosen stays untouched.
  EXPECT_EQ(form_->FChosen, -1);
}

TEST_F(ChoiceWindow, ExchangeTabsDrawTheCurrentOneWhiteOnRed) {
  ShowNumbered(0, kMarnListMode);
  form_->FLayoutKind = kMarnLayoutExchange;
  form_->FTab = 2;
  ui_.Frame();
  const std::string labels[] = {GBK("武器"), GBK("防具"), GBK("其他"), GBK("原料")};
  for (int n = 1; n <= 4; ++n) {
    const int k = ui_.canvas().FirstIndexOfText(labels[n - 1]);
    ASSERT_GE(k, 0);
    const Op& op = ui_.canvas().ops[static_cast<size_t>(k)];
    // Labels stand 60 pixels apart from 418 on, which puts the fourth at 598, the left edge of its
    // click rectangle.
    EXPECT_EQ(op.x, 418 + 60 * (n - 1));
    EXPECT_EQ(op.y, 147);
    EXPECT_EQ(op.fore, n == 2 ? 0xFFFF : 31);
    EXPECT_EQ(op.back, n == 2 ? 0xF800 : 2016);
  }
}

TEST(ValentNotePop, ScrollPartsAndRowsFromTheTopRow) {
  vdtest::UiDriver ui;
  TValentNotePop pop;
  pop.SetupScrollBar();
  EXPECT_EQ(pop.GetBoundsRect(), Bounds(0, 0, 254, 300));
  EXPECT_EQ(pop.UpButton->GetBoundsRect(), Bounds(238, 2, 15, 15));
  EXPECT_EQ(pop.DownButton->GetBoundsRect(), Bounds(238, 283, 15, 15));
  EXPECT_EQ(pop.Thumb->GetBoundsRect(), Bounds(239, 20, 13, 13));
  for (int i = 0; i < 20; ++i) pop.FLines.push_back("note" + std::to_string(i));
  // The scroll bar holds its own item count, so it has to be told after the lines are added.
  pop.SetItemCount(20);
  pop.TopRow = 3;
  pop.Visible = 1;
  // Paint is called directly on the pop, and the canvas is emptied first, so the recorded texts
  // are the pop's own.
  ui.canvas().Clear();
  pop.Paint(ui.menus());
  const auto texts = ui.canvas().OfKind(OpKind::Text);
  ASSERT_EQ(texts.size(), static_cast<size_t>(pop.ShownRows));
  EXPECT_EQ(texts[0].text, "note3");
  EXPECT_EQ(texts[1].y, 20 + 10);
  EXPECT_EQ(texts[0].x, 20);
  EXPECT_EQ(texts[0].fore, 31);
}

}  // namespace
