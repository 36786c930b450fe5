#pragma once
// Small shared text, number and bit helpers: duration texts, display-text
// conversion, field extraction, account normalisation and arithmetic helpers.
#include <cstdint>
#include <string>

// True when the user's locale is simplified Chinese; decided once at start.
extern bool GBLocale;
void DetectGBLocale();

std::string FormatDuration(int64_t ms);
// Breaks a GBK text for a box Columns wide by inserting carriage returns
// (byte 13): the count starts at 1 and restarts at a carriage return of the
// text; a byte up to 0x7E counts 1, a double-byte character 2; a break goes
// before the character at which the count has reached Columns. Only the
// positions of the text as it came are scanned, so its last byte, and what
// earlier breaks pushed past that length, never open a line.
void WrapTextColumns(std::string& Text, int32_t Columns);
std::string FormatDurationShort(int64_t ms);

// Texts handed to the desktop. The desktop shows every GBK character after the
// platform's UTF-8 conversion, so the text stays in GBK on every locale.
std::string ToDisplayText(const std::string& gb);
const char* ToDisplayPChar(const std::string& gb);
std::string Big5TextToGB(const std::string& big5);
std::string DateTimeToGBText(double dateTime);

// The n-th field (1-based) of text split at delim; empty when there are fewer fields.
std::string ExtractField(const std::string& text, int32_t n, char delim);
std::string StripBlanksLower(const std::string& text);
// The text without its leading and trailing spaces (byte 32 only).
std::string TrimOuterSpaces(const std::string& text);
// Whether the text, blanks trimmed at both ends, holds only the digits 0..9.
bool IsDigitsOnly(const std::string& text);
// Whether every byte of the text is one of the digits 0..9 (an empty text is).
bool IsAsciiDigits(const std::string& text);
int32_t StrToIntOrZero(const std::string& text);
void PrefixPaddedNumber(const std::string& prefix, int32_t value, int32_t digits, std::string& result);
std::string NormalizeAccountId(const std::string& account, const std::string& defaultPrefix);
// The client's own version text for its executable; empty for any other file.
std::string GetFileVersionText(const std::string& path);

inline bool HasAllBitsInt(int32_t v, int32_t mask) { return (v & mask) == mask; }
inline bool HasAllBitsWord(uint16_t v, uint16_t mask) { return (v & mask) == mask; }
inline bool HasAllBitsByte(uint8_t v, uint8_t mask) { return (v & mask) == mask; }

struct ColRow {
  uint32_t col, row;
};
ColRow IndexToColRow(uint32_t width, uint32_t index);

struct LinePoint {
  int32_t x, y;
};
LinePoint LinePointAtStep(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t sx, int32_t sy, int32_t n);

int32_t FastRound(double v);
