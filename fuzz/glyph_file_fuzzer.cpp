// Glyph files of the font folder: the input's bytes become the 16- or
// 24-pixel table of the simplified set (the other table well formed), as the
// loader reads a file, then text of the input is drawn at both sizes onto a
// surface and onto a picture.
//
// Input: a byte (bit 0: the bytes are the 24-pixel file), the text as a part
// (see fuzz_support.h), then the file's bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "resources/plain_pic.h"
#include "support/glyph_writer.h"
#include "text/chinese.h"
#include "text/gb_big5.h"
#include "text/glyph_tables.h"

namespace {

// Made once: the glyph surfaces of the smallest caches and the stored bytes
// of a well-formed file of each size.
struct WellFormed {
  std::string file16, file24;
};

const WellFormed& Ready() {
  static const WellFormed files = [] {
    vdfuzz::Host();
    FillCodeTables();
    SetUpGlyphSurfaces(0);
    return WellFormed{vdtest::GlyphFileBuilder(16, 0x0F).Stored(), vdtest::GlyphFileBuilder(24, 0x0F).Stored()};
  }();
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const WellFormed& files = Ready();
  vdfuzz::Parts in(Data, Size);
  const bool file24 = in.Byte() & 1;
  const std::string text = in.Next();
  const std::string file = in.Rest();

  // The input is one of the two glyph files of set 0 (the simplified display
  // type, which accepts a 16-pixel file shorter than its table), the other
  // one well-formed; the tables are loaded as at start. A table that cannot
  // be had leaves both empty, as a failed load does. The well-formed file is
  // written again only when the previous input replaced it.
  static int wellFormedSize = 0;
  FontSetFlag = 0;
  if (file24) {
    if (wellFormedSize != 16) vdfuzz::WriteScratchFile(GlyphFileName(16, 0), files.file16);
    wellFormedSize = 16;
    vdfuzz::WriteScratchFile(GlyphFileName(24, 0), file);
  } else {
    if (wellFormedSize != 24) vdfuzz::WriteScratchFile(GlyphFileName(24, 0), files.file24);
    wellFormedSize = 24;
    vdfuzz::WriteScratchFile(GlyphFileName(16, 0), file);
  }
  try {
    LoadFontTables();
  } catch (const GlyphFileError&) {
    FreeFontTables();
  }

  Tvr_Chinese renderer;
  Tvr_PlainPic surface(160, 64);
  renderer.DrawText16(-3, 2, 1, 0xF800, 0x001F, 120, 16, text, surface, true);
  renderer.DrawText24(4, 20, 2, 0xFFFF, 0, 40, 24, text, surface, false);
  renderer.DrawTextOnPic16(0, 40, 0, 0x07E0, 0x0001, 160, 16, text, surface, false);
  renderer.DrawTextOnPic24(90, -10, 1, 0x1234, 0, 200, 24, text, surface, true);
  Tvr_Chinese::TextWidth20(text, 1);
  return 0;
}
