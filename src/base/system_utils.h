#pragma once
// Small stateless helpers shared across the client: the version code used by
// the display set-up, the local address, byte-text and number functions, the
// GBK/Big5 conversion, the login marker file and the identity-number check.
#include <cstdint>
#include <string>

#include "platform/date_time.h"
#include "platform/geometry.h"

// Windows' version code from its version facts; the client has no Windows
// version, so GetWindowsVersionCode gives 0 ("other").
uint8_t WindowsVersionCodeFrom(uint32_t major, uint32_t minor, uint8_t productType, bool serverR2, uint16_t suiteMask);
uint8_t GetWindowsVersionCode();

void GetLocalIp(std::string& text);

std::string ReverseText(const std::string& text);
std::string UpperLatin(const std::string& text);
uint16_t GetWordLE(const std::string& text);
int32_t GetDWordLE(const std::string& text);
inline bool IsOne(uint8_t b) { return b == 1; }
inline bool FirstByteIsOne(const std::string& text) { return !text.empty() && text[0] == 1; }
// Days "天", hours "小时", minutes "分", each only when above 0; seconds are
// dropped, so the text is empty under one minute (and for a negative count).
// The item tooltip's remaining time.
std::string DurationText(int32_t seconds);
inline int32_t IdFromWordAndByte(uint16_t w, uint8_t b) { return (b / 2) * 65536 + w; }
bool IsDigitString(const std::string& text);
// Sorts the len + 1 bytes buf[0..len] ascending.
void SortBytes(uint8_t* buf, int32_t len);
int32_t QuadrantOf(TPoint a, TPoint b);
// In the 16-bit little-endian word at byte pos / 8 of buf (size bytes long):
// word := (word and not mask) or (value and mask), both shifted by pos mod 8.
void SetBitField(uint8_t* buf, size_t size, uint16_t mask, uint32_t pos, uint8_t value);

class TGBBIG5Convert {
public:
  static std::string Big5ToGB(const std::string& text);
  static std::string GBToBig5(const std::string& text);
};

// The login marker file prlfile\login.dat.
class TPell_ForTeststr {
public:
  void LoginFile(int kind, std::string& account, std::string& password);
};

// 0 adult, 1..7 an irregular number, 8 under age on the given day.
int32_t CheckIdentityNumber(const std::string& text, const platform::LocalTime& today);
char IdCheckChar(const std::string& first17);
