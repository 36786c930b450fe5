/*
 * Draws GBK text into a 16-bit pixel buffer, one 15-row cell per character. The bitmaps come
 * either from a glyph file that Load unmasks into plain_ or from a callback set by FromSource;
 * Draw takes the callback whenever there is one. Width and Draw split the text by the same rule,
 * so a measured label matches the drawn one.
 */
#include "support/glyph_stamp.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "resources/store_keys.h"
#include "text/chinese.h"
#include "text/gb_big5.h"
#include "text/gb_big5_tables.h"

namespace vdtest {

namespace {

constexpr size_t kStampFileSize = 421140;  // the 16-pixel glyph file
constexpr size_t kStampHalfBytes = 15;     // 15 rows of one byte
// The 256 single-byte glyphs come first, 256 * 15 = 3840 bytes; the other 417,300 bytes hold
// 13,910 double-byte glyphs of 30.
constexpr size_t kStampFullBase = 3840;
constexpr size_t kStampFullBytes = 30;  // 15 rows of two bytes
constexpr int32_t kStampRows = 15;

}  // namespace

std::optional<GlyphStamp> GlyphStamp::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  GlyphStamp s;
  s.plain_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Draw reads single-byte glyphs without a bounds check and relies on this exact size.
  if (s.plain_.size() != kStampFileSize) return std::nullopt;
  for (char& c : s.plain_) c = static_cast<char>(static_cast<uint8_t>(c) ^ store_keys::kGlyphFileMask);
  return s;
}

GlyphStamp GlyphStamp::FromSource(GlyphSource Source) {
  GlyphStamp s;
  s.source_ = std::move(Source);
  return s;
}

// A byte from 0x81 up takes the next byte with it; as the last byte of the text it counts as a
// single one. "A" and one pair give 8 + 16 = 24.
int32_t GlyphStamp::Width(const std::string& Text) {
  int32_t w = 0;
  for (size_t p = 0; p < Text.size();) {
    const bool pair = static_cast<uint8_t>(Text[p]) >= 0x81 && p + 1 < Text.size();
    w += pair ? 16 : 8;
    p += pair ? 2 : 1;
  }
  return w;
}

void GlyphStamp::Draw(std::vector<uint16_t>& Pixels, int32_t W, int32_t H, int32_t X, int32_t Y,
                      const std::string& Text, uint16_t Colour) const {
  auto put = [&](int32_t x, int32_t y) {
    if (x >= 0 && x < W && y >= 0 && y < H && static_cast<size_t>(y) * W + x < Pixels.size())
      Pixels[static_cast<size_t>(y) * W + x] = Colour;
  };
  // The 15 rows of a glyph: RowBytes bytes a row, the left pixel in the high bit.
  auto stamp = [&](const uint8_t* rows, int32_t width, int32_t x) {
    const int32_t rowBytes = width / 8;
    for (int32_t r = 0; r < kStampRows; ++r)
      for (int32_t c = 0; c < width; ++c)
        if (rows[r * rowBytes + c / 8] & (0x80 >> (c % 8))) put(x + c, Y + r);
  };
  std::vector<uint8_t> bits;
  int32_t x = X;
  for (size_t p = 0; p < Text.size();) {
    const uint8_t lead = static_cast<uint8_t>(Text[p]);
    const bool pair = lead >= 0x81 && p + 1 < Text.size();
    const int32_t width = pair ? 16 : 8;
    if (source_) {
      // The callback must deliver all rows, 15 bytes for a single byte or 30 for a pair; otherwise
      // the cell stays blank.
      if (source_(Text.substr(p, pair ? 2 : 1), bits) && bits.size() >= static_cast<size_t>(kStampRows * width / 8))
        stamp(bits.data(), width, x);
    } else if (pair) {
      // The glyphs are kept at the place of the character's Big5 counterpart.
      const uint8_t trail = static_cast<uint8_t>(Text[p + 1]);
      // The grid has 94 x 94 cells, for lead and trail bytes A1 to FE. B0 A1 reads cell 15 * 94 +
      // 0 = 1410; a pair outside that range has no glyph.
      const uint16_t big5 = lead >= 0xA1 && lead <= 0xFE && trail >= 0xA1 && trail <= 0xFE
                                ? text_tables::kGBToBig5Grid[(lead - 0xA1) * 94 + (trail - 0xA1)]
                                : kNoCounterpart;
      if (big5 != kNoCounterpart) {
        const uint16_t index =
            Tvr_Chinese::GlyphIndex(static_cast<uint8_t>(big5 >> 8), static_cast<uint8_t>(big5 & 0xFF));
        const size_t at = kStampFullBase + static_cast<size_t>(index) * kStampFullBytes;
        if (at + kStampFullBytes <= plain_.size())
          stamp(reinterpret_cast<const uint8_t*>(plain_.data() + at), width, x);
      }
    } else {
      stamp(reinterpret_cast<const uint8_t*>(plain_.data() + static_cast<size_t>(lead) * kStampHalfBytes), width, x);
    }
    // Moves on even when nothing was drawn, so a missing glyph leaves a gap and later characters
    // keep their places.
    x += width;
    p += pair ? 2 : 1;
  }
}

}  // namespace vdtest
