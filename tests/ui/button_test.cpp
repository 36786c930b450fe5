/*
 * Drives the button classes through a simulated window manager, mouse and clock, and reads the
 * results from callbacks and from a canvas that records what is drawn. A press reaches a button
 * through the hit test on its picture's opaque pixels and switches it to its pressed frame.
 * Drawing ends that frame once more than 250 ms have passed, and the closing kinds then queue
 * their window to be hidden at the next tick. The order of clicks, clock steps and drawn frames
 * therefore decides each outcome. Captions and dragging are tested without the shared fixture.
 */
#include "ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/ui_driver.h"
#include "ui/close_button.h"

namespace {

using platform::MouseButton;
using vdtest::RecordingCanvas;
using vdtest::TestWindow;

// A window at (100, 100) with border 8 holding one button of a 2-frame strip
// 20 x 10 whose frames are opaque only on their left half.
class ButtonTest : public ::testing::Test {
 protected:
  // Columns 0-4 are opaque in the first frame and 10-14 in the second. With the border the client
  // area starts at (108, 108), so a button at (10, 10) covers x 118 to 127 and can be hit only at
  // 118 to 122.
  void SetUp() override {
    std::vector<std::string> rows(10, "#####.....#####.....");
    strip_ = ui_.canvas().AddPicture("strip10", rows);
    window_ = new TestWindow(100, 100, 200, 100);
    window_->SetBorder(8);
    ui_.menus().RegisterForm(window_);
  }
  // Runs before ui_ is destroyed, so the window goes while the window manager still exists.
  void TearDown() override { delete window_; }

  template <class T>
  T* Add(int32_t l = 10, int32_t t = 10) {
    // The 10 x 10 bounds equal one frame of the strip. A loop deletes its button after each case,
    // since the next one is placed at the same spot.
    auto* b = new T(window_);
    b->SetBounds(l, t, 10, 10);
    b->Picture = strip_;
    window_->SetVisible(true);
    return b;
  }
  // Screen point of the button's left half.
  void ClickButton() { ui_.Click(120, 120); }

  vdtest::UiDriver ui_;
  int32_t strip_ = -1;
  TestWindow* window_ = nullptr;
};

TEST_F(ButtonTest, PressedFrameLastsOver250msAndIgnoresPresses) {
  struct Case {
    const char* what;
    uint32_t gapMs;  // time between the presses
    bool drawnBetween;
    int clicks;
  };
  // The limit is strict, so 250 ms still counts as pressed. The last case shows that time alone
  // does not end the press.
  const Case cases[] = {
      {"second press within 250 ms", 240, true, 1},
      {"exactly 250 ms is still pressed", 250, true, 1},
      {"after the pressed frame ended", 260, true, 2},
      {"no frame drawn since: still pressed", 400, false, 1},
  };
  for (const Case& c : cases) {
    auto* b = Add<Tvr_Button>();
    int clicks = 0;
    std::vector<int32_t> ids;
    b->Id = 42;
    b->OnClick = [&] { ++clicks; };
    b->OnClickId = [&](int32_t id) { ids.push_back(id); };
    ClickButton();
    EXPECT_EQ(b->Frame, 1) << c.what;
    // Frame moves the clock and draws; Advance moves only the clock, so the pressed frame gets no
    // chance to end.
    if (c.drawnBetween)
      ui_.Frame(c.gapMs);
    else
      ui_.Advance(c.gapMs);
    ui_.Down();
    ui_.Up();
    EXPECT_EQ(clicks, c.clicks) << c.what;
    // Both callbacks run for an accepted press, and the second one receives the button's Id.
    EXPECT_EQ(ids, std::vector<int32_t>(c.clicks, 42)) << c.what;
    delete b;
  }
}

TEST_F(ButtonTest, DrawsTheFrameOfItsStateAndItsCentredCaption) {
  auto* b = Add<Tvr_Button>();
  b->SetCaption("OK");
  b->BackColor = 0x1234;
  ui_.Hover(120, 120);
  auto pics = ui_.canvas().PicturesDrawn(strip_);
  ASSERT_EQ(pics.size(), 1u);
  EXPECT_EQ(pics[0].x, 118);  // client origin (108, 108) + (10, 10)
  EXPECT_EQ(pics[0].src, Rect(0, 0, 10, 10));
  EXPECT_TRUE(pics[0].transparent);
  auto texts = ui_.canvas().OfKind(RecordingCanvas::OpKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  // CaptionX = 10 + (10 - 2 * 8) / 2 = 7, CaptionY = 10 + (10 - 15) / 2 = 8.
  EXPECT_EQ(texts[0].x, 108 + 7);
  // The halved difference is cut toward zero: -5 / 2 is -2, which gives 8 and not 7.
  EXPECT_EQ(texts[0].y, 108 + 8);
  EXPECT_EQ(texts[0].fore, 0x0841);
  EXPECT_EQ(texts[0].back, 0x1234);
  EXPECT_EQ(texts[0].wrap, 10);
  EXPECT_EQ(texts[0].lineHeight, 15);
  EXPECT_EQ(texts[0].fontSize, 0);

  ui_.Down();
  ui_.Frame();
  // The pressed picture is the second frame, one button width further right in the strip.
  EXPECT_EQ(ui_.canvas().PicturesDrawn(strip_)[0].src, Rect(10, 0, 20, 10));
  // The hit test follows the pressed frame's pixels.
  EXPECT_EQ(ui_.menus().FHoverObject, b);
}

TEST(ButtonCaption, CentresByBytesAndCell) {
  struct Case {
    const char* what;
    std::string caption;
    uint8_t fontSize;
    int32_t left, top, width, height;
    int32_t x, y;
  };
  // The width is counted in bytes: 8 pixels each at size 0, 10 at size 1 and 12 at size 2, so "OK"
  // starts at 22, 20 or 18 in a 60-pixel button. Size 3 gives the same position as size 0.
  const Case cases[] = {
      {"ascii", "OK", 0, 10, 20, 60, 21, 10 + (60 - 16) / 2, 20 + 3},
      {"a Chinese character counts two bytes", GBK("确定"), 0, 0, 0, 60, 21, (60 - 32) / 2, 3},
      {"20-pixel cell", "OK", 1, 0, 0, 60, 21, 20, 1},
      {"24-pixel cell taller than the button", "OK", 2, 0, 0, 60, 21, 18, -1},
      {"caption longer than the button starts left of it", "ABCDEFGHIJ", 0, 100, 0, 40, 15, 100 + (40 - 80) / 2, 0},
      {"an unknown size keeps the cell", "OK", 3, 0, 0, 60, 21, 22, 3},
  };
  for (const Case& c : cases) {
    Tvr_Button b;
    b.SetFontSize(c.fontSize);
    b.SetBounds(c.left, c.top, c.width, c.height);
    b.SetCaption(c.caption);
    EXPECT_EQ(b.CaptionX, c.x) << c.what;
    EXPECT_EQ(b.CaptionY, c.y) << c.what;
  }
  // Each position setter re-centres; assigning the field does not.
  Tvr_Button b;
  b.SetBounds(0, 0, 40, 15);
  b.SetCaption("AB");
  // A negative position is held at 0.
  b.SetLeft(-7);
  EXPECT_EQ(b.Left, 0);
  b.SetTop(10);
  EXPECT_EQ(b.CaptionY, 10);
  b.Left = 50;
  EXPECT_EQ(b.CaptionX, 12);
  // This setter also picks up the Left assigned directly above: 50 + (60 - 16) / 2 = 72.
  b.SetWidth(60);
  EXPECT_EQ(b.CaptionX, 50 + 22);
}

TEST_F(ButtonTest, ClearPixelsLetTheClickThroughAndDisabledButtonsStillHover) {
  auto* b = Add<Tvr_Button>();
  int clicks = 0;
  b->OnClick = [&] { ++clicks; };
  // x 125 is column 7 of the frame, which is clear, so the window behind becomes the hover object.
  ui_.Click(125, 120);  // right half of the frame: clear
  EXPECT_EQ(ui_.menus().FHoverObject, window_);
  EXPECT_EQ(clicks, 0);
  ui_.Click(150, 150);  // outside the button altogether
  EXPECT_EQ(clicks, 0);

  // Disabling stops the click and the pressed frame, but the button is still drawn and still found
  // under the mouse.
  b->SetEnabled(false);
  ui_.Click(120, 120);
  EXPECT_EQ(ui_.menus().FHoverObject, b);
  EXPECT_EQ(ui_.canvas().PicturesDrawn(strip_).size(), 1u);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(b->Frame, 0);

  b->Picture = -1;  // a caption-only button is never hit
  b->SetEnabled(true);
  ui_.Click(120, 120);
  EXPECT_EQ(ui_.menus().FHoverObject, window_);
  EXPECT_EQ(clicks, 0);
}

// The right button has its own callback and does not run OnClick.
TEST_F(ButtonTest, RightClickFiresOnlyWhenEnabled) {
  auto* b = Add<Tvr_Button>();
  int right = 0, left = 0;
  b->OnRightClick = [&] { ++right; };
  b->OnClick = [&] { ++left; };
  ui_.Click(120, 120, MouseButton::Right);
  EXPECT_EQ(right, 1);
  EXPECT_EQ(left, 0);
  b->SetEnabled(false);
  ui_.Up(MouseButton::Right);
  ui_.Click(120, 120, MouseButton::Right);
  EXPECT_EQ(right, 1);
}

TEST_F(ButtonTest, ModalButtonHidesItsWindowWhenThePressedFrameEnds) {
  auto* b = Add<Tvr_ModalButton>();
  int clicks = 0;
  b->OnClick = [&] { ++clicks; };
  ClickButton();
  EXPECT_EQ(clicks, 1);
  // A frame lasts 20 ms here, so the thirteenth, at 260 ms, is the first past the limit.
  ui_.Frames(12);  // 240 ms
  EXPECT_TRUE(window_->Visible);
  ui_.Frame();  // the frame ends while drawn: hiding is queued
  EXPECT_TRUE(window_->Visible);
  ui_.Frame();  // applied at the next tick
  EXPECT_FALSE(window_->Visible);
}

TEST_F(ButtonTest, DoCloseButtonHidesThenFiresAfterThePressedFrame) {
  auto* b = Add<Tvr_DoCloseButton>();
  std::vector<std::string> log;
  // Looks at the hide queue while the callback runs, which proves that the window was queued
  // before the click was reported.
  b->OnClick = [&] {
    bool queued = !ui_.menus().FHideQueue.empty() && ui_.menus().FHideQueue.back() == window_;
    log.push_back(queued ? "click after hide queued" : "click");
  };
  ClickButton();
  EXPECT_TRUE(log.empty());  // nothing at the press
  ui_.Frames(13);
  EXPECT_EQ(log, std::vector<std::string>{"click after hide queued"});
  ui_.Frame();
  EXPECT_FALSE(window_->Visible);

  // Without a window it only fires.
  Tvr_DoCloseButton loose;
  int clicks = 0;
  loose.OnClick = [&] { ++clicks; };
  // This button belongs to no window, so the press and the Draw that ends it are called directly.
  loose.LeftButtonDown(0, 0, 0);
  ui_.Advance(251);
  loose.Draw();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(ui_.menus().FHideQueue.empty());
}

TEST_F(ButtonTest, APressLeftWhenItsWindowWasHiddenIsDroppedWhenItReappears) {
  // Pressed, then the window is hidden by something else inside the pressed
  // frame and shown again later: the button comes back normal, a closing
  // button leaves its window shown and a deferred click does not run.
  enum class Hide { Queued, Flag };
  struct Case {
    const char* what;
    int kind;  // 0 plain, 1 close, 2 modal, 3 do-close
    Hide hide;
  };
  const Case cases[] = {
      {"plain button, queued hide", 0, Hide::Queued}, {"close button, queued hide", 1, Hide::Queued},
      {"modal button, queued hide", 2, Hide::Queued}, {"do-close button, queued hide", 3, Hide::Queued},
      {"close button, flag cleared", 1, Hide::Flag},  {"do-close button, flag cleared", 3, Hide::Flag},
  };
  for (const Case& c : cases) {
    // The two ways of hiding differ: QueueHide goes through the window manager, while clearing
    // Visible bypasses it, so the leftover press has to be dropped in both.
    Tvr_Button* b = nullptr;
    switch (c.kind) {
      case 0:
        b = Add<Tvr_Button>();
        break;
      case 1:
        b = Add<Tvr_CloseButton>();
        break;
      case 2:
        b = Add<Tvr_ModalButton>();
        break;
      default:
        b = Add<Tvr_DoCloseButton>();
        break;
    }
    b->Picture = strip_;
    int clicks = 0;
    b->OnClick = [&] { ++clicks; };
    ui_.Frame();
    ClickButton();
    // The do-close button has not fired yet at this point, so the later check compares with the
    // count at the press instead of with 1.
    const int atPress = clicks;
    ui_.Frames(5);  // 100 ms: still pressed
    EXPECT_EQ(b->Frame, 1) << c.what;
    if (c.hide == Hide::Queued)
      ui_.menus().QueueHide(window_);
    else
      window_->Visible = 0;
    // 400 ms pass while the window is hidden, so the press is long overdue when the button is
    // drawn again.
    ui_.Frames(20);
    ASSERT_FALSE(window_->Visible) << c.what;
    ui_.menus().QueueShow(window_);
    ui_.Frame();
    EXPECT_EQ(ui_.canvas().PicturesDrawn(strip_).at(0).src, Rect(0, 0, 10, 10)) << c.what;
    // Another 400 ms give a press that was kept the time to hide the window or run its click.
    ui_.Frames(20);
    EXPECT_TRUE(window_->Visible) << c.what;
    EXPECT_EQ(clicks, atPress) << c.what;
    // The button takes a new press as usual.
    ClickButton();
    EXPECT_EQ(b->Frame, 1) << c.what;
    // Deleted while still pressed, so this second press cannot close the window during the frames
    // that follow.
    delete b;
    ui_.Frames(20);
    window_->SetVisible(true);
    ui_.Frame();
  }
}

// Unlike Tvr_Button, which draws with transparency unasked, this kind draws opaque until its flag
// is set.
TEST_F(ButtonTest, ModalButton2KeysItsPictureByItsOwnFlag) {
  auto* b = Add<Tvr_ModalButton2>();
  b->Picture = strip_;
  ui_.Frame();
  EXPECT_FALSE(ui_.canvas().PicturesDrawn(strip_).at(0).transparent);
  b->Transparent = 1;
  ui_.Frame();
  EXPECT_TRUE(ui_.canvas().PicturesDrawn(strip_).at(0).transparent);
}

TEST(DragButton, ClickWithoutMoveAndDropAfterMove) {
  vdtest::UiDriver ui;
  int32_t pic = ui.canvas().AddPicture("drag", 40, 20);  // two opaque 20 x 20 frames
  TestWindow target(300, 300, 100, 100);
  auto* targetSpot = new Tvr_Button(&target);
  targetSpot->SetBounds(0, 0, 100, 100);
  // Opaque over the whole control, so the hit test can find it at the drop point.
  targetSpot->Picture = ui.canvas().AddPicture("spot", 200, 100);
  Tvr_DragButton drag;
  drag.SetBounds(10, 10, 20, 20);
  drag.Picture = pic;
  drag.Id = 5;
  ui.menus().RegisterForm(&target);
  ui.menus().RegisterForm(&drag);
  target.SetVisible(true);
  drag.SetVisible(true);

  std::vector<int32_t> clicks;
  std::vector<std::pair<Tvr_GrBasic*, void*>> drops;
  drag.OnClick = [&](int32_t id) { clicks.push_back(id); };
  drag.OnDrop = [&](Tvr_GrBasic* s, void* t) { drops.emplace_back(s, t); };

  ui.Click(15, 15);
  EXPECT_EQ(clicks, std::vector<int32_t>{5});
  EXPECT_TRUE(drops.empty());

  // Lets the pressed frame of the click run out, so that the next press is accepted.
  ui.Frame(300);
  ui.Drag(15, 15, 350, 351);  // onto the other window's control
  // The button's middle follows the mouse: 350 - 20 / 2 = 340, although it was grabbed 5 pixels
  // from its corner.
  EXPECT_EQ(drag.Left, 340);
  EXPECT_EQ(drag.Top, 341);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].first, &drag);
  EXPECT_EQ(drops[0].second, targetSpot);
  // Cleared after the drop, so the next press starts as a plain click again.
  EXPECT_EQ(drag.Moved, 0);

  ui.Frame(300);
  ui.Drag(350, 351, 600, 500);  // onto nothing
  ASSERT_EQ(drops.size(), 2u);
  // A drop on nothing is still reported, with a null target, and neither drag adds a click.
  EXPECT_EQ(drops[1].second, nullptr);
  EXPECT_EQ(clicks.size(), 1u);
  // Both windows are locals, so they leave the window manager's list while they still exist.
  ui.menus().UnregisterForm(&target);
  ui.menus().UnregisterForm(&drag);
}

}  // namespace
