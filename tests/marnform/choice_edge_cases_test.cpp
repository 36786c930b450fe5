// The choice window's edge cases, one row each: what a filler or the player
// does, and what the window shows for it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/item_table.h"
#include "support/choice_fixtures.h"
#include "support/grid_fixtures.h"
#include "support/ui_driver.h"
#include "ui/marn_scroll_bar.h"
#include "ui/now_time.h"
#include "windows/items/item_info_form.h"
#include "windows/items/marn_form.h"

namespace {

// Runs a table of small scripts against one choice window and compares the text each script
// returns with an expected string. The fixture wires the window, the item tooltip and a simulated
// mouse and clock together, and its helpers fill the list, click or hover a row and record the
// picks. All rows share one fixture object inside a single test, so the loop at the end puts back
// the state that one row could hand to the next. Expected positions follow from the bounds below:
// left 100, top 50, 300 pixels square.
constexpr int32_t kEdgeLeft = 100, kEdgeTop = 50, kEdgeSize = 300;

// The rows reach the fixture through their own functions, so all of it is public.
class ChoiceEdges : public ::testing::Test {
 public:
  ChoiceEdges() : items_({{1001, 1}, {1002, 1}}) {
    ui.canvas().AddPicture("cls002", 16, 16);
    ui.menus().RegisterForm(&form);
    vr_MarnForm = &form;
    vr_ItemInfoForm = &tooltip;
  }
  // The globals point at members of this object, so they are cleared before those members die. A
  // row may leave the window modal; that is ended before the window is unregistered.
  ~ChoiceEdges() override {
    vr_ItemInfoForm = nullptr;
    vr_MarnForm = nullptr;
    if (ui.menus().FModalForm) ui.menus().SetModal(false, ui.menus().FModalForm);
    ui.menus().UnregisterForm(&form);
  }

  // Lines are numbered from 1 in their text, while the row helpers below count from 0.
  void Show(int lines, uint8_t mode) {
    std::vector<std::string> texts;
    for (int i = 1; i <= lines; ++i) texts.push_back("line" + std::to_string(i));
    vdtest::FillChoice(form, kEdgeLeft, kEdgeTop, kEdgeSize, kEdgeSize, texts, mode);
  }
  // Row 0 is the first visible row, not the first line, so the scroll position decides which line
  // is hit. The point lies one pixel inside the row's corner.
  void ClickRow(int32_t row, platform::MouseButton button = platform::MouseButton::Left) {
    const TRect r = form.RowRect(row);
    ui.Click(r.Left + 1, r.Top + 1, button);
  }
  // Only moves the mouse; the wait is timed from the frames the row runs afterwards.
  void HoverRow(int32_t row) {
    const TRect r = form.RowRect(row);
    ui.Move(r.Left + 1, r.Top + 1);
  }
  // Records the picks as "L n" / "R n" and whether the window was shown then.
  void RecordPicks() {
    // A "+" means the window was still shown when the action ran. Without it, the window had
    // closed before calling the action.
    form.OnChoose = [this](int32_t n) { picks += "L" + std::to_string(n) + (form.FShown ? "+" : "") + " "; };
    form.OnRightChoose = [this](int32_t n) { picks += "R" + std::to_string(n) + (form.FShown ? "+" : "") + " "; };
  }
  // The hover action of the item lists: a new row starts the wait, but only
  // once nothing is pending.
  void DelayItemTips() {
    form.FItemHover = true;
    form.FHoverItems[0] = {1001, 5, 9};
    form.FHoverItems[1] = {1002, 6, 8};
    form.OnHoverLine = [this](int32_t row) {
      // Leaving the row and start time alone while a wait is pending keeps a moving mouse from
      // restarting it.
      if (row == form.FHoverRow || form.FHoverPending) return;
      form.FHoverRow = row;
      form.FHoverStart = vr_NowTime;
      form.FHoverPending = true;
    };
  }

  // Declared first, so it is destroyed last and outlives the window registered with it.
  vdtest::UiDriver ui;
  vdtest::ScopedItemKinds items_;
  TMarn_Form form;
  Tvr_ItemInfoForm tooltip;
  std::string picks;
};

// The script returns everything it observed as one text, so a single comparison covers several
// values.
struct EdgeCase {
  std::string name;
  std::function<std::string(ChoiceEdges&)> run;
  std::string expected;
};

std::string Num(int64_t v) {
  return std::to_string(v);
}

TEST_F(ChoiceEdges, Table) {
  const std::vector<EdgeCase> cases = {
      {"a shown window keeps its bounds and settings at SetBounds, but a new list starts",
       [](ChoiceEdges& t) {
         // The new rectangle (0, 0, 100, 100) is refused, yet the three lines are gone and the
         // pick action stays bound.
         t.Show(3, kMarnTextMode);
         t.form.OnChoose = [](int32_t) {};
         t.form.SetBounds(0, 0, 100, 100);
         const TRect r = t.form.GetBoundsRect();
         return Num(r.Left) + "," + Num(r.Top) + "," + Num(r.Right - r.Left) + " lines " + Num(t.form.FLines.size()) +
                (t.form.OnChoose ? " bound" : " unbound");
       },
       "100,50,300 lines 0 bound"},
      {"a second show of a shown window is ignored",
       [](ChoiceEdges& t) {
         t.Show(3, kMarnTextMode);
         t.form.ShowChoice(kMarnListMode);
         return Num(t.form.FMode) + " top " + Num(t.form.FTextTop);
       },
       "1 top 80"},
      {"list mode shown twice without SetBounds lies 90 px lower",
       [](ChoiceEdges& t) {
         // The row top is the window top plus the text top: 50 + 90 = 140. Closing does not reset
         // the text top, so the second show adds another 90: 180, and 50 + 180 = 230.
         t.Show(3, kMarnListMode);
         const std::string first = Num(t.form.FTextTop) + "/" + Num(t.form.RowRect(0).Top);
         t.form.CloseChoice();
         t.form.ShowChoice(kMarnListMode);
         return first + " then " + Num(t.form.FTextTop) + "/" + Num(t.form.RowRect(0).Top);
       },
       "90/140 then 180/230"},
      {"ShiftScrollBar(-2, -28) before the list show",
       [](ChoiceEdges& t) {
         // SetBounds drops the text top of 180 left by the row before; the vertical shift then
         // gives 90 - 28 = 62.
         t.form.SetBounds(kEdgeLeft, kEdgeTop, kEdgeSize, kEdgeSize);
         t.form.AddLine("row");
         t.form.ShiftScrollBar(-2, -28);
         t.form.ShowChoice(kMarnListMode);
         return Num(t.form.FTextTop);
       },
       "62"},
      {"no lines in text mode: no pitch until SetVisibleRows",
       [](ChoiceEdges& t) {
         t.Show(0, kMarnTextMode);
         const std::string before = Num(t.form.FRowHeight);
         t.form.SetVisibleRows(25);
         return before + " then " + Num(t.form.FRowHeight);
       },
       "0 then 25"},
      {"SetTextTop in list mode does nothing",
       [](ChoiceEdges& t) {
         t.Show(3, kMarnListMode);
         t.form.SetTextTop(40);
         return Num(t.form.FTextTop);
       },
       "90"},
      {"SetTextTop in text mode",
       [](ChoiceEdges& t) {
         t.Show(3, kMarnTextMode);
         t.form.SetTextTop(40);
         return Num(t.form.FTextTop);
       },
       "40"},
      {"top row 5: the first shown row is line 6",
       [](ChoiceEdges& t) {
         t.Show(12, kMarnListMode);
         t.RecordPicks();
         t.form.FScrollBar->TopRow = 5;
         t.ClickRow(0);
         return t.picks;
       },
       "L6 "},
      {"disabled line 3 refuses the left pick",
       [](ChoiceEdges& t) {
         t.Show(4, kMarnTextMode);
         t.RecordPicks();
         t.form.FDisableLines = true;
         t.form.FDisabled[2] = 1;
         t.ClickRow(2);
         return t.picks + "chosen " + Num(t.form.FChosen) + (t.form.FShown ? " open" : " closed");
       },
       "chosen -1 open"},
      {"disabled line 3 takes the right pick",
       [](ChoiceEdges& t) {
         t.Show(4, kMarnTextMode);
         t.RecordPicks();
         t.form.FDisableLines = true;
         t.form.FDisabled[2] = 1;
         t.ClickRow(2, platform::MouseButton::Right);
         return t.picks + (t.form.FShown ? "open" : "closed");
       },
       "R3 closed"},
      {"close flag off: open and modal after the action",
       [](ChoiceEdges& t) {
         t.Show(3, kMarnTextMode);
         t.RecordPicks();
         t.form.FCloseOnChoose = false;
         t.ClickRow(1);
         return t.picks + (t.ui.menus().FModalForm == &t.form ? "modal" : "not modal");
       },
       "L2+ modal"},
      {"ShowChoice resets the layout kind",
       [](ChoiceEdges& t) {
         // Spelled out instead of calling Show, because the layout kind must be set between
         // SetBounds and ShowChoice.
         t.form.SetBounds(kEdgeLeft, kEdgeTop, kEdgeSize, kEdgeSize);
         t.form.FLayoutKind = kMarnLayoutZones;
         t.form.ShowChoice(kMarnTextMode);
         return Num(t.form.FLayoutKind);
       },
       "0"},
      {"a list shown after a text show has its scroll bar",
       [](ChoiceEdges& t) {
         t.Show(3, kMarnTextMode);
         const std::string text = t.form.FScrollBar->Visible ? "bar" : "no bar";
         t.form.CloseChoice();
         t.Show(3, kMarnListMode);
         return text + " then " + (t.form.FScrollBar->Visible ? "bar" : "no bar");
       },
       "no bar then bar"},
      {"the item tooltip after the mouse rests 400 ms",
       [](ChoiceEdges& t) {
         t.Show(3, kMarnListMode);
         t.DelayItemTips();
         t.HoverRow(0);
         // Frames are 20 ms apart, so 21 of them span 400 ms. The wait must be exceeded, so the
         // tooltip comes with the next frame, at 420 ms.
         t.ui.Frames(21);  // the last one 400 ms after the first: not more than the wait yet
         const std::string early = Num(t.tooltip.FShowCount);
         t.ui.Frame();
         return early + " then " + Num(t.tooltip.FShowCount) + " item " + Num(t.tooltip.FItemId);
       },
       "0 then 1 item 1001"},
      {"another row waits until the pending one has fired",
       [](ChoiceEdges& t) {
         t.Show(3, kMarnListMode);
         t.DelayItemTips();
         t.HoverRow(0);
         t.ui.Frames(10);
         t.HoverRow(1);
         // These frames run from 200 to 420 ms, and the last one shows item 1001 although the
         // mouse has left its row.
         t.ui.Frames(12);  // the first row's wait ends while the mouse is on the second
         const std::string first = Num(t.tooltip.FItemId);
         // The second wait cannot start before 420 ms, so at 820 ms it has not passed 400 ms; two
         // more frames reach 860 ms and show item 1002.
         t.ui.Frames(20);
         const std::string early = Num(t.tooltip.FShowCount);
         t.ui.Frames(2);
         return first + " " + early + " then " + Num(t.tooltip.FShowCount) + " item " + Num(t.tooltip.FItemId);
       },
       "1001 1 then 2 item 1002"},
  };
  for (const EdgeCase& c : cases) {
    // Names the row in a failure, since the compared strings alone do not identify it.
    SCOPED_TRACE(c.name);
    // Every row starts from a hidden window and an idle mouse.
    if (form.FShown) form.CloseChoice();
    form.FChosen = -1;
    // The hover action ignores a row equal to this one and any row while a wait is pending, so
    // leftovers would keep a tooltip row from starting.
    form.FHoverRow = -1;
    form.FHoverPending = false;
    picks.clear();
    // The point (0, 0) lies outside the window, which starts at (100, 50).
    ui.Hover(0, 0);
    tooltip.SetVisible(false);
    // Cleared after the mouse has moved away and the tooltip is hidden, so the row counts only its
    // own shows.
    tooltip.FShowCount = 0;
    tooltip.FItemId = 0;
    EXPECT_EQ(c.run(*this), c.expected);
  }
}

}  // namespace
