#pragma once
// Calendar helpers for the game's date-time values: days since 1899-12-30 as a
// double, in local time, the fraction being the time of day.
#include <cstdint>

namespace platform {

struct LocalTime {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int dayOfWeek = 6;  // 0 Sunday .. 6 Saturday
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// Whole days from 1899-12-30 to the date (negative before it).
int64_t DayNumber(int year, int month, int day);
double EncodeDateTime(const LocalTime& t);
// The calendar the date-time values cover: 0001-01-01 00:00 up to the end of
// 9999-12-31, counted in days from 1899-12-30.
inline constexpr double kFirstDateTime = -693593.0;
inline constexpr double kAfterLastDateTime = 2958466.0;
// True for a finite value inside that calendar.
bool DateTimeInRange(double dateTime);
// A value outside the calendar (not a number, infinite, before year 1 or
// after year 9999: server dates are read as they come) decodes as the origin
// 1899-12-30 00:00 instead of overflowing the conversion.
LocalTime DecodeDateTime(double dateTime);
// Milliseconds since 1899-12-30 00:00 of a local time.
int64_t LocalTimeToMs(const LocalTime& t);
LocalTime MsToLocalTime(int64_t ms);

}  // namespace platform
