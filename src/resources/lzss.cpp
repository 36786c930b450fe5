#include "resources/lzss.h"

#include <cstring>
#include <limits>

namespace {

constexpr int32_t kRingSize = 4096;
constexpr int32_t kRingMask = kRingSize - 1;
constexpr int32_t kRingStart = kRingSize - 18;  // the longest match before the end
constexpr uint8_t kRingFill = 0x20;

uint32_t Uint32At(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

bool HasHeader(const uint8_t* src, int32_t len) {
  return len >= 4 && Uint32At(src) == kLzssTag;
}

}  // namespace

int32_t LzssUnpackedSize(const uint8_t* Src, int32_t Len) {
  if (Len < 8 || !HasHeader(Src, Len)) return 0;
  return static_cast<int32_t>(Uint32At(Src + 4));
}

int32_t LzssDecode(int32_t Len, const uint8_t* Src, uint8_t* Dst, int32_t DstSize) {
  // The ring lives on the stack, so blocks may be decoded from anywhere.
  uint8_t ring[kRingSize];
  std::memset(ring, kRingFill, sizeof ring);
  int32_t r = kRingStart;
  int32_t j = HasHeader(Src, Len) ? 8 : 0;
  int64_t n = 0;  // what the block decodes to, even past DstSize
  if (DstSize < 0) DstSize = 0;
  uint32_t flags = 0;
  for (;;) {
    flags >>= 1;
    if ((flags & 0x100) == 0) {
      if (j >= Len) break;
      // The eight 1-bits above the flag byte count the items of the group.
      flags = Src[j++] | 0xFF00u;
    }
    if (flags & 1) {
      if (j >= Len) break;
      uint8_t c = Src[j++];
      if (n < DstSize) Dst[n] = c;
      ++n;
      ring[r] = c;
      r = (r + 1) & kRingMask;
    } else {
      if (j + 1 >= Len) break;  // a reference without its second byte writes nothing
      int32_t b1 = Src[j], b2 = Src[j + 1];
      j += 2;
      int32_t pos = b1 | ((b2 & 0xF0) << 4);
      int32_t length = (b2 & 0x0F) + 3;
      // Byte by byte: a reference may read what it has just written.
      for (int32_t k = 0; k < length; ++k) {
        uint8_t c = ring[(pos + k) & kRingMask];
        if (n < DstSize) Dst[n] = c;
        ++n;
        ring[r] = c;
        r = (r + 1) & kRingMask;
      }
    }
  }
  return n > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(n);
}
