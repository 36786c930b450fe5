#pragma once
// Builds the per-character ignore (".stp") and friend (".frd") list files
// byte by byte from their record layouts: a 16-bit little-endian count, then
// 21-byte ignore records (id, length byte + 16 name bytes) or 45-byte friend
// records (length byte + 2 mark bytes, length byte + 16 name bytes, id, 21
// zero bytes). The count and the length bytes can be given freely, so that
// damaged files can be built too.
#include <cstdint>
#include <string>

namespace vdtest {

class PlayerListWriter {
 public:
  // Count written in front; -1: the number of records added.
  explicit PlayerListWriter(int32_t count = -1) : count_(count) {}
  // nameLength -1: the name's own length.
  PlayerListWriter& Block(int32_t id, const std::string& name, int32_t nameLength = -1);
  PlayerListWriter& Friend(const std::string& mark, const std::string& name, int32_t id, int32_t nameLength = -1);
  // Drops the last n bytes (a file cut short).
  PlayerListWriter& CutLast(size_t n);
  std::string Bytes() const;

 private:
  int32_t count_;
  int32_t records_ = 0;
  std::string body_;
  size_t cut_ = 0;
};

}  // namespace vdtest
