// Writes the four glyph files of the demo and the end-to-end test from a CJK
// font installed on the machine, so their screens show real characters:
//
//   vardelin_glyphgen FONT OUTDIR
//
// FONT is a TrueType file or collection (face 2 of WenQuanYi Zen Hei is its
// bitmap-hinted "Sharp" face; another font uses its first face). Every
// GB2312 character is drawn in both sets at the glyph index of its Big5
// counterpart, the way the client looks glyphs up: the simplified set (".jpc")
// shows the character as it stands, the traditional set (".twn") the Big5
// character. Printable ASCII fills the single-byte glyphs. The files are
// written masked, as the client stores them.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/glyph_writer.h"
#include "text/chinese.h"
#include "text/gb_big5.h"
#include "text/gb_big5_tables.h"

namespace {

// The first code point of UTF-8 text, or 0.
uint32_t FirstCodePoint(const std::string& utf8) {
  if (utf8.empty()) return 0;
  auto b = [&](size_t i) { return static_cast<uint8_t>(utf8[i]); };
  uint8_t c = b(0);
  if (c < 0x80) return c;
  if ((c & 0xE0) == 0xC0 && utf8.size() >= 2) return (c & 0x1Fu) << 6 | (b(1) & 0x3Fu);
  if ((c & 0xF0) == 0xE0 && utf8.size() >= 3) return (c & 0x0Fu) << 12 | (b(1) & 0x3Fu) << 6 | (b(2) & 0x3Fu);
  if ((c & 0xF8) == 0xF0 && utf8.size() >= 4)
    return (c & 0x07u) << 18 | (b(1) & 0x3Fu) << 12 | (b(2) & 0x3Fu) << 6 | (b(3) & 0x3Fu);
  return 0;
}

class GlyphPainter {
 public:
  GlyphPainter(FT_Face face) : face_(face) {}

  // A cell of `width` x `rows` pixels (rows of whole bytes, left pixel in the
  // high bit), the character set on the baseline at `ascent` pixels from the
  // top and centred across the cell. A character wider than the cell (a Latin
  // "m" or "W" in the half-width cell) is squeezed across to fit, never
  // clipped. False when the font lacks it.
  bool Paint(uint32_t codePoint, int pixelSize, int width, int rows, int rowBytes, int ascent,
             std::vector<uint8_t>& out) {
    out.assign(static_cast<size_t>(rows * rowBytes), 0);
    if (codePoint == 0) return false;
    FT_UInt glyph = FT_Get_Char_Index(face_, codePoint);
    if (glyph == 0) return false;
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    FT_Set_Transform(face_, nullptr, nullptr);
    if (!Render(glyph)) return false;
    for (int tries = 0; tries < 4 && static_cast<int>(face_->glyph->bitmap.width) > width; ++tries) {
      // Narrow the outline by the overshoot and render again.
      FT_Matrix squeeze;
      squeeze.xx =
          static_cast<FT_Fixed>(0x10000L * (width - tries) / static_cast<long>(face_->glyph->bitmap.width + 1));
      squeeze.xy = squeeze.yx = 0;
      squeeze.yy = 0x10000L;
      FT_Set_Transform(face_, &squeeze, nullptr);
      if (!Render(glyph)) return false;
    }
    FT_Set_Transform(face_, nullptr, nullptr);
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    const int inked = static_cast<int>(bm.width);
    const int advance = static_cast<int>(slot->advance.x >> 6);
    int left = (width - advance) / 2 + slot->bitmap_left;
    // Whatever the bearings, the ink stays inside the cell.
    if (left + inked > width) left = width - inked;
    if (left < 0) left = 0;
    const int top = ascent - slot->bitmap_top;
    for (unsigned r = 0; r < bm.rows; ++r) {
      for (unsigned c = 0; c < bm.width; ++c) {
        const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
        bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[c >> 3] & (0x80 >> (c & 7))) != 0 : row[c] >= 128;
        if (!on) continue;
        int y = top + static_cast<int>(r), x = left + static_cast<int>(c);
        if (y < 0 || y >= rows || x < 0 || x >= width) continue;
        out[static_cast<size_t>(y * rowBytes + (x >> 3))] |= static_cast<uint8_t>(0x80 >> (x & 7));
      }
    }
    return true;
  }

 private:
  bool Render(FT_UInt glyph) {
    return FT_Load_Glyph(face_, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0;
  }

  FT_Face face_;
};

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FONT OUTDIR\n", argv[0]);
    return 2;
  }
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0) return 1;
  FT_Long faces = 1;
  if (FT_New_Face(library, argv[1], -1, &face) == 0) {
    faces = face->num_faces;
    FT_Done_Face(face);
    face = nullptr;
  }
  if (FT_New_Face(library, argv[1], faces > 2 ? 2 : 0, &face) != 0) {
    std::fprintf(stderr, "glyphgen: cannot open the font %s\n", argv[1]);
    FT_Done_FreeType(library);
    return 1;
  }
  GlyphPainter painter(face);

  // Index 0 is the simplified set, 1 the traditional one.
  vdtest::GlyphFileBuilder small[2] = {vdtest::GlyphFileBuilder(16, 0), vdtest::GlyphFileBuilder(16, 0)};
  vdtest::GlyphFileBuilder large[2] = {vdtest::GlyphFileBuilder(24, 0), vdtest::GlyphFileBuilder(24, 0)};
  std::vector<uint8_t> bits;
  // Blank every glyph first: the builders number their glyphs for tests.
  for (int set = 0; set < 2; ++set) {
    for (int b = 0; b < 256; ++b) {
      small[set].SetHalf(static_cast<uint8_t>(b), std::vector<uint8_t>(small[set].HalfBytes(), 0));
      large[set].SetHalf(static_cast<uint8_t>(b), std::vector<uint8_t>(large[set].HalfBytes(), 0));
    }
    for (int32_t i = 0; i < 13910; ++i) small[set].SetFull(i, std::vector<uint8_t>(small[set].FullBytes(), 0));
    for (int32_t i = 0; i < 13867; ++i) large[set].SetFull(i, std::vector<uint8_t>(large[set].FullBytes(), 0));
  }
  for (int b = 0x21; b < 0x7F; ++b) {
    for (int set = 0; set < 2; ++set) {
      if (painter.Paint(static_cast<uint32_t>(b), 14, 8, 15, 1, 12, bits))
        small[set].SetHalf(static_cast<uint8_t>(b), bits);
      if (painter.Paint(static_cast<uint32_t>(b), 22, 12, 24, 2, 19, bits))
        large[set].SetHalf(static_cast<uint8_t>(b), bits);
    }
  }

  int drawn = 0;
  for (int lead = 0xA1; lead <= 0xFE; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      uint16_t big5 = text_tables::kGBToBig5Grid[(lead - 0xA1) * 94 + (trail - 0xA1)];
      if (big5 == kNoCounterpart) continue;
      uint16_t index = Tvr_Chinese::GlyphIndex(static_cast<uint8_t>(big5 >> 8), static_cast<uint8_t>(big5 & 0xFF));
      if (index > 13909) continue;
      std::string gb{static_cast<char>(lead), static_cast<char>(trail)};
      std::string b5{static_cast<char>(big5 >> 8), static_cast<char>(big5 & 0xFF)};
      const uint32_t shown[2] = {FirstCodePoint(platform::GbkToUtf8(gb)),
                                 FirstCodePoint(platform::GbkToUtf8(platform::Big5ToGbk(b5)))};
      for (int set = 0; set < 2; ++set) {
        if (painter.Paint(shown[set], 15, 16, 15, 2, 13, bits)) small[set].SetFull(index, bits);
        if (index < 13867 && painter.Paint(shown[set], 23, 24, 24, 3, 20, bits)) large[set].SetFull(index, bits);
      }
      ++drawn;
    }
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);

  namespace fs = std::filesystem;
  fs::path out(argv[2]);
  std::error_code ec;
  fs::create_directories(out, ec);
  bool ok = true;
  for (int set = 0; set < 2; ++set) {
    const char* ext = set == 0 ? ".jpc" : ".twn";
    ok = WriteFile(out / (std::string("tatpc1") + ext), small[set].Stored()) && ok;
    ok = WriteFile(out / (std::string("tatpc2") + ext), large[set].Stored()) && ok;
  }
  if (!ok) {
    std::fprintf(stderr, "glyphgen: cannot write the glyph files under %s\n", argv[2]);
    return 1;
  }
  std::printf("glyphgen: %d characters in both sets under %s\n", drawn, argv[2]);
  return 0;
}
