#include "resources/lzss.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/archive_writer.h"
#include "support/lzss_encoder.h"

namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
  return std::vector<uint8_t>(v.begin(), v.end());
}
std::vector<uint8_t> Bytes(const std::string& s) {
  return std::vector<uint8_t>(s.begin(), s.end());
}

const std::vector<uint8_t> kHeader0 = Bytes({0x56, 0x8D, 0x0F, 0x20, 0, 0, 0, 0});

// Decodes with a destination of dstSize bytes; returns the count and the output.
std::pair<int32_t, std::vector<uint8_t>> Decode(const std::vector<uint8_t>& block, int32_t dstSize = 64) {
  std::vector<uint8_t> out(static_cast<size_t>(dstSize), 0xEE);
  int32_t n = LzssDecode(static_cast<int32_t>(block.size()), block.data(), out.data(), dstSize);
  out.resize(static_cast<size_t>(std::min(n, dstSize)));
  return {n, out};
}

TEST(Lzss, DecodesTheStreamForms) {
  struct Case {
    const char* what;
    std::vector<uint8_t> block;
    std::vector<uint8_t> expected;
  };
  std::vector<uint8_t> nineteenA(19, 0x41);
  std::vector<uint8_t> withHeader = kHeader0;
  for (int b : {0xFF, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48}) withHeader.push_back(static_cast<uint8_t>(b));
  // 56: reference (8D 0F: 18 blanks, filling ring 4078..4095), literal 21 and
  // literal 00 (ring 0 and 1), reference 00 00 (ring 0, 3 bytes, reading its
  // own output), literal 00.
  std::vector<uint8_t> almostTag(18, 0x20);
  for (int b : {0x21, 0x00, 0x21, 0x00, 0x21, 0x00}) almostTag.push_back(static_cast<uint8_t>(b));
  const Case cases[] = {
      {"header alone", kHeader0, {}},
      {"empty block", {}, {}},
      {"eight literals", Bytes({0xFF, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48}),
       Bytes({0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48})},
      {"header then literals", withHeader, Bytes({0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48})},
      {"reference into the blank ring", Bytes({0x00, 0x00, 0x00}), Bytes({0x20, 0x20, 0x20})},
      {"reference reading its own output", Bytes({0x01, 0x41, 0xEE, 0xFF}), nineteenA},
      {"high nibble gives position bits 8-11", Bytes({0x03, 0x41, 0x42, 0xEF, 0xF0}),
       Bytes({0x41, 0x42, 0x42, 0x42, 0x42})},
      {"second group after eight items", Bytes({0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 0x01, 9}),
       Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9})},
      {"truncated: literal missing", Bytes({0x03, 0x41}), Bytes({0x41})},
      {"truncated: reference without its second byte", Bytes({0x01, 0x41, 0xEE}), Bytes({0x41})},
      {"a header with a wrong tag is decoded as stream", Bytes({0x56, 0x8D, 0x0F, 0x21, 0, 0, 0, 0}), almostTag},
  };
  for (const Case& c : cases) {
    auto [n, out] = Decode(c.block);
    EXPECT_EQ(n, static_cast<int32_t>(c.expected.size())) << c.what;
    EXPECT_EQ(out, c.expected) << c.what;
  }
}

TEST(Lzss, UnpackedSizeComesOnlyFromAHeader) {
  std::vector<uint8_t> h = Bytes({0x56, 0x8D, 0x0F, 0x20, 0x10, 0x27, 0, 0});
  EXPECT_EQ(LzssUnpackedSize(h.data(), 8), 10000);
  EXPECT_EQ(LzssUnpackedSize(h.data(), 7), 0);  // too short to hold the size
  h[0] = 0x57;
  EXPECT_EQ(LzssUnpackedSize(h.data(), 8), 0);
}

TEST(Lzss, OutputBeyondTheDestinationIsCountedButNotWritten) {
  std::vector<uint8_t> block = Bytes({0x01, 0x41, 0xEE, 0xFF});  // 19 bytes of output
  std::vector<uint8_t> out(8, 0xEE);
  EXPECT_EQ(LzssDecode(static_cast<int32_t>(block.size()), block.data(), out.data(), 5), 19);
  EXPECT_EQ(out, Bytes({0x41, 0x41, 0x41, 0x41, 0x41, 0xEE, 0xEE, 0xEE}));
}

TEST(Lzss, RoundTripsEncoderOutput) {
  std::mt19937 rng(7);
  std::string noise(5000, '\0');
  for (char& c : noise) c = static_cast<char>(rng());
  std::string text;
  for (int i = 0; i < 400; ++i) text += "map object " + std::to_string(i % 37) + "  ";
  std::string runs = std::string(3000, 'x') + std::string(20, ' ') + std::string(9000, '\0');
  for (const std::string& data : {noise, text, runs, std::string("ab")}) {
    for (bool header : {true, false}) {
      std::vector<uint8_t> block = Bytes(vdtest::LzssEncode(data, header));
      if (header) {
        EXPECT_EQ(LzssUnpackedSize(block.data(), static_cast<int32_t>(block.size())), data.size());
      }
      auto [n, out] = Decode(block, static_cast<int32_t>(data.size()));
      ASSERT_EQ(n, static_cast<int32_t>(data.size()));
      EXPECT_EQ(std::string(out.begin(), out.end()), data);
    }
  }
  EXPECT_LT(vdtest::LzssEncode(text).size(), text.size() / 3);
}

}  // namespace
