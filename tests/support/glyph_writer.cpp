/*
 * Makes glyph files whose bitmaps identify themselves and reads drawn pixels back for comparison.
 * GlyphFileBuilder keeps the table unmasked in data_, where SetHalf and SetFull replace single
 * glyphs; the mask is applied only to the copy that Stored returns, which WriteGlyphSet puts on
 * disk.
 */
#include "support/glyph_writer.h"

#include <stdexcept>

#include "resources/mem_sur.h"
#include "resources/store_keys.h"

namespace vdtest {

GlyphFileBuilder::GlyphFileBuilder(int size, uint8_t tag) : size_(size) {
  if (size != 16 && size != 24) throw std::invalid_argument("glyph size");
  const size_t total = size == 16 ? 421140 : 1010712;
  // Gives 13,910 double-byte glyphs for size 16 and 13,867 for size 24.
  const size_t fullCount = (total - FullBase()) / FullBytes();
  data_.assign(total, '\0');
  for (size_t b = 0; b < 256; ++b) {
    size_t at = b * HalfBytes();
    data_[at] = static_cast<char>(b);
    data_[at + HalfBytes() - HalfRowBytes()] = static_cast<char>(tag);
  }
  for (size_t i = 0; i < fullCount; ++i) {
    size_t at = FullBase() + i * FullBytes();
    // Glyph 300 starts with 01 2C.
    data_[at] = static_cast<char>(i >> 8);
    data_[at + 1] = static_cast<char>(i & 0xFF);
    data_[at + FullBytes() - FullRowBytes()] = static_cast<char>(tag);
  }
}

// Replaces the whole bitmap, the default number and tag included. No range check is needed, as
// code 255 ends exactly at FullBase().
void GlyphFileBuilder::SetHalf(uint8_t code, const std::vector<uint8_t>& bitmap) {
  if (bitmap.size() != HalfBytes()) throw std::invalid_argument("half glyph bitmap size");
  for (size_t k = 0; k < bitmap.size(); ++k) data_[code * HalfBytes() + k] = static_cast<char>(bitmap[k]);
}

void GlyphFileBuilder::SetFull(int32_t index, const std::vector<uint8_t>& bitmap) {
  if (bitmap.size() != FullBytes()) throw std::invalid_argument("full glyph bitmap size");
  size_t at = FullBase() + static_cast<size_t>(index) * FullBytes();
  // The first index past the end, 13,910 for size 16, throws.
  if (at + FullBytes() > data_.size()) throw std::out_of_range("full glyph index");
  for (size_t k = 0; k < bitmap.size(); ++k) data_[at + k] = static_cast<char>(bitmap[k]);
}

std::string GlyphFileBuilder::Stored() const {
  std::string out = data_;
  for (auto& c : out) c = static_cast<char>(static_cast<uint8_t>(c) ^ store_keys::kGlyphFileMask);
  return out;
}

void WriteGlyphSet(const TempDir& dir, uint16_t fontSet, const GlyphFileBuilder& font16,
                   const GlyphFileBuilder& font24) {
  const char* ext = fontSet == 0 ? ".jpc" : ".twn";
  dir.WriteFile(std::string("font\\tatpc1") + ext, font16.Stored());
  dir.WriteFile(std::string("font\\tatpc2") + ext, font24.Stored());
}

void WriteDefaultGlyphSet(const TempDir& dir, uint16_t fontSet, uint8_t tag) {
  WriteGlyphSet(dir, fontSet, GlyphFileBuilder(16, tag), GlyphFileBuilder(24, tag));
}

// The leftmost pixel ends up in the highest of the count bits: fore, other, fore gives binary 101
// = 5. Beyond 32 pixels the first ones are shifted out.
uint32_t ReadRowBits(const Tvr_MemSur& pic, int32_t x, int32_t y, int32_t count, uint16_t fore) {
  uint32_t bits = 0;
  for (int32_t i = 0; i < count; ++i) bits = bits << 1 | (pic.PixelAt(x + i, y) == fore ? 1u : 0u);
  return bits;
}

}  // namespace vdtest
