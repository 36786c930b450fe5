/*
 * Checks the 8-bit picture decoder at two levels: packed rows handed over directly, and whole
 * entries loaded from an archive. The entry tests write an archive into a temporary directory,
 * open it, seek the entry to 0 and then load it. Good input is compared pixel by pixel with 16-bit
 * palette colours, and malformed input must end in a RangeError.
 */
#include "resources/mem8bit.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/range_error.h"
#include "resources/mrg_file.h"
#include "support/allocation_probe.h"
#include "support/archive_writer.h"
#include "support/temp_dir.h"

namespace {

std::vector<uint8_t> Mem8Bytes(std::initializer_list<int> v) {
  return std::vector<uint8_t>(v.begin(), v.end());
}

// The output starts as 0xEE, so a pixel the decoder leaves unwritten shows up in the comparison.
// The packed data carries no size of its own; Width and Height must be set before decoding.
std::vector<uint8_t> DecodeRows(int32_t w, int32_t h, const std::vector<uint8_t>& packed) {
  Tvr_Mem8bit pic;
  pic.Width = w;
  pic.Height = h;
  std::vector<uint8_t> out(static_cast<size_t>(w * h), 0xEE);
  pic.DecodeRows(packed, out.data());
  return out;
}

// A row is a series of count and value pairs, and a count of 0 makes the remaining bytes of that
// row literal. With width 5, {3, 7, 0, 1, 2} gives three 7s, then 1 and 2 as they stand. The next
// row starts with a count again, as the 3 x 2 case shows.
TEST(Mem8bit, DecodesRunsAndLiteralRests) {
  EXPECT_EQ(DecodeRows(5, 1, Mem8Bytes({3, 7, 0, 1, 2})), Mem8Bytes({7, 7, 7, 1, 2}));
  EXPECT_EQ(DecodeRows(3, 2, Mem8Bytes({0, 1, 2, 3, 2, 9, 1, 4})), Mem8Bytes({1, 2, 3, 9, 9, 4}));
  EXPECT_EQ(DecodeRows(0, 3, {}), Mem8Bytes({}));
}

TEST(Mem8bit, RowsOutsideTheFormatAreRefused) {
  struct Case {
    const char* what;
    std::vector<uint8_t> packed;
  };
  // The size is 5 x 2. In the first case a run of 4 leaves room for one pixel, yet the next run
  // claims 3; runs may not continue on the following row. The last case fills row 0 and then has
  // no data for row 1.
  const Case cases[] = {
      {"run crossing the row's end", Mem8Bytes({4, 7, 3, 7})},
      {"run crossing into the next row", Mem8Bytes({6, 7, 0, 1, 2, 3, 4, 5})},
      {"run without its value", Mem8Bytes({3, 7, 2})},
      {"literal rest cut short", Mem8Bytes({3, 7, 0, 1})},
      {"rows missing", Mem8Bytes({5, 1})},
  };
  for (const Case& c : cases) EXPECT_THROW(DecodeRows(5, 2, c.packed), vd::RangeError) << c.what;
}

TEST(Mem8bit, LoadFromMrgMapsThroughThePalette) {
  vdtest::TempDir dir;
  // The four colours are black, red, green and blue in 565, so a wrong index or a swapped channel
  // changes the expected word.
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
  // The packed bytes are a run of two pixels with index 5, while the palette holds only indexes 0
  // to 3.
  EXPECT_EQ(pic.PixelAt(1, 0), 0);

  for (const char* bad : {"big palette", "short rows", "huge", "cut"}) {
    i = archive.IndexOf(bad);
    archive.Seek(i, 0);
    EXPECT_THROW(pic.LoadFromMrg(archive, i), vd::RangeError) << bad;
  }
}

// Entries whose size fields claim more than the entry holds, or sizes no
// picture has: each is refused before anything is allocated for it.
TEST(Mem8bit, SizeFieldsAreCheckedAgainstTheEntryBeforeAllocating) {
  struct Case {
    const char* what;
    std::string entry;
  };
  // These rows are well formed for a width of 8193, so the size cap is what has to refuse that
  // case.
  const std::string wideRows = vdtest::PackRows8(8193, 1, std::vector<uint8_t>(8193, 1));
  const Case cases[] = {
      {"packed size 2^31 - 1 in 25 bytes", vdtest::Pic8EntryStating(1, 1, INT32_MAX, "\x01")},
      {"packed size one past the entry", vdtest::Pic8EntryStating(1, 1, 3, "\x01\x05")},
      {"zero width, huge height", vdtest::Pic8EntryStating(0, INT32_MAX, 0, "")},
      {"zero height", vdtest::Pic8EntryStating(5, 0, 0, "")},
      {"width 2^30, height 0", vdtest::Pic8EntryStating(1 << 30, 0, 0, "")},
      {"width 2^30", vdtest::Pic8EntryStating(1 << 30, 1, 1, "\x00")},
      {"negative width", vdtest::Pic8EntryStating(-3, 1, 0, "")},
      {"width above the cap", vdtest::Pic8EntryStating(8193, 1, static_cast<int32_t>(wideRows.size()), wideRows)},
      {"height above the cap", vdtest::Pic8EntryStating(1, 8193, 2 * 8193, std::string(2 * 8193, '\x01'))},
  };
  vdtest::TempDir dir;
  vdtest::ArchiveWriter w;
  for (const Case& c : cases) w.Add(c.what, c.entry);
  // The largest size the format allows still loads.
  w.Add("widest", vdtest::Pic8EntryStating(8192, 1, 66, vdtest::PackRows8(8192, 1, std::vector<uint8_t>(8192, 0))));
  dir.WriteFile("m.mrg", w.Build());
  Tvr_MrgFile archive("m.mrg");
  for (const Case& c : cases) {
    Tvr_Mem8bit pic;
    const int32_t i = archive.IndexOf(c.what);
    archive.Seek(i, 0);
    // The probe starts after the lookup and the seek, so it measures the load alone.
    vdtest::AllocationProbe probe;
    EXPECT_THROW(pic.LoadFromMrg(archive, i), vd::RangeError) << c.what;
    // Nothing near what the size fields asked for (messages, paths and the
    // first exception's unwinding take a few KiB of their own).
    if (probe.Available()) {
      EXPECT_LT(probe.Largest(), 1u << 20) << c.what;
    }
    EXPECT_EQ(pic.Pixels, nullptr) << c.what;
  }
  Tvr_Mem8bit pic;
  const int32_t i = archive.IndexOf("widest");
  archive.Seek(i, 0);
  pic.LoadFromMrg(archive, i);
  EXPECT_EQ(pic.Width, 8192);
  // Pitch counts bytes, and a loaded pixel takes two.
  EXPECT_EQ(pic.Pitch, 2 * 8192);
}

}  // namespace
