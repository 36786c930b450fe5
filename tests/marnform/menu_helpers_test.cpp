/*
 * Checks the small helpers that read and write little-endian fields in byte strings, turn a count
 * of quarters into calendar text, and find the way from one point to another. The readers throw
 * vd::RangeError when a field does not fit in the string, and the packers are checked by reading
 * their output back. The two direction functions share their cases, since they number the same
 * eight ways differently.
 */
#include "ui/menu_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/payload_builder.h"

namespace {

using vdtest::Bytes;

// Bytes after the field are ignored, like the 0x99 here. Positions count from 1, so position 2
// skips just the leading 9.
TEST(MenuHelpers, ReadersTakeLittleEndianFields) {
  EXPECT_EQ(BytesToWordLE(Bytes({0x34, 0x12, 0x99})), 0x1234);
  EXPECT_EQ(BytesToIntLE(Bytes({0xFF, 0xFF, 0xFF, 0xFF})), -1);
  EXPECT_EQ(BytesToIntLE(Bytes({0x00, 0x00, 0x00, 0x80})), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(BytesToIntLEAt(Bytes({9, 0x78, 0x56, 0x34, 0x12}), 2), 0x12345678);
}

TEST(MenuHelpers, ReadersRefuseFieldsPastTheEnd) {
  EXPECT_THROW(BytesToWordLE(""), vd::RangeError);
  EXPECT_THROW(BytesToWordLE(Bytes({1})), vd::RangeError);
  EXPECT_THROW(BytesToIntLE(Bytes({1, 2, 3})), vd::RangeError);
  const std::string five = Bytes({1, 2, 3, 4, 5});
  EXPECT_NO_THROW(BytesToIntLEAt(five, 2));
  // In five bytes a four byte field fits at positions 1 and 2; at 3 it would need a sixth byte.
  // The largest int checks that the bounds test does not overflow when it adds the field's length.
  for (int32_t p : {0, -1, 3, std::numeric_limits<int32_t>::max()})
    EXPECT_THROW(BytesToIntLEAt(five, p), vd::RangeError) << p;
}

TEST(MenuHelpers, PackersWriteLowByteFirstAndReadBack) {
  EXPECT_EQ(WordToBytesLE(0x1234), Bytes({0x34, 0x12}));
  EXPECT_EQ(IntToBytesLE(1), Bytes({1, 0, 0, 0}));
  EXPECT_EQ(IntToBytesLE(-2), Bytes({0xFE, 0xFF, 0xFF, 0xFF}));
  for (int32_t v : {0, 1, -1, 0x7FFFFFFF, std::numeric_limits<int32_t>::min(), 0x01020304})
    EXPECT_EQ(BytesToIntLE(IntToBytesLE(v)), v);
}

TEST(MenuHelpers, CalendarTextNamesYearMonthDayHourAndQuarter) {
  struct Case {
    uint32_t n;
    const char* text;
  };
  // A year has 12 * 30 * 12 * 8 = 34560 quarters. For 37545 one year leaves 2985, one month of
  // 2880 leaves 105, one day of 96 leaves 9, and one hour of 8 leaves 1. Year, month and day count
  // from 1, the quarter from 0.
  const Case cases[] = {
      {0, "苍岚1年1月1日子时0刻"},
      {37545, "苍岚2年2月2日丑时1刻"},
      {34559, "苍岚1年12月30日亥时7刻"},
      {34560, "苍岚2年1月1日子时0刻"},
      // Late counts keep their year instead of being refused.
      {256u * 34560u - 1, "苍岚256年12月30日亥时7刻"},
      {256u * 34560u, "苍岚257年1月1日子时0刻"},
      {std::numeric_limits<uint32_t>::max(), "苍岚124276年9月3日未时7刻"},
  };
  for (const Case& c : cases) EXPECT_EQ(GameCalendarText(c.n), platform::Utf8ToGbk(c.text)) << c.n;
}

TEST(MenuHelpers, DirectionTowardAPoint) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    int32_t x1, y1, x2, y2;
    int32_t octant, direction;
  };
  // Octants run from down (0) through right (2) and up (4) to left (6). The direction is the same
  // way turned by half a circle, (octant + 4) % 8, so down is 4 and up is 0.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 4},        // same point: down
      {0, 0, 0, 100, 0, 4},      // down
      {0, 0, 100, 100, 1, 5},    // down-right
      {0, 0, 100, 0, 2, 6},      // right
      {0, 0, 100, -100, 3, 7},   // up-right
      {0, 0, 0, -100, 4, 0},     // up
      {0, 0, -100, -100, 5, 1},  // up-left
      {0, 0, -100, 0, 6, 2},     // left
      {0, 0, -100, 100, 7, 3},   // down-left
      {0, 0, 100, 30, 2, 6},     // below tan 22.5: still right
      {0, 0, 100, 50, 1, 5},
      {50, 50, 150, 80, 2, 6},  // the same way from elsewhere
      // Extreme coordinates: the differences leave the 32-bit range.
      {kMin, 0, kMax, 0, 2, 6},
      {kMax, 0, kMin, 0, 6, 2},
      {0, kMax, 0, kMin, 4, 0},
      {0, kMin, 0, kMax, 0, 4},
      {kMax, kMin, kMin, kMax, 7, 3},
      {kMin, kMax, kMax, kMin, 3, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OctantOf(c.x1, c.y1, c.x2, c.y2), c.octant) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    EXPECT_EQ(DirectionTo(c.x1, c.y1, c.x2, c.y2), c.direction) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  }
}

TEST(MenuHelpers, OctantBordersLieAtTwentyTwoAndAHalfDegrees) {
  // Sweep a circle: every way gets the octant centred nearest to it.
  for (int deg = 0; deg < 360; ++deg) {
    // The borders lie at 22.5 degrees and every 45 after it, so the whole degrees on both sides
    // are left out.
    if (deg % 45 == 22 || deg % 45 == 23) continue;  // the borders themselves
    const double rad = deg * 3.14159265358979323846 / 180.0;
    // Angle counted from down towards right, y growing downward.
    const auto x = static_cast<int32_t>(std::lround(100000 * std::sin(rad)));
    // The large radius keeps the rounding to whole coordinates far smaller than the half degree
    // left beside a border.
    const auto y = static_cast<int32_t>(std::lround(100000 * std::cos(rad)));
    // Adding 22 centres each octant: 21 gives 43 / 45 = 0 and 24 gives 46 / 45 = 1. The remainder
    // brings 339 and up back to octant 0.
    const int expected = ((deg + 22) / 45) % 8;
    EXPECT_EQ(OctantOf(0, 0, x, y), expected) << deg;
  }
}

}  // namespace
