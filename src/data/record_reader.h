#pragma once
// Field-by-field reads of a little-endian record held in bytes. Offsets are
// checked against the record, so a short record is a range error rather than a
// read past its end.
#include <cstdint>
#include <cstring>
#include <string>

#include "base/short_string.h"
#include "platform/range_error.h"

class RecordReader {
 public:
  RecordReader(const uint8_t* bytes, size_t size) : p_(bytes), n_(size) {}

  uint8_t U8(size_t off) const {
    Check(off, 1);
    return p_[off];
  }
  uint16_t U16(size_t off) const {
    Check(off, 2);
    return static_cast<uint16_t>(p_[off] | (p_[off + 1] << 8));
  }
  uint32_t U32(size_t off) const {
    Check(off, 4);
    return static_cast<uint32_t>(p_[off]) | (static_cast<uint32_t>(p_[off + 1]) << 8) |
           (static_cast<uint32_t>(p_[off + 2]) << 16) | (static_cast<uint32_t>(p_[off + 3]) << 24);
  }
  int32_t I32(size_t off) const { return static_cast<int32_t>(U32(off)); }
  void Bytes(size_t off, void* dst, size_t count) const {
    Check(off, count);
    std::memcpy(dst, p_ + off, count);
  }
  template <size_t N>
  ShortString<N> Text(size_t off) const {
    Check(off, N + 1);
    ShortString<N> s;
    s.load(p_ + off);
    return s;
  }

 private:
  void Check(size_t off, size_t count) const {
    if (off > n_ || count > n_ - off) throw vd::RangeError("record field out of range");
  }
  const uint8_t* p_;
  size_t n_;
};

inline uint32_t ReadLE32(const std::string& bytes, size_t off) {
  RecordReader r(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return r.U32(off);
}
