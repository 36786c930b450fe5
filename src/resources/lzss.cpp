#include "resources/lzss.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr int32_t kRingSize = 4096;
constexpr int32_t kRingMask = kRingSize - 1;
constexpr int32_t kRingStart = kRingSize - 18;  // the longest match before the end
constexpr uint8_t kRingFill = 0x20;
constexpr int32_t kMaxMatch = 18;
// Input and output the fast group may touch: eight items of at most two
// bytes after the flag byte, each item's copy of 24 bytes read from the input
// (literals) or written to the output (every item). Three more complete
// groups behind it write at least 24 bytes over whatever an item wrote past
// its end, so no byte past the block's last output keeps such a write.
constexpr int64_t kGroupInput = 1 + 8 * 2;
constexpr int64_t kFastInput = 4 * kGroupInput + 24;
constexpr int64_t kFastOutput = 8 * kMaxMatch + 24;
// Reading a reference closer than 8 bytes: after four single bytes, these
// move the source so that the next four and every later eight bytes are one
// plain copy (the distance becomes a multiple of the repeat of at least 8).
// Entry 8 stands for 8 and more, and for literals.
constexpr uint8_t kNearStep[9] = {0, 1, 2, 1, 0, 4, 4, 4, 4};
constexpr int8_t kNearBack[9] = {0, 0, 0, -1, -4, 1, 2, 3, -4};

uint32_t Uint32At(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

bool HasHeader(const uint8_t* src, int32_t len) {
  return len >= 4 && Uint32At(src) == kLzssTag;
}

// The block is decoded straight into the output, without the ring: output
// byte m went to ring place (4078 + m) mod 4096, so a reference to ring
// place P made when n bytes are out reads, for its k-th byte, output byte
// n + k - D, with D = (4078 + n - P) mod 4096 (4096 for 0). Places no output
// byte has reached yet (n + k - D below 0) still hold the blank fill.
inline int64_t Distance(int64_t n, int32_t pos) {
  const int32_t d = static_cast<int32_t>((kRingStart + n - pos) & kRingMask);
  return d == 0 ? kRingSize : d;
}

inline void Copy8(uint8_t* d, const uint8_t* s) {
  uint64_t v;
  std::memcpy(&v, s, 8);
  std::memcpy(d, &v, 8);
}
inline void Copy4(uint8_t* d, const uint8_t* s) {
  uint32_t v;
  std::memcpy(&v, s, 4);
  std::memcpy(d, &v, 4);
}

}  // namespace

int32_t LzssUnpackedSize(const uint8_t* Src, int32_t Len) {
  if (Len < 8 || !HasHeader(Src, Len)) return 0;
  return static_cast<int32_t>(Uint32At(Src + 4));
}

int32_t LzssDecode(int32_t Len, const uint8_t* Src, uint8_t* Dst, int32_t DstSize) {
  const int64_t len = Len < 0 ? 0 : Len;
  const int64_t room = DstSize < 0 ? 0 : DstSize;
  int64_t j = HasHeader(Src, Len) ? 8 : 0;
  int64_t n = 0;  // what the block decodes to, even past DstSize
  while (j < len) {
    uint32_t flags = Src[j++];
    // Whole groups far from both ends: every item of the group the same
    // way, without tests, the literals as one-byte copies from the input.
    if (j + kFastInput <= len && n + kFastOutput <= room) {
      if (flags == 0xFF) {
        std::memcpy(Dst + n, Src + j, 8);
        n += 8;
        j += 8;
        continue;
      }
      for (int item = 0; item < 8; ++item, flags >>= 1) {
        const bool literal = flags & 1;
        const int32_t b1 = Src[j], b2 = Src[j + 1];
        const int64_t D = Distance(n, b1 | ((b2 & 0xF0) << 4));
        if (!literal && D > n) {
          // Into the blank fill: only near the start of a block.
          const int32_t length = (b2 & 0x0F) + 3;
          for (int64_t k = 0; k < length; ++k) Dst[n + k] = n + k >= D ? Dst[n + k - D] : kRingFill;
          n += length;
          j += 2;
          continue;
        }
        const int32_t step = literal ? 8 : static_cast<int32_t>(std::min<int64_t>(D, 8));
        const uint8_t* from = literal ? Src + j : Dst + n - D;
        uint8_t* to = Dst + n;
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        to[3] = from[3];
        from += kNearStep[step];
        Copy4(to + 4, from);
        from -= kNearBack[step];
        Copy8(to + 8, from);
        Copy8(to + 16, from + 8);
        n += literal ? 1 : (b2 & 0x0F) + 3;
        j += literal ? 1 : 2;
      }
      continue;
    }
    // The last groups: each item checks the input it needs and the room left.
    for (int item = 0; item < 8; ++item, flags >>= 1) {
      if (flags & 1) {
        if (j >= len) return static_cast<int32_t>(std::min<int64_t>(n, std::numeric_limits<int32_t>::max()));
        const uint8_t c = Src[j++];
        if (n < room) Dst[n] = c;
        ++n;
        continue;
      }
      // A reference without its second byte writes nothing.
      if (j + 1 >= len) return static_cast<int32_t>(std::min<int64_t>(n, std::numeric_limits<int32_t>::max()));
      const int32_t b1 = Src[j], b2 = Src[j + 1];
      j += 2;
      const int32_t pos = b1 | ((b2 & 0xF0) << 4);
      const int32_t length = (b2 & 0x0F) + 3;
      const int64_t D = Distance(n, pos);
      // Output past the room is dropped: what it would read lies past the
      // room too, so only the bytes inside it are worked out.
      for (int64_t k = 0; k < length && n + k < room; ++k) Dst[n + k] = n + k >= D ? Dst[n + k - D] : kRingFill;
      n += length;
    }
  }
  return static_cast<int32_t>(std::min<int64_t>(n, std::numeric_limits<int32_t>::max()));
}
