// The item icon grid: row scrolling, hit tests, the delayed tooltip and clicks.
#include <gtest/gtest.h>

#include "support/ui_driver.h"
#include "ui/b_item_grid.h"
#include "windows/items/item_info_form.h"

namespace {

using Op = vdtest::RecordingCanvas::OpKind;

class ItemGridTest : public ::testing::Test {
 protected:
  ItemGridTest() {
    // The grid shows its tooltip through this global; the tests read the form's counters to see
    // when and for which item.
    vr_ItemInfoForm = &info;
    window = new vdtest::TestWindow(100, 50, 400, 400);
    ui.menus().RegisterForm(window);
    window->SetVisible(true);
    grid = new TB_ItemGrid(window);
    grid->SetLayout(5, 4);
    // Five columns and four rows of 36 pixel cells, 40 pixels apart, measured from the window's
    // corner.
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 5; ++c) grid->CellRects[r][c] = Bounds(40 * c, 40 * r, 36, 36);
  }
  ~ItemGridTest() override {
    // The handler must let go of the window before it is deleted.
    ui.menus().UnregisterForm(window);
    delete window;
    vr_ItemInfoForm = nullptr;
  }
  void Fill(int n) {
    for (int i = 0; i < n; ++i) grid->AddItem({static_cast<uint16_t>(1000 + i), 0, 0});
  }
  // A screen point 5 pixels inside a cell: row 0, column 1 gives 145, 55.
  TPoint CellPoint(int r, int c) const { return TPoint{100 + 40 * c + 5, 50 + 40 * r + 5}; }

  vdtest::UiDriver ui;
  Tvr_ItemInfoForm info;
  vdtest::TestWindow* window = nullptr;
  TB_ItemGrid* grid = nullptr;
};

TEST_F(ItemGridTest, ScrolledGridShowsItsRowsAndStopsAtTheLastItem) {
  Fill(23);
  // TopRow counts from 1, so 2 skips one row of five: 23 - 5 = 18 icons, the first being item 5.
  grid->TopRow = 2;
  ui.Frame();
  const auto icons = ui.canvas().OfKind(Op::Icon);
  ASSERT_EQ(icons.size(), 18u);
  EXPECT_EQ(icons.front().id, 1005);
  EXPECT_EQ(icons.back().id, 1022);
  EXPECT_EQ(icons.back().x, 100 + 40 * 2);
  const TPoint p = CellPoint(3, 3);  // the cell of missing item 23
  ui.Move(p.X, p.Y);
  EXPECT_EQ(grid->HitTest(), -1);
  const TPoint q = CellPoint(0, 1);
  ui.Move(q.X, q.Y);
  EXPECT_EQ(grid->HitTest(), 6);
}

TEST_F(ItemGridTest, TooltipAfterMoreThanTwoSecondsOnceAndRestartsOnAnotherItem) {
  Fill(3);
  const TPoint a = CellPoint(0, 0), b = CellPoint(0, 1);
  ui.Move(a.X, a.Y);
  // This frame starts the wait. At exactly 2000 ms nothing shows; one millisecond more opens the
  // tooltip.
  ui.Frame();
  ui.Frame(2000);
  EXPECT_EQ(info.FShowCount, 0);
  ui.Frame(1);
  EXPECT_EQ(info.FShowCount, 1);
  EXPECT_EQ(info.FItemId, 1000);
  EXPECT_EQ(info.FX, 100);
  ui.Frames(5);
  EXPECT_EQ(info.FShowCount, 1);
  ui.Move(b.X, b.Y);
  ui.Frame();
  ui.Frame(2000);
  EXPECT_EQ(info.FShowCount, 1);
  ui.Frame(1);
  EXPECT_EQ(info.FShowCount, 2);
  EXPECT_EQ(info.FItemId, 1001);
}

TEST_F(ItemGridTest, ClicksReportTheItemUnderTheMouseOnly) {
  Fill(3);
  std::vector<int32_t> downs;
  grid->OnLeftDown = [&](int32_t i) { downs.push_back(i); };
  // A real cell, but its index 6 lies beyond the three items.
  const TPoint empty = CellPoint(1, 1);
  ui.Click(empty.X, empty.Y);
  EXPECT_TRUE(downs.empty());
  const TPoint c = CellPoint(0, 2);
  ui.Click(c.X, c.Y);
  EXPECT_EQ(downs, (std::vector<int32_t>{2}));
  grid->SetEnabled(false);
  // Called directly, past the mouse routing, to show that the grid itself refuses while disabled.
  grid->LeftButtonDown(0, c.X, c.Y);
  EXPECT_EQ(downs.size(), 1u);
}

TEST_F(ItemGridTest, UnfilledLayoutHitsNothingAndDeleteShiftsItems) {
  TB_ItemGrid bare(window);
  bare.SetLayout(2, 2);
  bare.AddItem({5, 6, 7});
  // The corner where a first cell would lie, but no cell rectangles were set.
  ui.Move(100, 50);
  EXPECT_EQ(bare.HitTest(), -1);
  bare.AddItem({8, 0, 0});
  bare.DeleteItem(0);
  // An index past the end is ignored, and GetItem below answers one with an empty item.
  bare.DeleteItem(5);
  EXPECT_EQ(bare.ItemCount(), 1);
  EXPECT_EQ(bare.GetItem(0), (TItemGridItem{8, 0, 0}));
  EXPECT_EQ(bare.GetItem(3), TItemGridItem{});
  // The grid is a local, so its parent must forget it before it is destroyed.
  bare.Parent->RemoveChild(&bare);
}

}  // namespace
