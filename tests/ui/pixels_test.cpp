// The controls drawn for real: pictures from a menu archive through the
// picture cache, text through the glyph renderer, onto the back surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "support/archive_writer.h"
#include "support/glyph_writer.h"
#include "support/menu_pic_writer.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"
#include "text/chinese.h"
#include "text/gb_big5.h"
#include "text/glyph_tables.h"
#include "ui/button.h"
#include "ui/label.h"

namespace {

// Five different values, so a pixel read back tells which layer drew it: untouched surface, window
// picture, either button frame or text.
constexpr uint16_t kPaper = 0x2222, kBack = 0x1111, kUp = 0xF800, kDown = 0x07E0, kText = 0xFFFF;

// A strip of two 10 x 10 frames (kUp, kDown) whose column 3 is clear in both.
std::string ButtonStrip() {
  // Pixels go in row by row, both frames side by side. x % 10 == 3 hits columns 3 and 13, which is
  // column 3 of each frame; the value 0 there is what the drawing treats as clear.
  std::vector<uint16_t> px;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) px.push_back(x % 10 == 3 ? 0 : (x < 10 ? kUp : kDown));
  return vdtest::MenuPicEntry(20, 10, px);
}

// Points the global picture cache, text renderer and back surface at objects of its own for one
// test, and puts the old pointers back afterwards.
class PixelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The archive has to be on disk before the cache is constructed on it.
    dir_.WriteFile(
        "pic\\menu.mrg",
        vdtest::ArchiveWriter().Add("bg", vdtest::SolidMenuPic(60, 40, kBack)).Add("btn", ButtonStrip()).Build());
    cache_ = std::make_unique<Tvr_CachePicDB>(dir_.Path() + "pic/menu.mrg");
    oldCache_ = vr_CachePicDB;
    vr_CachePicDB = cache_.get();

    // Code tables, glyph files, font tables and glyph surfaces are all set up before the text
    // renderer is created.
    FillCodeTables();
    vdtest::WriteDefaultGlyphSet(dir_, 1, 0x5A);
    FontSetFlag = 1;
    LoadFontTables();
    SetUpGlyphSurfaces(2);
    chinese_ = std::make_unique<Tvr_Chinese>();
    oldChinese_ = vr_Chinese;
    vr_Chinese = chinese_.get();

    screen_.SetSize(800, 600);
    std::fill_n(screen_.Pixels, 800 * 600, kPaper);
    oldBack_ = BackSurface;
    BackSurface = &screen_;
  }
  // Each global gets its old pointer back before the object it pointed to is destroyed; cache_ and
  // screen_ live on until the fixture itself goes.
  void TearDown() override {
    BackSurface = oldBack_;
    vr_Chinese = oldChinese_;
    chinese_.reset();
    FreeGlyphSurfaces();
    FreeFontTables();
    vr_CachePicDB = oldCache_;
  }
  uint16_t At(int32_t x, int32_t y) const { return screen_.PixelAt(x, y); }

  // Members are destroyed in reverse order, so the directory outlives the cache that was opened on
  // a file in it.
  vdtest::TempDir dir_;
  vdtest::UiDriver ui_{false};
  std::unique_ptr<Tvr_CachePicDB> cache_;
  std::unique_ptr<Tvr_Chinese> chinese_;
  Tvr_PlainPic screen_;
  Tvr_CachePicDB* oldCache_ = nullptr;
  Tvr_Chinese* oldChinese_ = nullptr;
  Tvr_PlainPic* oldBack_ = nullptr;
};

// Child positions are relative to the window at (100, 100): the button covers 105 to 114 both
// ways, and its clear column falls on x = 108. The label's single character fills the 8 x 15 cell
// from (130, 105).
TEST_F(PixelsTest, WindowButtonAndLabelOnTheBackSurface) {
  vdtest::TestWindow window(100, 100, 60, 40, cache_->GetPictureId("bg"));
  auto* button = new Tvr_Button(&window);
  button->SetBounds(5, 5, 10, 10);
  button->Picture = cache_->GetPictureId("btn");
  auto* label = new Tvr_Label(&window);
  label->SetCaption("A");
  label->MoveTo(30, 5);
  label->SetFontColor(kText);
  int clicks = 0;
  button->OnClick = [&] { ++clicks; };
  ui_.menus().RegisterForm(&window);
  window.SetVisible(true);

  ui_.Hover(106, 106);
  EXPECT_EQ(At(99, 100), kPaper);
  EXPECT_EQ(At(100, 100), kBack);
  EXPECT_EQ(At(105, 105), kUp);
  EXPECT_EQ(At(108, 105), kBack);  // the clear column shows the window behind
  EXPECT_EQ(At(114, 114), kUp);
  EXPECT_EQ(At(115, 105), kBack);
  int textPixels = 0;
  for (int y = 105; y < 120; ++y)
    for (int x = 130; x < 138; ++x) {
      textPixels += At(x, y) == kText;
      EXPECT_TRUE(At(x, y) == kText || At(x, y) == kBack) << x << "," << y;  // drawn transparent
    }
  // Without this check the loop would also pass if no text had been drawn at all.
  EXPECT_GT(textPixels, 0);
  EXPECT_EQ(ui_.menus().FHoverObject, button);

  ui_.Hover(108, 106);  // the clear column is no hit
  EXPECT_EQ(ui_.menus().FHoverObject, &window);

  ui_.Click(106, 106);
  EXPECT_EQ(clicks, 1);
  // The down frame appears in the frame after the click and has gone back to the up frame 13
  // frames later.
  ui_.Frame();
  EXPECT_EQ(At(105, 105), kDown);
  ui_.Frames(13);
  EXPECT_EQ(At(105, 105), kUp);
  ui_.menus().UnregisterForm(&window);
}

}  // namespace
