#pragma once
// The game calendar as the pet and contest windows show it: a count of time
// units (34,560 a year, 2,880 a month, 96 a day, 8 a double hour) decoded into
// year, month and day, or written as a date text.
//
// The year is kept in 32 bits: a count of 256 years (8,847,360 units) or more
// would wrap a year byte into a wrong early year, so every unsigned count has
// its true date.
#include <cstdint>
#include <string>

inline constexpr uint32_t kGameUnitsPerYear = 34560;
inline constexpr uint32_t kGameUnitsPerMonth = 2880;
inline constexpr uint32_t kGameUnitsPerDay = 96;
inline constexpr uint32_t kGameUnitsPerDoubleHour = 8;

struct TGameDate {
  uint32_t Year = 0;  // counted from 0
  uint8_t Month = 1;  // 1..12
  uint8_t Day = 1;    // 1..30
};

// Year = Count div 34,560, Month = (Count mod 34,560) div 2,880 + 1,
// Day = (Count mod 2,880) div 96 + 1.
void DecodeGameDate(uint32_t Count, uint32_t& Year, uint8_t& Month, uint8_t& Day);
TGameDate DecodeGameDate(uint32_t Count);

// 10 and more as plain decimal; 0..9 as a blank and the digit.
std::string FormatTwoDigits(uint8_t N);

// The date text of Count (GBK):
//   1 month "月" day "日" (both two-digit); 2 the year in plain decimal;
//   3 the month; 4 the day; 5 the double hour's index 0..11; 6 the quarter
//   (3..6 two-digit); 0 and 7..255 month "月" day "日", the double hour's
//   earthly branch, "时", the quarter as one digit and "刻".
std::string GameDateText(uint32_t Count, uint8_t Mode);
