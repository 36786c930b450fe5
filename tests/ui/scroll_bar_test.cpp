/*
 * Pins down the pixel arithmetic, events and painting of a vertical scroll bar and of a thumb
 * control used on its own. The fixture puts a bar into a visible window and registers that window
 * with the driver's menu manager, so simulated mouse input can reach the bar, and OnChange appends
 * the new position to changes_. The tests set a range, click or drag, then compare Position,
 * ThumbOffset, the recorded events and the pictures on the canvas. Expected offsets rest on a
 * thumb travel of 90 pixels, the track of 110 less the thumb of 20.
 */
#include "ui/scroll_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/ui_driver.h"

namespace {

using vdtest::RecordingCanvas;
using vdtest::TestWindow;

// A window at (100, 100) without border and a bar in the windows' usual
// layout at (10, 10): range 0..10, track 110, thumb 20.
class ScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    up_ = ui_.canvas().AddPicture("scr001", 36, 20);
    down_ = ui_.canvas().AddPicture("scr002", 36, 20);
    thumb_ = ui_.canvas().AddPicture("scr003", 24, 20);
    window_ = new TestWindow(100, 100, 300, 300);
    bar_ = new Tvr_ScrollBar(window_);
    bar_->ApplyStandardLayout(10, 10);
    bar_->OnChange = [this] { changes_.push_back(bar_->Position); };
    // OnChange is already attached here, yet SetRange fires no event, so the tests start with an
    // empty changes_.
    bar_->SetRange(0, 10, 0);
    ui_.menus().RegisterForm(window_);
    window_->SetVisible(true);
  }
  // Runs before the fixture's members are destroyed, so ui_ still exists while the window goes.
  void TearDown() override { delete window_; }

  // Screen point of a bar-relative point.
  int32_t X(int32_t lx) const { return 110 + lx; }
  int32_t Y(int32_t ly) const { return 110 + ly; }

  vdtest::UiDriver ui_;
  int32_t up_ = -1, down_ = -1, thumb_ = -1;
  TestWindow* window_ = nullptr;
  Tvr_ScrollBar* bar_ = nullptr;
  std::vector<int32_t> changes_;
};

TEST_F(ScrollBarTest, PositionAndThumbOffsetMapOntoEachOther) {
  struct Case {
    int32_t position, offset;
  };
  for (const Case& c : {Case{0, 0}, Case{5, 45}, Case{10, 90}, Case{3, 27}}) {
    bar_->SetRange(0, 10, c.position);
    EXPECT_EQ(bar_->ThumbOffset, c.offset) << c.position;
  }
  struct Drag {
    int32_t offset, position;
  };
  // The way back truncates: 89 * 10 / 90 is 9 and 44 * 10 / 90 is 4. Offsets outside 0..90 are
  // clamped, so -20 gives 0 and 500 gives 10.
  for (const Drag& d : {Drag{89, 9}, Drag{90, 10}, Drag{-20, 0}, Drag{500, 10}, Drag{44, 4}}) {
    bar_->GrabOffset = 0;
    bar_->DragThumb(d.offset);
    EXPECT_EQ(bar_->Position, d.position) << d.offset;
  }
  // Set without events or thumb moves.
  changes_.clear();
  bar_->SetRange(0, 10, 0);
  // 42 is cut to the maximum 10 while the thumb stays at offset 0, so after this setter
  // ThumbOffset no longer matches Position.
  bar_->SetPosition(42);
  EXPECT_EQ(bar_->Position, 10);
  EXPECT_EQ(bar_->ThumbOffset, 0);
  EXPECT_EQ(bar_->SetMax(4), bar_);
  EXPECT_EQ(bar_->Position, 4);
  EXPECT_TRUE(changes_.empty());
}

TEST_F(ScrollBarTest, ArrowClicksStepAndFlashThePressedArrowOnce) {
  ui_.Click(X(10), Y(30 + 100 + 24));  // down arrow: (4, 142, 22, 162)
  ui_.Click(X(10), Y(150));
  EXPECT_EQ(bar_->Position, 2);
  EXPECT_EQ(changes_, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(bar_->ThumbOffset, 18);
  ui_.Frame();
  auto pressed = ui_.canvas().PicturesDrawn(down_);
  ASSERT_EQ(pressed.size(), 1u);
  // The pressed look is the right half of the 36 pixel wide arrow picture.
  EXPECT_EQ(pressed[0].src, Rect(18, 0, 36, 20));
  EXPECT_EQ(pressed[0].y, 110 + 166 - 20 - 4);
  ui_.Frame();
  EXPECT_TRUE(ui_.canvas().PicturesDrawn(down_).empty());
  auto thumb = ui_.canvas().PicturesDrawn(thumb_);
  ASSERT_EQ(thumb.size(), 1u);
  EXPECT_EQ(thumb[0].x, 110);
  // Track start 28 plus offset 18, which is 2 * 90 / 10.
  EXPECT_EQ(thumb[0].y, 110 + 28 + 18);

  // At Min the up arrow changes nothing, fires nothing, but still flashes.
  bar_->SetRange(0, 10, 0);
  changes_.clear();
  ui_.Click(X(10), Y(10));
  EXPECT_EQ(bar_->Position, 0);
  EXPECT_TRUE(changes_.empty());
  ui_.Frame();
  EXPECT_EQ(ui_.canvas().PicturesDrawn(up_).size(), 1u);
}

TEST_F(ScrollBarTest, TrackClicksDoNotMove) {
  bar_->SetRange(0, 10, 5);  // thumb at 28 + 45
  // The thumb covers 73 to 92 of a track from 28 to 137, so both points lie on bare track.
  ui_.Click(X(8), Y(40));    // above the thumb
  ui_.Click(X(8), Y(120));   // below it
  EXPECT_EQ(bar_->Position, 5);
  EXPECT_TRUE(changes_.empty());
}

TEST_F(ScrollBarTest, DraggedThumbFollowsTheMouseAndSnapsOnRelease) {
  bar_->SetRange(0, 10, 0);
  ui_.Hover(X(5), Y(30));
  ui_.Down();
  EXPECT_EQ(bar_->Dragging, 1);
  // The grab at 30 was 2 pixels below the thumb's top edge at 28, so the mouse at 80 puts that
  // edge at 78.
  ui_.Move(X(5), Y(30 + 50));  // offset 50: position 5 (50 * 10 / 90)
  EXPECT_EQ(bar_->ThumbOffset, 50);
  EXPECT_EQ(bar_->Position, 5);
  ui_.Move(X(5), Y(30 + 51));  // same position: no event
  EXPECT_EQ(changes_, std::vector<int32_t>{5});
  ui_.Up();
  EXPECT_EQ(bar_->ThumbOffset, 45);  // the place of position 5
  EXPECT_EQ(bar_->Dragging, 0);
}

TEST_F(ScrollBarTest, DisabledBarShowsItsThumbAtTheTopAndIgnoresClicks) {
  bar_->SetRange(0, 0, 0);
  EXPECT_EQ(bar_->Enabled, 0);
  ui_.Click(X(10), Y(150));
  EXPECT_EQ(bar_->Position, 0);
  EXPECT_EQ(ui_.menus().FHoverObject, window_);  // drawn but never hit
  ASSERT_EQ(ui_.canvas().PicturesDrawn(thumb_).size(), 1u);
  EXPECT_EQ(ui_.canvas().PicturesDrawn(thumb_)[0].y, 110 + 28);
  // Only SetRange enables again.
  bar_->SetRange(0, 5, 0);
  bar_->SetMax(0);
  EXPECT_EQ(bar_->Enabled, 0);
  bar_->SetMax(5);
  EXPECT_EQ(bar_->Enabled, 0);
}

TEST(ScrollButton, StaysWithinItsLimitsAndReportsEveryMove) {
  vdtest::UiDriver ui;
  int32_t pic = ui.canvas().AddPicture("scr005", {"##", "##"});
  TestWindow w(0, 0, 200, 200);
  auto* thumb = new Tvr_ScrollButton(&w);
  thumb->SetBounds(50, 0, 2, 2);
  thumb->Picture = pic;
  thumb->Axis = 1;
  // Setting a limit pulls the thumb inside at once: Top 0 becomes 20 here, and 150 becomes 100 at
  // SetMaxPos.
  thumb->SetMinPos(20);
  EXPECT_EQ(thumb->Top, 20);
  thumb->Top = 150;
  thumb->SetMaxPos(100);
  EXPECT_EQ(thumb->Top, 100);
  thumb->Top = 20;
  int moves = 0, releases = 0;
  thumb->OnMove = [&] { ++moves; };
  thumb->OnRelease = [&] { ++releases; };
  ui.menus().RegisterForm(&w);
  w.SetVisible(true);

  ui.Hover(51, 21);
  ui.Down();
  EXPECT_EQ(thumb->GrabOffset, 1);
  struct Step {
    int32_t mouseY, top;
  };
  // The new top is the mouse's y less the grab offset 1, clamped to 20..100: 60 gives 59, 0 gives
  // -1 and so 20, 590 gives 589 and so 100.
  for (const Step& s : {Step{60, 59}, Step{0, 20}, Step{-500, 20}, Step{590, 100}, Step{590, 100}}) {
    ui.Move(300, s.mouseY);  // x does not matter for a vertical thumb
    EXPECT_EQ(thumb->Top, s.top) << s.mouseY;
    EXPECT_EQ(thumb->Left, 50);
  }
  // The repeated 590 counts too, although Top stays at 100; the bar's OnChange, in contrast, skips
  // a move that keeps the position.
  EXPECT_EQ(moves, 5);
  ui.Up();
  EXPECT_EQ(releases, 1);
  ui.Up();
  EXPECT_EQ(releases, 1);
  // Locals die in reverse order, so w goes before ui and is taken off the manager's list while
  // both still exist.
  ui.menus().UnregisterForm(&w);
}

}  // namespace
