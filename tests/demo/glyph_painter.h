#pragma once
// Draws characters of a CJK font (through FreeType) into the cells of the
// client's glyph files. The demo's glyph generator fills the files with it,
// and the end-to-end tests draw the glyphs they look for on the screen with
// the very same settings, so a text check compares with the font itself and
// never with the file under test.
//
//   auto painter = vdtest::GlyphPainter::Open("/usr/share/fonts/.../wqy-zenhei.ttc");
//   std::vector<uint8_t> bits;
//   if (painter && painter->Paint(0x786E, vdtest::kFullCell16, bits)) ...  // 确
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vdtest {

// A glyph cell: the font's pixel size, the cell's width and rows (rows of
// whole bytes, the left pixel in the high bit) and the baseline's distance
// from the top.
struct GlyphCell {
  int PixelSize, Width, Rows, RowBytes, Ascent;
};
inline constexpr GlyphCell kHalfCell16{14, 8, 15, 1, 12};
inline constexpr GlyphCell kHalfCell24{22, 12, 24, 2, 19};
inline constexpr GlyphCell kFullCell16{15, 16, 15, 2, 13};
inline constexpr GlyphCell kFullCell24{23, 24, 24, 3, 20};

class GlyphPainter {
 public:
  // Nothing when FreeType cannot open the font. A collection of more than
  // two faces is drawn with its third (WenQuanYi Zen Hei's bitmap-hinted
  // "Sharp" face), any other font with its first.
  static std::unique_ptr<GlyphPainter> Open(const std::string& FontPath);
  ~GlyphPainter();
  GlyphPainter(const GlyphPainter&) = delete;
  GlyphPainter& operator=(const GlyphPainter&) = delete;

  // The character, monochrome, set on the cell's baseline and centred
  // across it; a character wider than the cell (a Latin "m" or "W" in the
  // half-width cell) is squeezed across to fit, never clipped. False (and
  // a blank cell) when the font lacks it.
  bool Paint(uint32_t CodePoint, const GlyphCell& Cell, std::vector<uint8_t>& Out);
  // One character of GBK text (one byte, or a pair) in the 16-pixel cells.
  bool PaintGbk16(const std::string& Character, std::vector<uint8_t>& Out);

 private:
  struct Face;
  explicit GlyphPainter(std::unique_ptr<Face> F);
  bool Render(uint32_t Glyph);
  std::unique_ptr<Face> face_;
};

// The first code point of UTF-8 text, or 0.
uint32_t FirstCodePoint(const std::string& Utf8);

}  // namespace vdtest
