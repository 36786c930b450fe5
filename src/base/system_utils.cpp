/*
 * Collects independent helpers that keep nothing in memory between calls. The little-endian
 * readers and SetBitField throw RangeError when the bytes they need are not there, while
 * CheckIdentityNumber reports a bad number through its return code.
 */
#include "base/system_utils.h"

#include <algorithm>

#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "platform/system_facts.h"
#include "platform/text_format.h"
#include "base/data_root.h"

uint8_t WindowsVersionCodeFrom(uint32_t major, uint32_t minor, uint8_t productType, bool serverR2, uint16_t suiteMask) {
  const bool workstation = productType == 1;
  if (major == 4) {
    if (minor == 0) return 1;
    if (minor == 1) return 2;
    if (minor == 9) return 3;
    return 0;
  }
  if (major == 5) {
    if (minor == 0) return workstation ? 4 : 5;
    if (minor == 1) return 6;
    if (minor == 2) {
      uint8_t code = serverR2 ? 10 : 8;
      // Only a mask of exactly 0x8000 counts, and it overrides the serverR2 choice.
      if (suiteMask == 0x8000) code = 9;
      return code;
    }
    return 0;
  }
  if (major == 6) {
    switch (minor) {
      case 0: return workstation ? 11 : 12;
      case 1: return workstation ? 14 : 13;
      case 2: return workstation ? 15 : 16;
      case 3: return workstation ? 17 : 0;
      default: return 0;
    }
  }
  return 0;
}

uint8_t GetWindowsVersionCode() { return 0; }

void GetLocalIp(std::string& text) {
  std::string ip = platform::LocalIPv4();
  // With no address found the caller's text stays as it was, so it can carry a fallback.
  if (!ip.empty()) text = ip;
}

std::string ReverseText(const std::string& text) { return std::string(text.rbegin(), text.rend()); }

std::string UpperLatin(const std::string& text) { return vd::GbkUpper(text); }

uint16_t GetWordLE(const std::string& text) {
  if (text.size() < 2) throw vd::RangeError("text too short");
  return static_cast<uint16_t>(static_cast<uint8_t>(text[0]) | (static_cast<uint8_t>(text[1]) << 8));
}

int32_t GetDWordLE(const std::string& text) {
  if (text.size() < 4) throw vd::RangeError("text too short");
  uint32_t v = 0;
  // Goes from the highest byte down: the bytes 78 56 34 12 (hex) give 0x12345678.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(text[static_cast<size_t>(i)]);
  return static_cast<int32_t>(v);
}

std::string DurationText(int32_t seconds) {
  // 86,460 seconds give 1 day, 0 hours and 1 minute, and the zero hours are left out of the text.
  int32_t days = seconds / 86400, hours = (seconds % 86400) / 3600, minutes = (seconds % 3600) / 60;
  std::string out;
  if (days > 0) out += vd::Format(GBK("%d天"), days);
  if (hours > 0) out += vd::Format(GBK("%d小时"), hours);
  if (minutes > 0) out += vd::Format(GBK("%d分"), minutes);
  return out;
}

bool IsDigitString(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void SortBytes(uint8_t* buf, int32_t len) {
  if (len < 0) return;
  // len is the index of the last byte, not a count, so a len of 0 still needs one byte in buf.
  std::sort(buf, buf + len + 1);
}

// Tells where b lies as seen from a: 1 right with smaller Y, 2 right with larger Y, 3 left with
// larger Y, 4 left with smaller Y. A point on an axis goes to the first test that accepts it, so
// straight towards larger Y gives 2 and straight left gives 3.
int32_t QuadrantOf(TPoint a, TPoint b) {
  if (a == b) return 0;
  if (b.X >= a.X && b.Y <= a.Y) return 1;
  if (b.X >= a.X && b.Y >= a.Y) return 2;
  if (b.X <= a.X && b.Y >= a.Y) return 3;
  return 4;
}

void SetBitField(uint8_t* buf, size_t size, uint16_t mask, uint32_t pos, uint8_t value) {
  size_t at = pos / 8;
  // Two bytes are read and written even for a field that fits in one, so a pos inside the buffer's
  // last byte is refused.
  if (at + 2 > size) throw vd::RangeError("bit field outside the buffer");
  unsigned shift = pos % 8;
  uint16_t word = static_cast<uint16_t>(buf[at] | (buf[at + 1] << 8));
  // With mask 3, value 2 and pos 13 the word starts at byte 1 and shift is 5: m is 0x60, v is
  // 0x40, and the other bits keep their values. Bits shifted past the word's top are lost.
  uint16_t m = static_cast<uint16_t>(mask << shift);
  uint16_t v = static_cast<uint16_t>(value << shift);
  word = static_cast<uint16_t>((word & ~m) | (v & m));
  buf[at] = static_cast<uint8_t>(word);
  buf[at + 1] = static_cast<uint8_t>(word >> 8);
}

std::string TGBBIG5Convert::Big5ToGB(const std::string& text) { return platform::Big5ToGbk(text); }
std::string TGBBIG5Convert::GBToBig5(const std::string& text) { return platform::GbkToBig5(text); }

void TPell_ForTeststr::LoginFile(int kind, std::string&, std::string&) {
  std::string path = DataRoot + "\\prlfile\\login.dat";
  if (kind == 2) platform::WriteFileAtomic(path, "");
  // Kind 1 only looks at the file; the account and password stay as given.
}

// Needs at least 17 digits, which CheckIdentityNumber ensures before the call. The weighted sum
// modulo 11 picks the check character: seventeen ones sum to 100, the remainder is 1, and the
// result is '0'.
char IdCheckChar(const std::string& first17) {
  static const int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  static const char map[11] = {'1', '0', 'X', '9', '8', '7', '6', '5', '4', '3', '2'};
  int sum = 0;
  for (int i = 0; i < 17; ++i) sum += weights[i] * (first17[static_cast<size_t>(i)] - '0');
  return map[sum % 11];
}

// Returns the code of the first test that fails, so a number with both a bad month and a wrong
// check character gives 3. Age is looked at last, once the number is known to be regular.
int32_t CheckIdentityNumber(const std::string& text, const platform::LocalTime& today) {
  if (text.size() != 18) return 1;
  // Every digit is checked first, so a stray character is an irregular number, not an error.
  for (size_t i = 0; i < 17; ++i)
    if (text[i] < '0' || text[i] > '9') return 7;
  // std::stoi cannot throw here: the slices taken are two to four characters of the digits checked
  // above.
  auto num = [&](size_t from, size_t len) { return std::stoi(text.substr(from, len)); };
  int century = num(6, 2);
  if (century != 18 && century != 19 && century != 20) return 2;
  int year = num(6, 4), month = num(10, 2), day = num(12, 2);
  if (month < 1 || month > 12) return 3;
  switch (month) {
    case 4: case 6: case 9: case 11:
      if (day < 1 || day > 30) return 5;
      break;
    case 2:
      if (day < 1 || day > platform::DaysInMonth(year, 2)) return 6;
      break;
    default:
      if (day < 1 || day > 31) return 4;
  }
  // A lower-case x is accepted, but IdCheckChar gives only the capital.
  char check = text[17] == 'x' ? 'X' : text[17];
  if (check != IdCheckChar(text.substr(0, 17))) return 7;
  // The day comparison is strict, so the eighteenth birthday itself still gives 8 and the day
  // after gives 0.
  bool adult = year + 18 < today.year ||
               (year + 18 == today.year && (month < today.month || (month == today.month && day < today.day)));
  return adult ? 0 : 8;
}
