#include "platform/gzip_block.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {

// 16 + the largest window: zlib reads and writes the gzip wrapper.
constexpr int kGzipWindowBits = 16 + MAX_WBITS;
constexpr size_t kGzipChunk = 64 * 1024;

}  // namespace

bool GunzipBlock(std::string_view Data, size_t MaxSize, std::string& Out) {
  Out.clear();
  z_stream s{};
  if (inflateInit2(&s, kGzipWindowBits) != Z_OK) return false;
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Data.data()));
  bool ok = false;
  size_t fed = 0;
  for (;;) {
    // zlib counts in 32-bit units; feed a long input in pieces.
    if (s.avail_in == 0 && fed < Data.size()) {
      const size_t piece = std::min<size_t>(Data.size() - fed, 1u << 30);
      s.avail_in = static_cast<uInt>(piece);
      fed += piece;
    }
    // One byte more than allowed shows an oversized stream without keeping it.
    const size_t room = std::min(kGzipChunk, MaxSize + 1 - Out.size());
    const size_t before = Out.size();
    Out.resize(before + room);
    s.next_out = reinterpret_cast<Bytef*>(Out.data() + before);
    s.avail_out = static_cast<uInt>(room);
    const int rc = inflate(&s, Z_NO_FLUSH);
    Out.resize(before + (room - s.avail_out));
    if (Out.size() > MaxSize) break;
    if (rc == Z_STREAM_END) {
      ok = true;
      break;
    }
    if (rc != Z_OK) break;  // damaged data, or no progress possible (input ended early)
  }
  inflateEnd(&s);
  if (!ok) Out.clear();
  return ok;
}

std::string GzipBlock(std::string_view Data) {
  z_stream s{};
  if (deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("gzip: no compressor");
  std::vector<char> buffer(deflateBound(&s, static_cast<uLong>(Data.size())) + 32);
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Data.data()));
  s.avail_in = static_cast<uInt>(Data.size());
  s.next_out = reinterpret_cast<Bytef*>(buffer.data());
  s.avail_out = static_cast<uInt>(buffer.size());
  const int rc = deflate(&s, Z_FINISH);
  const size_t written = buffer.size() - s.avail_out;
  deflateEnd(&s);
  if (rc != Z_STREAM_END) throw std::runtime_error("gzip: stream not finished");
  return std::string(buffer.data(), written);
}

}  // namespace platform
