/*
 * Checks the routines that copy, blend and shade 16-bit pixels, in 565 and in 555 output. Small
 * cases fix single results by hand, and guard words or spare columns show writes outside the
 * target. For alpha blending and shading, a plain scalar formula in the test is the reference,
 * compared over every source colour so that vector and scalar kernels must agree bit for bit.
 * Rectangles exclude their right and bottom edges, and pitches are given in bytes while the test
 * buffers are indexed in pixels.
 */
#include "resources/pixel_routines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// A w x h buffer of 16-bit pixels, pitch 2w, with guard words after the last
// pixel that no routine may touch.
struct Canvas {
  // The whole buffer is filled first, and then the last kGuard words are overwritten with 0xBEEF.
  Canvas(int32_t w, int32_t h, uint16_t fill) : w(w), h(h), px(static_cast<size_t>(w * h) + kGuard, fill) {
    for (size_t i = 0; i < kGuard; ++i) px[static_cast<size_t>(w * h) + i] = 0xBEEF;
  }
  // There is no bounds check here: an x beyond the width lands in the next row.
  uint16_t& at(int32_t x, int32_t y) { return px[static_cast<size_t>(y * w + x)]; }
  uint16_t* data() { return px.data(); }
  int32_t pitch() const { return 2 * w; }
  bool GuardIntact() const {
    for (size_t i = 0; i < kGuard; ++i)
      if (px[static_cast<size_t>(w * h) + i] != 0xBEEF) return false;
    return true;
  }
  static constexpr size_t kGuard = 4;
  int32_t w, h;
  std::vector<uint16_t> px;
};

// Red and blue take 0 to 31 and green 0 to 63. Nothing is masked, so a larger value would spill
// into the neighbouring channel.
uint16_t Rgb(int r, int g, int b) {
  return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

// Every rectangle routine with fixed further arguments; none of them keys the
// source value 0x1234 used below.
using Blit = std::function<void(const uint16_t*, uint16_t*, const TRect&, int32_t, int32_t, int32_t, int32_t)>;
// Wraps the routines in one common signature: source, destination, rectangle, target x and y,
// source pitch, destination pitch. A new rectangle routine added here is covered by the bounds
// test as well.
const std::vector<std::pair<const char*, Blit>>& AllRoutines() {
  static const std::vector<std::pair<const char*, Blit>> routines = {
      {"Key", [](auto s, auto d, auto& r, auto x, auto y, auto sp, auto dp) { BlitKey565(s, d, r, x, y, 1, sp, dp); }},
      {"Key555",
       [](auto s, auto d, auto& r, auto x, auto y, auto sp, auto dp) { BlitKey565To555(s, d, r, x, y, 1, sp, dp); }},
      {"Add",
       [](auto s, auto d, auto& r, auto x, auto y, auto sp, auto dp) { BlitAddKey565(s, d, r, x, y, 1, sp, dp); }},
      {"Tint", [](auto s, auto d, auto& r, auto x, auto y, auto sp,
                  auto dp) { BlitTintKey565(s, d, r, x, y, 1, 0x0841, sp, dp); }},
      {"Scaled", [](auto s, auto d, auto& r, auto x, auto y, auto sp,
                    auto dp) { BlitScaledKey565(s, d, r, x, y, 80, 1, sp, dp); }},
      {"Alpha", [](auto s, auto d, auto& r, auto x, auto y, auto sp,
                   auto dp) { BlitAlphaKey565(s, d, r, x, y, 200, 1, sp, dp); }},
      {"Checker", [](auto s, auto d, auto& r, auto x, auto y, auto sp,
                     auto dp) { BlitCheckerKey565(s, d, r, x, y, 1, sp, dp, 0); }},
      {"CheckerTint", [](auto s, auto d, auto& r, auto x, auto y, auto sp,
                         auto dp) { BlitCheckerTintKey565(s, d, r, x, y, 1, 0x0841, sp, dp, 1); }},
      {"Max", [](auto s, auto d, auto& r, auto x, auto y, auto sp, auto dp) { BlitMax565(s, d, r, x, y, sp, dp); }},
      {"MaxDoubled",
       [](auto s, auto d, auto& r, auto x, auto y, auto sp, auto dp) { BlitMaxDoubled565(s, d, r, x, y, sp, dp); }},
  };
  return routines;
}

TEST(PixelRoutines, ChangeOnlyTheRectangle) {
  for (const auto& [name, blit] : AllRoutines()) {
    // The two widths differ, so a routine that mixed up its pitches would write in the wrong
    // place.
    Canvas src(9, 4, 0x1234), dst(8, 4, 0x0000);
    // A 5 x 2 rectangle from (3, 1) of the source to (1, 2) of the destination.
    blit(src.data(), dst.data(), Rect(3, 1, 8, 3), 1, 2, src.pitch(), dst.pitch());
    for (int32_t y = 0; y < 4; ++y)
      for (int32_t x = 0; x < 8; ++x) {
        bool inside = x >= 1 && x < 6 && y >= 2 && y < 4;
        if (!inside) {
          EXPECT_EQ(dst.at(x, y), 0) << name << " changed (" << x << "," << y << ")";
        }
      }
    // Two neighbours are combined because a checkerboard routine draws only one of them: phase 0
    // draws the first, phase 1 the second.
    EXPECT_NE(dst.at(1, 2) | dst.at(2, 2), 0) << name << " drew nothing";
    EXPECT_TRUE(dst.GuardIntact()) << name;
    // An empty rectangle reads and writes nothing, not even through null pointers.
    blit(nullptr, nullptr, Rect(2, 2, 2, 5), 0, 0, 0, 0);
    blit(nullptr, nullptr, Rect(2, 2, 6, 2), 0, 0, 0, 0);
  }
}

struct PixelCase {
  const char* what;
  std::function<void(const uint16_t*, uint16_t*)> blit;  // on a 1 x 1 rectangle
  uint16_t s, d, expected;
};

TEST(PixelRoutines, PixelResults) {
  const TRect r = Rect(0, 0, 1, 1);
  // The inner lambdas capture by value, since they outlive the call that makes them. Both pitches
  // are 2 bytes, one pixel.
  auto key = [r](uint16_t k) { return [r, k](const uint16_t* s, uint16_t* d) { BlitKey565(s, d, r, 0, 0, k, 2, 2); }; };
  auto add = [r](uint16_t k) {
    return [r, k](const uint16_t* s, uint16_t* d) { BlitAddKey565(s, d, r, 0, 0, k, 2, 2); };
  };
  // A factor of 64 means 1.0, and factors stop at 256, which is 4.0. Channels are scaled apart,
  // truncated and then saturated: 31 * 32 / 64 gives 15, while 0x8410 holds 16, 32 and 16, whose
  // doubles exceed the limits and become white.
  auto scaled = [r](uint16_t f) {
    return [r, f](const uint16_t* s, uint16_t* d) { BlitScaledKey565(s, d, r, 0, 0, f, 1, 2, 2); };
  };
  // An alpha of 256 is fully opaque. Red 31 over 0 at 128 gives ((31 + 64) * 128 >> 8) - 32 = 47 -
  // 32 = 15, which is 0x7800 in place.
  auto alpha = [r](uint16_t a, uint16_t k) {
    return [r, a, k](const uint16_t* s, uint16_t* d) { BlitAlphaKey565(s, d, r, 0, 0, a, k, 2, 2); };
  };
  // Green loses its lowest bit in 555. The source 0x0020 therefore converts to 0 and counts as the
  // key 0, although the 565 words differ.
  auto to555 = [r](uint16_t k) {
    return [r, k](const uint16_t* s, uint16_t* d) { BlitKey565To555(s, d, r, 0, 0, k, 2, 2); };
  };
  // The tint is added to the source, not to the destination; the destination matters only where
  // the source is keyed.
  auto tint = [r](uint16_t t) {
    return [r, t](const uint16_t* s, uint16_t* d) { BlitTintKey565(s, d, r, 0, 0, 1, t, 2, 2); };
  };
  // The words are compared whole as signed 16-bit numbers, not channel by channel: 0x8000 is
  // -32768 and loses to 0x7FFF. Doubling wraps in the same way, so 0x4000 becomes negative and
  // loses to 1.
  auto max = [r](const uint16_t* s, uint16_t* d) { BlitMax565(s, d, r, 0, 0, 2, 2); };
  auto maxDoubled = [r](const uint16_t* s, uint16_t* d) { BlitMaxDoubled565(s, d, r, 0, 0, 2, 2); };
  const PixelCase cases[] = {
      {"key: keyed pixel", key(5), 5, 0x1111, 0x1111},
      {"key: other pixel", key(5), 7, 0x1111, 7},
      {"add: white saturates", add(0), 0xFFFF, 0x1234, 0xFFFF},
      {"add: channels add", add(0), 0x0841, 0x0841, 0x1082},
      {"add: per-channel saturation", add(0), Rgb(20, 40, 20), Rgb(20, 10, 5), Rgb(31, 50, 25)},
      {"add: key", add(0), 0, 0x1234, 0x1234},
      {"scaled: 64 copies", scaled(64), 0x1234, 0, 0x1234},
      {"scaled: 128 doubles and saturates", scaled(128), 0x8410, 0, 0xFFFF},
      {"scaled: 1000 acts as 256", scaled(1000), 0x0841, 0, Rgb(4, 8, 4)},
      {"scaled: 32 halves, truncating", scaled(32), Rgb(31, 63, 31), 0, Rgb(15, 31, 15)},
      {"alpha: 128 red over black", alpha(128, 1), 0xF800, 0, 0x7800},
      {"alpha: 0 keeps the destination", alpha(0, 1), 0xFFFF, 0x1234, 0x1234},
      {"alpha: 256 gives the source", alpha(256, 1), 0x1234, 0xFFFF, 0x1234},
      {"alpha: above 256 counts as 256", alpha(999, 1), 0x1234, 0xFFFF, 0x1234},
      {"alpha: 255, black over red", alpha(255, 1), 0, 0xF800, 0},
      {"alpha: key", alpha(128, 0), 0, 0xF800, 0xF800},
      {"555: lowest green bit alone is keyed", to555(0), 0x0020, 0x1111, 0x1111},
      {"555: white", to555(0), 0xFFFF, 0, 0x7FFF},
      {"555: red", to555(0), 0xF800, 0, 0x7C00},
      {"tint: old destination unused", tint(0x0841), 0x0841, 0xFFFF, 0x1082},
      {"tint: saturates", tint(Rgb(31, 0, 0)), Rgb(4, 5, 6), 0, Rgb(31, 5, 6)},
      {"max: signed comparison", max, 0x8000, 0x7FFF, 0x7FFF},
      {"max: larger source", max, 7, 5, 7},
      {"max doubled: doubled source wins", maxDoubled, 3, 5, 6},
      {"max doubled: doubling wraps negative", maxDoubled, 0x4000, 1, 1},
  };
  for (const PixelCase& c : cases) {
    // The blit writes through its pointers, so it works on copies and the table stays as it is.
    uint16_t s = c.s, d = c.d;
    c.blit(&s, &d);
    EXPECT_EQ(d, c.expected) << c.what;
  }
}

TEST(PixelRoutines, AlphaStaysBetweenDestinationAndSource) {
  // Every pair of channel values, in every channel at once.
  Canvas src(64, 64, 0), dst(64, 64, 0);
  // x is the source level and y the destination level. Green runs through all 64 levels, while red
  // and blue wrap at 32 and so meet each pair several times.
  for (int x = 0; x < 64; ++x)
    for (int y = 0; y < 64; ++y) {
      src.at(x, y) = Rgb(x & 31, x, x & 31);
      dst.at(x, y) = Rgb(y & 31, y, y & 31);
    }
  for (uint16_t a : {1, 2, 3, 63, 64, 127, 128, 129, 200, 255}) {
    Canvas out = dst;
    // The key 0xFFFF occurs in the source only at x = 63. Those pixels keep the destination, which
    // also lies within the bounds checked below.
    BlitAlphaKey565(src.data(), out.data(), Rect(0, 0, 64, 64), 0, 0, a, 0xFFFF, src.pitch(), out.pitch());
    for (int x = 0; x < 64; ++x)
      for (int y = 0; y < 64; ++y) {
        uint16_t v = out.at(x, y);
        // Each triple holds the result, the source and the destination level of one channel.
        int ch[3][3] = {{v >> 11, x & 31, y & 31}, {(v >> 5) & 63, x, y}, {v & 31, x & 31, y & 31}};
        for (auto& c : ch) {
          EXPECT_GE(c[0], std::min(c[1], c[2])) << "alpha " << a << " x " << x << " y " << y;
          EXPECT_LE(c[0], std::max(c[1], c[2])) << "alpha " << a << " x " << x << " y " << y;
        }
        // Blending a colour with itself must give exactly that colour, so rounding may not shift
        // it by even one step.
        if (x == y) {
          EXPECT_EQ(v, src.at(x, y));
        }
      }
  }
}

// Every source colour over varied targets, for every alpha, in rows as wide
// as a figure and in rows whose last group of sixteen overlaps the one before:
// whichever kernel the processor runs, the words are those of the formula.
TEST(PixelRoutines, AlphaMatchesTheFormulaForEveryColourAndAlpha) {
  // The reference works on unsigned numbers. Adding 64 keeps the difference positive, as it is
  // never below -63, and the final a >> 2 removes what the 64 contributed. For 0 over 31 at alpha
  // 255 this is 31 + (33 * 255 >> 8) - 63 = 31 + 32 - 63 = 0. The order of the truncating shifts
  // is part of the expected result.
  auto formula = [](uint16_t s, uint16_t d, uint16_t alpha, uint16_t key) -> uint16_t {
    if (s == key) return d;
    const uint32_t a = std::min<uint32_t>(alpha, 256);
    auto channel = [a](uint32_t x, uint32_t y) { return y + (((x - y + 64) * a) >> 8) - (a >> 2); };
    return static_cast<uint16_t>(channel(s >> 11, d >> 11) << 11 | channel((s >> 5) & 63, (d >> 5) & 63) << 5 |
                                 channel(s & 31, d & 31));
  };
  struct Shape {
    int32_t w, h;
  };
  // 80 x 820 holds every colour once; 37-pixel rows end on an overlapping group.
  for (const Shape shape : {Shape{80, 820}, Shape{37, 40}}) {
    // The destination is three pixels wider and one row taller than the picture, which is drawn at
    // (1, 1). Column 0 and the column right of the picture can then reveal stray writes.
    const int32_t pitch = 2 * (shape.w + 3);
    Canvas src(shape.w, shape.h, 0), dst(pitch / 2, shape.h + 1, 0);
    // The multiplier is odd, so any 65,536 consecutive values of i give 65,536 different 16-bit
    // colours; 80 x 820 is 65,600 pixels.
    for (int32_t i = 0; i < shape.w * shape.h; ++i) src.px[static_cast<size_t>(i)] = static_cast<uint16_t>(i * 40503u);
    for (size_t i = 0; i < dst.px.size() - Canvas::kGuard; ++i)
      dst.px[i] = static_cast<uint16_t>(i * 2654435761u >> 13);
    const bool everyColour = shape.w == 80;
    for (uint32_t alpha = 0; alpha <= 257; ++alpha) {
      // The large shape runs alphas 0 to 4, the multiples of 17 and 250 upwards, to limit the
      // time. The small shape runs them all.
      if (everyColour && alpha % 17 != 0 && alpha > 4 && alpha < 250) continue;
      // The last round passes 999 in place of 257, to check that a value far above 256 is treated
      // as 256.
      const uint16_t a = static_cast<uint16_t>(alpha == 257 ? 999 : alpha);
      const uint16_t key = static_cast<uint16_t>(alpha * 977);
      // Blending overwrites its destination, so each alpha starts from a fresh copy and dst stays
      // available as the formula's input.
      Canvas out = dst;
      BlitAlphaKey565(src.data(), out.data(), Rect(0, 0, shape.w, shape.h), 1, 1, a, key, src.pitch(), pitch);
      for (int32_t y = 0; y < shape.h; ++y)
        for (int32_t x = 0; x < shape.w; ++x)
          ASSERT_EQ(out.at(x + 1, y + 1), formula(src.at(x, y), dst.at(x + 1, y + 1), a, key))
              << "alpha " << a << " at " << x << "," << y << " width " << shape.w;
      for (int32_t y = 0; y <= shape.h; ++y) {
        ASSERT_EQ(out.at(0, y), dst.at(0, y)) << "the column left of the picture stays";
        if (y > 0) {
          ASSERT_EQ(out.at(shape.w + 1, y), dst.at(shape.w + 1, y)) << "the column right of it stays";
        }
      }
      ASSERT_TRUE(out.GuardIntact());
    }
  }
}

TEST(PixelRoutines, CheckerboardIsAnchoredAtTheRectangle) {
  struct Case {
    int32_t phase;
    std::vector<std::pair<int, int>> drawn;
  };
  // A pixel is drawn where x + y + phase is even. Only the phase's lowest bit counts, so 2 repeats
  // 0 and 3 repeats 1.
  const Case cases[] = {
      {0, {{0, 0}, {2, 0}, {1, 1}, {3, 1}}},
      {1, {{1, 0}, {3, 0}, {0, 1}, {2, 1}}},
      {2, {{0, 0}, {2, 0}, {1, 1}, {3, 1}}},
      {3, {{1, 0}, {3, 0}, {0, 1}, {2, 1}}},
  };
  for (const Case& c : cases) {
    for (bool tinted : {false, true}) {
      Canvas src(4, 2, 0x0841), dst(4, 2, 0);
      if (tinted)
        BlitCheckerTintKey565(src.data(), dst.data(), Rect(0, 0, 4, 2), 0, 0, 0, 0x0841, 8, 8, c.phase);
      else
        BlitCheckerKey565(src.data(), dst.data(), Rect(0, 0, 4, 2), 0, 0, 0, 8, 8, c.phase);
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
          bool want = std::find(c.drawn.begin(), c.drawn.end(), std::make_pair(x, y)) != c.drawn.end();
          // Source and tint are both 0x0841, whose sum is 0x1082. A skipped pixel keeps its 0 even
          // in the tinted variant.
          EXPECT_EQ(dst.at(x, y), want ? (tinted ? 0x1082 : 0x0841) : 0)
              << "phase " << c.phase << " at " << x << "," << y;
        }
    }
  }
}

TEST(PixelRoutines, FullWidthFills) {
  std::vector<uint16_t> rows(800 * 5, 0xAAAA);
  // Four of the five rows are filled, so the first word of the fifth shows whether the fill stops
  // in time.
  FillRows800(rows.data(), 0x1234, 4);
  EXPECT_EQ(rows[0], 0x1234);
  EXPECT_EQ(rows[800 * 4 - 1], 0x1234);
  EXPECT_EQ(rows[800 * 4], 0xAAAA);

  // The pattern is the colour c, then h twice, then 0, where h is c / 2: for 5 that is 5, 2, 2, 0.
  // Each row moves it one pixel to the right, so the fifth row equals the first. As 796 is a
  // multiple of 4, a row's last four pixels match its first four.
  FillDiagonalRows800(rows.data(), 5, 5);
  const uint16_t want[5][4] = {{5, 2, 2, 0}, {0, 5, 2, 2}, {2, 0, 5, 2}, {2, 2, 0, 5}, {5, 2, 2, 0}};
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(rows[static_cast<size_t>(y * 800 + x)], want[y][x]) << y << "," << x;
      EXPECT_EQ(rows[static_cast<size_t>(y * 800 + 796 + x)], want[y][x]) << "row end " << y << "," << x;
    }
  // -5 / 2 is -2 in C++ division, whereas an arithmetic right shift would give -3.
  FillDiagonalRows800(rows.data(), -5, 1);  // h rounds toward zero
  EXPECT_EQ(rows[0], static_cast<uint16_t>(-5));
  EXPECT_EQ(rows[1], static_cast<uint16_t>(-2));
}

TEST(PixelRoutines, ShadeThroughTheBrightnessMap) {
  // 1700 bytes are 850 pixels, which leaves 50 spare columns behind each row of 800.
  const int rows = 3, dstPitch = 1700;  // a display surface may be wider than the scene
  std::vector<uint16_t> src(800 * rows), factors(800 * rows, 64);
  for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
  std::vector<uint16_t> dst(static_cast<size_t>(dstPitch / 2 * rows), 0xBEEF);
  auto dstAt = [&](int x, int y) { return dst[static_cast<size_t>(y * dstPitch / 2 + x)]; };

  // A factor of 64 with no tint must reproduce the source exactly.
  ShadeRows800(src.data(), dst.data(), factors.data(), 0, rows, dstPitch);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < 800; ++x) ASSERT_EQ(dstAt(x, y), src[static_cast<size_t>(y * 800 + x)]);
  EXPECT_EQ(dstAt(800, 0), 0xBEEF);  // the surface's spare columns stay

  // A factor of 0 removes the source altogether and leaves just the tint.
  std::fill(factors.begin(), factors.end(), 0);
  ShadeRows800(src.data(), dst.data(), factors.data(), 0x0841, rows, dstPitch);
  EXPECT_EQ(dstAt(0, 0), 0x0841);
  EXPECT_EQ(dstAt(799, 2), 0x0841);

  struct Case {
    uint16_t s, f, tint, want565, want555;
  };
  // The scaled source and the tint are added per channel and then capped: blue 30 at factor 128 is
  // 60, plus 3, which becomes 31. In the last case 1 * 1000 >> 6 is 15, so shading does not stop
  // at 256 as the scaled blit does. Green in 555 is shifted by 7 instead of 6, hence 7 there.
  const Case cases[] = {
      {0xFFFF, 64, 0, 0xFFFF, 0x7FFF},
      {Rgb(10, 20, 30), 32, 0, Rgb(5, 10, 15), (5 << 10) | (5 << 5) | 15},
      {Rgb(10, 20, 30), 128, Rgb(1, 2, 3), Rgb(21, 42, 31), (21 << 10) | (21 << 5) | 31},
      {Rgb(1, 1, 1), 1000, 0, Rgb(15, 15, 15), (15 << 10) | (7 << 5) | 15},
  };
  for (const Case& c : cases) {
    std::fill(src.begin(), src.end(), c.s);
    std::fill(factors.begin(), factors.end(), c.f);
    ShadeRows800(src.data(), dst.data(), factors.data(), c.tint, 1, dstPitch);
    EXPECT_EQ(dstAt(7, 0), c.want565) << std::hex << c.s << " f " << std::dec << c.f;
    ShadeRows800To555(src.data(), dst.data(), factors.data(), c.tint, 1, dstPitch);
    EXPECT_EQ(dstAt(7, 0), c.want555) << std::hex << c.s << " f " << std::dec << c.f;
  }
}

// Every source colour under factors across the whole cut range (and past
// it) and several tints, into destinations at every word alignment, against
// the formula itself: whichever kernel the processor runs, and wherever a
// row's streamed part starts, the words are those of the formula.
TEST(PixelRoutines, ShadingMatchesTheFormulaForEveryColourFactorAndPlace) {
  // In 555 the scaled green and the tint's green are halved separately before they are added, so
  // the result is not simply the 565 word converted. A scaled green of 1 and a tint green of 1
  // give 0 + 0 = 0, whereas halving their sum would give 1.
  auto formula = [](uint16_t s, uint16_t factor, uint16_t tint, bool to555) -> uint16_t {
    // At the cap of 1023 the largest product, 63 * 1023 = 64,449, still fits in 16 bits.
    const uint32_t f = std::min<uint32_t>(factor, 1023);
    const uint32_t r = std::min<uint32_t>(31, ((uint32_t{s} >> 11) * f >> 6) + (tint >> 11));
    const uint32_t b = std::min<uint32_t>(31, ((uint32_t{s} & 31) * f >> 6) + (tint & 31));
    const uint32_t gs = (s >> 5) & 63, gt = (tint >> 5) & 63;
    if (to555) return static_cast<uint16_t>(r << 10 | std::min<uint32_t>(31, (gs * f >> 7) + (gt >> 1)) << 5 | b);
    return static_cast<uint16_t>(r << 11 | std::min<uint32_t>(63, (gs * f >> 6) + gt) << 5 | b);
  };
  constexpr int kRows = 82;  // 65,600 pixels: every colour once
  std::vector<uint16_t> src(800 * kRows), factors(800 * kRows);
  for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint16_t>(i * 40503u);
  const uint16_t tints[] = {0, 0x0841, 0xFFFF, 0x1234, 0xF800, 0x07E0, 0x001F};
  const std::vector<uint16_t> factorSets[] = {
      [] {
        std::vector<uint16_t> f(800 * kRows);
        // Factors run from 0 to 1030 and so cross the cap of 1023.
        for (size_t i = 0; i < f.size(); ++i) f[i] = static_cast<uint16_t>(i % 1031);
        return f;
      }(),
      [] {
        std::vector<uint16_t> f(800 * kRows);
        for (size_t i = 0; i < f.size(); ++i) f[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
        return f;
      }(),
      // Rows that keep every pixel, between rows that do not.
      [] {
        std::vector<uint16_t> f(800 * kRows, 64);
        for (size_t i = 800 * 5; i < 800 * 6; ++i) f[i] = 65;
        // Only the last pixel of this row departs from 64, so a test for unchanged rows has to
        // look at all 800 factors.
        f[800 * 9 + 799] = 0;
        return f;
      }(),
  };
  for (const std::vector<uint16_t>& f : factorSets)
    for (uint16_t tint : tints)
      for (int shift : {0, 1, 3, 8, 17, 31}) {
        // The 40 spare columns and the 64 extra words leave room for the largest shift of 31
        // pixels. Even then the word behind each row's 800 pixels still lies before the next row's
        // first one.
        const int pitch = 2 * (800 + 40);
        std::vector<uint16_t> dst(static_cast<size_t>(pitch / 2) * kRows + 64, 0xBEEF);
        // Both formats write into the same buffer. The second pass replaces all 800 pixels of each
        // row, and the spare columns must survive both.
        for (bool to555 : {false, true}) {
          if (to555)
            ShadeRows800To555(src.data(), dst.data() + shift, f.data(), tint, kRows, pitch);
          else
            ShadeRows800(src.data(), dst.data() + shift, f.data(), tint, kRows, pitch);
          for (int y = 0; y < kRows; ++y) {
            const uint16_t* row = dst.data() + shift + y * pitch / 2;
            for (int x = 0; x < 800; ++x) {
              // Source and factors are packed at 800 per row, unlike the destination with its
              // wider pitch.
              const size_t i = static_cast<size_t>(y * 800 + x);
              ASSERT_EQ(row[x], formula(src[i], f[i], tint, to555))
                  << "pixel " << x << "," << y << " tint " << tint << " shift " << shift << (to555 ? " 555" : "");
            }
            ASSERT_EQ(row[800], 0xBEEF) << "the surface's spare columns stay";
          }
        }
      }
}

}  // namespace
