#pragma once
// The free field codecs of the payload encoding: little-endian integers of 1,
// 2, 4 and 8 bytes, doubles, the 5-byte flagged dword, and the byte-buffer
// helpers. Positions in byte strings are 1-based.
#include <cstdint>
#include <string>

// A 1-, 2- or 4-byte string gives its value; any other length gives 0.
uint32_t LEStrToUInt(const std::string& s);
// An 8-byte string gives its value; any other length gives 0.
int64_t LEStrToInt64(const std::string& s);

// Range error when the string is too short.
uint16_t ReadWordLE(const std::string& s);
uint16_t ReadWordLEAt(const std::string& s, int32_t position);
int32_t ReadDWordLE(const std::string& s);
// Missing bytes of a short string count as zero.
int64_t ReadInt64LE(const std::string& s);
double ReadDoubleLE(const std::string& s);
int64_t ReadFlaggedDWordLE(const std::string& s);

std::string WordToLEStr(uint16_t v);
std::string DWordToLEStr(uint32_t v);
std::string PackInt64LE(int64_t v);
std::string PackDoubleLE(double v);
// Range error outside -2^31 .. 2^32-1.
std::string PackFlaggedDWordLE(int64_t v);
// Request field packers: always 2 and 4 bytes, low byte first, whatever the
// value (zero bytes included). A signed value goes in as its two's complement.
std::string PackWordLE(uint16_t v);
std::string PackDWordLE(uint32_t v);

std::string BytesToStr(const uint8_t* buffer, int32_t count);
// Moves the first count bytes of message into buffer; fails without touching
// the message when it is shorter.
void TakeBytes(std::string& message, uint8_t* buffer, int32_t count);
// Copies s into buffer[0..highIndex] when it fits; returns the length of s.
int32_t StrToBuf(const std::string& s, uint8_t* buffer, int32_t highIndex);
// Copies s into the first count bytes of buffer, padded with zero bytes;
// false for count 0 or above 1,024 (buffer untouched) and for an empty s.
bool StrToZeroBuf(const std::string& s, uint8_t* buffer, int32_t count);
