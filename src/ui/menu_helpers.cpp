/*
 * Turns little-endian byte fields into integers and back, writes a calendar count as GBK text, and
 * sorts the way between two points into eight sectors. The readers go through NeedBytes first, so
 * a short string throws instead of being read past its end. The functions share no state and can
 * be called in any order.
 */
#include "ui/menu_helpers.h"

#include <array>

#include "net/field_codecs.h"
#include "platform/code_page.h"
#include "platform/range_error.h"

namespace {
uint8_t ByteAt(const std::string& S, size_t I) {
  return static_cast<uint8_t>(S[I]);
}

// First is 1-based. The sum is done in 64 bits, so a position near the top of the int32 range
// cannot wrap round and pass the test.
void NeedBytes(const std::string& S, int64_t First, int64_t Count) {
  if (First < 1 || First + Count - 1 > static_cast<int64_t>(S.size()))
    throw vd::RangeError("field runs past the end of the bytes");
}

int32_t IntAt(const std::string& S, int32_t P) {
  NeedBytes(S, P, 4);
  const size_t i = static_cast<size_t>(P) - 1;
  // The top byte is widened to unsigned before its shift, since 0x80 or more shifted by 24 does
  // not fit an int. Bytes 01 02 00 00 give 513.
  const uint32_t v = ByteAt(S, i) | ByteAt(S, i + 1) << 8 | ByteAt(S, i + 2) << 16 | uint32_t{ByteAt(S, i + 3)} << 24;
  return static_cast<int32_t>(v);
}

int Sign(double V) {
  return V > 0 ? 1 : (V < 0 ? -1 : 0);
}
}  // namespace

uint16_t BytesToWordLE(const std::string& S) {
  NeedBytes(S, 1, 2);
  return static_cast<uint16_t>(ByteAt(S, 0) | ByteAt(S, 1) << 8);
}

int32_t BytesToIntLE(const std::string& S) {
  return IntAt(S, 1);
}

int32_t BytesToIntLEAt(const std::string& S, int32_t P) {
  return IntAt(S, P);
}

std::string WordToBytesLE(uint16_t V) {
  return PackWordLE(V);
}

std::string IntToBytesLE(int32_t V) {
  return PackDWordLE(static_cast<uint32_t>(V));
}

// Each unit divides the next larger one, so every part comes straight from N. N = 37545 gives year
// 2, month 2, day 2, double-hour index 1, quarter 1.
std::string GameCalendarText(uint32_t N) {
  const std::array<std::string, 12>& kHours = DoubleHourNames();
  // The year is counted in full: every 32-bit count is a date, late ones included.
  const uint32_t year = N / kCalendarUnitsPerYear + 1;
  const uint32_t month = N % kCalendarUnitsPerYear / kCalendarUnitsPerMonth + 1;
  const uint32_t day = N % kCalendarUnitsPerMonth / kCalendarUnitsPerDay + 1;
  const uint32_t hour = N % kCalendarUnitsPerDay / kCalendarUnitsPerHour;
  const uint32_t quarter = N % kCalendarUnitsPerHour;
  return GBK("苍岚") + std::to_string(year) + GBK("年") + std::to_string(month) + GBK("月") + std::to_string(day) +
         GBK("日") + kHours[hour] + GBK("时") + std::to_string(quarter) + GBK("刻");
}

int32_t OctantOf(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  // Differences in 64 bits: points at opposite ends of the 32-bit range still
  // give their true way. Their products with K stay exact enough in a double
  // (the differences need at most 33 bits).
  const double dx = static_cast<double>(int64_t{X1} - X2);
  const double dy = static_cast<double>(int64_t{Y2} - Y1);
  constexpr double K = 0.41421;  // tan 22.5 degrees
  // Each sign tells on which side of one sector boundary the way lies. dx is positive when point 2
  // is to the left, so a way straight right (dx -10, dy 0) makes all four negative and only the
  // test for 2 passes. Equal points make all four zero, no test passes, and 0 stays.
  const int s1 = Sign(dx * K - dy);
  const int s2 = Sign(dx - dy * K);
  const int s3 = Sign(dx + dy * K);
  const int s4 = Sign(dx * K + dy);
  int32_t octant = 0;
  if (s3 >= 0 && s2 < 0) octant = 0;
  if (s4 >= 0 && s3 < 0) octant = 1;
  if (s1 <= 0 && s4 < 0) octant = 2;
  if (s2 <= 0 && s1 > 0) octant = 3;
  if (s3 <= 0 && s2 > 0) octant = 4;
  if (s4 <= 0 && s3 > 0) octant = 5;
  if (s1 >= 0 && s4 > 0) octant = 6;
  if (s2 >= 0 && s1 < 0) octant = 7;
  return octant;
}

int32_t DirectionTo(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  return (OctantOf(X1, Y1, X2, Y2) + 4) % 8;
}
