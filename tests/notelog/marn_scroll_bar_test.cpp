// The row scroll bar: its layout from the buttons, stepping, the thumb and
// the hold repeat on the track.
#include "ui/marn_scroll_bar.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/ui_driver.h"
#include "ui/button.h"
#include "ui/scroll_bar.h"

namespace {

// Tests the row scroll bar through its layout, stepping, dragging and the repeat while the track
// is held. The bounds place the two buttons; track length, visible rows and the thumb's travel
// follow from them, and the item count sets how far the top row can go. A press on the track steps
// once and sets a held flag, which later frames turn into further steps until the release. The
// fixture's window owns the bar, so deleting the window is enough.
class RowScrollBarTest : public ::testing::Test {
 protected:
  RowScrollBarTest() {
    ui.canvas().AddPicture("unused", 1, 1);  // keep the track picture's number above 0
    track = ui.canvas().AddPicture("cwugon21", 15, 200);
    shade = ui.canvas().AddPicture("vscrBG", 15, 300);
    window = new vdtest::TestWindow(0, 0, 600, 400);
    bar = new TMarn_ScrollBar(window);
    ui.menus().RegisterForm(window);
    window->SetVisible(true);
  }
  ~RowScrollBarTest() override {
    ui.menus().UnregisterForm(window);
    delete window;
  }
  // The count comes after the bounds because new button bounds set it back to 0. Scrolling to the
  // top drops the position left by an earlier case.
  void Standard(int32_t items) {
    bar->SetBounds(516, 88, 25, 240);
    bar->SetItemCount(items);
    bar->ScrollToTop();
  }

  vdtest::UiDriver ui;
  int32_t track = -1, shade = -1;
  vdtest::TestWindow* window = nullptr;
  TMarn_ScrollBar* bar = nullptr;
};

TEST_F(RowScrollBarTest, StandardLayout) {
  Standard(0);
  EXPECT_EQ(bar->UpButton->Left, 516);
  EXPECT_EQ(bar->UpButton->Top, 88);
  EXPECT_EQ(bar->DownButton->Top, 313);
  // The track is the height less two 15-pixel buttons and 4 pixels of gap: 240 - 30 - 4 = 206.
  EXPECT_EQ(bar->TrackLength, 206);
  EXPECT_EQ(bar->VisibleRows, 10);
  EXPECT_EQ(bar->Thumb->MinPos, 106);
  EXPECT_EQ(bar->Thumb->MaxPos, 298);
  ui.Frame();
  auto parts = ui.canvas().PicturesDrawn(track);
  ASSERT_EQ(parts.size(), 2u);
  // A 206-pixel track is longer than the 200-pixel picture, so it is drawn in two parts: the top
  // 180 rows, then the last 26, taken from row 174 on. The parts overlap in the picture but not on
  // screen.
  EXPECT_EQ(parts[0].src, Rect(0, 0, 15, 180));
  EXPECT_EQ(parts[0].y, 105);
  EXPECT_EQ(parts[1].src, Rect(0, 174, 15, 200));
  EXPECT_EQ(parts[1].y, 105 + 180);
}

TEST_F(RowScrollBarTest, ShortTrackDrawsTheTopOfThePicture) {
  bar->SetBounds(0, 0, 15, 50);
  EXPECT_EQ(bar->TrackLength, 16);
  EXPECT_EQ(bar->TrackTopPart, 180);
}

TEST_F(RowScrollBarTest, SteppingStopsAtTheLastPage) {
  Standard(25);
  for (int i = 0; i < 20; ++i) bar->ScrollDown();
  // The last page starts at 25 items - 10 visible rows = 15, so the remaining 5 of the 20 steps do
  // nothing.
  EXPECT_EQ(bar->TopRow, 15);
  EXPECT_EQ(bar->Thumb->Top, 298);
  bar->ScrollToTop();
  EXPECT_EQ(bar->Thumb->Top, 106);
  bar->ScrollToBottom();
  EXPECT_EQ(bar->TopRow, 15);
  EXPECT_EQ(bar->Thumb->Top, 298);
}

TEST_F(RowScrollBarTest, AShortListDoesNotScrollNorShade) {
  Standard(8);
  bar->ScrollDown();
  EXPECT_EQ(bar->TopRow, 0);
  EXPECT_EQ(bar->Thumb->Top, 106);
  bar->LeftButtonDown(0, 520, 250);
  // The press still counts as held; it is the row count that prevents both steps and shading.
  EXPECT_EQ(bar->DownHeld, 1);
  ui.Frames(20);
  EXPECT_EQ(bar->TopRow, 0);
  EXPECT_TRUE(ui.canvas().PicturesDrawn(shade).empty());
}

TEST_F(RowScrollBarTest, HoldingTheTrackRepeatsByTheRowCount) {
  struct Case {
    int32_t items;
    uint8_t rowHeight;
    int32_t frames;
    int32_t topRow;
  } cases[] = {
      {40, 20, 12, 4},  // 60 ms: a step every 4th frame, after the one of the press
      {8, 40, 22, 3},   // 5 rows visible, 200 ms: every 11th frame
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items);
    // The row height must be set before the layout, which derives the visible rows from it: 206 /
    // 40 gives 5, and 206 / 20 gives 10.
    bar->RowHeight = c.rowHeight;
    Standard(c.items);
    bar->LeftButtonDown(0, 520, 250);
    ASSERT_EQ(bar->DownHeld, 1);
    EXPECT_EQ(bar->TopRow, 1);
    ui.Frames(c.frames);
    // One step comes from the press and the rest from the repeat: 12 frames / 4 = 3 more make 4,
    // and 22 / 11 = 2 more make 3, which is also the last page, 8 - 5.
    EXPECT_EQ(bar->TopRow, c.topRow);
    EXPECT_FALSE(ui.canvas().PicturesDrawn(shade).empty());
    bar->LeftButtonUp(0, 520, 250);
    ui.Frames(c.frames);
    EXPECT_EQ(bar->TopRow, c.topRow);
  }
}

TEST_F(RowScrollBarTest, AWindowHiddenWhileTheTrackIsHeldDoesNotScrollWhenShownAgain) {
  Standard(40);
  ui.Hover(520, 250);
  ui.Down();
  ASSERT_EQ(bar->DownHeld, 1);
  EXPECT_EQ(bar->TopRow, 1);
  // Closed under the held button: the release no longer reaches the bar.
  ui.menus().QueueHide(window);
  ui.Frame();
  ASSERT_FALSE(window->Visible);
  ui.Up();
  ui.menus().SetFormVisible(window, true);
  // Had the held flag survived the hiding, these 12 frames would scroll three more rows, as in the
  // repeat test with 40 items.
  ui.Frames(12);
  EXPECT_EQ(bar->TopRow, 1);
  EXPECT_EQ(bar->UpHeld + bar->DownHeld, 0);
}

TEST_F(RowScrollBarTest, ClicksAboveTheThumbStepUp) {
  Standard(30);
  bar->TopRow = 5;
  // TopRow was set directly, so the thumb has to be moved to match. Left at 106, it would lie
  // under the press at 108 and nothing would be held.
  bar->UpdateThumb();
  bar->LeftButtonDown(0, 520, 108);
  EXPECT_EQ(bar->UpHeld, 1);
  EXPECT_EQ(bar->TopRow, 4);
  // On the thumb itself nothing is held.
  bar->LeftButtonDown(0, 520, bar->Thumb->Top + 2);
  EXPECT_EQ(bar->UpHeld + bar->DownHeld, 0);
}

TEST_F(RowScrollBarTest, DraggedThumbPicksARowAndSnapsToItOnRelease) {
  Standard(30);
  bar->Thumb->Top = 210;
  bar->ThumbMoved();
  // The thumb travels 192 pixels over 20 rows, 9.6 a row. At 210 it is 104 pixels down, or 10.8
  // rows, which rounds down to 10; on release it snaps to 106 + 96 = 202.
  EXPECT_EQ(bar->TopRow, 10);
  bar->Thumb->OnRelease();
  EXPECT_EQ(bar->Thumb->Top, 202);
}

TEST_F(RowScrollBarTest, NewButtonBoundsResetTheRowCount) {
  Standard(30);
  EXPECT_EQ(bar->RepeatInterval, 100);
  bar->SetUpButtonBounds(516, 80, 15, 15);
  EXPECT_EQ(bar->ItemCount, 0);
  // The interval depends on the item count: 100 ms for 30 items, back to 200 when there are none.
  EXPECT_EQ(bar->RepeatInterval, 200);
  EXPECT_EQ(bar->Thumb->MinPos, 98);
}

TEST_F(RowScrollBarTest, ThumbWithoutTravelKeepsTheTopRow) {
  bar->SetBounds(0, 0, 15, 48);  // down button right under the thumb
  bar->SetItemCount(5);
  // Both ends of the travel come to 18 here, so there is no distance to divide a thumb position
  // by, and the top row must stay as it is.
  ASSERT_LE(bar->Thumb->MaxPos, bar->Thumb->MinPos);
  bar->TopRow = 2;
  bar->ThumbMoved();
  EXPECT_EQ(bar->TopRow, 2);
  bar->ScrollToBottom();  // must end
}

}  // namespace
