#include "ui/pop_form.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/ui_driver.h"
#include "ui/button.h"
#include "ui/scroll_bar.h"

namespace {

using vdtest::TestWindow;

// A scrolling list as descendants make them: the whole rectangle takes the mouse.
class ListPop : public TMarn_PopForm {
 public:
  ListPop(int32_t w, int32_t h) {
    SetBounds(0, 0, w, h);
    SetupScrollBar();
  }
  void Paint(Tvr_MenuHandler& m) override { PaintWindow(m); }
  void LeftButtonDown(TShiftState, int32_t, int32_t) override { ++presses; }
  int presses = 0;
};

class PopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_.canvas().AddPicture("npg001", 15, 15);
    ui_.canvas().AddPicture("npg002", 15, 15);
    ui_.canvas().AddPicture("scr005", 10, 10);
    ui_.canvas().AddPicture("ash011", 10, 100);
  }
  vdtest::UiDriver ui_;
};

TEST_F(PopTest, ScrollBarLayoutFollowsTheSize) {
  ListPop pop(100, 200);
  EXPECT_EQ(pop.VisibleRows, 8);
  EXPECT_EQ(pop.UpButton->GetBoundsRect(), Bounds(82, 4, 15, 15));
  EXPECT_EQ(pop.DownButton->GetBoundsRect(), Bounds(82, 181, 15, 15));
  EXPECT_EQ(pop.Thumb->GetBoundsRect(), Bounds(85, 20, 10, 10));
  EXPECT_EQ(pop.Thumb->MinPos, 20);
  EXPECT_EQ(pop.Thumb->MaxPos, 169);
  EXPECT_EQ(pop.Thumb->Axis, 1);
  EXPECT_EQ(pop.TrackPicture, ui_.canvas().PictureId("ash011"));
  EXPECT_EQ(pop.ChildCount, 3);
  pop.SetupScrollBar();  // again: the same three controls
  EXPECT_EQ(pop.ChildCount, 3);

  struct Case {
    int32_t height;
    uint8_t rows;
  };
  // Height / 20 to the nearest integer, halves to even, less two; never below 0.
  for (const Case& c : {Case{70, 2}, Case{50, 0}, Case{90, 2}, Case{110, 4}, Case{30, 0}, Case{10, 0}}) {
    ListPop p(100, c.height);
    EXPECT_EQ(p.VisibleRows, c.rows) << c.height;
  }
}

TEST_F(PopTest, ArrowsAndThumbMoveTheTopRow) {
  ListPop pop(100, 200);
  pop.SetItemCount(20);
  EXPECT_EQ(pop.ShownRows, 8);
  for (int i = 0; i < 20; ++i) pop.ScrollDown();
  EXPECT_EQ(pop.TopRow, 12);
  EXPECT_EQ(pop.Thumb->Top, 169);
  pop.ScrollUp();
  EXPECT_EQ(pop.Thumb->Top, 20 + 149 * 11 / 12);

  pop.Thumb->GrabOffset = 0;
  pop.Thumb->DragTo(94);
  EXPECT_EQ(pop.TopRow, 12 * 74 / 149);  // 5
  pop.UpdateThumb();
  EXPECT_EQ(pop.Thumb->Top, 20 + 149 * 5 / 12);

  pop.SetItemCount(30);  // back to the first row; the thumb waits
  EXPECT_EQ(pop.TopRow, 0);
  EXPECT_EQ(pop.Thumb->Top, 20 + 149 * 5 / 12);

  pop.SetItemCount(5);  // fewer rows than fit
  EXPECT_EQ(pop.ShownRows, 5);
  pop.ScrollDown();
  pop.Thumb->DragTo(120);
  EXPECT_EQ(pop.TopRow, 0);
  pop.UpdateThumb();
  EXPECT_EQ(pop.Thumb->Top, 20);
}

TEST_F(PopTest, ScrollPopupTakesItsControlsAndClosesOnOtherClicks) {
  TestWindow behind(0, 0, 800, 600);
  auto* button = new Tvr_Button(&behind);
  button->SetBounds(500, 500, 15, 15);
  button->Picture = ui_.canvas().PictureId("npg001");
  int behindClicks = 0;
  button->OnClick = [&] { ++behindClicks; };
  ListPop pop(100, 200);
  pop.SetItemCount(20);
  ui_.menus().RegisterForm(&behind);
  ui_.menus().RegisterForm(&pop);
  behind.SetVisible(true);

  pop.PopupAt(100, 100);
  EXPECT_FALSE(pop.Visible);
  ui_.Frame();
  EXPECT_TRUE(pop.Visible);

  ui_.Click(190, 290);  // the down button (182..197, 281..296)
  EXPECT_EQ(pop.TopRow, 1);
  ui_.Frame(300);
  ui_.Click(190, 290);
  EXPECT_EQ(pop.TopRow, 2);
  EXPECT_TRUE(pop.Visible);

  // The thumb is focused and follows the captured moves.
  ui_.Frame(300);
  int32_t thumbY = 100 + pop.Thumb->Top + 5;
  ui_.Hover(190, thumbY);
  ui_.Down();
  EXPECT_EQ(ui_.menus().FFocus, pop.Thumb);
  ui_.Move(190, thumbY + 74);
  EXPECT_EQ(pop.TopRow, 12 * (pop.Thumb->Top - 20) / 149);
  ui_.Up();
  EXPECT_EQ(pop.Thumb->Top, 20 + 149 * pop.TopRow / 12);

  // A click elsewhere closes it and still acts on what lies under the mouse.
  ui_.Click(505, 505);
  EXPECT_FALSE(pop.Visible);
  EXPECT_EQ(ui_.menus().FOpenScrollPopup, nullptr);
  EXPECT_EQ(behindClicks, 1);

  // A click on the pop-up's own body reaches it and closes it; the click
  // then goes on like any other and reaches it a second time as the control
  // under the mouse.
  pop.PopupAt(100, 100);
  ui_.Frame();
  ui_.Click(120, 150);
  EXPECT_EQ(pop.presses, 2);
  EXPECT_FALSE(pop.Visible);
  ui_.menus().UnregisterForm(&behind);
  ui_.menus().UnregisterForm(&pop);
}

// A plain pop-up menu with one entry button.
class MenuPop : public Tvr_PopForm {
 public:
  explicit MenuPop(int32_t pic) {
    SetBounds(0, 0, 100, 60);
    entry = new Tvr_Button(this);
    entry->SetBounds(0, 0, 15, 15);
    entry->Picture = pic;
  }
  void Paint(Tvr_MenuHandler& m) override { PaintWindow(m); }
  void LeftButtonDown(TShiftState, int32_t, int32_t) override { ++presses; }
  Tvr_Button* entry;
  int presses = 0;
};

TEST_F(PopTest, PlainPopupRoutesToItsControlsAndClosesOnClicksOutside) {
  int32_t pic = ui_.canvas().PictureId("npg001");
  TestWindow behind(0, 0, 800, 600);
  auto* button = new Tvr_Button(&behind);
  button->SetBounds(500, 500, 15, 15);
  button->Picture = pic;
  int behindClicks = 0, entryClicks = 0;
  button->OnClick = [&] { ++behindClicks; };
  MenuPop pop(pic);
  pop.entry->OnClick = [&] { ++entryClicks; };
  ui_.menus().RegisterForm(&behind);
  ui_.menus().RegisterForm(&pop);
  behind.SetVisible(true);

  pop.PopupAt(200, 200);
  ui_.Frame();
  ASSERT_TRUE(pop.Visible);
  ui_.Click(205, 205);  // its entry: the pop-up stays open
  EXPECT_EQ(entryClicks, 1);
  EXPECT_TRUE(pop.Visible);
  ui_.Click(205, 205, platform::MouseButton::Right);  // another button closes it
  ui_.Up(platform::MouseButton::Right);
  EXPECT_FALSE(pop.Visible);
  EXPECT_EQ(entryClicks, 1);

  pop.PopupAt(200, 200);
  ui_.Frame();
  ui_.Click(250, 240);  // its body
  EXPECT_EQ(pop.presses, 1);
  EXPECT_FALSE(pop.Visible);
  EXPECT_EQ(ui_.menus().FOpenPopup, nullptr);

  pop.PopupAt(200, 200);
  ui_.Frame();
  ui_.Click(505, 505);  // outside: closes, and the button behind is clicked
  EXPECT_FALSE(pop.Visible);
  EXPECT_EQ(behindClicks, 1);
  ui_.menus().UnregisterForm(&behind);
  ui_.menus().UnregisterForm(&pop);
}

}  // namespace
