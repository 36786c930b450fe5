/*
 * Converts integers and doubles to and from byte strings with the low byte first, and moves raw
 * bytes between strings and buffers. The packers build on StoreLE and nearly all readers on
 * LoadLE, which work by shifts, so the result does not depend on the host's byte order. Readers
 * differ in how they treat a wrong length: some raise, some return 0, and some fill missing bytes
 * with zero. No state is kept between calls.
 */
#include "net/field_codecs.h"

#include <cstring>
#include <stdexcept>

#include "platform/range_error.h"
#include "platform/text_format.h"

namespace {

// Bytes 34 12 (hex) give 0x1234. Missing bytes count as zero and bytes past width are ignored. The
// cast to uint8_t stops bytes above 0x7F from being sign-extended.
uint64_t LoadLE(const std::string& s, size_t width) {
  uint64_t v = 0;
  size_t n = s.size() < width ? s.size() : width;
  for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(s[i])) << (8 * i);
  return v;
}

std::string StoreLE(uint64_t v, size_t width) {
  std::string out(width, '\0');
  for (size_t i = 0; i < width; ++i) out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

}  // namespace

uint32_t LEStrToUInt(const std::string& s) {
  // A refused length, such as 3, cannot be told from a real value of 0.
  if (s.size() != 1 && s.size() != 2 && s.size() != 4) return 0;
  return static_cast<uint32_t>(LoadLE(s, s.size()));
}

int64_t LEStrToInt64(const std::string& s) {
  if (s.size() != 8) return 0;
  return static_cast<int64_t>(LoadLE(s, 8));
}

uint16_t ReadWordLE(const std::string& s) {
  if (s.size() < 2) throw vd::RangeError("word field too short");
  return static_cast<uint16_t>(LoadLE(s, 2));
}

uint16_t ReadWordLEAt(const std::string& s, int32_t position) {
  // The low byte is s[position - 1] and the high byte s[position], so in a 4-byte string 3 is the
  // last valid position. The 64-bit sum keeps position + 1 from overflowing.
  if (position < 1 || static_cast<int64_t>(position) + 1 > static_cast<int64_t>(s.size()))
    throw vd::RangeError("word field outside the string");
  return static_cast<uint16_t>(static_cast<uint8_t>(s[position - 1]) | (static_cast<uint8_t>(s[position]) << 8));
}

int32_t ReadDWordLE(const std::string& s) {
  if (s.size() < 4) throw vd::RangeError("dword field too short");
  return static_cast<int32_t>(static_cast<uint32_t>(LoadLE(s, 4)));
}

int64_t ReadInt64LE(const std::string& s) {
  return static_cast<int64_t>(LoadLE(s, 8));
}

double ReadDoubleLE(const std::string& s) {
  uint64_t bits = LoadLE(s, 8);
  double v;
  // Copies the bit pattern; a cast would convert the integer's value instead.
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

int64_t ReadFlaggedDWordLE(const std::string& s) {
  uint8_t flag = s.empty() ? 0 : static_cast<uint8_t>(s[0]);
  uint32_t raw = static_cast<uint32_t>(LoadLE(s.size() > 1 ? s.substr(1) : std::string(), 4));
  // Flag 0 means signed, any other flag unsigned: four FF bytes give -1 after flag 0 and
  // 4294967295 after flag 1.
  if (flag == 0) return static_cast<int32_t>(raw);
  return raw;
}

std::string WordToLEStr(uint16_t v) {
  return StoreLE(v, 2);
}

std::string DWordToLEStr(uint32_t v) {
  return StoreLE(v, 4);
}

std::string PackInt64LE(int64_t v) {
  return StoreLE(static_cast<uint64_t>(v), 8);
}

std::string PackDoubleLE(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return StoreLE(bits, 8);
}

std::string PackFlaggedDWordLE(int64_t v) {
  // Only negative values take flag 0: -1 becomes 00 FF FF FF FF, and 5 becomes 01 05 00 00 00.
  if (v < 0) return std::string(1, '\0') + StoreLE(static_cast<uint32_t>(vd::Narrow<int32_t>(v)), 4);
  return std::string(1, '\1') + StoreLE(vd::Narrow<uint32_t>(v), 4);
}

std::string PackWordLE(uint16_t v) {
  return StoreLE(v, 2);
}

std::string PackDWordLE(uint32_t v) {
  return StoreLE(v, 4);
}

std::string BytesToStr(const uint8_t* buffer, int32_t count) {
  if (count <= 0) return {};
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(count));
}

void TakeBytes(std::string& message, uint8_t* buffer, int32_t count) {
  if (count <= 0) return;
  if (message.size() < static_cast<size_t>(count))
    throw std::runtime_error(
        vd::Format("command string size too small: %d %d", count, static_cast<int32_t>(message.size())));
  std::memcpy(buffer, message.data(), static_cast<size_t>(count));
  // Removing the bytes taken lets successive calls read successive fields.
  message.erase(0, static_cast<size_t>(count));
}

int32_t StrToBuf(const std::string& s, uint8_t* buffer, int32_t highIndex) {
  int32_t len = vd::Narrow<int32_t>(s.size());
  // A string that does not fit is not copied even in part, yet its length is still returned. With
  // highIndex 3, five bytes return 5 and leave the buffer alone.
  if (len > 0 && static_cast<int64_t>(len) <= static_cast<int64_t>(highIndex) + 1)
    std::memcpy(buffer, s.data(), s.size());
  return len;
}

bool StrToZeroBuf(const std::string& s, uint8_t* buffer, int32_t count) {
  constexpr int32_t kScratch = 1024;
  if (count <= 0 || count > kScratch) return false;
  uint8_t scratch[kScratch] = {};
  StrToBuf(s, scratch, kScratch - 1);
  if (s.empty()) return false;
  // Exactly count bytes are written: "ab" with count 4 gives a, b, 0, 0, and "abcd" with count 2
  // is cut to "ab".
  std::memcpy(buffer, scratch, static_cast<size_t>(count));
  return true;
}
