/*
 * Draws small numbered or single-coloured 16-bit pictures onto a plain background, then compares
 * single pixels and counts how many changed, which checks clipping, colour keys, blending and hit
 * tests. Further tests cover loading, size limits and the module's global pictures. A hit draw
 * also passes its owner to a process-wide receiver, which BindPictureHover connects to the menu
 * handler's FHoverObject. Tests that replace MenuHandler or ChineseType restore the old value at
 * the end, because those globals outlive the test.
 */
#include "resources/plain_pic.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "base/settings.h"
#include "platform/range_error.h"
#include "resources/mrg_file.h"
#include "support/allocation_probe.h"
#include "support/archive_writer.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"
#include "ui/picture_hover_binding.h"

namespace {

// A w x h picture whose pixel (x, y) is 100 * y + x + 1 (never 0).
void FillNumbered(Tvr_PlainPic& pic, int32_t w, int32_t h) {
  pic.SetSize(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) pic.Row(y)[x] = static_cast<uint16_t>(100 * y + x + 1);
}

void Fill(Tvr_PlainPic& pic, int32_t w, int32_t h, uint16_t v) {
  pic.SetSize(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) pic.Row(y)[x] = v;
}

// Over a background of v this is the number of pixels a draw changed, provided the source holds no
// v itself; FillNumbered ensures that for 0.
int CountNot(const Tvr_PlainPic& pic, uint16_t v) {
  int n = 0;
  for (int32_t y = 0; y < pic.Height; ++y)
    for (int32_t x = 0; x < pic.Width; ++x) n += pic.PixelAt(x, y) != v;
  return n;
}

TEST(PlainPic, DrawPicClipsAgainstTheDestination) {
  Tvr_PlainPic dst, src;
  Fill(dst, 800, 600, 0);
  FillNumbered(src, 10, 10);
  // Five columns and five rows fall off the top left, so source (5, 5) lands on (0, 0) and 5 x 5
  // pixels remain.
  dst.DrawPic(-5, -5, src, 0);
  EXPECT_EQ(dst.PixelAt(0, 0), src.PixelAt(5, 5));
  EXPECT_EQ(dst.PixelAt(4, 4), src.PixelAt(9, 9));
  EXPECT_EQ(CountNot(dst, 0), 25);

  Fill(dst, 800, 600, 0);
  dst.DrawPic(800, 0, src, 0);
  dst.DrawPic(0, 600, src, 0);
  dst.DrawPic(-10, 0, src, 0);
  EXPECT_EQ(CountNot(dst, 0), 0);

  dst.DrawPic(795, 597, src, 0);
  EXPECT_EQ(dst.PixelAt(799, 599), src.PixelAt(4, 2));
  EXPECT_EQ(CountNot(dst, 0), 15);
}

TEST(PlainPic, SourceRectangleIsClippedAgainstBothPictures) {
  Tvr_PlainPic dst, src;
  Fill(dst, 20, 20, 0);
  FillNumbered(src, 10, 10);
  dst.DrawPicRect(3, 4, src, Rect(2, 2, 5, 4), 0);
  EXPECT_EQ(dst.PixelAt(3, 4), src.PixelAt(2, 2));
  EXPECT_EQ(dst.PixelAt(5, 5), src.PixelAt(4, 3));
  EXPECT_EQ(CountNot(dst, 0), 6);

  // A rectangle reaching past the source draws only the source's part, at
  // the place it would have had.
  Fill(dst, 20, 20, 0);
  // Only columns 0 to 9 of rows 8 and 9 exist, 20 pixels. The two missing left columns still take
  // up room, so source column 0 lands on column 2.
  dst.DrawPicRect(0, 0, src, Rect(-2, 8, 12, 14), 0);
  EXPECT_EQ(CountNot(dst, 0), 20);
  EXPECT_EQ(dst.PixelAt(2, 0), src.PixelAt(0, 8));
  EXPECT_EQ(dst.PixelAt(11, 1), src.PixelAt(9, 9));
}

TEST(PlainPic, KeyAndModeSelectTheOperation) {
  Tvr_PlainPic src;
  src.SetSize(2, 1);
  src.Row(0)[0] = 0;  // black, the key colour
  src.Row(0)[1] = 0x0841;
  src.SetKeyColor(0);
  struct Case {
    const char* what;
    uint8_t keyEnabled;
    std::function<void(Tvr_PlainPic&)> draw;
    uint16_t under0, under1;  // results over a 0x1000 destination
  };
  // In 5-6-5 bits 0x0841 is red 1, green 2, blue 1. Tinting by the same value doubles it to 0x1082
  // without using the destination, adding it to 0x1000 gives 0x1841, alpha 256 leaves the source
  // unchanged, and scale 128 doubles it. Where 0x1000 is expected, the pixel was skipped.
  const Case cases[] = {
      {"copy: mode 1 but key disabled copies the key colour", 0, [&](auto& d) { d.DrawPic(0, 0, src, 1); }, 0, 0x0841},
      {"copy: keyed", 1, [&](auto& d) { d.DrawPic(0, 0, src, 1); }, 0x1000, 0x0841},
      {"copy: mode 0", 1, [&](auto& d) { d.DrawPic(0, 0, src, 0); }, 0, 0x0841},
      {"tint skips the key even when disabled", 0, [&](auto& d) { d.DrawPicTinted(0, 0, src, 0x0841); }, 0x1000,
       0x1082},
      {"alpha mode 0 passes black over", 0, [&](auto& d) { d.DrawPicAlpha(0, 0, src, 256, 0); }, 0x1000, 0x0841},
      {"add mode 0 passes black over", 0, [&](auto& d) { d.DrawPicAdd(0, 0, src, 0); }, 0x1000, 0x1841},
      {"scaled keyed", 1, [&](auto& d) { d.DrawPicScaled(0, 0, src, 128, 1); }, 0x1000, 0x1082},
  };
  for (const Case& c : cases) {
    Tvr_PlainPic dst;
    Fill(dst, 2, 1, 0x1000);
    // The lambdas refer to src itself, so its key flag has to be set before the draw; the key
    // colour stays 0 throughout.
    src.SetKeyEnabled(c.keyEnabled);
    c.draw(dst);
    EXPECT_EQ(dst.PixelAt(0, 0), c.under0) << c.what;
    EXPECT_EQ(dst.PixelAt(1, 0), c.under1) << c.what;
  }

  // A keyed source with another key colour passes black over in blending.
  Tvr_PlainPic dst;
  Fill(dst, 2, 1, 0x1000);
  src.SetKeyEnabled(1);
  src.SetKeyColor(0x0841);
  // With the key in use, the key colour is skipped instead of black: black is written as 0, and
  // the 0x0841 pixel leaves 0x1000 standing.
  dst.DrawPicAlpha(0, 0, src, 256, 1);
  EXPECT_EQ(dst.PixelAt(0, 0), 0);
  EXPECT_EQ(dst.PixelAt(1, 0), 0x1000);
}

TEST(PlainPic, CheckerIsFixedToTheDestination) {
  Tvr_PlainPic src;
  Fill(src, 4, 2, 0x0841);
  for (int32_t x0 : {0, 1, -1}) {
    Tvr_PlainPic dst;
    Fill(dst, 6, 3, 0);
    // The destination's x + y decides. At x0 = 0 source (0, 0) falls on (0, 1), an odd sum, and is
    // skipped; at x0 = 1 it falls on (1, 1) and is drawn.
    dst.DrawPicChecker(x0, 1, src);
    for (int32_t y = 0; y < 3; ++y)
      for (int32_t x = 0; x < 6; ++x) {
        bool covered = x >= x0 && x < x0 + 4 && y >= 1;
        EXPECT_EQ(dst.PixelAt(x, y), covered && (x + y) % 2 == 0 ? 0x0841 : 0) << "at " << x0 << ": " << x << "," << y;
      }
  }
}

TEST(PlainPic, HitDrawingReportsTheOwnerOnVisiblePixels) {
  Tvr_MenuHandler handler;
  Tvr_MenuHandler* old = MenuHandler;
  MenuHandler = &handler;
  BindPictureHover();
  int owner = 0, other = 0;
  Tvr_PlainPic dst, src;
  Fill(dst, 20, 20, 0);
  FillNumbered(src, 4, 4);
  src.Row(1)[1] = 0;
  src.SetKeyEnabled(1);
  src.SetKeyColor(0);
  struct Case {
    const char* what;
    int32_t mx, my;
    uint8_t mode;
    bool hit;
  };
  const Case cases[] = {
      {"visible pixel", 10, 10, 1, true},        {"key-coloured pixel", 11, 11, 1, false},
      {"key pixel, unkeyed", 11, 11, 0, true},   {"outside, left", 9, 10, 1, false},
      {"outside, right edge", 14, 10, 0, false},
  };
  for (const Case& c : cases) {
    // Starting from other shows that a miss leaves FHoverObject as it was instead of clearing it.
    handler.FHoverObject = &other;
    EXPECT_EQ(dst.DrawPicHit(&owner, c.mx, c.my, 10, 10, src, c.mode), c.hit) << c.what;
    EXPECT_EQ(handler.FHoverObject, c.hit ? &owner : &other) << c.what;
  }
  // Only the drawn part of a sheet can be hit: the source pixel right of the
  // rectangle is opaque but was not drawn.
  handler.FHoverObject = nullptr;
  EXPECT_TRUE(dst.DrawPicRectHit(&owner, 0, 0, 0, 0, src, Rect(2, 0, 3, 1), 1));
  EXPECT_FALSE(dst.DrawPicRectHit(&other, 1, 0, 0, 0, src, Rect(2, 0, 3, 1), 1));
  EXPECT_EQ(handler.FHoverObject, &owner);
  // Checker hits follow the source's even pixels, which are transparent.
  EXPECT_FALSE(dst.DrawPicCheckerHit(&other, 10, 10, 10, 10, src));
  EXPECT_TRUE(dst.DrawPicCheckerHit(&other, 11, 10, 10, 10, src));
  EXPECT_EQ(handler.FHoverObject, &other);
  MenuHandler = old;
}

TEST(PlainPic, WithoutAReceiverAHitIsOnlyReturned) {
  Tvr_MenuHandler handler;
  Tvr_MenuHandler* old = MenuHandler;
  MenuHandler = &handler;
  // An empty receiver cuts the link to the handler, so a hit is returned but not stored. The later
  // BindPictureHover call restores the link, also for tests that follow.
  SetPictureHitReceiver({});
  int owner = 0;
  Tvr_PlainPic dst, src;
  Fill(dst, 20, 20, 0);
  FillNumbered(src, 4, 4);
  EXPECT_TRUE(dst.DrawPicHit(&owner, 10, 10, 10, 10, src, 0));
  EXPECT_EQ(handler.FHoverObject, nullptr);
  BindPictureHover();
  EXPECT_TRUE(dst.DrawPicHit(&owner, 10, 10, 10, 10, src, 0));
  EXPECT_EQ(handler.FHoverObject, &owner);
  MenuHandler = old;
}

TEST(PlainPic, KeyTestsOutsideThePicture) {
  Tvr_PlainPic pic;
  Fill(pic, 3, 2, 7);
  // One step past each side, 3 being the width and 2 the height. Such points count as key whatever
  // colour is asked for.
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
    EXPECT_TRUE(pic.IsKeyAt(x, y, 1234)) << x << "," << y;
    EXPECT_TRUE(pic.IsKeyAtChecker(x, y, 1234)) << x << "," << y;
  }
  EXPECT_FALSE(pic.IsKeyAt(0, 0, 1234));
  EXPECT_TRUE(pic.IsKeyAt(0, 0, 7));
  // Here x + y decides as well as the colour: both pixels hold 7, not the key 1234, yet the even
  // sum counts as key.
  EXPECT_TRUE(pic.IsKeyAtChecker(1, 1, 1234));
  EXPECT_FALSE(pic.IsKeyAtChecker(1, 0, 1234));
}

TEST(PlainPic, DrawingIntoAPictureWithoutBufferThrows) {
  Tvr_PlainPic empty, src;
  Fill(src, 2, 2, 1);
  try {
    empty.DrawPic(0, 0, src, 0);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "memory not load");
  }
  EXPECT_THROW(empty.DrawPicAlpha(0, 0, src, 3, 0), std::runtime_error);
  EXPECT_THROW(empty.DrawPicChecker(0, 0, src), std::runtime_error);
}

TEST(PlainPic, ShadowMask) {
  Tvr_PlainPic src, mask;
  Fill(src, 2, 2, 0x1234);
  mask.SetSize(2, 2);
  ASSERT_TRUE(Tvr_PlainPic::MakeShadowMask(src, mask));
  EXPECT_EQ(mask.PixelAt(0, 0), 0x0841);
  EXPECT_EQ(mask.PixelAt(1, 0), 0);
  EXPECT_EQ(mask.PixelAt(0, 1), 0);
  EXPECT_EQ(mask.PixelAt(1, 1), 0x0841);
  // Now the whole source has the key colour, so the second run must replace the 0x0841 that the
  // first left at (0, 0).
  src.SetKeyColor(0x1234);
  ASSERT_TRUE(Tvr_PlainPic::MakeShadowMask(src, mask));
  EXPECT_EQ(mask.PixelAt(0, 0), 0);
  mask.SetSize(3, 2);
  EXPECT_FALSE(Tvr_PlainPic::MakeShadowMask(src, mask));
}

TEST(PlainPic, LoadFromRgb24HonoursTheRowPitch) {
  // Width 5: 15 bytes of pixels, rows padded to 16.
  std::vector<uint8_t> rows(32, 0xEE);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x) {
      uint8_t* p = &rows[static_cast<size_t>(y * 16 + x * 3)];
      // Each channel loses its low bits. For x = 4 red is 255 - 32 = 223, and 223 / 8 = 27 = 31 -
      // x; for y = 1 green is 8, and 8 / 4 = 2.
      p[0] = static_cast<uint8_t>(8 * x);        // blue
      p[1] = static_cast<uint8_t>(4 * y + 4);    // green
      p[2] = static_cast<uint8_t>(255 - 8 * x);  // red
    }
  Tvr_PlainPic pic(5, 2);
  pic.LoadFromRgb24(rows, 16);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(pic.PixelAt(x, y), ((31 - x) << 11) | ((y + 1) << 5) | x) << x << "," << y;
  // Two rows need at least 16 + 15 = 31 bytes, so 30 are too few; a pitch of 14 cannot hold a
  // row's 15 pixel bytes.
  EXPECT_THROW(pic.LoadFromRgb24(std::span(rows).first(30), 16), vd::RangeError);
  EXPECT_THROW(pic.LoadFromRgb24(rows, 14), vd::RangeError);
}

TEST(PlainPic, LoadFromMrg) {
  vdtest::TempDir dir;
  vdtest::ArchiveWriter w;
  // The bad sizes aim at arithmetic that could hide them: 0x10000 x 0x10000 is 2^32, which is 0 in
  // 32 bits, and a zero side makes the pixel count 0 however large the other is. The entry 8193
  // wide is refused although all its pixels are present.
  w.Add("a", vdtest::Pic16Entry(2, 2, {1, 2, 3, 4}))
      .Add("b", vdtest::Pic16Entry(2, 2, {5, 6, 7, 8}) + "trailing bytes are ignored")
      .Add("c", vdtest::Pic16Entry(3, 1, {9, 10, 11}))
      .Add("short", vdtest::Pic16Entry(3, 3, {1, 2, 3}))
      .Add("huge", vdtest::Le32(0x10000) + vdtest::Le32(0x10000))
      .Add("negative", vdtest::Le32(-1) + vdtest::Le32(2))
      .Add("width 2^30, height 0", vdtest::Pic16Entry(1 << 30, 0, {}) + "x")
      .Add("zero width, huge height", vdtest::Pic16Entry(0, INT32_MAX, {}) + "x")
      .Add("empty", vdtest::Pic16Entry(0, 0, {}) + "x")
      .Add("above the cap", vdtest::Pic16Entry(8193, 1, std::vector<uint16_t>(8193, 1)));
  dir.WriteFile("pic/p.mrg", w.Build());
  Tvr_MrgFile archive("pic\\p.mrg");
  Tvr_PlainPic pic;
  pic.LoadFromMrg(archive, archive.IndexOf("a"));
  EXPECT_EQ(pic.Width, 2);
  EXPECT_EQ(pic.Pitch, 4);
  EXPECT_EQ(pic.PixelAt(1, 1), 4);
  uint16_t* buffer = pic.Pixels;
  pic.LoadFromMrg(archive, archive.IndexOf("b"));
  EXPECT_EQ(pic.Pixels, buffer);  // same size: the buffer is reused
  EXPECT_EQ(pic.PixelAt(0, 1), 7);
  pic.LoadFromMrg(archive, archive.IndexOf("c"));
  EXPECT_EQ(pic.Width, 3);
  EXPECT_EQ(pic.Height, 1);
  EXPECT_EQ(pic.PixelAt(2, 0), 11);
  for (const char* bad :
       {"short", "huge", "negative", "width 2^30, height 0", "zero width, huge height", "empty", "above the cap"}) {
    // Made before the load and anew for each entry, so that an earlier load cannot affect the
    // figure.
    vdtest::AllocationProbe probe;
    EXPECT_THROW(pic.LoadFromMrg(archive, archive.IndexOf(bad)), vd::RangeError) << bad;
    // The picture keeps its buffer; nothing the size fields asked for is reserved.
    if (probe.Available()) {
      EXPECT_LT(probe.Largest(), 4096u) << bad;
    }
    EXPECT_EQ(pic.Width, 3) << bad;
    EXPECT_EQ(pic.Pitch, 6) << bad;
  }
}

TEST(PlainPic, AWidthWithoutA32BitPitchIsRefused) {
  Tvr_PlainPic pic(2, 2);
  uint16_t* buffer = pic.Pixels;
  // The pitch is twice the width in a signed 32-bit field: 2^30 would give 2^31, one above
  // INT32_MAX, while 2^30 - 1 gives 2^31 - 2 and is accepted.
  EXPECT_THROW(pic.SetSize(1 << 30, 0), vd::RangeError);
  EXPECT_THROW(pic.SetSize(INT32_MAX, 1), vd::RangeError);
  EXPECT_EQ(pic.Pixels, buffer);
  EXPECT_EQ(pic.Pitch, 4);
  pic.SetSize((1 << 30) - 1, 0);
  EXPECT_EQ(pic.Pitch, INT32_MAX - 1);
}

TEST(PlainPic, ModuleState) {
  EXPECT_EQ(BackBuffer.Width, 800);
  EXPECT_EQ(BackBuffer.Height, 600);
  EXPECT_EQ(LightMap.Pitch, 1600);
  EXPECT_NE(BackBuffer.Pixels, nullptr);
  int32_t old = ChineseType;
  ChineseType = 0;
  EXPECT_TRUE(IsSimplifiedChinese(false));
  ChineseType = 1;
  EXPECT_FALSE(IsSimplifiedChinese(false));
  ChineseType = old;
}

}  // namespace
