/*
 * Converts texts and numbers between the forms that are typed, stored and shown. Both duration
 * formatters share SplitDuration and AddPart and differ in the parts they print.
 * NormalizeAccountId is built from the digit test, the blank stripping, the parsing and the
 * padding here, so a change to one of those changes which account text comes out. GBLocale and the
 * buffer inside ToDisplayPChar are the state that outlives a call.
 */
#include "base/text_helpers.h"

#include <cmath>

#include "platform/code_page.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/gbk_text.h"
#include "platform/host.h"
#include "platform/ini_file.h"
#include "platform/build_info.h"
#include "platform/range_error.h"
#include "platform/system_facts.h"
#include "platform/text_format.h"

bool GBLocale = false;

void DetectGBLocale() { GBLocale = platform::IsSimplifiedChineseLocale(); }

namespace {

struct DurationParts {
  int32_t days, hours, minutes, seconds;
};

// Takes off the largest unit first and drops what is under a second: 90,061,000 ms gives 1 in each
// part. A negative duration gives parts of 0 or less, which AddPart skips, so its text is empty. A
// day count beyond 32 bits throws.
DurationParts SplitDuration(int64_t ms) {
  int64_t s = ms / 1000;
  int64_t days = s / 86400;
  int64_t rest = s - days * 86400;
  int64_t hours = rest / 3600;
  rest -= hours * 3600;
  int64_t minutes = rest / 60;
  rest -= minutes * 60;
  return {vd::Narrow<int32_t>(days), static_cast<int32_t>(hours), static_cast<int32_t>(minutes),
          static_cast<int32_t>(rest)};
}

// Appends a part that is greater than 0; the formats are "%s%d<unit>" with the text so far.
void AddPart(std::string& out, int32_t v, const std::string& fmt) {
  if (v > 0) out = vd::Format(fmt, out, v);
}

}  // namespace

// With Columns 5, "abcdefgh" breaks before the e: the count is 1 at the a and 5 at the e, so a
// line holds four single-byte characters. A double-byte character met at count 4 still stays on
// the line.
void WrapTextColumns(std::string& Text, int32_t Columns) {
  const size_t scanned = Text.size();
  int32_t count = 1;
  size_t i = 0;
  // The scan stops short of the last byte the text had before any break was added.
  while (i + 1 < scanned) {
    const uint8_t c = static_cast<uint8_t>(Text[i]);
    if (c == 13) {
      // The text's own line end starts the count again and takes a column itself.
      count = 2;
      ++i;
      continue;
    }
    if (count >= Columns) {
      Text.insert(i, 1, '\r');
      // Steps over the inserted break, so that i points again at the byte already held in c.
      ++i;
      count = 1;
    }
    if (c <= 0x7E) {
      ++count;
      ++i;
    } else {
      count += 2;
      // Passing both bytes together keeps a break from landing inside a double-byte character.
      i += 2;
    }
  }
}

std::string FormatDuration(int64_t ms) {
  DurationParts p = SplitDuration(ms);
  std::string out;
  AddPart(out, p.days, GBK("%s%d天"));
  AddPart(out, p.hours, GBK("%s%d时"));
  AddPart(out, p.minutes, GBK("%s%d分"));
  AddPart(out, p.seconds, GBK("%s%d秒"));
  return out;
}

// Prints two units at most: 90 minutes gives 1 hour and loses the 30 minutes, since minutes and
// seconds appear only when days and hours are both 0.
std::string FormatDurationShort(int64_t ms) {
  DurationParts p = SplitDuration(ms);
  std::string out;
  if (p.days > 0 || p.hours > 0) {
    AddPart(out, p.days, GBK("%s%d天"));
    AddPart(out, p.hours, GBK("%s%d时"));
  } else {
    AddPart(out, p.minutes, GBK("%s%d分"));
    AddPart(out, p.seconds, GBK("%s%d秒"));
  }
  return out;
}

std::string ToDisplayText(const std::string& gb) { return gb; }

// Each call overwrites the one buffer, so two results cannot be used side by side.
const char* ToDisplayPChar(const std::string& gb) {
  // Kept until the next call, which is long enough for a message box.
  static std::string held;
  held = ToDisplayText(gb);
  return held.c_str();
}

std::string Big5TextToGB(const std::string& big5) { return platform::Big5ToGbk(big5); }

std::string DateTimeToGBText(double dateTime) {
  platform::LocalTime t = platform::DecodeDateTime(dateTime);
  return vd::Format("%d-%d-%d %d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// Skips n - 1 delimiters and takes the text up to the next one or the end. In "a,,c" field 2 is
// empty and field 4 does not exist; both return an empty text, so the caller cannot tell them
// apart.
std::string ExtractField(const std::string& text, int32_t n, char delim) {
  if (text.empty() || n < 1) return {};
  size_t start = 0;
  for (int32_t i = 1; i < n; ++i) {
    size_t p = text.find(delim, start);
    if (p == std::string::npos) return {};
    start = p + 1;
  }
  size_t end = text.find(delim, start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string TrimOuterSpaces(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Removes spaces inside the text as well as at its ends. This cannot damage a GBK character, whose
// second byte is never 32.
std::string StripBlanksLower(const std::string& text) {
  std::string out;
  // With the room taken up front, appending does not reallocate and leave a partial copy behind in
  // the heap.
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ') out += c;
  // Lower-cased in place: the texts are often passwords, and a copy freed
  // here would keep one in the heap.
  vd::GbkLowerInPlace(out);
  return out;
}

// A blank here is any byte up to 32. An empty or all-blank text returns true, so a caller that
// needs at least one digit must test for that itself.
bool IsDigitsOnly(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && static_cast<uint8_t>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<uint8_t>(text[e - 1]) <= ' ') --e;
  for (size_t i = b; i < e; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

bool IsAsciiDigits(const std::string& text) {
  for (char ch : text)
    if (ch < '0' || ch > '9') return false;
  return true;
}

// A result of 0 can mean a real zero or a text that did not parse.
int32_t StrToIntOrZero(const std::string& text) {
  int32_t v;
  return platform::ParseInteger(text, v) ? v : 0;
}

// The limit is ten to the power digits + 1: for digits 5, 999,999 is written in full and 1,000,000
// leaves result untouched. The caller should therefore fill result beforehand, as
// NormalizeAccountId does.
void PrefixPaddedNumber(const std::string& prefix, int32_t value, int32_t digits, std::string& result) {
  int64_t limit = 1;
  for (int32_t i = 0; i < digits + 1 && limit <= INT64_MAX / 10; ++i) limit *= 10;
  if (static_cast<int64_t>(value) >= limit) return;
  // Stays in use for a digits value outside 5 to 10, which pads to eight.
  const char* fmt = "%s%.8d";
  switch (digits) {
    case 5: fmt = "%s%.5d"; break;
    case 6: fmt = "%s%.6d"; break;
    case 7: fmt = "%s%.7d"; break;
    case 8: fmt = "%s%.8d"; break;
    case 9: fmt = "%s%.9d"; break;
    case 10: fmt = "%s%.10d"; break;
    default: break;
  }
  result = vd::Format(fmt, prefix, value);
}

// An account of digits gets the default prefix and eight-digit padding: "123" with prefix "ab"
// becomes "ab00000123". Letters followed by digits, under ten bytes once stripped, keep their own
// head: "Ab 12" becomes "ab00000012". Other accounts come back exactly as typed, with their case
// and blanks.
std::string NormalizeAccountId(const std::string& account, const std::string& defaultPrefix) {
  std::string result = account;
  if (IsDigitsOnly(account)) {
    PrefixPaddedNumber(defaultPrefix, StrToIntOrZero(account), 8, result);
    return result;
  }
  std::string b = StripBlanksLower(account);
  if (b.size() < 10) {
    size_t firstDigit = b.find_first_of("0123456789");
    if (firstDigit != std::string::npos) {
      std::string head = b.substr(0, firstDigit), tail = b.substr(firstDigit);
      if (IsDigitsOnly(tail)) result = vd::Format("%s%.8d", head, StrToIntOrZero(tail));
    }
  }
  return result;
}

std::string GetFileVersionText(const std::string& path) {
  if (path.empty()) return {};
  std::string own = platform::ExecutableDir();
  std::string resolved = platform::ResolvePath(path);
  // The resolved path must begin with the executable's folder and have no further slash, so a file
  // in a subfolder gives an empty text.
  if (resolved.rfind(own, 0) != 0 || resolved.find('/', own.size()) != std::string::npos) return {};
  return VARDELIN_VERSION_TEXT;
}

// index counts from 1, col and row from 0: width 5 and index 6 give col 0, row 1. An index of 0 is
// refused because index - 1 would wrap around.
ColRow IndexToColRow(uint32_t width, uint32_t index) {
  if (index == 0 || width == 0) throw vd::RangeError("index out of range");
  return {(index - 1) % width, (index - 1) / width};
}

// Moves n steps along the axis with the larger step, x on a tie, and finds the other coordinate by
// proportion. From (0, 0) to (10, 5) with sx 1, sy 0 and n 4, x is 4 and y is 5 * 4 / 10 = 2. The
// division truncates towards zero.
LinePoint LinePointAtStep(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t sx, int32_t sy, int32_t n) {
  auto checked = [](int64_t v) { return vd::Narrow<int32_t>(v); };
  // Widened first, because the absolute value of the lowest int32_t does not fit in 32 bits.
  if (std::abs(static_cast<int64_t>(sx)) < std::abs(static_cast<int64_t>(sy))) {
    int32_t step = checked(static_cast<int64_t>(n) * sy);
    int32_t y = checked(static_cast<int64_t>(y1) + step);
    int32_t dy = checked(static_cast<int64_t>(y2) - y1);
    if (dy == 0) throw vd::RangeError("division by zero");
    // The product is narrowed before the division, so it throws when it exceeds 32 bits even if
    // the quotient would fit.
    int32_t x = checked(x1 + checked(static_cast<int64_t>(checked(static_cast<int64_t>(x2) - x1)) * step) / dy);
    return {x, y};
  }
  int32_t step = checked(static_cast<int64_t>(n) * sx);
  int32_t x = checked(static_cast<int64_t>(x1) + step);
  int32_t dx = checked(static_cast<int64_t>(x2) - x1);
  if (dx == 0) throw vd::RangeError("division by zero");
  int32_t y = checked(y1 + checked(static_cast<int64_t>(checked(static_cast<int64_t>(y2) - y1)) * step) / dx);
  return {x, y};
}

// In the default rounding mode a tie goes to the even number: 2.5 gives 2 and 3.5 gives 4. v must
// fit in 64 bits; beyond 32 bits only the low 32 are kept.
int32_t FastRound(double v) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(std::nearbyint(v))));
}

