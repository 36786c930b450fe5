/*
 * Checks the steps that turn a two-byte character code into pixels: mapping the code to a glyph
 * number, loading the 16- and 24-pixel tables from disk, and copying one glyph out of a table. The
 * file tests write a glyph set into a temporary directory, choose it through SwitchFontSet,
 * InitFontTables or FontSetFlag, and then look at the global tables. Those tables, FontSetFlag and
 * ChineseType outlive a single test, so they are reset afterwards.
 */
#include "text/glyph_tables.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/settings.h"
#include "platform/ini_file.h"
#include "support/glyph_writer.h"
#include "support/temp_dir.h"
#include "text/chinese.h"

namespace {

// A full row holds 157 glyphs: trails 0x40 to 0x7E give columns 0 to 62, and 0xA1 to 0xFE give 63
// to 156. So 0xC6 0x7E is 34 * 157 + 62 = 5400, and 0xC9 carries on at 5401. From 0xC6 0xA1 to
// 0xC8 0xFE a row has only 94 glyphs, counted from trail 0xA1, which puts 0xC7 0x40 at 13596 - 97
// = 13499.
TEST(GlyphIndex, Rows) {
  struct Case {
    uint8_t lead, trail;
    uint16_t index;
  };
  const Case cases[] = {
      {0x41, 0x00, 65500}, {0x7F, 0xA1, 65500}, {0xA0, 0xA1, 0xFFFE}, {0x80, 0x40, 0xFFFE}, {0xA4, 0x40, 0},
      {0xA4, 0xA1, 63},    {0xC6, 0x7E, 5400},  {0xC9, 0x40, 5401},   {0xF9, 0xFE, 13093},  {0xA1, 0x40, 13094},
      {0xA3, 0xFE, 13564}, {0xC6, 0xA1, 13502}, {0xC6, 0xFE, 13595},  {0xC7, 0xA1, 13596},  {0xC8, 0xFE, 13783},
      {0xC7, 0x40, 13499}, {0xFA, 0x40, 13094}, {0xA4, 0x3F, 0xFFFE}, {0xA1, 0x00, 0xFFFE}, {0xFF, 0x7F, 13908},
      {0xFF, 0x80, 13909}, {0xFF, 0x81, 13910},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Tvr_Chinese::GlyphIndex(c.lead, c.trail), c.index) << std::hex << int(c.lead) << " " << int(c.trail);
  EXPECT_EQ(Tvr_Chinese::CodeToGlyph(0xA4, 0xA1), 63);
}

// Trails from 0x7F up lose 0x62 to give their column, so 0x7F lands on 29, the column of 0x5D, and
// 0xA0 on 62, that of 0x7E.
TEST(GlyphIndex, GapTrailsReuseTheRowsBelowThem) {
  for (uint8_t lead : {0xA1, 0xA4, 0xC6, 0xC9, 0xF9})
    for (int t = 0x7F; t <= 0xA0; ++t)
      EXPECT_EQ(Tvr_Chinese::GlyphIndex(lead, static_cast<uint8_t>(t)),
                Tvr_Chinese::GlyphIndex(lead, static_cast<uint8_t>(t - 0x22)))
          << std::hex << int(lead) << " " << t;
}

class GlyphFiles : public ::testing::Test {
 protected:
  void TearDown() override {
    FreeFontTables();
    FontSetFlag = 1;
  }
  vdtest::TempDir dir_;
};

TEST_F(GlyphFiles, SwitchFontSetLoadsTheNamedSetAndStoresTheType) {
  // The two sets get different fill bytes, so a table loaded from the wrong set cannot pass the
  // comparison.
  vdtest::GlyphFileBuilder jpc16(16, 0x0F), jpc24(24, 0x0F);
  vdtest::WriteGlyphSet(dir_, 0, jpc16, jpc24);
  vdtest::GlyphFileBuilder twn16(16, 0xF0), twn24(24, 0xF0);
  vdtest::WriteGlyphSet(dir_, 1, twn16, twn24);
  dir_.WriteFile("GameSetting.ini", "");

  SwitchFontSet(0);
  EXPECT_EQ(FontSetFlag, 0);
  ASSERT_EQ(Font16Table.size(), kFont16TableSize);
  ASSERT_EQ(Font24Table.size(), kFont24TableSize);
  EXPECT_EQ(0, std::memcmp(Font16Table.data(), jpc16.Plain().data(), kFont16TableSize));
  EXPECT_EQ(0, std::memcmp(Font24Table.data(), jpc24.Plain().data(), kFont24TableSize));

  // Type 2 shares the .twn files with type 1: the flag becomes 1, while the settings file keeps
  // the type as given.
  SwitchFontSet(2);
  EXPECT_EQ(FontSetFlag, 1);
  EXPECT_EQ(0, std::memcmp(Font16Table.data(), twn16.Plain().data(), kFont16TableSize));
  EXPECT_EQ(0, std::memcmp(Font24Table.data(), twn24.Plain().data(), kFont24TableSize));
  EXPECT_EQ(platform::IniFile("GameSetting.ini").ReadInteger("ChineseTranslate", "ChineseType", -1), 2);

  // The same set again is read again from disk.
  twn16.SetHalf('A', std::vector<uint8_t>(15, 0x3C));
  vdtest::WriteGlyphSet(dir_, 1, twn16, twn24);
  // The flag is already 1, so only a new read can bring in the changed 'A', whose 15 bytes start
  // at 15 * 65 = 975.
  SwitchFontSet(1);
  EXPECT_EQ(Font16Table[15 * 'A'], 0x3C);
  EXPECT_EQ(platform::IniFile("GameSetting.ini").ReadInteger("ChineseTranslate", "ChineseType", -1), 1);
}

TEST_F(GlyphFiles, TypeIsNotStoredWithoutASettingsFile) {
  vdtest::WriteDefaultGlyphSet(dir_, 0, 1);
  SwitchFontSet(0);
  EXPECT_FALSE(dir_.Exists("GameSetting.ini"));
  ChineseType = 1;
  vdtest::WriteDefaultGlyphSet(dir_, 1, 1);
  InitFontTables();
  EXPECT_EQ(FontSetFlag, 1);
  ChineseType = 0;
}

TEST_F(GlyphFiles, ShortAndMissingFiles) {
  const std::string full16 = vdtest::GlyphFileBuilder(16, 7).Stored();
  const std::string full24 = vdtest::GlyphFileBuilder(24, 7).Stored();
  struct Case {
    const char* what;
    uint16_t set;
    size_t size16, size24;  // 0: missing
    bool loads;
  };
  const Case cases[] = {
      {"set 1, short 16-pixel file", 1, full16.size() - 1, full24.size(), false},
      {"set 1, short 24-pixel file", 1, full16.size(), full24.size() - 1, false},
      {"set 0, short 24-pixel file", 0, full16.size(), 100, false},
      {"set 0, missing 16-pixel file", 0, 0, full24.size(), false},
      {"set 0, short 16-pixel file loads", 0, 1000, full24.size(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A directory per case keeps the files of one case from satisfying the next.
    vdtest::TempDir dir;
    const char* ext = c.set == 0 ? ".jpc" : ".twn";
    if (c.size16) dir.WriteFile(std::string("font\\tatpc1") + ext, full16.substr(0, c.size16));
    if (c.size24) dir.WriteFile(std::string("font\\tatpc2") + ext, full24.substr(0, c.size24));
    FontSetFlag = c.set;
    if (!c.loads) {
      EXPECT_THROW(LoadFontTables(), GlyphFileError);
      continue;
    }
    ASSERT_NO_THROW(LoadFontTables());
    ASSERT_EQ(Font16Table.size(), kFont16TableSize);
    // Offset 15 * 66 = 990 lies within the 1000 bytes of the short file.
    EXPECT_EQ(Font16Table[15 * 66], 66);              // read part
    EXPECT_EQ(Font16Table[kFont16TableSize - 1], 0);  // blank rest
  }
}

TEST_F(GlyphFiles, LongerFileIsReadOnlyToTheTableEnd) {
  vdtest::GlyphFileBuilder g16(16, 1), g24(24, 1);
  dir_.WriteFile("font\\tatpc1.twn", g16.Stored() + std::string(500, 'x'));
  dir_.WriteFile("font\\tatpc2.twn", g24.Stored() + std::string(500, 'x'));
  FontSetFlag = 1;
  LoadFontTables();
  EXPECT_EQ(Font16Table.size(), kFont16TableSize);
  EXPECT_EQ(Font24Table.size(), kFont24TableSize);
}

// The position passed is that of the glyph's last byte, not its first: 'Q' of kind 2 starts at 15
// * 81 = 1215 and is asked for with 1229.
TEST_F(GlyphFiles, CopyGlyphBits) {
  vdtest::WriteDefaultGlyphSet(dir_, 1, 0x5A);
  FontSetFlag = 1;
  LoadFontTables();
  uint8_t buf[80] = {};
  struct Case {
    int32_t kind;
    size_t offset, size;
  };
  const Case cases[] = {
      {1, kFont16FullBase + 30 * 300, 30}, {2, 15 * 'Q', 15}, {3, kFont24FullBase + 72 * 13866, 72}, {4, 48 * 'Q', 48}};
  for (const Case& c : cases) {
    std::memset(buf, 0xEE, sizeof buf);
    const std::vector<uint8_t>& table = c.kind <= 2 ? Font16Table : Font24Table;
    ASSERT_TRUE(Tvr_Chinese::CopyGlyphBits(buf, static_cast<int32_t>(c.offset + c.size - 1), c.kind)) << c.kind;
    EXPECT_EQ(0, std::memcmp(buf, table.data() + c.offset, c.size)) << c.kind;
    // The filler right behind the glyph shows that nothing past its size was written.
    EXPECT_EQ(buf[c.size], 0xEE) << c.kind;
  }
  std::memset(buf, 0xEE, sizeof buf);
  EXPECT_FALSE(Tvr_Chinese::CopyGlyphBits(buf, 100, 5));
  EXPECT_FALSE(Tvr_Chinese::CopyGlyphBits(buf, 10, 1));  // would start before the table
  EXPECT_FALSE(Tvr_Chinese::CopyGlyphBits(buf, static_cast<int32_t>(kFont24TableSize), 3));
  EXPECT_EQ(buf[0], 0xEE);
}

}  // namespace
