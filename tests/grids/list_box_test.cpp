// The scrolling text list box: paging, selection, thumb positions, drawing.
#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "support/ui_driver.h"
#include "ui/b_image.h"
#include "ui/b_list_box.h"
#include "ui/button.h"

namespace {

using Op = vdtest::RecordingCanvas::OpKind;

// The window sits at screen position (100, 50). Thumb->Top is relative to the window, so the tests
// add that origin before they move the pointer.
class GridListBoxTest : public ::testing::Test {
 protected:
  GridListBoxTest() {
    window = new vdtest::TestWindow(100, 50, 400, 400);
    ui.menus().RegisterForm(window);
    list = new TB_ListBox(window);
    window->SetVisible(true);
  }
  // Unregistering comes before the delete so that the menus do not keep a pointer to a freed form.
  // The list was created with the window as its parent and gets no delete of its own.
  ~GridListBoxTest() override {
    ui.menus().UnregisterForm(window);
    delete window;
  }
  void Fill(int n) {
    for (int i = 0; i < n; ++i) list->AddItem("row" + std::to_string(i));
  }
  // Screen point inside shown row r.
  TPoint RowPoint(int r) const { return TPoint{100 + 20, 50 + 10 + 16 * r + 5}; }

  vdtest::UiDriver ui;
  vdtest::TestWindow* window = nullptr;
  TB_ListBox* list = nullptr;
};

TEST_F(GridListBoxTest, DefaultLayoutShowsEighteenRowsAndStopsScrollingAtTheLastPage) {
  Fill(30);
  ASSERT_EQ(list->RowCount(), 18);
  EXPECT_EQ(list->RowRects[0].Width(), 226);
  ui.Frame();
  const auto texts = ui.canvas().Texts();
  ASSERT_EQ(texts.size(), 18u);
  EXPECT_EQ(texts.back(), "row17");
  // Twenty steps are more than the 30 - 18 = 12 that are possible, so the surplus must change
  // nothing. The thumb then stands at the end of its 264 pixels of travel, which begins at 19.
  for (int i = 0; i < 20; ++i) list->ScrollDown();
  EXPECT_EQ(list->TopIndex, 12u);
  EXPECT_EQ(list->Thumb->Top, 19 + 264);
}

TEST_F(GridListBoxTest, ThumbPositionRoundsHalvesToEven) {
  Fill(34);  // 16 rows to scroll over 264 pixels: 16.5 a row
  struct Case {
    uint32_t top;
    int32_t thumb;
  };
  // Row 1 gives 16.5 and must become 16; row 3 gives 49.5 and must become 50. Rounding halves up
  // would fail the first and truncating the second, so both cases are needed.
  for (const Case c : {Case{1, 19 + 16}, Case{3, 19 + 50}, Case{16, 19 + 264}}) {
    list->SetTopIndex(c.top);
    EXPECT_EQ(list->Thumb->Top, c.thumb) << c.top;
  }
  list->Clear();
  EXPECT_EQ(list->Thumb->Top, 19);
}

TEST_F(GridListBoxTest, TrackPagesUpOnceAndDownTwice) {
  struct Case {
    int count;
    bool above;
    uint32_t expected;
  };
  // A page is 18 rows. Going up from row 5 stops at 0, and going down twice gives 5 + 36 = 41.
  // With 45 entries 41 is still accepted, though the last full page starts at 27; with 40 it would
  // lie past the end, and the list settles on 40 - 18 = 22.
  for (const Case c : {Case{100, true, 0}, Case{100, false, 41}, Case{45, false, 41}, Case{40, false, 22}}) {
    SCOPED_TRACE(c.count);
    list->Clear();
    Fill(c.count);
    list->SetTopIndex(5);
    // TrackClick takes no point, so the pointer is placed first, one pixel beyond the thumb's
    // upper or lower edge.
    ui.Move(0, 50 + list->Thumb->Top + (c.above ? -1 : list->Thumb->Height + 1));
    list->TrackClick();
    EXPECT_EQ(list->TopIndex, c.expected);
  }
}

TEST_F(GridListBoxTest, SingleSelectionTogglesAndMultiSelectionKeepsOthers) {
  Fill(10);
  std::vector<int32_t> clicks;
  int downs = 0;
  // This handler stays attached for the whole test. The third click finds row 5 still selected
  // because the toggle follows the call; the other clicks find their row unselected.
  list->OnRowClick = [&](int32_t n) {
    clicks.push_back(n);
    EXPECT_EQ(list->GetEntry(n).Selected, n == 5 && clicks.size() == 3 ? 1 : 0);  // before the change
  };
  list->OnLeftDown = [&] { ++downs; };
  for (int r : {3, 5}) list->LeftButtonDown(0, RowPoint(r).X, RowPoint(r).Y);
  auto selected = [&] {
    std::vector<int> s;
    for (int i = 0; i < 10; ++i)
      if (list->GetEntry(i).Selected) s.push_back(i);
    return s;
  };
  EXPECT_EQ(selected(), (std::vector<int>{5}));
  list->LeftButtonDown(0, RowPoint(5).X, RowPoint(5).Y);
  EXPECT_TRUE(selected().empty());
  EXPECT_EQ(list->SelectedIndex, 5);
  list->LeftButtonDown(0, 0, 0);  // no row: only the press event
  EXPECT_EQ(downs, 4);
  EXPECT_EQ(list->ClickHit, 0);

  list->SelectMode = 1;
  for (int r : {3, 5}) list->LeftButtonDown(0, RowPoint(r).X, RowPoint(r).Y);
  EXPECT_EQ(selected(), (std::vector<int>{3, 5}));
  std::vector<int32_t> right;
  list->OnRowRightClick = [&](int32_t n) { right.push_back(n); };
  list->RightButtonDown(0, RowPoint(7).X, RowPoint(7).Y);
  EXPECT_EQ(right, (std::vector<int32_t>{7}));
  EXPECT_EQ(selected(), (std::vector<int>{3, 5}));
}

TEST_F(GridListBoxTest, RowsAreDrawnInTheirColoursAndTheHoverIsReported) {
  Fill(3);
  list->SetItemColor(1, 0xF800);
  list->LeftButtonDown(0, RowPoint(2).X, RowPoint(2).Y);
  list->HoverHighlight = 1;
  std::vector<int32_t> hovers;
  list->OnHover = [&](int32_t n) { hovers.push_back(n); };
  ui.Move(RowPoint(0).X, RowPoint(0).Y);
  ui.Frame();
  auto texts = ui.canvas().OfKind(Op::Text);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].back, 0xFD55);
  EXPECT_EQ(texts[0].fore, 2113);
  EXPECT_EQ(texts[1].fore, 0xF800);
  EXPECT_EQ(texts[1].back, 0);
  EXPECT_EQ(texts[2].back, 2047);
  ui.Move(5, 5);
  ui.Frames(2);
  // The hover is reported on each frame, not just when it changes: 0 for the frame over row 0,
  // then -1 for both frames with the pointer off the rows.
  EXPECT_EQ(hovers, (std::vector<int32_t>{0, -1, -1}));
}

TEST_F(GridListBoxTest, LongTextsAreCutAtCharacterBoundaries) {
  const std::string wide = GBK("一二三四五六七八九十一二三四五");
  ASSERT_EQ(wide.size(), 30u);
  struct Case {
    std::string text;
    size_t shown;
  };
  // Up to 28 bytes are shown whole and longer text is cut at 27. In the two-byte text, byte 27 is
  // only the first half of the fourteenth character, so that cut comes at 28.
  const std::vector<Case> cases = {
      {wide, 28}, {std::string(30, 'a'), 27}, {std::string(28, 'b'), 28}, {std::string(40, 'c'), 27}};
  for (const Case& c : cases) list->AddItem(c.text);
  EXPECT_EQ(list->GetEntry(3).Text.size(), 30u);  // stored cut at 30 bytes
  ui.Frame();
  const auto texts = ui.canvas().Texts();
  ASSERT_EQ(texts.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(texts[i], cases[i].text.substr(0, cases[i].shown)) << i;
}

TEST_F(GridListBoxTest, EntriesReservedDeletedAndOutOfRange) {
  list->Reserve(5);
  EXPECT_EQ(list->AddItem("a"), 0);
  EXPECT_EQ(list->Entries.size(), 5u);
  list->AddItem("b");
  list->AddItem("c");
  list->DeleteItem(0);
  EXPECT_EQ(list->Count, 2);
  EXPECT_EQ(list->Entries.size(), 2u);
  EXPECT_EQ(list->GetEntry(0).Text, "b");
  list->DeleteItem(7);
  list->SetItemText(9, "x");
  EXPECT_EQ(list->GetEntry(9), TListEntry{});
  EXPECT_EQ(list->Count, 2);
}

TEST_F(GridListBoxTest, ThumbDragSetsTheTopIndex) {
  Fill(30);
  list->MoveTo(0, 150);  // low in the window: the grab offset is far from 0
  const int32_t thumbY = 50 + list->Thumb->Top + 2;
  ui.Move(100 + list->Thumb->Left + 2, thumbY);
  list->ThumbDown();
  // 30 entries leave 12 rows to scroll, so 132 of 264 pixels means row 6. The pointer's x plays no
  // part.
  ui.Move(0, thumbY + 132);  // half the travel
  ui.Frame();
  EXPECT_EQ(list->TopIndex, 6u);
  list->ThumbUp();
}

TEST_F(GridListBoxTest, AThumbDragEndsWithTheWindowThatHidesUnderIt) {
  list->Thumb->Picture = ui.canvas().AddPicture("tel006", 10, 10);
  Fill(40);
  const int32_t thumbTop = list->Thumb->Top;
  ui.Hover(100 + list->Thumb->Left + 2, 50 + thumbTop + 2);
  ui.Down();
  ASSERT_EQ(list->ThumbDragging, 1);
  // Closed under the held button: the release no longer reaches the thumb.
  ui.menus().QueueHide(window);
  ui.Frame();
  ASSERT_FALSE(window->Visible);
  ui.Up();
  ui.menus().SetFormVisible(window, true);
  // With 40 entries one row is 264 / 22 = 12 pixels of thumb travel, so a drag still active would
  // follow this move of 128 pixels by more than ten rows.
  ui.Move(100 + list->Thumb->Left + 2, 50 + thumbTop + 130);
  ui.Frames(2);
  EXPECT_EQ(list->Thumb->Top, thumbTop);
  EXPECT_EQ(list->TopIndex, 0u);
}

}  // namespace
