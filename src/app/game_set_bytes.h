#pragma once
// Little-endian field reads and writes over the byte strings of the
// per-character files, field by field.
#include <cstddef>
#include <cstdint>
#include <string>

namespace gameset_bytes {

inline uint8_t U8(const std::string& s, size_t at) {
  return static_cast<uint8_t>(s[at]);
}
inline uint16_t U16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(U8(s, at) | (U8(s, at + 1) << 8));
}
inline int32_t I32(const std::string& s, size_t at) {
  const uint32_t v = static_cast<uint32_t>(U8(s, at)) | (static_cast<uint32_t>(U8(s, at + 1)) << 8) |
                     (static_cast<uint32_t>(U8(s, at + 2)) << 16) | (static_cast<uint32_t>(U8(s, at + 3)) << 24);
  return static_cast<int32_t>(v);
}

inline void PutU8(std::string& s, size_t at, uint8_t v) {
  s[at] = static_cast<char>(v);
}
inline void PutU16(std::string& s, size_t at, uint16_t v) {
  PutU8(s, at, static_cast<uint8_t>(v));
  PutU8(s, at + 1, static_cast<uint8_t>(v >> 8));
}
inline void PutI32(std::string& s, size_t at, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  for (size_t i = 0; i < 4; ++i) PutU8(s, at + i, static_cast<uint8_t>(v >> (8 * i)));
}
inline std::string I32Bytes(int32_t value) {
  std::string s(4, '\0');
  PutI32(s, 0, value);
  return s;
}

// A ShortString field: a length byte and up to room bytes, read from at.
// A stored length above room is taken as room.
inline std::string ShortText(const std::string& s, size_t at, size_t room) {
  size_t n = U8(s, at);
  if (n > room) n = room;
  return s.substr(at + 1, n);
}
// Writes text (already cut to room bytes) as a ShortString, zero padded.
inline void PutShortText(std::string& s, size_t at, const std::string& text, size_t room) {
  const size_t n = text.size() < room ? text.size() : room;
  PutU8(s, at, static_cast<uint8_t>(n));
  for (size_t i = 0; i < room; ++i) PutU8(s, at + 1 + i, i < n ? static_cast<uint8_t>(text[i]) : 0);
}

}  // namespace gameset_bytes
