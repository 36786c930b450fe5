#include "net/data_checksum.h"

#include <vector>

#include "platform/read_only_file.h"

uint32_t FileChecksum(std::string_view path, int32_t mode) {
  platform::ReadOnlyFile file;
  if (!file.Open(path)) throw EFileOpenError(std::string(path));
  if (mode < 0 || mode > 2) return 0;
  const protocol::ChecksumMode& m = protocol::kChecksumModes[mode];

  // The sum is a signed 32-bit number that wraps on overflow; it is kept in
  // unsigned arithmetic, where wrapping is defined.
  uint32_t sum = 0;
  std::vector<uint8_t> block(static_cast<size_t>(protocol::kChecksumBlockSize));
  int64_t offset = 0;
  for (;;) {
    int64_t n = file.ReadAt(offset, block.data(), protocol::kChecksumBlockSize);
    if (n < 0) throw EFileOpenError(std::string(path));
    if (n == 0) break;
    for (int64_t p = 0; p < n; ++p) {
      const uint8_t b = block[static_cast<size_t>(p)];
      if (p % m.Period < m.SubtractFrom)
        sum += static_cast<uint32_t>(b & m.AddMask) * static_cast<uint32_t>(m.AddWeight);
      else
        sum -= static_cast<uint32_t>(b & m.SubtractMask) * static_cast<uint32_t>(m.SubtractWeight);
    }
    offset += n;
    if (n < protocol::kChecksumBlockSize) break;
  }
  // |s| of the signed sum; the most negative sum stays 0x80000000.
  const bool negative = (sum & 0x80000000u) != 0;
  return negative ? 0u - sum : sum;
}
