// The mail list: letter clicks read the letter, mark clicks flip the mark,
// and the selected letter is highlighted only while it is shown.
#include "ui/keld_list_box.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/list_owners.h"
#include "support/request_pattern.h"
#include "support/request_world.h"
#include "support/ui_driver.h"

namespace {

using Op = vdtest::RecordingCanvas::OpKind;

// The mail list window: the list at (10, 20) of a window at (100, 50), eight
// rows shown, ten letters "letter00".."letter09" with their marks.
struct MailList {
  vdtest::UiDriver ui;
  vdtest::RequestWorld world;
  vdtest::TestWindow* window = new vdtest::TestWindow(100, 50, 400, 400);
  TKeld_ListBox* list = new TKeld_ListBox(window);
  MailList() {
    ui.menus().RegisterForm(window);
    list->SetBounds(10, 20, 200, 160);
    // Comes before the letters are added, as an auto-sizing list would change the bounds just set
    // with each of them.
    list->SetAutoSize(0);
    list->VisibleRows = 8;
    for (const std::string& letter : vdtest::NumberedRows("letter", 10)) {
      list->AddItem(letter);
      // Marks run parallel to the items, but AddItem does not fill them, so each letter gets its
      // entry here.
      list->Marks.push_back("0");
    }
    window->SetVisible(true);
    // Throws away whatever the setup has sent, so that a test sees only the requests of its own
    // clicks.
    world.Take();
  }
  ~MailList() {
    ui.menus().UnregisterForm(window);
    delete window;
  }
  // Screen point at x offset Dx inside shown row R.
  static TPoint Row(int r, int dx) { return TPoint{110 + dx, 70 + 10 + 15 * r + 7}; }
};

TEST(MailList, ClicksReadTheLetterOrFlipItsMark) {
  struct Case {
    const char* name;
    int dx;
    int32_t selected;
    std::vector<std::string> requests;
    const char* mark;
  } cases[] = {
      {"text reads letter 7", 50, 7, {vdtest::RequestPattern().Byte(58).Byte(7).Build()}, "0"},
      {"mark box flips the mark", 10, 7, {}, "1"},
      {"gap between box and text", 30, -1, {}, "0"},
      {"beyond the text", 20 + 8 * 8 + 2, -1, {}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MailList m;
    // With the list scrolled to 5, shown row 2 is letter 7. The request must carry that list index
    // and not the row.
    m.list->TopIndex = 5;
    // The last case clicks at 20 + 8 * 8 + 2 = 86: the text starts at 20 and is eight letters of
    // eight pixels long, so the point lies two pixels past its end.
    const TPoint p = MailList::Row(2, c.dx);
    m.ui.Click(p.X, p.Y);
    EXPECT_EQ(m.list->Selected, c.selected);
    EXPECT_EQ(m.world.Take(), c.requests);
    EXPECT_EQ(m.list->Marks[7], c.mark);
  }
}

TEST(MailList, SecondClickOnTheMarkBoxClearsIt) {
  MailList m;
  const TPoint p = MailList::Row(3, 10);
  m.ui.Click(p.X, p.Y);
  EXPECT_TRUE(m.list->IsMarked(3));
  m.ui.Click(p.X, p.Y);
  EXPECT_FALSE(m.list->IsMarked(3));
  // Marking stays within the list; neither click sends a request.
  EXPECT_TRUE(m.world.Take().empty());
}

TEST(MailList, LetterWithoutMarkEntryCountsAsUnmarked) {
  MailList m;
  // Only letters 0 and 1 keep an entry. A click on letter 5 must first fill the gap with "0" up to
  // its own index, which makes six entries.
  m.list->Marks.resize(2);
  const TPoint p = MailList::Row(5, 10);
  m.ui.Click(p.X, p.Y);
  ASSERT_EQ(m.list->Marks.size(), 6u);
  EXPECT_EQ(m.list->Marks[5], "1");
  EXPECT_EQ(m.list->Marks[4], "0");
}

TEST(MailList, SelectedLetterHighlightedOnlyWhileShown) {
  MailList m;
  m.list->Selected = 3;
  m.list->Marks[1] = "1";
  m.ui.Frame();
  auto& canvas = m.ui.canvas();
  const auto& selected = canvas.ops[canvas.FirstIndexOfText("letter03")];
  EXPECT_EQ(selected.fore, 0xFFE0);
  EXPECT_EQ(selected.back, 0x001F);
  EXPECT_FALSE(selected.transparent);
  EXPECT_EQ(selected.x, 130);
  // Rows are 15 pixels high, so row 3 starts 45 below the first.
  EXPECT_EQ(selected.y, 70 + 10 + 45);
  const auto texts = canvas.Texts();
  // Eight rows are shown, one marked and seven not; letter08 would be the ninth.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "X"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "_"), 7);
  EXPECT_EQ(canvas.FirstIndexOfText("letter08"), -1);

  m.list->TopIndex = 4;  // letter 3 scrolled out
  m.ui.Frame();
  // The selection is still 3, but no row may take over its highlight colour.
  for (const auto& op : canvas.OfKind(Op::Text)) EXPECT_NE(op.back, 0x001F) << op.text;
  EXPECT_EQ(canvas.FirstIndexOfText("letter03"), -1);
}

TEST(MailList, AutoSizeGrowsWithTheLetters) {
  TKeld_ListBox list;
  EXPECT_EQ(list.Width, 20);
  list.AddItem(std::string(10, 'a'));
  list.AddItem("b");
  // The widest item decides: ten letters of 8 pixels plus 16. The height grows by 20 for each
  // item.
  EXPECT_EQ(list.Width, 10 * 8 + 16);
  EXPECT_EQ(list.Height, 20 + 2 * 20);
  EXPECT_TRUE(list.Marks.empty());
  list.SetFontSize(7);  // unknown: cell kept
  EXPECT_EQ(list.CharHeight, 15);
  list.SetFontSize(2);
  EXPECT_EQ(list.CharWidth, 12);
  list.Selected = 1;
  list.Clear();
  EXPECT_TRUE(list.Items.empty());
  // Clear also drops the selection, which would otherwise point at a letter that is gone.
  EXPECT_EQ(list.Selected, -1);
}

}  // namespace
