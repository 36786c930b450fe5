/*
 * Checks that platform::JpegRowReader, which hands out a picture's rows from top to bottom in
 * steps, gives the same pixels as a whole decode by DecodeJpegDirect. A reader is opened with the
 * file and a header read by a separate JpegDecoder, then moved on by ReadRows and SkipRows. Output
 * has three bytes a pixel, for grey pictures too. Refused arguments leave an open reader usable,
 * while a decoding failure closes it until the next Open.
 */
#include "platform/jpeg_row_reader.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/jpeg_writer.h"

namespace {

// The span only views the string. A temporary string is therefore enough just for a call that is
// done with the data when its expression ends, as with the refused Open of the four-channel
// picture below.
std::span<const uint8_t> JpegSpan(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// The check is an EXPECT because GoogleTest's ASSERT macros can only be used in functions that
// return void.
platform::JpegHeader HeaderOf(const std::string& file) {
  platform::JpegDecoder decoder;
  platform::JpegHeader h;
  EXPECT_EQ(decoder.ReadHeader(JpegSpan(file), h), platform::kJpegOk);
  return h;
}

TEST(JpegRowReader, RowsReadInStepsAreTheRowsOfAWholeDecode) {
  constexpr int32_t W = 45, H = 37;
  const std::pair<const char*, vdtest::JpegSampling> samplings[] = {{"4:4:4", vdtest::JpegSampling::k444},
                                                                    {"4:2:2", vdtest::JpegSampling::k422},
                                                                    {"4:2:0", vdtest::JpegSampling::k420}};
  for (const auto& [name, sampling] : samplings) {
    SCOPED_TRACE(name);
    const std::string file = vdtest::EncodeJpeg(vdtest::ChromaPattern(W, H), W, H, 3, 90, sampling);
    int32_t w, h, ch;
    const std::vector<uint8_t> direct = vdtest::DecodeJpegDirect(file, w, h, ch);
    platform::JpegRowReader reader;
    ASSERT_EQ(reader.Open(JpegSpan(file), HeaderOf(file)), platform::kJpegOk);
    std::vector<uint8_t> rows(static_cast<size_t>(W) * 3 * H, 0xCD);
    // Uneven steps, some rows skipped, then the rest.
    ASSERT_EQ(reader.ReadRows(3, rows, W * 3), platform::kJpegOk);
    ASSERT_EQ(reader.SkipRows(5), platform::kJpegOk);
    EXPECT_EQ(reader.NextRow(), 8);
    // The rows go to their own place in the buffer, 8 * 135 = 1080 bytes in, which leaves rows 3
    // to 7 unwritten. The loop below leaves those out.
    ASSERT_EQ(reader.ReadRows(H - 8, std::span<uint8_t>(rows).subspan(8 * W * 3), W * 3), platform::kJpegOk);
    for (int32_t y = 0; y < H; ++y) {
      if (y >= 3 && y < 8) continue;
      ASSERT_EQ(0, std::memcmp(&rows[static_cast<size_t>(y) * W * 3], &direct[static_cast<size_t>(y) * W * 3], W * 3))
          << "row " << y;
    }
    // Skipped rows count as decoded: 3 read, 5 skipped and 29 read make 37. Asking for one more
    // row is refused but does not close the reader.
    EXPECT_EQ(reader.RowsDecoded, H);
    EXPECT_EQ(reader.ReadRows(1, rows, W * 3), platform::kJpegBadRegion) << "no rows left";
    EXPECT_TRUE(reader.IsOpen());
  }
}

TEST(JpegRowReader, RowsAfterASkipAreThoseOfAWholeDecodeWhereverTheSkipEnds) {
  struct Size {
    int32_t w, h;
  };
  const Size sizes[] = {{45, 37}, {64, 200}, {131, 257}};
  const std::pair<const char*, vdtest::JpegSampling> samplings[] = {{"4:4:4", vdtest::JpegSampling::k444},
                                                                    {"4:2:2", vdtest::JpegSampling::k422},
                                                                    {"4:2:0", vdtest::JpegSampling::k420}};
  for (const Size& size : sizes)
    for (const auto& [name, sampling] : samplings)
      for (int32_t channels : {3, 1}) {
        SCOPED_TRACE(testing::Message() << size.w << "x" << size.h << " " << name << " " << channels);
        // Grey pictures take no sampling, so the three sampling names repeat the same grey file.
        const std::string file =
            channels == 3 ? vdtest::EncodeJpeg(vdtest::ChromaPattern(size.w, size.h), size.w, size.h, 3, 90, sampling)
                          : vdtest::PatternJpeg(size.w, size.h, 1);
        int32_t w, h, ch;
        const std::vector<uint8_t> direct = vdtest::DecodeJpegDirect(file, w, h, ch);
        const int32_t pitch = size.w * 3;
        std::vector<uint8_t> rows(static_cast<size_t>(pitch) * 3);
        for (int32_t first : {0, 1, 7, 8, 15, 16, 17, 31, 32, 33}) {
          for (int32_t skip : {1, 2, 5, 8, 15, 16, 17, 33, 64}) {
            // Three rows must remain after the skip. At height 37, starting at 33 works with a
            // skip of 1 but not with 2.
            if (first + skip + 3 > size.h) continue;
            platform::JpegRowReader reader;
            ASSERT_EQ(reader.Open(JpegSpan(file), HeaderOf(file)), platform::kJpegOk);
            // Brings the reader to row first with at most three rows read and the rest skipped.
            // For first = 8 it reads 3 and skips 5, so the skip under test directly follows
            // another one.
            if (first) {
              ASSERT_EQ(reader.ReadRows(first > 3 ? 3 : first, rows, pitch), platform::kJpegOk);
            }
            if (first > 3) {
              ASSERT_EQ(reader.SkipRows(first - 3), platform::kJpegOk);
            }
            ASSERT_EQ(reader.SkipRows(skip), platform::kJpegOk);
            ASSERT_EQ(reader.ReadRows(3, rows, pitch), platform::kJpegOk);
            for (int32_t y = 0; y < 3; ++y)
              for (int32_t x = 0; x < size.w * 3; ++x) {
                // Maps an output byte to the direct decode, which has one byte a pixel for grey.
                // Byte 7 of a row is pixel 2, so grey looks at offset 2 and colour at 2 * 3 + 1 =
                // 7.
                const size_t at =
                    static_cast<size_t>(first + skip + y) * size.w * ch + x / 3 * ch + (ch == 3 ? x % 3 : 0);
                ASSERT_EQ(rows[static_cast<size_t>(y) * pitch + x], direct[at])
                    << "after skipping " << skip << " rows from " << first << ": row " << first + skip + y << " byte "
                    << x;
              }
          }
        }
      }
}

TEST(JpegRowReader, GreyPicturesComeOutGreyInThreeBytes) {
  const std::string file = vdtest::PatternJpeg(20, 6, 1);
  int32_t w, h, ch;
  const std::vector<uint8_t> direct = vdtest::DecodeJpegDirect(file, w, h, ch);
  platform::JpegRowReader reader;
  ASSERT_EQ(reader.Open(JpegSpan(file), HeaderOf(file)), platform::kJpegOk);
  std::vector<uint8_t> rows(20 * 3 * 6);
  ASSERT_EQ(reader.ReadRows(6, rows, 60), platform::kJpegOk);
  // Each grey byte must appear three times in a row: byte k of the direct decode at 3k, 3k + 1 and
  // 3k + 2.
  for (size_t k = 0; k < direct.size(); ++k)
    for (size_t c = 0; c < 3; ++c) ASSERT_EQ(rows[k * 3 + c], direct[k]) << k;
}

TEST(JpegRowReader, RefusalsAndFailuresLeaveItClosedUntilOpenedAgain) {
  const std::string good = vdtest::PatternJpeg(16, 16, 3);
  platform::JpegRowReader reader;
  std::vector<uint8_t> rows(16 * 3 * 16);
  EXPECT_EQ(reader.ReadRows(1, rows, 48), platform::kJpegNoDecoder);
  EXPECT_EQ(reader.Open(JpegSpan(vdtest::PatternJpeg(8, 8, 4)), {8, 8, 4}), platform::kJpegCmyk);
  EXPECT_EQ(reader.Open(JpegSpan(good), {17, 16, 3}), platform::kJpegDecodeFailed) << "a header of other data";
  EXPECT_FALSE(reader.IsOpen());
  ASSERT_EQ(reader.Open(JpegSpan(good), HeaderOf(good)), platform::kJpegOk);
  // A row needs 48 bytes, so a pitch of 47 is refused, and so are 95 bytes for two rows. With
  // exactly 96 the same reader goes on, so the refusals did not close it.
  EXPECT_EQ(reader.ReadRows(2, rows, 47), platform::kJpegBufferSmall);
  EXPECT_EQ(reader.ReadRows(2, std::span<uint8_t>(rows).first(95), 48), platform::kJpegBufferSmall);
  EXPECT_EQ(reader.ReadRows(2, std::span<uint8_t>(rows).first(96), 48), platform::kJpegOk);

  // Scan data that asks for tables the picture lacks.
  std::string broken = good;
  const size_t sos = broken.find("\xFF\xDA");
  ASSERT_NE(sos, std::string::npos);
  // After the two marker bytes and two length bytes comes the component count, then an id and a
  // table selector for each component. With three components the selectors at offsets 6, 8 and 10
  // are set to table 3 for both DC and AC.
  for (size_t k = 0; k < static_cast<uint8_t>(broken[sos + 4]); ++k) broken[sos + 6 + 2 * k] = '\x33';
  const int32_t status = reader.Open(JpegSpan(broken), HeaderOf(broken));
  // The missing tables may be noticed in Open or only when rows are read, so the status of
  // whichever step fails is checked.
  const int32_t read = status == platform::kJpegOk ? reader.ReadRows(16, rows, 48) : status;
  EXPECT_EQ(read, platform::kJpegDecodeFailed);
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_FALSE(reader.LastMessage().empty());
  ASSERT_EQ(reader.Open(JpegSpan(good), HeaderOf(good)), platform::kJpegOk);
  EXPECT_EQ(reader.ReadRows(16, rows, 48), platform::kJpegOk);
}

}  // namespace
