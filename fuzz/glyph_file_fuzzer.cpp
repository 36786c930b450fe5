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

struct WellFormed {
  std::vector<uint8_t> table16, table24;
};

// Made once: the glyph surfaces of the smallest caches and a table of each size.
const WellFormed& Ready() {
  static const WellFormed tables = [] {
    vdfuzz::Host();
    FillCodeTables();
    SetUpGlyphSurfaces(0);
    WellFormed t;
    GlyphTableFromFile(vdtest::GlyphFileBuilder(16, 0x0F).Stored(), kFont16TableSize, false, "16", t.table16);
    GlyphTableFromFile(vdtest::GlyphFileBuilder(24, 0x0F).Stored(), kFont24TableSize, false, "24", t.table24);
    return t;
  }();
  return tables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const WellFormed& tables = Ready();
  vdfuzz::Parts in(Data, Size);
  const bool file24 = in.Byte() & 1;
  const std::string text = in.Next();
  const std::string file = in.Rest();

  // Set 0 (the simplified display type) accepts a 16-pixel file shorter than
  // its table; a table that cannot be had leaves both empty, as a failed load does.
  // The well-formed table is copied in only when the previous input changed it.
  static bool whole16 = false, whole24 = false;
  FontSetFlag = 0;
  try {
    if (file24) {
      if (!whole16) Font16Table = tables.table16;
      whole16 = true;
      whole24 = false;
      GlyphTableFromFile(file, kFont24TableSize, false, GlyphFileName(24, 0), Font24Table);
    } else {
      if (!whole24) Font24Table = tables.table24;
      whole24 = true;
      whole16 = false;
      GlyphTableFromFile(file, kFont16TableSize, true, GlyphFileName(16, 0), Font16Table);
    }
  } catch (const GlyphFileError&) {
    // Empty, as after a failed load (their buffers kept for the next input).
    Font16Table.clear();
    Font24Table.clear();
    whole16 = whole24 = false;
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
