/*
 * Checks the LZSS decoder against hand-made streams, against encoder output and against a plain
 * ring decoder on random streams. A flag byte, read from its lowest bit, announces eight items: 1
 * is a literal byte and 0 a two-byte reference. A reference holds a position in a 4096-byte ring
 * and a length of 3 to 18. The ring starts filled with blanks and is written from position 4078.
 * LzssDecode returns the full output length even when the destination is smaller.
 */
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

// The four tag bytes and an unpacked size of 0. Streams behind this header still decode in full,
// so the decoder must not take its end from the size field.
const std::vector<uint8_t> kHeader0 = Bytes({0x56, 0x8D, 0x0F, 0x20, 0, 0, 0, 0});

// Decodes with a destination of dstSize bytes; returns the count and the output.
std::pair<int32_t, std::vector<uint8_t>> Decode(const std::vector<uint8_t>& block, int32_t dstSize = 64) {
  // Filled with 0xEE so that a byte which is counted but never written shows up in the comparison.
  // The count may exceed dstSize, hence the min below.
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
  // In 01 41 EE FF the flags give one literal and then a reference. EE and the high nibble F form
  // position 0xFEE, which is 4078, where the 0x41 was just stored; the low nibble 15 means 18
  // bytes. The copy reads what it is writing, which makes 19 times 0x41.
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
  // The size follows the tag with its low byte first: 10 27 00 00 is 0x2710, or 10000.
  std::vector<uint8_t> h = Bytes({0x56, 0x8D, 0x0F, 0x20, 0x10, 0x27, 0, 0});
  EXPECT_EQ(LzssUnpackedSize(h.data(), 8), 10000);
  EXPECT_EQ(LzssUnpackedSize(h.data(), 7), 0);  // too short to hold the size
  h[0] = 0x57;
  EXPECT_EQ(LzssUnpackedSize(h.data(), 8), 0);
}

TEST(Lzss, OutputBeyondTheDestinationIsCountedButNotWritten) {
  std::vector<uint8_t> block = Bytes({0x01, 0x41, 0xEE, 0xFF});  // 19 bytes of output
  // Three bytes more than the room of 5 passed below, so a write past the limit would change their
  // 0xEE.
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
  // Shows that the encoder really writes references; with literals alone the round trips would
  // leave copying untested.
  EXPECT_LT(vdtest::LzssEncode(text).size(), text.size() / 3);
}

// Streams no encoder writes: references anywhere in the ring (into the blank
// fill, a whole ring back, overlapping their own output at every distance),
// cut anywhere, into destinations of every size. The bytes written and the
// bytes left alone must be those of the ring decoder.
TEST(Lzss, MatchesTheRingDecoderOnArbitraryStreams) {
  std::mt19937 rng(11);
  for (int round = 0; round < 3000; ++round) {
    std::string block;
    if (round % 3 == 0) block = std::string("\x56\x8D\x0F\x20", 4) + std::string(4, '\0');
    int64_t out = 0;
    const int groups = 1 + static_cast<int>(rng() % (round % 50 == 0 ? 700 : 40));
    for (int g = 0; g < groups; ++g) {
      const uint32_t flags = round % 4 == 1 ? 0xFF : rng() & 0xFF;
      block += static_cast<char>(flags);
      for (int item = 0; item < 8; ++item) {
        if (flags >> item & 1) {
          block += static_cast<char>(rng() % 4 == 0 ? 0x20 : rng());
          ++out;
          continue;
        }
        // Mostly short distances back from the write position, sometimes anywhere.
        const int back = static_cast<int>(rng() % 3 == 0 ? rng() % 4097 : 1 + rng() % 24);
        // out must count every byte produced so far, or the distances would be wrong. With out 1
        // and back 1 the position is 4078, the first byte written. Distances 0 and 4096 both name
        // the cell about to be overwritten.
        const int pos = static_cast<int>((4078 + out - back) & 0xFFF);
        const int length = static_cast<int>(rng() % 16);
        block += static_cast<char>(pos & 0xFF);
        block += static_cast<char>(((pos >> 4) & 0xF0) | length);
        out += length + 3;
      }
    }
    // Drops 0, 1 or 2 bytes, so the last reference may lose one or both of its bytes.
    block.resize(block.size() - rng() % std::min<size_t>(block.size(), 3));
    // With no room this pass only counts, which gives the full length that the sizes below are
    // built from.
    const int64_t full = vdtest::LzssDecodeThroughRing(block, nullptr, 0);
    const int32_t sizes[] = {static_cast<int32_t>(full), static_cast<int32_t>(full + 40),
                             static_cast<int32_t>(rng() % (full + 1)), 0};
    for (int32_t size : sizes) {
      // The 16 spare bytes lie beyond the stated room. Comparing the whole vectors catches a wrong
      // byte as well as a write past the end.
      std::vector<uint8_t> want(static_cast<size_t>(size) + 16, 0xEE), got = want;
      const int64_t n = vdtest::LzssDecodeThroughRing(block, want.data(), size);
      ASSERT_EQ(LzssDecode(static_cast<int32_t>(block.size()), reinterpret_cast<const uint8_t*>(block.data()),
                           got.data(), size),
                n)
          << "round " << round;
      ASSERT_EQ(got, want) << "round " << round << ", room " << size;
    }
  }
}

}  // namespace
