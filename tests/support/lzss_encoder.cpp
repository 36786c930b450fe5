/*
 * Packs bytes into LZSS blocks and unpacks such blocks one byte at a time through a ring.
 * LzssEncode answers from a cache keyed by the input and the header choice, and runs the greedy
 * packer on a miss. The packer searches the input itself through hash chains and only translates a
 * match position into a ring slot, while the decoder keeps a real ring. Both therefore have to
 * share the ring size, the start slot and the shortest match.
 */
#include "support/lzss_encoder.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "support/archive_writer.h"

namespace vdtest {

namespace {
constexpr int kRingSize = 4096;
// The size must stay a power of two, because slots wrap with a mask of kRingSize - 1.
constexpr int kRingStart = kRingSize - 18;
constexpr int kMinMatch = 3, kMaxMatch = 18;
// Caps the candidates tried per position; a lower cap costs compression, not correctness.
constexpr int kMaxChain = 128;
constexpr uint32_t kTag = 0x200F8D56;

// The mask keeps the result inside the 0x8000 chain heads. Collisions do no harm, since the search
// compares the real bytes.
uint32_t Hash3(const unsigned char* p) {
  return (uint32_t{p[0]} << 10 ^ uint32_t{p[1]} << 5 ^ p[2]) & 0x7FFF;
}
}  // namespace

static std::string LzssEncodeUncached(std::string_view data, bool withHeader) {
  std::string out;
  if (withHeader) out = Le32(static_cast<int32_t>(kTag)) + Le32(static_cast<int32_t>(data.size()));
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  const int64_t n = static_cast<int64_t>(data.size());
  // Hash chains over earlier output; a match is taken only from the last
  // 4095 bytes, which the decoder's ring still holds.
  std::vector<int64_t> head(0x8000, -1), prev(static_cast<size_t>(n), -1);
  size_t flagPos = 0;
  // Starting at 8 makes the first pass open a flag byte; empty input gets none.
  int items = 8;
  int64_t i = 0;
  // The last two positions are skipped because Hash3 would read past the end. Positions go in
  // ascending, so a chain runs from nearest to farthest.
  auto insert = [&](int64_t q) {
    if (q + kMinMatch > n) return;
    uint32_t h = Hash3(p + q);
    prev[static_cast<size_t>(q)] = head[h];
    head[h] = q;
  };
  while (i < n) {
    if (items == 8) {
      flagPos = out.size();
      out += '\0';
      items = 0;
    }
    int bestLen = 0;
    int64_t bestPos = 0;
    if (i + kMinMatch <= n) {
      int chain = 0;
      for (int64_t q = head[Hash3(p + i)]; q >= 0 && i - q < kRingSize && chain < kMaxChain; q = prev[q], ++chain) {
        int len = 0;
        while (len < kMaxMatch && i + len < n && p[q + len] == p[i + len]) ++len;
        if (len > bestLen) {
          bestLen = len;
          bestPos = q;
          // Nothing later on the chain can be longer (and the nearest match
          // is kept), so repetitive data need not walk the whole chain.
          if (len == kMaxMatch) break;
        }
      }
    }
    if (bestLen >= kMinMatch) {
      // "aaaaaa" becomes 01 61 EE F2: a literal, then slot 4078 (0xFEE) with length 5 stored as 2.
      // The match overlaps its own output, which works because the decoder copies byte by byte.
      int ringPos = static_cast<int>((kRingStart + bestPos) & (kRingSize - 1));
      out += static_cast<char>(ringPos & 0xFF);
      out += static_cast<char>(((ringPos >> 4) & 0xF0) | (bestLen - kMinMatch));
      for (int k = 0; k < bestLen; ++k) insert(i + k);
      i += bestLen;
    } else {
      out[flagPos] = static_cast<char>(static_cast<unsigned char>(out[flagPos]) | (1u << items));
      out += static_cast<char>(p[i]);
      insert(i);
      ++i;
    }
    ++items;
  }
  return out;
}

int64_t LzssDecodeThroughRing(std::string_view block, unsigned char* dst, int64_t dstSize) {
  std::vector<unsigned char> ring(kRingSize, 0x20);
  int r = kRingStart;
  const auto* src = reinterpret_cast<const unsigned char*>(block.data());
  const auto len = static_cast<int64_t>(block.size());
  int64_t j = 0;
  // The header is skipped without reading the unpacked size.
  if (len >= 4 && (uint32_t{src[0]} | uint32_t{src[1]} << 8 | uint32_t{src[2]} << 16 | uint32_t{src[3]} << 24) == kTag)
    j = 8;
  int64_t n = 0;
  unsigned flags = 0;
  auto put = [&](unsigned char c) {
    if (n < dstSize) dst[n] = c;
    ++n;
    ring[static_cast<size_t>(r)] = c;
    r = (r + 1) & (kRingSize - 1);
  };
  for (;;) {
    // The 0xFF00 bits count the items: after eight shifts bit 8 is clear and the next flag byte is
    // loaded.
    flags >>= 1;
    if ((flags & 0x100) == 0) {
      if (j >= len) break;
      flags = src[j++] | 0xFF00u;
    }
    if (flags & 1) {
      if (j >= len) break;
      put(src[j++]);
    } else {
      if (j + 1 >= len) break;
      int pos = src[j] | ((src[j + 1] & 0xF0) << 4);
      int length = (src[j + 1] & 0x0F) + kMinMatch;
      j += 2;
      for (int k = 0; k < length; ++k) put(ring[static_cast<size_t>((pos + k) & (kRingSize - 1))]);
    }
  }
  return n;
}

// Fixtures pack the same maps and tables in test after test, and packing
// is slow in the sanitised build: each distinct input is packed once per
// test program.
std::string LzssEncode(std::string_view data, bool withHeader) {
  static std::mutex guard;
  static std::unordered_map<std::string, std::string> packed;
  std::string key(data);
  key.push_back(withHeader ? '\1' : '\0');
  std::lock_guard<std::mutex> lock(guard);
  auto it = packed.find(key);
  if (it == packed.end()) it = packed.emplace(std::move(key), LzssEncodeUncached(data, withHeader)).first;
  return it->second;
}

}  // namespace vdtest
