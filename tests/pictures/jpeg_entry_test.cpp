#include "resources/jpeg_entry.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/headless_host.h"
#include "platform/range_error.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "support/archive_writer.h"
#include "support/jpeg_writer.h"
#include "support/temp_dir.h"

namespace {

std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

class JpegEntryTest : public ::testing::Test {
 protected:
  platform::ScopedHeadlessHost host;
  TIJL_JpgToBmp jpg;
};

struct LayoutCase {
  int32_t w, h, channels, rowBytes;
};

TEST_F(JpegEntryTest, RowsArePaddedToFourBytesInTheLibrarysPixelOrder) {
  const LayoutCase cases[] = {
      {3, 2, 3, 12},  // 9 bytes of pixels, 3 of padding
      {4, 2, 3, 12},  // no padding
      {3, 2, 1, 4},  {4, 3, 1, 4}, {5, 1, 1, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << "x" << c.channels);
    const std::string file = vdtest::PatternJpeg(c.w, c.h, c.channels);
    int32_t w, h, ch;
    const std::vector<uint8_t> direct = vdtest::DecodeJpegDirect(file, w, h, ch);
    jpg.LoadFromBytes(Bytes(file));
    ASSERT_TRUE(jpg.Loaded);
    EXPECT_EQ(jpg.Width, c.w);
    EXPECT_EQ(jpg.Height, c.h);
    EXPECT_EQ(jpg.Channels, c.channels);
    ASSERT_EQ(TIJL_JpgToBmp::RowBytes(c.w, c.channels), c.rowBytes);
    std::vector<uint8_t> out(static_cast<size_t>(c.rowBytes) * c.h, 0xCD);
    ASSERT_TRUE(jpg.DecodeRect(out, Rect(0, 0, c.w, c.h)));
    const int32_t pixelBytes = c.w * c.channels;
    for (int32_t y = 0; y < c.h; ++y) {
      EXPECT_EQ(0, std::memcmp(&out[y * c.rowBytes], &direct[y * pixelBytes], pixelBytes)) << "row " << y;
      for (int32_t k = pixelBytes; k < c.rowBytes; ++k) EXPECT_EQ(out[y * c.rowBytes + k], 0) << "padding row " << y;
    }
  }
  EXPECT_TRUE(host->Messages().empty());
}

TEST_F(JpegEntryTest, ColourPixelsComeBlueGreenRed) {
  // Pure red in, so the third byte of each pixel is the bright one.
  const std::string file = vdtest::EncodeJpeg(vdtest::SolidPixels(8, 8, {0, 0, 255}), 8, 8, 3);
  jpg.LoadFromBytes(Bytes(file));
  std::vector<uint8_t> out(TIJL_JpgToBmp::RowBytes(8, 3) * 8);
  ASSERT_TRUE(jpg.DecodeRect(out, Rect(0, 0, 8, 8)));
  EXPECT_LE(out[0], 3);
  EXPECT_LE(out[1], 3);
  EXPECT_GE(out[2], 252);
  Tvr_PlainPic pic;
  ASSERT_TRUE(jpg.DecodeToPic(pic, Rect(0, 0, 8, 8)));
  EXPECT_EQ(pic.PixelAt(7, 7) & 0xF800, 0xF800);
  EXPECT_LE(pic.PixelAt(7, 7) & 0x07FF, 0x0041);
}

TEST_F(JpegEntryTest, RegionsAndRepeatedDecodesGiveTheSamePixels) {
  const std::string file = vdtest::PatternJpeg(40, 30, 3);
  int32_t w, h, ch;
  const std::vector<uint8_t> direct = vdtest::DecodeJpegDirect(file, w, h, ch);
  jpg.LoadFromBytes(Bytes(file));
  const int32_t pitch = TIJL_JpgToBmp::RowBytes(40, 3);
  std::vector<uint8_t> first(pitch * 30), second(pitch * 30);
  ASSERT_TRUE(jpg.DecodeRect(first, Rect(0, 0, 40, 30)));
  ASSERT_TRUE(jpg.DecodeRect(second, Rect(0, 0, 40, 30)));
  EXPECT_EQ(first, second);

  const TRect part = Rect(7, 5, 20, 11);  // 13 pixels: 39 bytes padded to 40
  const int32_t partPitch = TIJL_JpgToBmp::RowBytes(part.Width(), 3);
  ASSERT_EQ(partPitch, 40);
  std::vector<uint8_t> region(partPitch * part.Height());
  ASSERT_TRUE(jpg.DecodeRect(region, part));
  for (int32_t y = 0; y < part.Height(); ++y)
    EXPECT_EQ(0, std::memcmp(&region[y * partPitch], &direct[((part.Top + y) * 40 + part.Left) * 3], 39)) << y;
}

TEST_F(JpegEntryTest, RefusedDataLeavesTheDecoderUnloadedWithoutAMessage) {
  std::string cmyk = vdtest::PatternJpeg(8, 8, 4);
  std::string tooWide =
      vdtest::EncodeJpeg(vdtest::SolidPixels(platform::kJpegMaxSide + 1, 1, {9}), platform::kJpegMaxSide + 1, 1, 1, 50);
  std::string good = vdtest::PatternJpeg(8, 8, 3);
  const std::pair<const char*, std::string> cases[] = {
      {"cmyk", cmyk},
      {"too wide", tooWide},
      {"not jpeg", "BM this is a bitmap"},
      {"empty", ""},
      {"header cut", good.substr(0, 20)},
  };
  for (const auto& [name, data] : cases) {
    SCOPED_TRACE(name);
    jpg.LoadFromBytes(Bytes(good));
    ASSERT_TRUE(jpg.Loaded);
    jpg.LoadFromBytes(Bytes(data));
    EXPECT_FALSE(jpg.Loaded);
    std::vector<uint8_t> out(64 * 3, 0x5A);
    EXPECT_FALSE(jpg.DecodeRect(out, Rect(0, 0, 8, 8)));
    EXPECT_EQ(out, std::vector<uint8_t>(64 * 3, 0x5A)) << "the caller's buffer keeps its content";
  }
  EXPECT_TRUE(host->Messages().empty());
}

TEST_F(JpegEntryTest, ADecodingFailureShowsTheTextWithItsStatusAndUnloads) {
  const std::string file = vdtest::PatternJpeg(16, 16, 3);
  struct Case {
    const char* name;
    TRect rect;
    size_t bufferBytes;
    std::string text;
  };
  const Case cases[] = {
      {"region past the right edge", Rect(0, 0, 17, 16), 4096, "Region outside the image(-3)"},
      {"empty region", Rect(4, 4, 4, 8), 4096, "Region outside the image(-3)"},
      {"buffer too small", Rect(0, 0, 16, 16), 16 * 48 - 1, "Output buffer too small(-4)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host->ClearMessages();
    jpg.LoadFromBytes(Bytes(file));
    std::vector<uint8_t> out(c.bufferBytes);
    EXPECT_FALSE(jpg.DecodeRect(out, c.rect));
    ASSERT_EQ(host->Messages().size(), 1u);
    EXPECT_EQ(host->Messages()[0].text, c.text);
    EXPECT_FALSE(jpg.Loaded);
    // Until the next load a decode does nothing, and shows nothing.
    EXPECT_FALSE(jpg.DecodeRect(out, Rect(0, 0, 16, 16)));
    EXPECT_EQ(host->Messages().size(), 1u);
  }
  EXPECT_EQ(TIJL_JpgToBmp::ErrorText(-5), "Damaged JPEG data(-5)");
}

TEST_F(JpegEntryTest, DamagedDataNeverEndsTheProgramNorSpillsIntoTheNextImage) {
  const std::string file = vdtest::PatternJpeg(64, 48, 3);
  int32_t w, h, ch;
  const std::vector<uint8_t> direct = vdtest::DecodeJpegDirect(file, w, h, ch);
  const int32_t pitch = TIJL_JpgToBmp::RowBytes(64, 3);
  std::vector<std::string> damaged;
  for (size_t cut : {file.size() / 2, file.size() - 2, size_t{300}}) damaged.push_back(file.substr(0, cut));
  for (size_t at = 200; at + 40 < file.size(); at += 97) {
    std::string d = file;
    for (size_t k = 0; k < 40; ++k) d[at + k] = static_cast<char>(0xFF - k * 7);
    damaged.push_back(d);
  }
  int filled = 0, reported = 0;
  for (const std::string& d : damaged) {
    host->ClearMessages();
    jpg.LoadFromBytes(Bytes(d));
    if (jpg.Loaded) {
      std::vector<uint8_t> out(pitch * 48);
      // A stream cut short still fills its rows; broken scan data is reported once.
      bool ok = jpg.DecodeRect(out, Rect(0, 0, 64, 48));
      ok ? ++filled : ++reported;
      EXPECT_EQ(host->Messages().size(), ok ? 0u : 1u);
      EXPECT_EQ(jpg.Loaded, ok);
    }
    jpg.LoadFromBytes(Bytes(file));
    std::vector<uint8_t> good(pitch * 48);
    ASSERT_TRUE(jpg.DecodeRect(good, Rect(0, 0, 64, 48)));
    EXPECT_EQ(0, std::memcmp(&good[47 * pitch], &direct[47 * 64 * 3], 64 * 3));
  }
  EXPECT_GT(filled, 0);
  EXPECT_GT(reported, 0);
}

TEST_F(JpegEntryTest, EntriesAreReadFromArchivesByNumber) {
  vdtest::TempDir dir;
  const std::string file = vdtest::PatternJpeg(12, 6, 1);
  dir.WriteFile("pic\\j.mrg", vdtest::ArchiveWriter().Add("a", file).Add("b", "not a jpeg").Build());
  Tvr_MrgFile archive("pic\\j.mrg");
  jpg.LoadFromMrg(archive.IndexOf("a"), archive);
  EXPECT_TRUE(jpg.Loaded);
  EXPECT_EQ(jpg.Channels, 1);
  Tvr_PlainPic grey;
  ASSERT_TRUE(jpg.DecodeToPic(grey, Rect(0, 0, 12, 6)));
  EXPECT_EQ(grey.Width, 12);
  int32_t w, h, ch;
  const uint8_t g = vdtest::DecodeJpegDirect(file, w, h, ch)[5 * 12 + 11];
  EXPECT_EQ(grey.PixelAt(11, 5), (g >> 3) | ((g >> 2) << 5) | ((g >> 3) << 11));

  jpg.LoadFromMrg(archive.IndexOf("b"), archive);
  EXPECT_FALSE(jpg.Loaded);
  EXPECT_THROW(jpg.LoadFromMrg(-1, archive), vd::RangeError);
}

TEST(BitmapTo565, ConvertsRowsWithoutPadding) {
  TRgb24Bitmap bmp;
  bmp.Width = 2;
  bmp.Height = 2;
  bmp.Pitch = 8;  // 6 bytes of pixels and 2 of padding a row
  bmp.Bits = {0xFF, 0x80, 0x08, 0, 0, 0, 0xEE, 0xEE, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xEE, 0xEE};
  std::vector<uint16_t> out(5, 0x1234);
  TIJL_JpgToBmp::BitmapTo565(bmp, out.data());
  EXPECT_EQ(out, (std::vector<uint16_t>{0x0C1F, 0x0000, 0xF800, 0xFFFF, 0x1234}));
  TIJL_JpgToBmp::BitmapTo565(bmp, nullptr);  // nothing happens
}

}  // namespace
