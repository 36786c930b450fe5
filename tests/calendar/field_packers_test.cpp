// The request field packers: fixed lengths whatever the value, low byte
// first, and the same bytes from every packer built on them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/range_error.h"
#include "ui/menu_helpers.h"

namespace {

std::string PackedBytes(std::initializer_list<uint8_t> b) {
  return std::string(b.begin(), b.end());
}

TEST(FieldPackers, WordIsAlwaysTwoBytesLowFirst) {
  struct Case {
    int32_t value;
    std::string bytes;
  };
  const Case cases[] = {
      {0, PackedBytes({0, 0})},          {0x1234, PackedBytes({0x34, 0x12})}, {-1, PackedBytes({0xFF, 0xFF})},
      {0xFF, PackedBytes({0xFF, 0})},    {0x100, PackedBytes({0, 1})},        {0x12345, PackedBytes({0x45, 0x23})},
      {-0x8000, PackedBytes({0, 0x80})},
  };
  for (const Case& c : cases) {
    // Bits above the sixteenth are dropped, a negative value is its two's complement.
    EXPECT_EQ(PackWordLE(static_cast<uint16_t>(c.value)), c.bytes) << c.value;
    EXPECT_EQ(WordToBytesLE(static_cast<uint16_t>(c.value)), c.bytes) << c.value;
  }
  EXPECT_EQ(PackWordLE(-1), PackedBytes({0xFF, 0xFF}));
}

TEST(FieldPackers, DWordIsAlwaysFourBytesLowFirst) {
  struct Case {
    int64_t value;
    std::string bytes;
  };
  const Case cases[] = {
      {0, PackedBytes({0, 0, 0, 0})},
      {1, PackedBytes({1, 0, 0, 0})},
      {-2, PackedBytes({0xFE, 0xFF, 0xFF, 0xFF})},
      {0x12345678, PackedBytes({0x78, 0x56, 0x34, 0x12})},
      {0x7FFFFFFF, PackedBytes({0xFF, 0xFF, 0xFF, 0x7F})},
      {-0x80000000LL, PackedBytes({0, 0, 0, 0x80})},
      {0xFFFFFFFFLL, PackedBytes({0xFF, 0xFF, 0xFF, 0xFF})},
  };
  for (const Case& c : cases) {
    const auto u = static_cast<uint32_t>(c.value);
    EXPECT_EQ(PackDWordLE(u), c.bytes) << c.value;
    EXPECT_EQ(IntToBytesLE(static_cast<int32_t>(u)), c.bytes) << c.value;
  }
  EXPECT_EQ(PackDWordLE(-2), PackedBytes({0xFE, 0xFF, 0xFF, 0xFF}));
}

TEST(FieldPackers, TheRequestBuilderPacksTheSameBytesWithinItsRanges) {
  for (int32_t v : {0, 1, 0x1234, 0xFFFF}) EXPECT_EQ(Tvr_MsgSender::PackWord(v), PackWordLE(static_cast<uint16_t>(v)));
  for (int32_t v : {0, 1, 0x12345678, 0x7FFFFFFF})
    EXPECT_EQ(Tvr_MsgSender::PackDWord(v), PackDWordLE(static_cast<uint32_t>(v)));
  // The builder's fields refuse what does not fit them instead of wrapping.
  EXPECT_THROW(Tvr_MsgSender::PackWord(-1), vd::RangeError);
  EXPECT_THROW(Tvr_MsgSender::PackWord(0x10000), vd::RangeError);
  EXPECT_THROW(Tvr_MsgSender::PackDWord(-2), vd::RangeError);
}

}  // namespace
