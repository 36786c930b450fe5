// Writes the four glyph files of the demo and the end-to-end test from a CJK
// font installed on the machine, so their screens show real characters:
//
//   vardelin_glyphgen FONT OUTDIR
//
// FONT is a TrueType file or collection (GlyphPainter picks the face). The
// client draws a GB character with the glyph at the place of its Big5 code,
// and the conversion table sends several GB characters (rare level-2 ones
// above all) to the Big5 code of a common one; so the files are painted by
// glyph slot, not by GB character. The simplified set (".jpc") shows in a
// slot the GB character that the Big5-to-GB table gives for the slot's Big5
// code, when that character itself is drawn from this slot (開 shows 开, not
// 锎), else a GB character that is drawn from it; the traditional set
// (".twn") shows the Big5 character. Printable ASCII fills the single-byte
// glyphs. The files are written masked, as the client stores them.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "demo/glyph_painter.h"
#include "platform/code_page.h"
#include "support/glyph_writer.h"
#include "text/chinese.h"
#include "text/gb_big5.h"
#include "text/glyph_tables.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

std::string Pair(uint16_t code) {
  return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

bool LevelOne(uint16_t gb) {
  return (gb >> 8) >= 0xB0 && (gb >> 8) <= 0xD7;
}

// What a glyph slot is drawn from: its Big5 code and the GB characters the
// client draws with it, in GB order.
struct Slot {
  uint16_t Big5 = 0;
  std::vector<uint16_t> Gb;
};

// The GB character the simplified set shows in a slot.
uint16_t ShownGb(const Slot& s) {
  const int32_t b = Big5PairIndex(static_cast<uint8_t>(s.Big5 >> 8), static_cast<uint8_t>(s.Big5 & 0xFF));
  if (b >= 0 && b < kBig5TableSize) {
    const uint16_t back = Big5ToGBTable[static_cast<size_t>(b)];
    for (uint16_t gb : s.Gb)
      if (gb == back) return back;
  }
  for (uint16_t gb : s.Gb)
    if (LevelOne(gb)) return gb;
  return s.Gb.front();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FONT OUTDIR\n", argv[0]);
    return 2;
  }
  auto painter = vdtest::GlyphPainter::Open(argv[1]);
  if (!painter) {
    std::fprintf(stderr, "glyphgen: cannot open the font %s\n", argv[1]);
    return 1;
  }
  // The client's own tables, as it converts text before drawing it.
  FillCodeTables();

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
    for (int32_t i = 0; i <= kGlyphLast; ++i) small[set].SetFull(i, std::vector<uint8_t>(small[set].FullBytes(), 0));
    for (int32_t i = 0; i < kFont24FullCount; ++i)
      large[set].SetFull(i, std::vector<uint8_t>(large[set].FullBytes(), 0));
  }
  for (int b = 0x21; b < 0x7F; ++b) {
    for (int set = 0; set < 2; ++set) {
      if (painter->Paint(static_cast<uint32_t>(b), vdtest::kHalfCell16, bits))
        small[set].SetHalf(static_cast<uint8_t>(b), bits);
      if (painter->Paint(static_cast<uint32_t>(b), vdtest::kHalfCell24, bits))
        large[set].SetHalf(static_cast<uint8_t>(b), bits);
    }
  }

  // Every GB character the client draws, by the slot it is drawn from.
  std::map<uint16_t, Slot> slots;
  for (int lead = 0xA1; lead <= 0xFE; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      const int32_t index = GBConvertedIndex(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
      if (index < 0) continue;
      const uint16_t big5 = GBToBig5Table[static_cast<size_t>(index)];
      if (big5 == kNoCounterpart) continue;
      const uint16_t glyph =
          Tvr_Chinese::GlyphIndex(static_cast<uint8_t>(big5 >> 8), static_cast<uint8_t>(big5 & 0xFF));
      if (glyph > kGlyphLast) continue;
      Slot& s = slots[glyph];
      if (s.Gb.empty()) s.Big5 = big5;
      s.Gb.push_back(static_cast<uint16_t>(lead << 8 | trail));
    }

  std::string shared;
  int drawn = 0, sharing = 0;
  for (const auto& [glyph, s] : slots) {
    const uint16_t gb = ShownGb(s);
    const uint32_t shown[2] = {vdtest::FirstCodePoint(platform::GbkToUtf8(Pair(gb))),
                               vdtest::FirstCodePoint(platform::GbkToUtf8(platform::Big5ToGbk(Pair(s.Big5))))};
    for (int set = 0; set < 2; ++set) {
      if (painter->Paint(shown[set], vdtest::kFullCell16, bits)) small[set].SetFull(glyph, bits);
      if (glyph < kFont24FullCount && painter->Paint(shown[set], vdtest::kFullCell24, bits))
        large[set].SetFull(glyph, bits);
    }
    ++drawn;
    // Common characters that can only show another one's drawing.
    for (uint16_t other : s.Gb)
      if (other != gb && LevelOne(other)) {
        shared += " " + platform::GbkToUtf8(Pair(other)) + "->" + platform::GbkToUtf8(Pair(gb));
        ++sharing;
      }
  }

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
  std::printf("glyphgen: %d glyphs in both sets under %s; %d level-1 characters share another's glyph:%s\n", drawn,
              argv[2], sharing, shared.c_str());
  return 0;
}
