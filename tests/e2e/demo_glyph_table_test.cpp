// The demo's glyph files against the client's own conversion tables: the
// client draws a GB character with the glyph at the place of its Big5 code,
// so every common (level-1) character whose GB -> Big5 -> GB round trip
// returns itself must find its own drawing there: the character as the font
// draws it in the simplified set, its Big5 form in the traditional set. A
// rare character painted over a common one's slot (确 drawn as 腚) fails.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "resources/store_keys.h"
#include "support/glyph_writer.h"
#include "text/chinese.h"
#include "text/gb_big5.h"
#include "text/glyph_tables.h"
#ifdef VARDELIN_CJK_FONT_FILE
#include "demo/glyph_painter.h"
#endif

namespace e2e {

#ifdef VARDELIN_CJK_FONT_FILE

namespace {

// A glyph file of the demo as the client reads it: unmasked.
std::string DemoGlyphFile(const std::string& Name) {
  std::ifstream in(std::string(VARDELIN_DEMO_FONT_DIR) + "/" + Name, std::ios::binary);
  std::string plain((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (char& c : plain) c = static_cast<char>(static_cast<uint8_t>(c) ^ store_keys::kGlyphFileMask);
  return plain;
}

}  // namespace

TEST(DemoGlyphFiles, EveryCommonCharacterIsDrawnFromItsOwnSlot) {
  FillCodeTables();
  auto painter = vdtest::GlyphPainter::Open(VARDELIN_CJK_FONT_FILE);
  ASSERT_TRUE(painter) << VARDELIN_CJK_FONT_FILE;
  struct GlyphFile {
    const char* Name;
    bool Traditional;
    vdtest::GlyphCell Cell;
    vdtest::GlyphFileBuilder Layout;
    std::string Plain;
  };
  GlyphFile files[] = {{"tatpc1.jpc", false, vdtest::kFullCell16, vdtest::GlyphFileBuilder(16, 0), {}},
                       {"tatpc2.jpc", false, vdtest::kFullCell24, vdtest::GlyphFileBuilder(24, 0), {}},
                       {"tatpc1.twn", true, vdtest::kFullCell16, vdtest::GlyphFileBuilder(16, 0), {}},
                       {"tatpc2.twn", true, vdtest::kFullCell24, vdtest::GlyphFileBuilder(24, 0), {}}};
  for (GlyphFile& f : files) {
    f.Plain = DemoGlyphFile(f.Name);
    ASSERT_EQ(f.Plain.size(), f.Layout.Plain().size()) << f.Name;
  }

  std::set<std::string> checked;
  std::string wrong;
  std::vector<uint8_t> drawn;
  for (int lead = 0xB0; lead <= 0xD7; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      const int32_t index = GBConvertedIndex(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
      if (index < 0) continue;
      const uint16_t big5 = GBToBig5Table[static_cast<size_t>(index)];
      if (big5 == kNoCounterpart) continue;
      const int32_t back = Big5PairIndex(static_cast<uint8_t>(big5 >> 8), static_cast<uint8_t>(big5 & 0xFF));
      if (back < 0 || back >= kBig5TableSize || Big5ToGBTable[static_cast<size_t>(back)] != (lead << 8 | trail))
        continue;
      const std::string gb{static_cast<char>(lead), static_cast<char>(trail)};
      const std::string b5{static_cast<char>(big5 >> 8), static_cast<char>(big5 & 0xFF)};
      const uint16_t slot = Tvr_Chinese::GlyphIndex(static_cast<uint8_t>(big5 >> 8), static_cast<uint8_t>(big5 & 0xFF));
      checked.insert(gb);
      for (const GlyphFile& f : files) {
        if (f.Cell.PixelSize == vdtest::kFullCell24.PixelSize && slot >= kFont24FullCount) continue;
        const std::string shown = f.Traditional ? platform::Big5ToGbk(b5) : gb;
        painter->Paint(vdtest::FirstCodePoint(platform::GbkToUtf8(shown)), f.Cell, drawn);
        const size_t at = f.Layout.FullBase() + static_cast<size_t>(slot) * f.Layout.FullBytes();
        if (f.Plain.compare(at, drawn.size(), std::string(drawn.begin(), drawn.end())) != 0 && wrong.size() < 400)
          wrong += " " + platform::GbkToUtf8(gb) + " (" + f.Name + ")";
      }
    }
  EXPECT_EQ(wrong, "") << "characters drawn from another character's glyph";
  // The characters the player meets on every screen are among them.
  for (const char* word : {"确定", "你好", "得到", "物品", "离开", "背包", "设定", "创建新角色", "上线时间"}) {
    const std::string gbk = platform::Utf8ToGbk(word);
    for (size_t p = 0; p + 1 < gbk.size(); p += 2) EXPECT_EQ(checked.count(gbk.substr(p, 2)), 1u) << word;
  }
}

#else

TEST(DemoGlyphFiles, EveryCommonCharacterIsDrawnFromItsOwnSlot) {
  GTEST_SKIP() << "no CJK font (or no FreeType): the demo's glyph files were not drawn";
}

#endif

}  // namespace e2e
