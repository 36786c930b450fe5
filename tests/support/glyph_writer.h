#pragma once
// Glyph files for tests, of the exact sizes of the real ones, written masked
// as the client stores them. By default every glyph's bitmap encodes its own
// number, so a drawing tells which glyph was drawn:
//   - single-byte glyph b: the first row's first byte is b;
//   - double-byte glyph i: the first row's first two bytes are i (high byte first);
//   - the last row's first byte is the builder's tag (tell the font sets apart).
// Single glyphs can be replaced by hand-made bitmaps.
#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_dir.h"

class Tvr_MemSur;

namespace vdtest {

class GlyphFileBuilder {
 public:
  // size 16 (421,140 bytes) or 24 (1,010,712 bytes).
  GlyphFileBuilder(int size, uint8_t tag);

  // Replaces a glyph's bitmap; rows of whole bytes, most significant bit leftmost.
  void SetHalf(uint8_t code, const std::vector<uint8_t>& bitmap);
  void SetFull(int32_t index, const std::vector<uint8_t>& bitmap);
  // The unmasked table and the stored (masked) file.
  const std::string& Plain() const { return data_; }
  std::string Stored() const;

  int Size() const { return size_; }
  size_t HalfBytes() const { return size_ == 16 ? 15 : 48; }
  size_t FullBytes() const { return size_ == 16 ? 30 : 72; }
  size_t FullBase() const { return size_ == 16 ? 3840 : 12288; }
  size_t FullRowBytes() const { return size_ == 16 ? 2 : 3; }
  size_t HalfRowBytes() const { return size_ == 16 ? 1 : 2; }

 private:
  int size_;
  std::string data_;
};

// Writes both files of a font set (0: ".jpc", 1: ".twn") under dir\font.
void WriteGlyphSet(const TempDir& dir, uint16_t fontSet, const GlyphFileBuilder& font16,
                   const GlyphFileBuilder& font24);
// Writes a default set with the given tags.
void WriteDefaultGlyphSet(const TempDir& dir, uint16_t fontSet, uint8_t tag);

// Reads `count` pixels of a row back as bits (most significant first): a bit
// is set where the pixel equals `fore`.
uint32_t ReadRowBits(const Tvr_MemSur& pic, int32_t x, int32_t y, int32_t count, uint16_t fore);

}  // namespace vdtest
