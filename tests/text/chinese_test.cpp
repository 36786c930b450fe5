#include "text/chinese.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

#include "platform/code_page.h"
#include "support/glyph_writer.h"
#include "support/temp_dir.h"
#include "text/gb_big5.h"
#include "text/glyph_tables.h"

namespace {

constexpr uint16_t kFore = 0xF800;  // red; its outline is 0xA800
constexpr uint16_t kOutline = 0xA800;
constexpr uint16_t kBack = 0x001F;
constexpr uint16_t kShadow = 0x1082;
constexpr uint16_t kPaper = 0x1234;  // what the destination held before
constexpr uint8_t kTag1 = 0xF0, kTag0 = 0x0F;

// Hand-made bitmaps of the fixture font (set 1; set 0 keeps the index patterns).
std::vector<uint8_t> HalfA16() {  // two pixels: row 0, columns 0 and 1
  std::vector<uint8_t> b(15, 0);
  b[0] = 0xC0;
  return b;
}
std::vector<uint8_t> HalfA24() {  // row 0: columns 0, 11 and 13 (the cell shows 12 columns)
  std::vector<uint8_t> b(48, 0);
  b[0] = 0x80;
  b[1] = 0x14;
  return b;
}
std::vector<uint8_t> HalfC16() {  // row 2, column 1
  std::vector<uint8_t> b(15, 0);
  b[2] = 0x40;
  return b;
}
std::vector<uint8_t> Full5For16() {  // row 14, column 15 (the last pixel)
  std::vector<uint8_t> b(30, 0);
  b[29] = 0x01;
  return b;
}

class Renderer : public ::testing::Test {
 protected:
  void SetUp() override {
    FillCodeTables();
    vdtest::GlyphFileBuilder f16(16, kTag1), f24(24, kTag1);
    f16.SetHalf('A', HalfA16());
    f16.SetHalf('C', HalfC16());
    f16.SetFull(5, Full5For16());
    f24.SetHalf('A', HalfA24());
    vdtest::WriteGlyphSet(dir_, 1, f16, f24);
    vdtest::WriteDefaultGlyphSet(dir_, 0, kTag0);
    FontSetFlag = 1;
    LoadFontTables();
    SetUpGlyphSurfaces(2);
    r_ = std::make_unique<Tvr_Chinese>();
    pic_.SetSize(64, 64);
    Clear();
  }
  void TearDown() override {
    r_.reset();
    FreeGlyphSurfaces();
    FreeFontTables();
    FontSetFlag = 1;
    Display555 = false;
  }
  void Clear() { std::fill_n(pic_.Pixels, static_cast<size_t>(pic_.Width) * pic_.Height, kPaper); }

  // The pixels of a region as letters: F fore, O outline, S shadow, B back,
  // . untouched, 0 black, ? anything else.
  std::vector<std::string> Grid(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t back = kBack) const {
    std::vector<std::string> rows;
    for (int32_t j = 0; j < h; ++j) {
      std::string row;
      for (int32_t i = 0; i < w; ++i) {
        uint16_t p = pic_.PixelAt(x + i, y + j);
        row += p == kPaper     ? '.'
               : p == kFore    ? 'F'
               : p == kOutline ? 'O'
               : p == kShadow  ? 'S'
               : p == 0        ? '0'
               : p == back     ? 'B'
                               : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }
  // The number a fixture glyph encodes in its first row (16 bits for double-byte glyphs).
  uint32_t GlyphAt(int32_t x, int32_t y, int32_t bits = 16) const {
    return vdtest::ReadRowBits(pic_, x, y, bits, kFore);
  }

  vdtest::TempDir dir_;
  std::unique_ptr<Tvr_Chinese> r_;
  Tvr_PlainPic pic_;
};

TEST_F(Renderer, StylesOfAHalfGlyph) {
  struct Case {
    const char* what;
    uint8_t style;
    uint16_t back;
    bool transparent, onPicture;
    std::vector<std::string> grid;  // 11 x 4 from the glyph's origin
  };
  const Case cases[] = {
      {"plain, opaque", 0, kBack, false, false, {"FFBBBBBB...", "BBBBBBBB...", "BBBBBBBB...", "BBBBBBBB..."}},
      {"plain, back 0, transparent", 0, 0, true, false, {"FF.........", "...........", "...........", "..........."}},
      {"plain, back 0, opaque", 0, 0, false, false, {"FF000000...", "00000000...", "00000000...", "00000000..."}},
      {"outlined on 0", 1, 0, true, false, {"FFOS.......", "OOOS.......", "SSSS.......", "..........."}},
      {"outlined on a back colour: no shadow ring",
       1,
       kBack,
       false,
       false,
       {"FFOBBBBBB..", "OOOBBBBBB..", "BBBBBBBBB..", "BBBBBBBBB.."}},
      {"shadowed", 2, 0, true, false, {"FF.........", ".SS........", "...........", "..........."}},
      {"shadowed on a picture, back is the key: 0 shows black",
       2,
       kBack,
       true,
       true,
       {"FF000000...", "0SS00000...", "00000000...", "00000000..."}},
      {"plain on a picture, back is the key",
       0,
       kBack,
       true,
       true,
       {"FF.........", "...........", "...........", "..........."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    int32_t y = c.onPicture ? r_->DrawTextOnPic16(2, 3, c.style, kFore, c.back, 100, 20, "A", pic_, c.transparent)
                            : r_->DrawText16(2, 3, c.style, kFore, c.back, 100, 20, "A", pic_, c.transparent);
    EXPECT_EQ(y, 23);
    EXPECT_EQ(Grid(2, 3, 11, 4, c.back), c.grid);
    // The cell ends at row 15 whatever the style.
    EXPECT_EQ(pic_.PixelAt(2, 3 + 15), kPaper);
  }
}

TEST_F(Renderer, SizesAndStretching) {
  // 24 pixels: the bitmap has 16 columns, the cell shows 12 (13 outlined).
  r_->DrawText24(0, 0, 0, kFore, kBack, 100, 30, "A", pic_, false);
  EXPECT_EQ(Grid(0, 0, 15, 1), std::vector<std::string>{"FBBBBBBBBBBF..."});
  EXPECT_EQ(Grid(0, 23, 15, 2), (std::vector<std::string>{"BBBBBBBBBBBB...", "..............."}));
  Clear();
  r_->DrawText24(0, 0, 1, kFore, 0, 100, 30, "A", pic_, true);
  EXPECT_EQ(Grid(0, 0, 15, 1), std::vector<std::string>{"FOS........FO.."});

  // 20 pixels: bitmap row 2 becomes rows 2 and 3, column 1 columns 1 and 2.
  Clear();
  r_->DrawText20(0, 0, 0, kFore, kBack, 100, 30, "C", pic_, false);
  EXPECT_EQ(Grid(0, 1, 12, 4),
            (std::vector<std::string>{"BBBBBBBBBB..", "BFFBBBBBBB..", "BFFBBBBBBB..", "BBBBBBBBBB.."}));
  EXPECT_EQ(Grid(0, 18, 12, 2), (std::vector<std::string>{"BBBBBBBBBB..", "............"}));
  // The last bitmap pixel of a double-byte glyph lands on the last pixel of the 20 x 19 cell.
  Clear();
  r_->SetColors(kFore, kBack);
  r_->SetStyle(0);
  r_->DrawFull20(1, 0, 0, 5, pic_, false);
  EXPECT_EQ(Grid(17, 17, 4, 3), (std::vector<std::string>{"BBB.", "BBF.", "...."}));
}

TEST_F(Renderer, DrawsTheGlyphOfEachConvertedPair) {
  // 啊 (GB 0xB0A1) is Big5 0xB0DA, glyph 2004; 、 (0xA1A2) is Big5 0xA142,
  // plane-2 glyph 13096; the last row carries the font set's tag.
  const std::string text = GBK("啊、");
  r_->DrawText16(0, 0, 0, kFore, 0, 200, 20, text, pic_, true);
  EXPECT_EQ(GlyphAt(0, 0), 2004u);
  EXPECT_EQ(GlyphAt(16, 0), 13096u);
  EXPECT_EQ(GlyphAt(0, 14, 8), kTag1);
  Clear();
  r_->DrawText24(0, 0, 0, kFore, 0, 200, 30, text, pic_, true);
  EXPECT_EQ(GlyphAt(0, 0), 2004u);
  EXPECT_EQ(GlyphAt(24, 0), 13096u);
  EXPECT_EQ(GlyphAt(24, 23, 8), kTag1);
  Clear();
  r_->DrawTextOnPic24(0, 0, 1, kFore, 0, 200, 30, text, pic_, true);
  EXPECT_EQ(GlyphAt(26, 23, 8), kTag1);  // outlined advance 26
}

// What one cell of a drawn line shows: a double-byte glyph (16 pixels, the
// glyph of a Big5 code) or a single-byte glyph (8 pixels).
struct Shown {
  int32_t width;
  uint32_t number;
};
Shown Big5(uint16_t code) {
  return {16, Tvr_Chinese::GlyphIndex(static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code & 0xFF))};
}
Shown Byte(uint8_t b) {
  return {8, b};
}

TEST_F(Renderer, EachCharacterKeepsItsCellsAndNothingAfterItShifts) {
  // A double-byte character always takes its two bytes and two cells: its
  // glyph, one "?" (and a blank) when its code has no glyph, two blanks when
  // it has no counterpart. Any other byte is drawn as itself.
  const std::vector<Shown> q = {Byte('?'), Byte(' ')}, b = {Byte(' '), Byte(' ')};
  auto line = [](std::initializer_list<std::vector<Shown>> parts) {
    std::vector<Shown> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
  };
  struct Case {
    const char* what;
    std::string text;
    std::vector<Shown> shown;
  };
  const Case cases[] = {
      {"看着我们", GBK("看着我们"), {Big5(0xACDD), Big5(0xB5DB), Big5(0xA7DA), Big5(0xADCC)}},  // 看著我們
      {"启动", GBK("启动"), {Big5(0xB1D2), Big5(0xB0CA)}},                                      // 啟動
      {"众为钵", GBK("众为钵"), {Big5(0xB2B3), Big5(0xACB0), Big5(0xB2DA)}},                    // 眾為缽
      // ≥ has no counterpart: two blanks, and the digits stay.
      {"攻击≥100", GBK("攻击≥100"), line({{Big5(0xA7F0), Big5(0xC0BB)}, b, {Byte('1'), Byte('0'), Byte('0')}})},
      // The full-width brackets have no counterpart either.
      {"［任务］完成", GBK("［任务］完成"), line({b, {Big5(0xA5F4), Big5(0xB0C8)}, b, {Big5(0xA7B9), Big5(0xA6A8)}})},
      {"an ideographic space", GBK("　") + "xy", line({b, {Byte('x'), Byte('y')}})},
      // GBK characters outside GB2312 have no Big5 code: their raw bytes would
      // name an unrelated glyph. 丂 is 0x81 0x40, 癅 0xB0 0x40, 彙 0x8F 0xA1.
      {"a GBK-only character with a low lead", GBK("丂") + "1", line({q, {Byte('1')}})},
      {"a GBK-only character with a low trail", GBK("癅") + "1", line({q, {Byte('1')}})},
      {"a GBK-only character before 啊", GBK("彙啊"), line({q, {Big5(0xB0DA)}})},
      // 亻 converts into the Big5 user-defined area, which has no glyph.
      {"a code without glyph", GBK("亻") + "x", line({q, {Byte('x')}})},
      {"ASCII", "xyz", {Byte('x'), Byte('y'), Byte('z')}},
      {"a lone lead byte at the end", "x" + GBK("啊").substr(0, 1), {Byte('x'), Byte(0xB0)}},
      {"a lead byte before a digit",
       "x\xB0"
       "1",
       {Byte('x'), Byte(0xB0), Byte('1')}},
      {"a stray 0x80 before a pair", "\x80" + GBK("啊"), {Byte(0x80), Big5(0xB0DA)}},
  };
  pic_.SetSize(256, 24);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    EXPECT_EQ(r_->DrawText16(0, 0, 0, kFore, 0, 256, 20, c.text, pic_, true), 20);
    int32_t x = 0;
    for (const Shown& g : c.shown) {
      EXPECT_EQ(GlyphAt(x, 0, g.width), g.number) << "at x " << x;
      x += g.width;
    }
    EXPECT_EQ(GlyphAt(x, 14, 8), 0u) << "nothing after the last cell";
    // Measuring walks the same way.
    EXPECT_EQ(Tvr_Chinese::TextWidth16(c.text, 0), x);
    EXPECT_EQ(Tvr_Chinese::TextWidth24(c.text, 1), x / 8 * 13);
  }
}

TEST_F(Renderer, WrapsBeforeTheGlyphThatWouldPassTheWidth) {
  // a (8) + b (8) fit in 20; 啊 (16) starts a new line.
  EXPECT_EQ(r_->DrawText16(4, 2, 0, kFore, 0, 20, 18, "ab" + GBK("啊"), pic_, true), 2 + 2 * 18);
  EXPECT_EQ(GlyphAt(4, 2, 8), uint32_t('a'));
  EXPECT_EQ(GlyphAt(12, 2, 8), uint32_t('b'));
  EXPECT_EQ(GlyphAt(4, 20), 2004u);

  // A "?" keeps both cells of its character together: in 24, a and b fit,
  // the "?" and its blank (16) start a new line, and c (8) still fits after them.
  Clear();
  EXPECT_EQ(r_->DrawText16(4, 2, 0, kFore, 0, 24, 18, "ab" + GBK("亻") + "c", pic_, true), 2 + 2 * 18);
  EXPECT_EQ(GlyphAt(12, 2, 8), uint32_t('b'));
  EXPECT_EQ(GlyphAt(4, 20, 8), uint32_t('?'));
  EXPECT_EQ(GlyphAt(12, 20, 8), uint32_t(' '));
  EXPECT_EQ(GlyphAt(20, 20, 8), uint32_t('c'));

  // Narrower than one advance: every glyph starts a line, the first one included.
  Clear();
  EXPECT_EQ(r_->DrawText16(0, 0, 0, kFore, 0, 7, 16, "pq", pic_, true), 48);
  EXPECT_EQ(GlyphAt(0, 0, 8), 0u);
  EXPECT_EQ(GlyphAt(0, 16, 8), uint32_t('p'));
  EXPECT_EQ(GlyphAt(0, 32, 8), uint32_t('q'));

  // Nothing to draw.
  Clear();
  EXPECT_EQ(r_->DrawText16(5, 7, 0, kFore, kBack, 100, 16, "", pic_, false), 23);
  EXPECT_EQ(Grid(0, 0, 64, 1), std::vector<std::string>{std::string(64, '.')});
}

TEST_F(Renderer, TextWidths) {
  struct Case {
    std::string text;
    uint8_t style;
    int32_t w16, w20, w24;
  };
  const Case cases[] = {
      {"", 0, 0, 0, 0},
      {"abc", 0, 24, 30, 36},
      {"abc", 1, 27, 33, 39},
      {GBK("啊") + "a", 0, 24, 30, 36},
      {GBK("啊") + "a", 1, 27, 33, 39},
      {"a" + GBK("啊").substr(0, 1), 0, 16, 20, 24},
      // Every double-byte character is two advances, whatever it shows: 亻
      // draws one "?" in its two cells, 丂 (outside GB2312) too, the
      // ideographic space two blanks.
      {GBK("亻"), 0, 16, 20, 24},
      {GBK("丂"), 1, 18, 22, 26},
      {GBK("　"), 0, 16, 20, 24},
      // A lead byte without a trail is one byte; the digit after it counts.
      {"\xB0"
       "1",
       0, 16, 20, 24},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Tvr_Chinese::TextWidth16(c.text, c.style), c.w16);
    EXPECT_EQ(Tvr_Chinese::TextWidth20(c.text, c.style), c.w20);
    EXPECT_EQ(Tvr_Chinese::TextWidth24(c.text, c.style), c.w24);
  }
}

TEST_F(Renderer, EveryKeyPartGetsItsOwnSlot) {
  const GlyphCache& cache = r_->Cache(gcFull16);
  const std::string ch = GBK("啊");
  r_->DrawText16(0, 0, 0, kFore, 0, 200, 20, ch, pic_, true);
  r_->DrawText16(0, 0, 0, kFore, 0, 200, 20, ch, pic_, true);  // a hit
  EXPECT_EQ(cache.NextVictim(), 1);
  r_->DrawText16(0, 0, 0, 0x07E0, 0, 200, 20, ch, pic_, true);     // fore colour
  r_->DrawText16(0, 0, 0, kFore, kBack, 200, 20, ch, pic_, true);  // back colour
  r_->DrawText16(0, 0, 1, kFore, 0, 200, 20, ch, pic_, true);      // style
  FontSetFlag = 0;                                                 // the other set
  LoadFontTables();
  Clear();
  r_->DrawText16(0, 0, 0, kFore, 0, 200, 20, ch, pic_, true);
  EXPECT_EQ(cache.NextVictim(), 5);
  EXPECT_EQ(GlyphAt(0, 14, 8), kTag0);
  for (int32_t s = 0; s < 5; ++s) EXPECT_EQ(cache.Slot(s).Code, 2004) << s;
  EXPECT_EQ(cache.Slot(4).FontSet, 0);
  EXPECT_EQ(cache.Slot(5).Code, 0xFFFF);
}

TEST_F(Renderer, ReplacesTheSlotFilledLongestAgoEvenIfJustUsed) {
  const GlyphCache& cache = r_->Cache(gcHalf16);
  ASSERT_EQ(cache.Capacity(), 100);
  for (int c = 0; c < 100; ++c) r_->DrawText16(0, 0, 0, kFore, 0, 200, 20, std::string(1, char(c + 1)), pic_, true);
  r_->DrawText16(0, 0, 0, kFore, 0, 200, 20, std::string(1, char(1)), pic_, true);  // slot 0, used again
  EXPECT_EQ(cache.NextVictim(), 0);
  Clear();
  r_->DrawText16(0, 0, 0, kFore, 0, 200, 20, "\x7F", pic_, true);
  EXPECT_EQ(cache.Slot(0).Code, 0x7F);
  EXPECT_EQ(GlyphAt(0, 0, 8), 0x7Fu);  // the glyph surface holds the new tile
  Clear();
  r_->DrawText16(0, 0, 0, kFore, 0, 200, 20, std::string(1, char(1)), pic_, true);
  EXPECT_EQ(cache.Slot(1).Code, 1);
  EXPECT_EQ(GlyphAt(0, 0, 8), 1u);
}

// The hash index must give exactly the slots a scan of the array would.
TEST(GlyphCacheIndex, AgreesWithAScanUnderChurn) {
  GlyphCache cache(100, 2, 2);
  struct Key {
    uint16_t code;
    uint16_t fore;
  };
  std::vector<Key> model(100, Key{0xFFFF, 0});
  int32_t modelVictim = 0;
  uint32_t seed = 12345;
  for (int step = 0; step < 20000; ++step) {
    seed = seed * 1103515245u + 12345u;
    Key k{static_cast<uint16_t>((seed >> 8) % 180), static_cast<uint16_t>((seed >> 20) % 2)};
    int32_t expected = -1;
    for (int32_t s = 0; s < 100; ++s)
      if (model[s].code == k.code && model[s].fore == k.fore) expected = s;
    int32_t victim;
    int32_t got = cache.Find(k.code, 0, 0, k.fore, 0, victim);
    ASSERT_EQ(got, expected) << step;
    if (got < 0) {
      ASSERT_EQ(victim, modelVictim) << step;
      model[victim] = k;
      modelVictim = (modelVictim + 1) % 100;
      cache.Assign(victim, k.code, 0, 0, k.fore, 0);
    }
  }
}

TEST_F(Renderer, TwentyPixelCachesHaveRoom) {
  EXPECT_EQ(r_->Cache(gcHalf20).Capacity(), 100);
  EXPECT_EQ(r_->Cache(gcFull20).Capacity(), 400);
  r_->SetColors(kFore, 0);
  r_->SetStyle(0);
  for (int32_t i = 0; i < 450; ++i) r_->DrawFull20(1, 0, 0, 100 + i, pic_, true);
  EXPECT_EQ(r_->Cache(gcFull20).Slot(49).Code, 100 + 449);
  Clear();
  r_->DrawFull20(1, 0, 0, 549, pic_, true);
  const uint8_t columns[20] = {0, 1, 2, 3, 3, 4, 5, 6, 7, 7, 8, 9, 10, 11, 11, 12, 13, 14, 14, 15};
  uint32_t stretched = 0;
  for (uint8_t c : columns) stretched = stretched << 1 | ((549u >> (15 - c)) & 1);
  EXPECT_EQ(GlyphAt(0, 0, 20), stretched);
}

TEST_F(Renderer, ClipsAtTheEdges) {
  // Overlapping the right and bottom edges: clipped; starting beyond: nothing.
  r_->DrawText16(60, 55, 0, kFore, kBack, 200, 20, "A", pic_, false);
  EXPECT_EQ(Grid(58, 55, 6, 1), std::vector<std::string>{"..FFBB"});
  EXPECT_EQ(Grid(60, 63, 4, 1), std::vector<std::string>{"BBBB"});
  r_->DrawText16(64, 0, 0, kFore, kBack, 200, 20, "A", pic_, false);
  r_->DrawText16(0, 64, 0, kFore, kBack, 200, 20, "A", pic_, false);
  r_->DrawText16(-1, -14, 0, kFore, kBack, 200, 20, "A", pic_, false);
  EXPECT_EQ(Grid(0, 0, 9, 2), (std::vector<std::string>{"BBBBBBB..", "........."}));
}

TEST_F(Renderer, ColoursStyleAndRestore) {
  struct Case {
    int32_t fore;
    uint16_t stored, outline;
  };
  const Case cases[] = {{0xFFFF, 0xFFFF, 0x8410}, {0xF800, 0xF800, 0xA800}, {0x07E0, 0x07E0, 0x0540},
                        {0x001F, 0x001F, 0x0015}, {0xF81F, 0xF81F, 0xA815}, {0xFD55, 0xFD55, 0xAD55},
                        {0xFFE0, 0xFFE0, 0xAD60}, {0xFC00, 0xFC00, 0xAAA0}, {0x07FF, 0x07FF, 0x0575},
                        {0xC618, 0xC618, 0x528A}, {0x8410, 0x8410, 0x528A}, {0x1234, 0x1234, 0x1234},
                        {-1, 0xFFFF, 0x8410},     {0x10000, 0xFFFF, 0x8410}};
  for (const Case& c : cases) {
    r_->SetColors(c.fore, -5);
    EXPECT_EQ(r_->ForeColor(), c.stored);
    EXPECT_EQ(r_->OutlineColor(), c.outline);
    EXPECT_EQ(r_->BackColor(), 0xFFFF);
  }
  r_->SetColors(0x07E0, 0x0001);
  r_->SetStyle(2);
  r_->DrawText16(0, 0, 1, kFore, kBack, 100, 16, "A", pic_, false);
  EXPECT_EQ(r_->ForeColor(), 0x07E0);
  EXPECT_EQ(r_->BackColor(), 0x0001);
  EXPECT_EQ(r_->Style(), 2);
}

TEST_F(Renderer, FiveFiveFiveDisplayGetsConvertedTiles) {
  Display555 = true;
  r_->DrawText16(0, 0, 0, 0xFFFF, 0x07E0, 100, 16, "A", pic_, false);
  EXPECT_EQ(pic_.PixelAt(0, 0), 0x7FFF);
  EXPECT_EQ(pic_.PixelAt(2, 0), 0x03E0);
  // Pictures always get the colours as given.
  r_->DrawTextOnPic16(0, 20, 0, 0xFFFF, 0x07E0, 100, 16, "A", pic_, false);
  EXPECT_EQ(pic_.PixelAt(0, 20), 0xFFFF);
}

TEST_F(Renderer, TwentyFourPixelGlyphsBeyondTheTableAreBlank) {
  r_->SetColors(kFore, kBack);
  r_->SetStyle(0);
  r_->DrawFull24(2, 0, 0, 13866 - kGlyphPlane2Start, pic_, false);
  EXPECT_EQ(GlyphAt(0, 0), 13866u);
  Clear();
  r_->DrawFull24(2, 0, 0, 13909 - kGlyphPlane2Start, pic_, false);
  EXPECT_EQ(Grid(0, 0, 25, 1), std::vector<std::string>{std::string(24, 'B') + "."});
}

// Glyph cells drawn through their row masks against the same cells drawn as
// keyed rectangles: every size, style, colour pair (a back colour of 0 and
// a 5-5-5 key among them), opacity, target (glyph surface or tile), placement
// across every edge, a 5-5-5 display and surfaces made anew under a living
// renderer.
TEST_F(Renderer, GlyphMasksDrawWhatTheRectanglesDraw) {
  const std::string text = "AC A" + GBK("江湖传说") + "\x81\x40Lv.9" + GBK("，") + "?";
  const std::pair<int32_t, int32_t> places[] = {{3, 5}, {-7, -5}, {40, 50}, {-30, 10}, {10, -20}, {63, 63}};
  const std::pair<int32_t, int32_t> colours[] = {{kFore, kBack}, {0xFFFF, 0}, {0x0020, 0x0841}, {0, 0xF800}};
  int64_t drawn = 0;
  auto each = [&](const std::function<void(Tvr_PlainPic&)>& draw, const std::string& what) {
    r_->SetGlyphMasks(true);
    Clear();
    draw(pic_);
    const std::vector<uint16_t> masked(pic_.Pixels, pic_.Pixels + 64 * 64);
    r_->SetGlyphMasks(false);
    Clear();
    draw(pic_);
    const std::vector<uint16_t> rectangles(pic_.Pixels, pic_.Pixels + 64 * 64);
    r_->SetGlyphMasks(true);
    ASSERT_EQ(masked, rectangles) << what;
    drawn += std::count_if(masked.begin(), masked.end(), [](uint16_t p) { return p != kPaper; });
  };
  for (bool five55 : {false, true})
    for (int round = 0; round < 2; ++round) {
      Display555 = five55;
      if (round == 1) SetUpGlyphSurfaces(1);  // the renderer's slots stay, the surfaces are new
      for (uint8_t style : {0, 1, 2})
        for (auto [fore, back] : colours)
          for (bool transparent : {false, true})
            for (auto [x, y] : places)
              for (int kind = 0; kind < 5; ++kind) {
                auto draw = [&](Tvr_PlainPic& pic) {
                  switch (kind) {
                    case 0:
                      r_->DrawText16(x, y, style, fore, back, 40, 17, text, pic, transparent);
                      break;
                    case 1:
                      r_->DrawText20(x, y, style, fore, back, 40, 21, text, pic, transparent);
                      break;
                    case 2:
                      r_->DrawText24(x, y, style, fore, back, 50, 25, text, pic, transparent);
                      break;
                    case 3:
                      r_->DrawTextOnPic16(x, y, style, fore, back, 40, 17, text, pic, transparent);
                      break;
                    default:
                      r_->DrawTextOnPic24(x, y, style, fore, back, 50, 25, text, pic, transparent);
                      break;
                  }
                };
                each(draw, testing::PrintToString(
                               std::make_tuple(five55, round, style, fore, back, transparent, x, y, kind)));
              }
    }
  EXPECT_GT(drawn, 100000);
}

TEST(GlyphSurfaces, LevelsCapacitiesAndSizes) {
  EXPECT_EQ(VideoMemoryLevel(2400), 0);
  EXPECT_EQ(VideoMemoryLevel(2401), 1);
  EXPECT_EQ(VideoMemoryLevel(6300), 1);
  EXPECT_EQ(VideoMemoryLevel(6301), 2);
  struct Case {
    int32_t level;
    std::array<int32_t, gcCount> capacity, height;
  };
  const Case cases[] = {{0, {100, 100, 40, 360, 400, 40}, {85, 105, 52, 306, 420, 52}},
                        {1, {100, 100, 60, 500, 400, 60}, {85, 105, 78, 425, 420, 78}},
                        {2, {100, 100, 100, 800, 400, 240}, {85, 105, 130, 680, 420, 312}}};
  const std::array<int32_t, gcCount> widths = {200, 240, 360, 360, 440, 520};
  for (const Case& c : cases) {
    SetUpGlyphSurfaces(c.level);
    for (int k = 0; k < gcCount; ++k) {
      EXPECT_EQ(GlyphCacheCapacity[k], c.capacity[k]) << c.level << " " << k;
      EXPECT_EQ(GlyphSurfaces[k]->Width, widths[k]) << k;
      EXPECT_EQ(GlyphSurfaces[k]->Height, c.height[k]) << c.level << " " << k;
    }
  }
  FreeGlyphSurfaces();
}

}  // namespace
