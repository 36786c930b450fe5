#pragma once
// Writes little-endian fields at fixed offsets of a record, as the game's
// data files lay them out; every fixture writer of fixed-size records uses it.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace vdtest {

class RecordBuilder {
 public:
  explicit RecordBuilder(size_t size) : b_(size, '\0') {}
  void U8(size_t off, uint8_t v) { At(off, 1)[0] = static_cast<char>(v); }
  void U16(size_t off, uint16_t v) {
    char* p = At(off, 2);
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
  }
  void U32(size_t off, uint32_t v) {
    char* p = At(off, 4);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  void I16(size_t off, int16_t v) { U16(off, static_cast<uint16_t>(v)); }
  void I32(size_t off, int32_t v) { U32(off, static_cast<uint32_t>(v)); }
  void F32(size_t off, float v) { U32(off, std::bit_cast<uint32_t>(v)); }
  // A length byte and the text in a room of `room` bytes.
  void Text(size_t off, size_t room, const std::string& text) {
    if (text.size() > room) throw std::invalid_argument("text longer than its field");
    char* p = At(off, room + 1);
    p[0] = static_cast<char>(text.size());
    text.copy(p + 1, text.size());
  }
  void Raw(size_t off, const void* src, size_t n) {
    const char* s = static_cast<const char*>(src);
    std::copy(s, s + n, At(off, n));
  }
  const std::string& Bytes() const { return b_; }

 private:
  char* At(size_t off, size_t n) {
    if (off + n > b_.size()) throw std::out_of_range("field outside the record");
    return b_.data() + off;
  }
  std::string b_;
};

}  // namespace vdtest
