/*
 * Splits a count of game time units into calendar parts by division and remainder, and writes them
 * as GBK text. DecodeGameDate and GameDateText share the month and day helpers, so both give the
 * same date for a count.
 */
#include "windows/social/game_date_text.h"

#include <array>

#include "data/earthly_branches.h"
#include "platform/code_page.h"

namespace {

// The twelve earthly branches, index 0..11 of the double hour.
const std::string& DoubleHourBranch(uint32_t Index) {
  return DoubleHourNames()[Index % 12];
}

uint8_t DateMonth(uint32_t Count) {
  // Count 100003 leaves 30883 units within its year, and 30883 / 2880 = 10, so the month is 11.
  return static_cast<uint8_t>(Count % kGameUnitsPerYear / kGameUnitsPerMonth + 1);
}

uint8_t DateDay(uint32_t Count) {
  // The year can be skipped here because it is exactly 12 months long: 100003 % 2880 = 2083, and
  // 2083 / 96 = 21 makes day 22.
  return static_cast<uint8_t>(Count % kGameUnitsPerMonth / kGameUnitsPerDay + 1);
}

}  // namespace

void DecodeGameDate(uint32_t Count, uint32_t& Year, uint8_t& Month, uint8_t& Day) {
  Year = Count / kGameUnitsPerYear;
  Month = DateMonth(Count);
  Day = DateDay(Count);
}

TGameDate DecodeGameDate(uint32_t Count) {
  TGameDate d;
  DecodeGameDate(Count, d.Year, d.Month, d.Day);
  return d;
}

std::string FormatTwoDigits(uint8_t N) {
  return N < 10 ? " " + std::to_string(N) : std::to_string(N);
}

std::string GameDateText(uint32_t Count, uint8_t Mode) {
  const uint8_t month = DateMonth(Count);
  const uint8_t day = DateDay(Count);
  // Count 100003 is unit 67 of its day: 67 / 8 gives double hour 8, and the remainder 3 is the
  // quarter.
  const uint32_t unit = Count % kGameUnitsPerDay;
  const auto doubleHour = static_cast<uint8_t>(unit / kGameUnitsPerDoubleHour);
  const auto quarter = static_cast<uint8_t>(unit % kGameUnitsPerDoubleHour);
  switch (Mode) {
    case 1:
      return FormatTwoDigits(month) + GBK("月") + FormatTwoDigits(day) + GBK("日");
    case 2:
      return std::to_string(Count / kGameUnitsPerYear);
    case 3:
      return FormatTwoDigits(month);
    case 4:
      return FormatTwoDigits(day);
    case 5:
      return FormatTwoDigits(doubleHour);
    case 6:
      return FormatTwoDigits(quarter);
    default:
      return FormatTwoDigits(month) + GBK("月") + FormatTwoDigits(day) + GBK("日") + DoubleHourBranch(doubleHour) +
             GBK("时") + std::to_string(quarter) + GBK("刻");
  }
}
