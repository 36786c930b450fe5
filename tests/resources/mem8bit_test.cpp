#include "resources/mem8bit.h"

#include <gtest/gtest.h>

#include "platform/range_error.h"
#include "resources/mrg_file.h"
#include "support/archive_writer.h"
#include "support/temp_dir.h"

namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
  return std::vector<uint8_t>(v.begin(), v.end());
}

std::vector<uint8_t> DecodeRows(int32_t w, int32_t h, const std::vector<uint8_t>& packed) {
  Tvr_Mem8bit pic;
  pic.Width = w;
  pic.Height = h;
  std::vector<uint8_t> out(static_cast<size_t>(w * h), 0xEE);
  pic.DecodeRows(packed, out.data());
  return out;
}

TEST(Mem8bit, DecodesRunsAndLiteralRests) {
  EXPECT_EQ(DecodeRows(5, 1, Bytes({3, 7, 0, 1, 2})), Bytes({7, 7, 7, 1, 2}));
  EXPECT_EQ(DecodeRows(3, 2, Bytes({0, 1, 2, 3, 2, 9, 1, 4})), Bytes({1, 2, 3, 9, 9, 4}));
  EXPECT_EQ(DecodeRows(0, 3, {}), Bytes({}));
}

TEST(Mem8bit, RowsOutsideTheFormatAreRefused) {
  struct Case {
    const char* what;
    std::vector<uint8_t> packed;
  };
  const Case cases[] = {
      {"run crossing the row's end", Bytes({4, 7, 3, 7})},
      {"run crossing into the next row", Bytes({6, 7, 0, 1, 2, 3, 4, 5})},
      {"run without its value", Bytes({3, 7, 2})},
      {"literal rest cut short", Bytes({3, 7, 0, 1})},
      {"rows missing", Bytes({5, 1})},
  };
  for (const Case& c : cases) EXPECT_THROW(DecodeRows(5, 2, c.packed), vd::RangeError) << c.what;
}

TEST(Mem8bit, LoadFromMrgMapsThroughThePalette) {
  vdtest::TempDir dir;
  const std::vector<uint16_t> palette = {0x0000, 0xF800, 0x07E0, 0x001F};
  std::vector<uint8_t> indexes = {1, 1, 2, 3, 0, 3};
  std::vector<uint16_t> bigPalette(257, 1);
  vdtest::ArchiveWriter w;
  w.Add("sprite", vdtest::Pic8Entry(3, 2, 11, -22, palette, vdtest::PackRows8(3, 2, indexes)))
      .Add("outside", vdtest::Pic8Entry(2, 1, 0, 0, palette, std::string("\x02\x05", 2)))
      .Add("big palette", vdtest::Pic8Entry(1, 1, 0, 0, bigPalette, std::string("\x01\x00", 2)))
      .Add("short rows", vdtest::Pic8Entry(3, 2, 0, 0, palette, std::string("\x03\x01", 2)))
      .Add("huge", vdtest::Pic8Entry(100000, 100000, 0, 0, palette, std::string("\x03\x01", 2)))
      .Add("cut", vdtest::Pic8Entry(3, 2, 0, 0, palette, vdtest::PackRows8(3, 2, indexes)).substr(0, 30));
  dir.WriteFile("m.mrg", w.Build());
  Tvr_MrgFile archive("m.mrg");

  Tvr_Mem8bit pic;
  int32_t i = archive.IndexOf("sprite");
  archive.Seek(i, 0);
  pic.LoadFromMrg(archive, i);
  EXPECT_EQ(pic.Width, 3);
  EXPECT_EQ(pic.Height, 2);
  EXPECT_EQ(pic.Extra1, 11);
  EXPECT_EQ(pic.Extra2, -22);
  EXPECT_EQ(pic.KeyEnabled, 0);  // the owner sets the key
  const uint16_t want[6] = {0xF800, 0xF800, 0x07E0, 0x001F, 0x0000, 0x001F};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(pic.PixelAt(k % 3, k / 3), want[k]) << k;

  // Indexes past the palette's colours are black.
  i = archive.IndexOf("outside");
  archive.Seek(i, 0);
  pic.LoadFromMrg(archive, i);
  EXPECT_EQ(pic.PixelAt(1, 0), 0);

  for (const char* bad : {"big palette", "short rows", "huge", "cut"}) {
    i = archive.IndexOf(bad);
    archive.Seek(i, 0);
    EXPECT_THROW(pic.LoadFromMrg(archive, i), vd::RangeError) << bad;
  }
}

}  // namespace
