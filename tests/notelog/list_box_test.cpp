// Text lists: selection by click, the auto-size rule, and the scrolling list
// that draws through its row scroll bar.
#include "ui/list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ui_driver.h"
#include "ui/button.h"
#include "ui/marn_scroll_bar.h"
#include "ui/scroll_bar.h"

namespace {

using Op = vdtest::RecordingCanvas::Op;

class ListBoxTest : public ::testing::Test {
 protected:
  ListBoxTest() {
    window = new vdtest::TestWindow(0, 0, 600, 500);
    ui.menus().RegisterForm(window);
  }
  ~ListBoxTest() override {
    ui.menus().UnregisterForm(window);
    delete window;
  }
  std::vector<std::string> Drawn() {
    std::vector<std::string> out;
    for (const Op& op : ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text)) out.push_back(op.text);
    return out;
  }

  vdtest::UiDriver ui;
  vdtest::TestWindow* window = nullptr;
  std::vector<int32_t> events;
};

TEST_F(ListBoxTest, AutoSizeGrowsWithTheLines) {
  auto* list = new Tvr_ListBox(window);
  for (int i = 0; i < 3; ++i) list->AddItem(std::string(10, 'x'));
  EXPECT_EQ(list->Width, 96);
  EXPECT_EQ(list->Height, 110);
}

TEST_F(ListBoxTest, ClicksSelectTheLineUnderThePoint) {
  auto* list = new Tvr_ListBox(window);
  list->SetBounds(100, 100, 200, 200);
  list->OnSelect = [this](int32_t i) { events.push_back(i); };
  list->LeftButtonDown(0, 130, 115);  // empty list
  for (const char* l : {"abcd", "ef", "ghijkl"}) list->AddItem(l);
  // Rows start at (120, 110) and are 15 high; a row is as wide as its text.
  list->LeftButtonDown(0, 136, 130);  // just beyond "ef"
  list->LeftButtonDown(0, 135, 141);  // "ghijkl"
  list->LeftButtonDown(0, 121, 111);  // "abcd"
  EXPECT_EQ(events, (std::vector<int32_t>{-1, -1, 2, 0}));
}

TEST_F(ListBoxTest, SelectedLineIsDrawnLastAndOpaque) {
  auto* list = new Tvr_ListBox(window);
  list->AddItem("one");
  list->AddItem("two");
  list->Selected = 0;
  window->SetVisible(true);
  ui.Move(590, 490);
  ui.Frame();
  auto texts = ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].text, "one");
  EXPECT_FALSE(texts[1].transparent);
  EXPECT_EQ(texts[1].fore, 0xFFE0);
  EXPECT_EQ(texts[0].fore, 0xF800);
}

class ScrollListTest : public ListBoxTest {
 protected:
  ScrollListTest() {
    list = new TScrollListBox(window);
    list->SetBounds(100, 100, 240, 240);
    list->OnSelect = [this](int32_t i) { events.push_back(i); };
    for (int i = 0; i < 30; ++i) list->AddItem("row" + std::to_string(i));
    window->SetVisible(true);
  }
  TScrollListBox* list = nullptr;
};

TEST_F(ScrollListTest, BarStandsAtTheRightEdgeAndCountsTheLines) {
  TMarn_ScrollBar* bar = list->ScrollBar;
  EXPECT_EQ(bar->Left, 100 + 240 - 15);
  EXPECT_EQ(bar->Height, 240);
  EXPECT_EQ(bar->ItemCount, 29);
  // Font 1 with 5 pixels more between rows: the bar counts rows of 24.
  list->SetFontSize(1);
  list->SetLineSpacing(5);
  EXPECT_EQ(list->RowHeight(), 24);
  EXPECT_EQ(bar->RowHeight, 24);
}

TEST_F(ScrollListTest, ShowsOneRowMoreThanTheBarCounts) {
  const int32_t v = list->ScrollBar->VisibleRows;
  ui.Move(590, 490);
  ui.Frame();
  auto drawn = Drawn();
  ASSERT_EQ(static_cast<int32_t>(drawn.size()), v + 1);
  EXPECT_EQ(drawn.front(), "row0");
  list->ScrollBar->ScrollToBottom();
  ui.Frame();
  EXPECT_EQ(Drawn().back(), "row29");
}

TEST_F(ScrollListTest, SelectionFollowsTheTopRow) {
  list->ScrollBar->ScrollDown();
  list->ScrollBar->ScrollDown();
  list->LeftButtonDown(0, 121, 111);
  EXPECT_EQ(list->Selected, 2);
  // Scrolled out, the selected line is not drawn; back in view it is.
  for (int i = 0; i < 5; ++i) list->ScrollBar->ScrollDown();
  ui.Move(590, 490);
  ui.Frame();
  for (const Op& op : ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text)) EXPECT_NE(op.text, "row2");
  list->ScrollBar->ScrollToTop();
  ui.Frame();
  auto texts = ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().text, "row2");
  EXPECT_EQ(texts.back().back, 0x001F);
  EXPECT_EQ(texts.back().y, 110 + 2 * 15);
}

TEST_F(ScrollListTest, UnselectableListIgnoresClicks) {
  list->Selectable = 0;
  list->LeftButtonDown(0, 121, 111);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(list->Selected, -1);
  list->Selectable = 1;
  list->Clear();
  list->LeftButtonDown(0, 121, 111);
  EXPECT_EQ(events, std::vector<int32_t>{-1});
}

TEST_F(ScrollListTest, KeepsItsBoundsSoTheControlsBelowItTakeClicks) {
  // A button of the window under the list's rows, as the card window's page
  // buttons lie under its set list: created later, so the list is above it.
  std::vector<std::string> rows(20, std::string(40, '#'));
  auto* below = new Tvr_Button(window);
  below->SetBounds(120, 400, 40, 20);
  below->Picture = ui.canvas().AddPicture("below", rows);
  int clicks = 0;
  below->OnClick = [&clicks] { ++clicks; };
  window->SetVisible(true);
  EXPECT_EQ(list->Height, 240);
  EXPECT_EQ(list->Width, 240);
  ui.Click(130, 410);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(events.empty()) << "the list took the click";
}

TEST_F(ScrollListTest, HidingTheListHidesItsBar) {
  list->SetVisible(false);
  EXPECT_EQ(list->ScrollBar->Visible, 0);
  EXPECT_EQ(list->ScrollBar->Thumb->Visible, 0);
}

}  // namespace
