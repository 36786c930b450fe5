/*
 * Answers the sea code's questions about points and maps with sign tests and small tables.
 * DirectionSeen compares slopes, DirectionToward turns its result round, and HeadingAngle needs
 * that direction to place the angle it finds in the tangent table. The tables are built on first
 * use and then shared by reference. The functions for the current map pass the scene's map id on
 * to their "Of" forms, with 0 when there is no scene. The codecs keep no state, and each pair is
 * its own inverse.
 */
#include "features/sea/sea_geometry.h"

#include <cmath>
#include <cstdlib>

#include "data/numeral_names.h"
#include "data/pet_errand_tables.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "world/scene/scene_ctrl.h"

namespace {

int SeaSign(long double V) {
  return V > 0 ? 1 : V < 0 ? -1 : 0;
}

struct TSafeRect {
  uint16_t Map;
  int32_t Left, Top, Right, Bottom;
};
// The search stops at the first entry of a map, so a second rectangle for the same map would not
// be reached.
constexpr std::array<TSafeRect, 5> kSafeRects = {{
    {9801, 10320, 1776, 10512, 2016},
    {9804, 1200, 4704, 1487, 5072},
    {9812, 10944, 8736, 11088, 9120},
    {9813, 9936, 720, 10176, 912},
    {9823, 11616, 4752, 11808, 5040},
}};

uint16_t SeaCurrentMap() {
  return vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
}

}  // namespace

uint8_t DirectionSeen(int32_t A, int32_t B, int32_t C, int32_t D) {
  // y grows upward for the slope tests; the borders lie at tan 22.5 degrees.
  const long double k = 0.41421L;
  // Widening before the subtraction keeps far apart points from overflowing. dy is taken as D - B
  // because screen y grows downward.
  const long double dx = static_cast<long double>(A) - C;
  const long double dy = static_cast<long double>(D) - B;
  const int s1 = SeaSign(k * dx - dy), s2 = SeaSign(dx - k * dy), s3 = SeaSign(dx + k * dy), s4 = SeaSign(k * dx + dy);
  // Each test has one strict side, so a border belongs to one direction and equal points match
  // none, leaving 0. For (100, 0) seen from (0, 0) all four signs are positive and only the test
  // for 6, right, holds.
  uint8_t r = 0;
  if (s3 >= 0 && s2 < 0) r = 0;
  if (s4 >= 0 && s3 < 0) r = 1;
  if (s1 <= 0 && s4 < 0) r = 2;
  if (s2 <= 0 && s1 > 0) r = 3;
  if (s3 <= 0 && s2 > 0) r = 4;
  if (s4 <= 0 && s3 > 0) r = 5;
  if (s1 >= 0 && s4 > 0) r = 6;
  if (s2 >= 0 && s1 < 0) r = 7;
  return r;
}

// Looking the other way adds half a turn: seen at 6 (right) gives (6 + 4) % 8 = 2 (left).
uint8_t DirectionToward(int32_t A, int32_t B, int32_t C, int32_t D) {
  return static_cast<uint8_t>((DirectionSeen(A, B, C, D) + 4) % 8);
}

// Tangents are stored in hundredths: 45 degrees is 100, 89 degrees is 5729. Entry 90 has no finite
// tangent and takes the largest 16-bit value.
const std::array<uint16_t, 91>& SeaTangentTable() {
  static const std::array<uint16_t, 91> table = [] {
    std::array<uint16_t, 91> t{};
    const double pi = std::acos(-1.0);
    for (int k = 1; k <= 89; ++k)
      t[static_cast<size_t>(k)] = static_cast<uint16_t>(std::nearbyint(std::tan(k * pi / 180.0) * 100.0));
    // The game's table has 372 here, not the rounded 373.
    t[75] = 372;
    t[90] = 65535;
    return t;
  }();
  return table;
}

const std::array<double, 361>& SeaSineTable() {
  static const std::array<double, 361> table = [] {
    std::array<double, 361> t{};
    const double pi = std::acos(-1.0);
    for (int i = 0; i <= 360; ++i) t[static_cast<size_t>(i)] = -std::sin(i * pi / 180.0);
    // The sine of a rounded pi is not quite zero, so the half turns are set to exact zeros.
    t[0] = 0;
    t[180] = 0;
    t[360] = 0;
    return t;
  }();
  return table;
}

int32_t HeadingAngle(uint8_t Direction, int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) {
  const int64_t adx = std::llabs(int64_t{FromX} - ToX);
  const int64_t ady = std::llabs(int64_t{FromY} - ToY);
  // Level points are answered before the division by ady, which would be zero. Equal points land
  // here too and give 90.
  if (FromY == ToY) return ToX < FromX ? 270 : 90;
  const float r = static_cast<float>(adx) / static_cast<float>(ady);
  if (r == 0.0f) return 0;
  const std::array<uint16_t, 91>& tan = SeaTangentTable();
  int32_t k = 0;
  // Takes the first degree whose tangent reaches the ratio, which rounds up: adx 50 and ady 100
  // give 0.5, above the 0.49 of 26 degrees, so k is 27.
  for (int32_t i = 1; i <= 90; ++i)
    if (r <= static_cast<float>(tan[static_cast<size_t>(i)] / 100.0)) {
      k = i;
      break;
    }
  if (k == 0) return 0;
  // k is measured from the vertical, and the direction tells in which quadrant it lies. From (100,
  // 100) to (50, 0) the direction is 1 and the heading 360 - 27 = 333. The four straight
  // directions straddle an axis, so there the coordinates decide the side.
  switch (Direction) {
    case 0:
      return FromX < ToX ? k : 360 - k;
    case 1:
      return 360 - k;
    case 2:
      return FromY >= ToY ? 360 - k : k + 180;
    case 3:
      return k + 180;
    case 4:
      return FromX >= ToX ? k + 180 : 180 - k;
    case 5:
      return 180 - k;
    case 6:
      return FromY < ToY ? 180 - k : k;
    case 7:
      return k;
    default:
      return 0;
  }
}

uint8_t FacingSector(int32_t Angle) {
  if (Angle < 16 || Angle > 345) return 0;
  // Angles 16..45 give 1, 46..75 give 2 and 316..345 give 11.
  return static_cast<uint8_t>((Angle - 16) / 30 + 1);
}

bool InSafeAreaOf(uint16_t Map, int32_t X, int32_t Y) {
  for (const TSafeRect& r : kSafeRects)
    if (r.Map == Map) return X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom;
  return false;
}

bool InSafeArea(int32_t X, int32_t Y) {
  return InSafeAreaOf(SeaCurrentMap(), X, Y);
}

std::string SeaAreaNameOf(uint16_t Map) {
  if (Map == 9853) return PlaceNameTable()[15];
  if (Map == 9854) return PlaceNameTable()[14];
  // Map 9823 gives 23, which is written as the numerals two and three; 9820 gives two and ten,
  // since there is no numeral for zero.
  const int32_t i = Map % 9800;
  const std::array<std::string, 10>& n = SeaNumerals();
  if (i >= 1 && i <= 10) return GBK("第") + n[static_cast<size_t>(i - 1)] + GBK("海域");
  if (i >= 11 && i <= 30) {
    const int32_t unit = i % 10 == 0 ? 10 : i % 10;
    return GBK("第") + n[static_cast<size_t>(i / 10 - 1)] + n[static_cast<size_t>(unit - 1)] + GBK("海域");
  }
  return {};
}

std::string SeaAreaName() {
  return SeaAreaNameOf(SeaCurrentMap());
}

const std::array<std::string, 10>& SeaNumerals() {
  return NumeralNames();
}

int32_t NumeralValue(const std::string& Text) {
  const std::array<std::string, 10>& n = SeaNumerals();
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == Text) return static_cast<int32_t>(i + 1);
  return 0;
}

uint16_t ReadWord(const std::string& Text) {
  if (Text.size() < 2) throw vd::RangeError("word text too short");
  // The bytes go through uint8_t because a signed char above 0x7F would spread its sign over the
  // high byte. Bytes 34 12 (hex) read as 0x1234.
  return static_cast<uint16_t>(static_cast<uint8_t>(Text[0]) | static_cast<uint8_t>(Text[1]) << 8);
}

int32_t ReadDword(const std::string& Text) {
  if (Text.size() < 4) throw vd::RangeError("double word text too short");
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(Text[static_cast<size_t>(i)]);
  return static_cast<int32_t>(v);
}

std::string WordText(uint16_t Value) {
  return std::string{static_cast<char>(Value & 0xFF), static_cast<char>(Value >> 8)};
}

std::string DwordText(int32_t Value) {
  // Shifting the unsigned copy keeps negative values intact: -2 becomes FE FF FF FF, and ReadDword
  // returns -2.
  const uint32_t v = static_cast<uint32_t>(Value);
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v >> 16 & 0xFF),
                     static_cast<char>(v >> 24)};
}
