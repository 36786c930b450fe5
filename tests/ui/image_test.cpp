/*
 * Tests an image control that shows an icon, starts a drag when pressed and reports where it was
 * dropped. The fixture puts one such image on a registered panel and collects what its three
 * callbacks deliver. UiDriver feeds in the mouse, and the tests check that the handler's
 * FDragSource and the cursor's Holding are set and cleared together. One test also draws the
 * dragged icon into real pixel surfaces, reached through globals that it resets at the end.
 */
#include "ui/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "resources/display_surfaces.h"
#include "support/ui_driver.h"
#include "ui/cursor.h"
#include "ui/form.h"

namespace {

using vdtest::RecordingCanvas;

// A window that lets only its controls take the mouse.
class Panel : public Tvr_Form {
 public:
  Panel() { SetBounds(100, 100, 300, 200); }
};

// The arguments of one OnDrop call. target is null when no other control lies under the mouse.
struct Drop {
  Tvr_GrBasic* source;
  void* target;
};

class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The panel owns the image as its parent, so the fixture never deletes it. On the screen it
    // covers 110 to 146 in both directions.
    image_ = new Tvr_Image(&panel_);
    image_->SetBounds(10, 10, 36, 36);
    image_->Picture = 4711;
    image_->Id = 3;
    image_->OnDragStart = [this] { ++starts_; };
    image_->OnDrop = [this](Tvr_GrBasic* s, void* t) { drops_.push_back({s, t}); };
    image_->OnDblClick = [this](int32_t id) { dbl_.push_back(id); };
    ui_.menus().RegisterForm(&panel_);
    // Comes after the image is attached, because showing reaches only the children present at that
    // moment. Tests that add controls later show the panel again.
    panel_.SetVisible(true);
  }
  void TearDown() override { ui_.menus().UnregisterForm(&panel_); }

  vdtest::UiDriver ui_;
  Panel panel_;
  Tvr_Image* image_ = nullptr;
  int starts_ = 0;
  std::vector<Drop> drops_;
  std::vector<int32_t> dbl_;
};

TEST_F(ImageTest, DragFromImageDropsOnTheControlUnderTheMouse) {
  auto* target = new Tvr_Image(&panel_);
  target->SetBounds(100, 10, 36, 36);
  target->SetEnabled(true);
  panel_.SetVisible(true);

  ui_.Hover(120, 120);
  auto icons = ui_.canvas().OfKind(RecordingCanvas::OpKind::Icon);
  ASSERT_EQ(icons.size(), 2u);
  // Later children are drawn first, so entry 1 is image_ and entry 0 the target.
  EXPECT_EQ(icons[1].id, 4711);
  EXPECT_EQ(icons[1].x, 110);
  EXPECT_TRUE(icons[1].transparent);

  ui_.Down();
  EXPECT_EQ(ui_.menus().FDragSource, image_);
  EXPECT_EQ(ui_.cursor().Holding, 1);
  EXPECT_EQ(ui_.cursor().DragIcon, 1);
  EXPECT_EQ(starts_, 1);
  auto drag = ui_.canvas().OfKind(RecordingCanvas::OpKind::DragIcon);
  ASSERT_EQ(drag.size(), 1u);
  EXPECT_EQ(drag[0].id, 4711);

  ui_.Move(215, 120);
  ui_.Frame();
  EXPECT_EQ(ui_.canvas().OfKind(RecordingCanvas::OpKind::Icon)[1].x, 110);  // the icon stays in place
  // The callback of the source reports the drop, not that of the target, which covers 200 to 236
  // across.
  ui_.Up();
  ASSERT_EQ(drops_.size(), 1u);
  EXPECT_EQ(drops_[0].source, image_);
  EXPECT_EQ(drops_[0].target, target);
  EXPECT_EQ(ui_.menus().FDragSource, nullptr);
  EXPECT_EQ(ui_.cursor().Holding, 0);
}

TEST_F(ImageTest, TheDraggedIconFollowsTheMouseUntilTheDrop) {
  // The recording canvas keeps the icon; the drag surface gets a stand-in in
  // its left 36 x 36 pixels, where the item pictures put the icon.
  CreateDragSurface();
  for (int32_t y = 0; y < 36; ++y) std::fill_n(DragSurface->Row(y), 36, uint16_t{0x0ABC});
  Tvr_PlainPic screen(800, 600);
  std::fill_n(screen.Pixels, 800 * 600, uint16_t{0});
  PrimarySurface = &screen;
  const auto shown = [&screen] {
    std::vector<std::pair<int32_t, int32_t>> at;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        if (screen.PixelAt(x, y) == 0x0ABC) at.emplace_back(x, y);
    return at;
  };

  ui_.Hover(120, 120);
  ui_.cursor().DrawDraggedItem(120, 120);
  EXPECT_TRUE(shown().empty()) << "nothing is dragged yet";
  ui_.Down();
  ui_.Move(215, 120);
  ui_.cursor().DrawDraggedItem(215, 120);
  const auto drawn = shown();
  ASSERT_EQ(drawn.size(), 36u * 36u) << "the empty right half is transparent";
  // The icon is centred on the mouse: 215 - 18 = 197 and 120 - 18 = 102. Its last pixel is 35
  // further on, at 232 and 137.
  EXPECT_EQ(drawn.front(), (std::pair<int32_t, int32_t>{197, 102}));
  EXPECT_EQ(drawn.back(), (std::pair<int32_t, int32_t>{232, 137}));
  const TRect bounds = ui_.cursor().DrawnBounds(215, 120);
  EXPECT_LE(bounds.Left, 197);
  EXPECT_LE(bounds.Top, 102);
  // Right and bottom are exclusive, hence one more than the last pixel. The bounds may be larger
  // than the icon but must not cut it.
  EXPECT_GE(bounds.Right, 233);
  EXPECT_GE(bounds.Bottom, 138);

  ui_.Up();
  // Wiped so that pixels of the earlier drawing are not taken for a new one.
  std::fill_n(screen.Pixels, 800 * 600, uint16_t{0});
  ui_.cursor().DrawDraggedItem(215, 120);
  EXPECT_TRUE(shown().empty()) << "dropped";
  // The global must not go on pointing at the local screen after the test.
  PrimarySurface = nullptr;
  FreeDragSurface();
}

TEST_F(ImageTest, ReleasedOverItsOwnPlaceItIsNotItsOwnTarget) {
  // The mouse is still over the image itself, which is left out of the search for a target.
  ui_.Drag(120, 120, 121, 121);
  ASSERT_EQ(drops_.size(), 1u);
  EXPECT_EQ(drops_[0].target, nullptr);  // nothing else lies there

  auto* under = new Tvr_Image(&panel_);  // added later: drawn under the first
  under->SetBounds(10, 10, 36, 36);
  panel_.SetVisible(true);
  ui_.Drag(120, 120, 121, 121);
  ASSERT_EQ(drops_.size(), 2u);
  EXPECT_EQ(drops_[1].target, under);
}

TEST_F(ImageTest, EmptyImageStartsNothingAndEnabledIsNotLookedAt) {
  image_->SetEmpty(true);
  ui_.Drag(120, 120, 300, 300);
  EXPECT_EQ(starts_, 0);
  EXPECT_TRUE(drops_.empty());
  EXPECT_EQ(ui_.menus().FDragSource, nullptr);
  EXPECT_TRUE(ui_.canvas().OfKind(RecordingCanvas::OpKind::Icon).empty());

  image_->SetEmpty(false);
  image_->SetEnabled(false);
  // The release lies outside the panel; OnDrop is still called, with a null target.
  ui_.Drag(120, 120, 500, 500);
  EXPECT_EQ(starts_, 1);
  ASSERT_EQ(drops_.size(), 1u);
  EXPECT_EQ(drops_[0].target, nullptr);
}

TEST_F(ImageTest, AWindowFreedDuringTheDragLetsTheCursorGo) {
  // A shop window closed (by a key or a message) while one of its items is
  // held: the cursor must not carry the icon on for good.
  auto* shop = new vdtest::TestWindow(400, 300, 200, 100);
  auto* held = new Tvr_Image(shop);
  held->SetBounds(10, 10, 36, 36);
  held->Picture = 815;
  int shopDrops = 0;
  held->OnDrop = [&shopDrops](Tvr_GrBasic*, void*) { ++shopDrops; };
  ui_.menus().RegisterForm(shop);
  shop->SetVisible(true);

  ui_.Hover(420, 320);
  ui_.Down();
  ASSERT_EQ(ui_.menus().FDragSource, held);
  ASSERT_EQ(ui_.cursor().Holding, 1);
  // From here on the test leaves shop and held alone and reads only the handler, the cursor and
  // its own counter.
  ui_.menus().QueueFree(shop);
  ui_.Move(200, 200);
  ui_.Frame();
  EXPECT_EQ(ui_.menus().FDragSource, nullptr);
  EXPECT_EQ(ui_.cursor().Holding, 0);
  EXPECT_EQ(ui_.cursor().DragIcon, 0);
  ui_.Up();
  EXPECT_EQ(shopDrops, 0);

  // The cursor works again: a drag from the panel's image starts and ends.
  ui_.Drag(120, 120, 300, 300);
  ASSERT_EQ(drops_.size(), 1u);
  EXPECT_EQ(ui_.cursor().Holding, 0);
}

TEST_F(ImageTest, DoubleClickReportsTheId) {
  ui_.Click(120, 120);
  ui_.DoubleClick();
  EXPECT_EQ(dbl_, std::vector<int32_t>{3});
}

}  // namespace
