/*
 * Encodes JPEG pictures, decodes them through TIJL_JpgToBmp and compares the result with reference
 * pixels. Those come from DecodeJpegDirect, whose rows are packed without padding, or from the
 * converter's own 24-bit rows. Data has to be loaded with LoadFromBytes or LoadFromMrg before
 * DecodeRect or DecodeToPic gives anything, and a failed decode unloads it, so the tests load anew
 * after a failure. The headless host records the messages shown, which tells a silent refusal from
 * a reported failure. One test drives platform::JpegDecoder directly, and the last checks the
 * 16-bit conversion alone.
 */
#include "resources/jpeg_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/headless_host.h"
#include "platform/range_error.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "support/archive_writer.h"
#include "support/jpeg_writer.h"
#include "support/temp_dir.h"

namespace {

// The span points into the string and owns nothing, so the string has to outlive every use of it.
// The callers here pass named strings that live past their decodes.
std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// GoogleTest builds a new fixture for each test, so neither recorded messages nor a loaded picture
// carry over between tests. The host is declared first, so it exists before the decoder and is
// destroyed after it.
class JpegEntryTest : public ::testing::Test {
 protected:
  platform::ScopedHeadlessHost host;
  TIJL_JpgToBmp jpg;
};

// rowBytes is the expected pitch written out by hand, so RowBytes is checked against numbers it
// did not compute itself. For 5 grey pixels the 5 bytes round up to 8.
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
    // The 0xCD fill makes the padding check mean something: the zeros found there later must have
    // been written by the decode.
    std::vector<uint8_t> out(static_cast<size_t>(c.rowBytes) * c.h, 0xCD);
    ASSERT_TRUE(jpg.DecodeRect(out, Rect(0, 0, c.w, c.h)));
    const int32_t pixelBytes = c.w * c.channels;
    for (int32_t y = 0; y < c.h; ++y) {
      // The two buffers step differently: out by the padded pitch, direct by the bare pixel bytes.
      // For the 3x2 colour case row 1 starts at byte 12 in out and at byte 9 in direct.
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
  // JPEG is lossy, so pure red may come back slightly off and the checks allow a deviation of 3 in
  // each byte.
  EXPECT_LE(out[0], 3);
  EXPECT_LE(out[1], 3);
  EXPECT_GE(out[2], 252);
  Tvr_PlainPic pic;
  ASSERT_TRUE(jpg.DecodeToPic(pic, Rect(0, 0, 8, 8)));
  // Red sits in the top five bits, and any red byte from 248 up fills them. Green and blue share
  // the low eleven bits, where 0x0041 stands for green 2 and blue 1.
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
  // The second decode has no load before it, so the first one must leave the loaded data usable.
  ASSERT_TRUE(jpg.DecodeRect(second, Rect(0, 0, 40, 30)));
  EXPECT_EQ(first, second);

  const TRect part = Rect(7, 5, 20, 11);  // 13 pixels: 39 bytes padded to 40
  const int32_t partPitch = TIJL_JpgToBmp::RowBytes(part.Width(), 3);
  ASSERT_EQ(partPitch, 40);
  std::vector<uint8_t> region(partPitch * part.Height());
  ASSERT_TRUE(jpg.DecodeRect(region, part));
  // Only the 39 pixel bytes of a row are compared, not its padding byte. Row 0 of the region is
  // row 5, column 7 of the image, so it starts at byte (5 * 40 + 7) * 3 = 621 of the direct
  // decode.
  for (int32_t y = 0; y < part.Height(); ++y)
    EXPECT_EQ(0, std::memcmp(&region[y * partPitch], &direct[((part.Top + y) * 40 + part.Left) * 3], 39)) << y;
}

// With 4:2:2 and 4:2:0 neighbouring pixels share colour samples, so a region that starts or ends
// inside such a group could differ from the whole decode at its edges. The regions therefore vary
// in odd and even sides and in their position against the blocks.
TEST_F(JpegEntryTest, RegionsAreThePixelsOfAWholeDecodeForEveryChromaSampling) {
  constexpr int32_t W = 45, H = 29;  // neither a whole number of 16-pixel blocks
  const std::pair<const char*, vdtest::JpegSampling> samplings[] = {
      {"4:4:4", vdtest::JpegSampling::k444},
      {"4:2:2", vdtest::JpegSampling::k422},
      {"4:2:0", vdtest::JpegSampling::k420},
  };
  // Right and bottom are exclusive, which is why Rect(1, 3, 2, 4) holds one pixel and why W and H
  // are valid right and bottom values.
  const TRect regions[] = {
      Rect(7, 5, 20, 11),    // odd left, even right
      Rect(8, 0, 21, 9),     // even left, odd right
      Rect(1, 3, 2, 4),      // one pixel
      Rect(16, 16, 32, 29),  // on block boundaries, down to the bottom
      Rect(15, 1, 33, 28),   // across block boundaries
      Rect(17, 6, W, 20),    // to the image's (odd) right edge
      Rect(0, 9, 13, 25),    // from the left edge
      Rect(W - 1, 0, W, H),  // the last column
      Rect(0, 0, W, 1),      // the first row
  };
  for (const auto& [name, sampling] : samplings) {
    SCOPED_TRACE(name);
    const std::string file = vdtest::EncodeJpeg(vdtest::ChromaPattern(W, H), W, H, 3, 90, sampling);
    int32_t w, h, ch;
    const std::vector<uint8_t> direct = vdtest::DecodeJpegDirect(file, w, h, ch);
    jpg.LoadFromBytes(Bytes(file));
    ASSERT_TRUE(jpg.Loaded);
    const int32_t pitch = TIJL_JpgToBmp::RowBytes(W, 3);
    std::vector<uint8_t> whole(static_cast<size_t>(pitch) * H);
    ASSERT_TRUE(jpg.DecodeRect(whole, Rect(0, 0, W, H)));
    // The whole decode is compared with the library's first, because the regions below use it as
    // their reference. A row has 135 pixel bytes and a pitch of 136, while direct steps by 135.
    for (int32_t y = 0; y < H; ++y)
      ASSERT_EQ(0, std::memcmp(&whole[y * pitch], &direct[y * W * 3], W * 3)) << "the library's own decode, row " << y;

    for (const TRect& r : regions) {
      SCOPED_TRACE(testing::Message() << "region " << r.Left << "," << r.Top << "-" << r.Right << "," << r.Bottom);
      const int32_t partPitch = TIJL_JpgToBmp::RowBytes(r.Width(), 3);
      const int32_t pixelBytes = r.Width() * 3;
      std::vector<uint8_t> part(static_cast<size_t>(partPitch) * r.Height(), 0xCD);
      ASSERT_TRUE(jpg.DecodeRect(part, r));
      for (int32_t y = 0; y < r.Height(); ++y) {
        const uint8_t* got = &part[y * partPitch];
        // The region's row and column are shifted to image coordinates. For Rect(15, 1, 33, 28)
        // the first wanted byte is 1 * 136 + 15 * 3 = 181.
        const uint8_t* want = &whole[(r.Top + y) * pitch + r.Left * 3];
        for (int32_t k = 0; k < pixelBytes; ++k)
          ASSERT_EQ(got[k], want[k]) << "row " << y << ", column " << k / 3 << ", byte " << k % 3;
        for (int32_t k = pixelBytes; k < partPitch; ++k) ASSERT_EQ(got[k], 0) << "padding of row " << y;
      }
    }
  }
  EXPECT_TRUE(host->Messages().empty());
}

// The 16-bit pictures come straight from the decoder: every word must be
// the 24-bit row's pixel converted, for every chroma sampling, greyscale,
// tile and screen sizes, regions, and repeated decodes of one load.
TEST_F(JpegEntryTest, PicturesAreTheTwentyFourBitRowsConverted) {
  // Each image owns its encoded file, so the span handed to LoadFromBytes stays valid for all the
  // decodes of that image.
  struct Image {
    const char* what;
    std::string file;
    int32_t w, h, channels;
  };
  std::vector<Image> images;
  const std::pair<int32_t, int32_t> sizes[] = {{1, 1}, {3, 2}, {17, 13}, {48, 48}, {120, 120}, {33, 65}, {800, 600}};
  // The seed goes up with every photo, so no two of them are made from the same one.
  uint32_t seed = 1;
  for (auto [w, h] : sizes) {
    for (auto sampling : {vdtest::JpegSampling::k444, vdtest::JpegSampling::k422, vdtest::JpegSampling::k420})
      images.push_back(
          {"photo", vdtest::EncodeJpeg(vdtest::PhotoPixels(w, h, seed++), w, h, 3, 85, sampling), w, h, 3});
    images.push_back(
        {"chroma", vdtest::EncodeJpeg(vdtest::ChromaPattern(w, h), w, h, 3, 75, vdtest::JpegSampling::k420), w, h, 3});
    images.push_back({"grey", vdtest::PatternJpeg(w, h, 1), w, h, 1});
  }
  // Repeats the conversion independently of the decoder: blue in the low five bits, green in the
  // next six, red in the top five. A grey byte feeds all three fields, so grey 100 gives 12 | 25
  // << 5 | 12 << 11 = 0x632C.
  auto convert = [](const uint8_t* p, int32_t channels) -> uint16_t {
    const uint8_t b = p[0], g = channels == 3 ? p[1] : p[0], r = channels == 3 ? p[2] : p[0];
    return static_cast<uint16_t>((b >> 3) | ((g >> 2) << 5) | ((r >> 3) << 11));
  };
  for (const Image& im : images) {
    SCOPED_TRACE(testing::Message() << im.what << " " << im.w << "x" << im.h << "x" << im.channels);
    jpg.LoadFromBytes(Bytes(im.file));
    ASSERT_TRUE(jpg.Loaded);
    std::vector<TRect> regions = {Rect(0, 0, im.w, im.h)};
    // The inset region is left out for 1x1 and 3x2, where it would have no pixels: for 3x2 it
    // would be Rect(1, 2, 1, 1). For 17x13 it is Rect(1, 2, 15, 12), which is 14 by 10 pixels.
    if (im.w > 4 && im.h > 4) regions.push_back(Rect(1, 2, im.w - 2, im.h - 1));
    // Whole picture and inset alternate over both passes, and each goes through DecodeRect and
    // DecodeToPic. One load therefore serves up to eight decodes, and none of them may disturb the
    // next.
    for (int pass = 0; pass < 2; ++pass)
      for (const TRect& r : regions) {
        const int32_t pitch = TIJL_JpgToBmp::RowBytes(r.Width(), im.channels);
        std::vector<uint8_t> rows(static_cast<size_t>(pitch) * r.Height());
        ASSERT_TRUE(jpg.DecodeRect(rows, r));
        Tvr_PlainPic pic;
        ASSERT_TRUE(jpg.DecodeToPic(pic, r));
        ASSERT_EQ(pic.Width, r.Width());
        ASSERT_EQ(pic.Height, r.Height());
        for (int32_t y = 0; y < r.Height(); ++y)
          for (int32_t x = 0; x < r.Width(); ++x)
            ASSERT_EQ(pic.PixelAt(x, y), convert(&rows[y * pitch + x * im.channels], im.channels))
                << "pixel " << x << "," << y << " pass " << pass;
      }
  }
  EXPECT_TRUE(host->Messages().empty());
}

// One decoder reads the header of one picture and then decodes another, or
// the same one twice, or fails on one and goes on with the next.
TEST(JpegDecoder, OneStateServesEveryPictureInAnyOrder) {
  const std::string a = vdtest::PatternJpeg(20, 10, 3), b = vdtest::PatternJpeg(11, 7, 1);
  int32_t w, h, ch;
  const std::vector<uint8_t> directA = vdtest::DecodeJpegDirect(a, w, h, ch);
  const std::vector<uint8_t> directB = vdtest::DecodeJpegDirect(b, w, h, ch);
  platform::JpegDecoder decoder;
  platform::JpegHeader ha, hb;
  ASSERT_EQ(decoder.ReadHeader(Bytes(a), ha), platform::kJpegOk);
  ASSERT_EQ(decoder.ReadHeader(Bytes(b), hb), platform::kJpegOk);
  // A row of a takes 60 bytes, already a multiple of four, so outA can be compared with directA as
  // a whole. The 11 grey bytes of b are stored at a pitch of 12, so its rows are compared one by
  // one.
  std::vector<uint8_t> outA(static_cast<size_t>(20 * 3) * 10), outB(static_cast<size_t>(12) * 7);
  // The header held is b's: a is read again.
  ASSERT_EQ(decoder.Decode(Bytes(a), ha, 0, 0, 20, 10, outA, 60), platform::kJpegOk);
  EXPECT_EQ(outA, directA);
  ASSERT_EQ(decoder.Decode(Bytes(b), hb, 0, 0, 11, 7, outB, 12), platform::kJpegOk);
  ASSERT_EQ(decoder.Decode(Bytes(b), hb, 0, 0, 11, 7, outB, 12), platform::kJpegOk);
  for (int y = 0; y < 7; ++y) EXPECT_EQ(0, std::memcmp(&outB[y * 12], &directB[y * 11], 11)) << y;
  // A header that does not match its data fails, and the next picture decodes.
  EXPECT_EQ(decoder.Decode(Bytes(a), hb, 0, 0, 11, 7, outB, 12), platform::kJpegDecodeFailed);
  // Garbage after the header: whatever the library makes of it, the next picture is not touched.
  std::string damaged = a;
  // Every third byte from the middle on becomes 0xFF. The loop stops short of the last two bytes,
  // so the file's end stays as it was.
  for (size_t i = damaged.size() / 2; i + 2 < damaged.size(); i += 3) damaged[i] = static_cast<char>(0xFF);
  platform::JpegHeader hd;
  // The status is ignored on purpose, since either outcome is allowed, and outA may hold anything
  // afterwards. The decode below has to overwrite all of it to match directA again.
  if (decoder.ReadHeader(Bytes(damaged), hd) == platform::kJpegOk)
    decoder.Decode(Bytes(damaged), hd, 0, 0, 20, 10, outA, 60);
  ASSERT_EQ(decoder.ReadHeader(Bytes(a), ha), platform::kJpegOk);
  ASSERT_EQ(decoder.Decode(Bytes(a), ha, 0, 0, 20, 10, outA, 60), platform::kJpegOk);
  EXPECT_EQ(outA, directA);
}

TEST_F(JpegEntryTest, RefusedDataLeavesTheDecoderUnloadedWithoutAMessage) {
  std::string cmyk = vdtest::PatternJpeg(8, 8, 4);
  // The picture is one pixel wider than the limit and only one row high, so width alone is what
  // gets it refused.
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
    // A good picture is loaded first, so the refused load has to clear Loaded and not merely leave
    // it unset.
    jpg.LoadFromBytes(Bytes(good));
    ASSERT_TRUE(jpg.Loaded);
    jpg.LoadFromBytes(Bytes(data));
    EXPECT_FALSE(jpg.Loaded);
    // 8 rows of 24 bytes need exactly these 192 bytes, so the buffer is large enough and the
    // refusal can only come from the missing picture.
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
  // 4096 bytes are ample for the first two cases, since 17 colour pixels need 52 bytes a row and
  // 832 in all, so only the region is at fault. The third buffer has 767 bytes, one fewer than the
  // 768 needed.
  const Case cases[] = {
      {"region past the right edge", Rect(0, 0, 17, 16), 4096, "Region outside the image(-3)"},
      {"empty region", Rect(4, 4, 4, 8), 4096, "Region outside the image(-3)"},
      {"buffer too small", Rect(0, 0, 16, 16), 16 * 48 - 1, "Output buffer too small(-4)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing here lets every case expect exactly one message. The reload is needed too, because
    // the case before left the decoder unloaded.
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

// A picture gets the decoded pixels only from a decode that succeeds: one that
// owns its pixels takes the decoded buffer, one over another owner's pixels
// of the region's size keeps them and gets the rows, and a failure (a region
// outside the image, scan data broken halfway) leaves either as it was.
TEST_F(JpegEntryTest, PicturesChangeOnlyWhenTheDecodeSucceeds) {
  const std::string file = vdtest::PatternJpeg(64, 48, 3);
  std::string broken;
  // Which damage still loads but fails to decode depends on the encoded data, so it is searched
  // for: 40 bytes are overwritten at offset 200, then 297, 394 and so on. The search ends at the
  // first failure, so it adds only one message to the count at the end.
  for (size_t at = 200; broken.empty() && at + 40 < file.size(); at += 97) {
    std::string d = file;
    for (size_t k = 0; k < 40; ++k) d[at + k] = static_cast<char>(0xFF - k * 7);
    Tvr_PlainPic probe;
    jpg.LoadFromBytes(Bytes(d));
    if (jpg.Loaded && !jpg.DecodeToPic(probe, Rect(0, 0, 64, 48))) broken = d;
  }
  ASSERT_FALSE(broken.empty());
  Tvr_PlainPic expected;
  jpg.LoadFromBytes(Bytes(file));
  ASSERT_TRUE(jpg.DecodeToPic(expected, Rect(0, 0, 64, 48)));

  enum class Holder { Own, OwnOtherSize, Foreign };
  for (Holder holder : {Holder::Own, Holder::OwnOtherSize, Holder::Foreign}) {
    for (bool fails : {true, false}) {
      SCOPED_TRACE(testing::Message() << "holder " << static_cast<int>(holder) << (fails ? " failing" : " good"));
      // Declared before pic, so the pixels outlive the picture attached to them. The pitch given
      // to Attach is in bytes: 64 pixels of 2 bytes make 128.
      std::vector<uint16_t> foreign(64 * 48, 0x1234);
      Tvr_PlainPic pic;
      if (holder == Holder::Foreign)
        pic.Attach(foreign.data(), 64, 48, 128);
      else
        std::fill_n(pic.SetSize(holder == Holder::Own ? 64 : 10, holder == Holder::Own ? 48 : 5),
                    holder == Holder::Own ? 64 * 48 : 50, uint16_t{0x1234});
      // The key settings belong to the picture and not to its pixels, so they must survive both a
      // good and a failed decode.
      pic.SetKeyEnabled(1);
      pic.SetKeyColor(0x0F0F);
      const uint16_t* before = pic.Pixels;
      const int32_t w = pic.Width, h = pic.Height;
      jpg.LoadFromBytes(Bytes(fails && holder != Holder::Own ? broken : file));
      // The two kinds of failure are shared out: Own gets the good file with a region one column
      // too wide, the other two holders get the broken scan data with a valid region.
      const TRect region = fails && holder == Holder::Own ? Rect(0, 0, 65, 48) : Rect(0, 0, 64, 48);
      ASSERT_EQ(jpg.DecodeToPic(pic, region), !fails);
      EXPECT_EQ(pic.KeyEnabled, 1);
      EXPECT_EQ(pic.KeyColor, 0x0F0F);
      if (fails) {
        EXPECT_EQ(pic.Pixels, before);
        EXPECT_EQ((std::vector<int32_t>{pic.Width, pic.Height}), (std::vector<int32_t>{w, h}));
        for (int32_t y = 0; y < h; ++y)
          for (int32_t x = 0; x < w; ++x) ASSERT_EQ(pic.PixelAt(x, y), 0x1234) << x << "," << y;
        continue;
      }
      ASSERT_EQ((std::vector<int32_t>{pic.Width, pic.Height}), (std::vector<int32_t>{64, 48}));
      // An attached picture must still point at the foreign buffer, so the rows were written into
      // it. For the owning holders the pointer is left unchecked, because it may change.
      if (holder == Holder::Foreign) {
        EXPECT_EQ(pic.Pixels, foreign.data());
      }
      for (int32_t y = 0; y < 48; ++y)
        for (int32_t x = 0; x < 64; ++x) ASSERT_EQ(pic.PixelAt(x, y), expected.PixelAt(x, y)) << x << "," << y;
    }
  }
  // The probe's failure and the three failing cases each showed their text.
  EXPECT_EQ(host->Messages().size(), 4u);
}

TEST_F(JpegEntryTest, DamagedDataNeverEndsTheProgramNorSpillsIntoTheNextImage) {
  const std::string file = vdtest::PatternJpeg(64, 48, 3);
  int32_t w, h, ch;
  const std::vector<uint8_t> direct = vdtest::DecodeJpegDirect(file, w, h, ch);
  const int32_t pitch = TIJL_JpgToBmp::RowBytes(64, 3);
  std::vector<std::string> damaged;
  // The cuts leave half of the file, all but its last two bytes, and its first 300 bytes.
  for (size_t cut : {file.size() / 2, file.size() - 2, size_t{300}}) damaged.push_back(file.substr(0, cut));
  for (size_t at = 200; at + 40 < file.size(); at += 97) {
    std::string d = file;
    for (size_t k = 0; k < 40; ++k) d[at + k] = static_cast<char>(0xFF - k * 7);
    damaged.push_back(d);
  }
  // Both counters must end above zero, otherwise the test could pass without ever reaching one of
  // the two outcomes. Data refused at loading counts for neither.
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
    // A good picture follows each damaged one on the same decoder, whatever became of the damaged
    // one. Its last row is compared; 64 pixels take 192 bytes, so pitch and packed row length are
    // equal here.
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
  // Pixel (11, 5) is the last of the 12x6 picture, at index 71. With one channel the index is also
  // the byte offset.
  const uint8_t g = vdtest::DecodeJpegDirect(file, w, h, ch)[5 * 12 + 11];
  EXPECT_EQ(grey.PixelAt(11, 5), (g >> 3) | ((g >> 2) << 5) | ((g >> 3) << 11));

  jpg.LoadFromMrg(archive.IndexOf("b"), archive);
  EXPECT_FALSE(jpg.Loaded);
  // A bad entry number throws, unlike an entry that is no JPEG, which only leaves the decoder
  // unloaded.
  EXPECT_THROW(jpg.LoadFromMrg(-1, archive), vd::RangeError);
}

TEST(BitmapTo565, ConvertsRowsWithoutPadding) {
  TRgb24Bitmap bmp;
  bmp.Width = 2;
  bmp.Height = 2;
  bmp.Pitch = 8;  // 6 bytes of pixels and 2 of padding a row
  // The first pixel is blue 0xFF, green 0x80, red 0x08: 31 | 32 << 5 | 1 << 11 = 0x0C1F. The 0xEE
  // bytes are padding and must not turn up in the output.
  bmp.Bits = {0xFF, 0x80, 0x08, 0, 0, 0, 0xEE, 0xEE, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xEE, 0xEE};
  // Four pixels go into five words, so the last word shows whether anything is written past the
  // end.
  std::vector<uint16_t> out(5, 0x1234);
  TIJL_JpgToBmp::BitmapTo565(bmp, out.data());
  EXPECT_EQ(out, (std::vector<uint16_t>{0x0C1F, 0x0000, 0xF800, 0xFFFF, 0x1234}));
  TIJL_JpgToBmp::BitmapTo565(bmp, nullptr);  // nothing happens
}

}  // namespace
