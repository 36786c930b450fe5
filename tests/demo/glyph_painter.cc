/*
 * Turns a code point into a one-bit-per-pixel cell bitmap through FreeType. Open picks the face
 * and hands it to a GlyphPainter, which owns it together with its library. Paint sizes, renders
 * and if need be squeezes the glyph, then copies its pixels into the cell; PaintGbk16 converts GBK
 * text and ends in Paint. Size, transform and rendered glyph are state of the one face, so each
 * Paint overwrites the last one's.
 */
#include "demo/glyph_painter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>

#include "platform/code_page.h"

namespace vdtest {

struct GlyphPainter::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face goes first, because FT_Done_FreeType also destroys the faces its library still holds.
  // The null checks cover an Open that gave up halfway.
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

uint32_t FirstCodePoint(const std::string& Utf8) {
  if (Utf8.empty()) return 0;
  auto b = [&](size_t i) { return static_cast<uint8_t>(Utf8[i]); };
  const uint8_t c = b(0);
  if (c < 0x80) return c;
  if ((c & 0xE0) == 0xC0 && Utf8.size() >= 2) return (c & 0x1Fu) << 6 | (b(1) & 0x3Fu);
  // For example E7 A1 AE gives 0x7000 | 0x840 | 0x2E = 0x786E. The lead byte and the length are
  // checked, the following bytes are only masked; text cut short falls through to 0.
  if ((c & 0xF0) == 0xE0 && Utf8.size() >= 3) return (c & 0x0Fu) << 12 | (b(1) & 0x3Fu) << 6 | (b(2) & 0x3Fu);
  if ((c & 0xF8) == 0xF0 && Utf8.size() >= 4)
    return (c & 0x07u) << 18 | (b(1) & 0x3Fu) << 12 | (b(2) & 0x3Fu) << 6 | (b(3) & 0x3Fu);
  return 0;
}

std::unique_ptr<GlyphPainter> GlyphPainter::Open(const std::string& FontPath) {
  auto f = std::make_unique<Face>();
  if (FT_Init_FreeType(&f->library) != 0) return nullptr;
  FT_Long faces = 1;
  // Index -1 only asks how many faces the file holds. If that fails, the count stays 1 and face 0
  // is tried.
  if (FT_New_Face(f->library, FontPath.c_str(), -1, &f->face) == 0) {
    faces = f->face->num_faces;
    FT_Done_Face(f->face);
    // Cleared so that ~Face does not release it a second time should the next open fail.
    f->face = nullptr;
  }
  if (FT_New_Face(f->library, FontPath.c_str(), faces > 2 ? 2 : 0, &f->face) != 0) {
    f->face = nullptr;
    return nullptr;
  }
  return std::unique_ptr<GlyphPainter>(new GlyphPainter(std::move(f)));
}

GlyphPainter::GlyphPainter(std::unique_ptr<Face> F) : face_(std::move(F)) {}
// Defined here, where Face is a complete type, as unique_ptr needs to delete it.
GlyphPainter::~GlyphPainter() = default;

bool GlyphPainter::Render(uint32_t Glyph) {
  return FT_Load_Glyph(face_->face, Glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0;
}

// Out is sized and blanked before anything can fail, so a false return still leaves a usable blank
// cell.
bool GlyphPainter::Paint(uint32_t CodePoint, const GlyphCell& Cell, std::vector<uint8_t>& Out) {
  const int width = Cell.Width, rows = Cell.Rows, rowBytes = Cell.RowBytes;
  Out.assign(static_cast<size_t>(rows * rowBytes), 0);
  if (CodePoint == 0) return false;
  FT_Face face = face_->face;
  const FT_UInt glyph = FT_Get_Char_Index(face, CodePoint);
  // FreeType answers 0 for a character the font lacks; rendering it would draw the font's
  // missing-glyph picture.
  if (glyph == 0) return false;
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(Cell.PixelSize)) != 0) return false;
  FT_Set_Transform(face, nullptr, nullptr);
  if (!Render(glyph)) return false;
  for (int tries = 0; tries < 4 && static_cast<int>(face->glyph->bitmap.width) > width; ++tries) {
    // Narrow the outline by the overshoot and render again.
    FT_Matrix squeeze;
    // The factor is 16.16 fixed point. On the first pass, 11 pixels in an 8-pixel cell give 8/12,
    // about 0.67, which brings the ink to some 7 pixels.
    squeeze.xx = static_cast<FT_Fixed>(0x10000L * (width - tries) / static_cast<long>(face->glyph->bitmap.width + 1));
    squeeze.xy = squeeze.yx = 0;
    squeeze.yy = 0x10000L;
    FT_Set_Transform(face, &squeeze, nullptr);
    if (!Render(glyph)) {
      FT_Set_Transform(face, nullptr, nullptr);
      return false;
    }
  }
  FT_Set_Transform(face, nullptr, nullptr);
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  const int inked = static_cast<int>(bm.width);
  // The advance is in 1/64 pixels. With a 16-pixel cell, an advance of 14 and a left bearing of 1,
  // the ink starts at (16 - 14) / 2 + 1 = 2.
  const int advance = static_cast<int>(slot->advance.x >> 6);
  int left = (width - advance) / 2 + slot->bitmap_left;
  // Whatever the bearings, the ink stays inside the cell.
  if (left + inked > width) left = width - inked;
  if (left < 0) left = 0;
  const int top = Cell.Ascent - slot->bitmap_top;
  for (unsigned r = 0; r < bm.rows; ++r) {
    const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
    for (unsigned c = 0; c < bm.width; ++c) {
      // A monochrome row packs eight pixels a byte, leftmost in the high bit; other bitmaps are
      // read as one byte a pixel and cut at half intensity.
      const bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[c >> 3] & (0x80 >> (c & 7))) != 0 : row[c] >= 128;
      if (!on) continue;
      const int y = top + static_cast<int>(r), x = left + static_cast<int>(c);
      if (y < 0 || y >= rows || x < 0 || x >= width) continue;
      // Column 10 sets bit 0x20 of the row's second byte.
      Out[static_cast<size_t>(y * rowBytes + (x >> 3))] |= static_cast<uint8_t>(0x80 >> (x & 7));
    }
  }
  return true;
}

bool GlyphPainter::PaintGbk16(const std::string& Character, std::vector<uint8_t>& Out) {
  if (Character.size() == 1) {
    // The generator draws printable ASCII alone into the single-byte cells.
    const uint8_t b = static_cast<uint8_t>(Character[0]);
    if (b < 0x21 || b > 0x7E) {
      Out.assign(static_cast<size_t>(kHalfCell16.Rows * kHalfCell16.RowBytes), 0);
      return false;
    }
    return Paint(b, kHalfCell16, Out);
  }
  return Paint(FirstCodePoint(platform::GbkToUtf8(Character)), kFullCell16, Out);
}

}  // namespace vdtest
