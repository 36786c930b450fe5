/*
 * Converts between calendar dates, milliseconds and fractional day numbers, the last two counted
 * from 1899-12-30. Dates pass through a day count based on 1970, which a fixed offset moves to the
 * 1899 origin. Decoding a double first makes milliseconds of it and then shares the integer path
 * that splits them into fields.
 */
#include "platform/date_time.h"

#include <cmath>

namespace platform {

namespace {
constexpr int64_t kMsPerDay = 86'400'000;

// Days from 1970-01-01 (civil calendar, proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // The year is taken to begin in March, so the leap day comes last and January and February
  // belong to the year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // (153 * n + 2) / 5 is the number of days before the n-th month after March: April is n = 1 and
  // gives 155 / 5 = 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years always have 146097 days; 719468 is the distance from 0000-03-01 to 1970-01-01.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Leap days are taken out before dividing by 365. Day 1460, the first leap day of an era, gives
  // 1459 / 365 = 3 and so stays in its year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

// This is -25569, so DayNumber(1970, 1, 1) is 25569.
const int64_t kEpochOffset = DaysFromCivil(1899, 12, 30);
}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int64_t DayNumber(int year, int month, int day) {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochOffset;
}

int64_t LocalTimeToMs(const LocalTime& t) {
  return DayNumber(t.year, t.month, t.day) * kMsPerDay +
         ((t.hour * 3600LL + t.minute * 60LL + t.second) * 1000LL) + t.millisecond;
}

LocalTime MsToLocalTime(int64_t ms) {
  // Rounds down, so that the rest is never negative: -1 ms gives day -1 and 86,399,999 ms, which
  // is 1899-12-29 23:59:59.999.
  int64_t days = ms >= 0 ? ms / kMsPerDay : -((-ms + kMsPerDay - 1) / kMsPerDay);
  int64_t rest = ms - days * kMsPerDay;
  LocalTime t;
  CivilFromDays(days + kEpochOffset, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3'600'000);
  t.minute = static_cast<int>(rest / 60'000 % 60);
  t.second = static_cast<int>(rest / 1000 % 60);
  t.millisecond = static_cast<int>(rest % 1000);
  // 1899-12-30 was a Saturday.
  t.dayOfWeek = static_cast<int>(((days % 7) + 7 + 6) % 7);
  return t;
}

double EncodeDateTime(const LocalTime& t) {
  double days = static_cast<double>(DayNumber(t.year, t.month, t.day));
  double frac = ((t.hour * 3600.0 + t.minute * 60.0 + t.second) * 1000.0 + t.millisecond) / kMsPerDay;
  // Dates before the origin keep their time of day as a positive fraction
  // subtracted from the negative day number.
  return days >= 0 ? days + frac : days - frac;
}

bool DateTimeInRange(double dateTime) {
  return std::isfinite(dateTime) && dateTime >= kFirstDateTime && dateTime < kAfterLastDateTime;
}

LocalTime DecodeDateTime(double dateTime) {
  // Checked before any conversion to an integer: a NaN or a value past the
  // 64-bit range would make the casts below undefined.
  if (!DateTimeInRange(dateTime)) dateTime = 0;
  double days = std::trunc(dateTime);
  double frac = std::fabs(dateTime - days);
  // Rounded, not cut off: most times have no exact binary fraction and could come out a
  // millisecond short.
  int64_t ms = static_cast<int64_t>(std::nearbyint(frac * kMsPerDay));
  if (ms >= kMsPerDay) {
    ms -= kMsPerDay;
    days += dateTime >= 0 ? 1 : -1;
  }
  return MsToLocalTime(static_cast<int64_t>(days) * kMsPerDay + ms);
}

}  // namespace platform
