/*
 * Turns 16-bit 5-6-5 pixels into an uncompressed PNG without an image library. EncodePng565 widens
 * the pixels into filterless RGB rows, wraps them in a zlib stream and writes the header, data and
 * end chunks; WritePng565 saves the result.
 */
#include "support/png_writer.h"

#include <array>
#include <fstream>
#include <stdexcept>

namespace vdtest {

namespace {

// Starts at from so that the chunk's length field stays out of the checksum. The table is built on
// the first call and then reused.
uint32_t PngCrc(const std::string& bytes, size_t from) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = from; i < bytes.size(); ++i) c = table[(c ^ static_cast<uint8_t>(bytes[i])) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void PutBig32(std::string& s, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The length counts the data alone, while the checksum covers type and data; hence the position is
// noted after the length is written.
void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  const size_t typeAt = out.size();
  out += type;
  out += data;
  PutBig32(out, PngCrc(out, typeAt));
}

// A zlib stream of stored deflate blocks.
std::string StoredZlib(const std::string& raw) {
  std::string z = {0x78, 0x01};
  size_t at = 0;
  // The body runs at least once, so empty input still gets its final block. A stored block holds
  // at most 65535 bytes: 70000 bytes become blocks of 65535 and 4465.
  do {
    const size_t n = std::min<size_t>(raw.size() - at, 65535);
    const bool last = at + n == raw.size();
    z.push_back(static_cast<char>(last ? 1 : 0));
    // The length is followed by its complement, both low byte first: 5 gives 05 00 FA FF.
    z.push_back(static_cast<char>(n & 0xFF));
    z.push_back(static_cast<char>(n >> 8));
    z.push_back(static_cast<char>(~n & 0xFF));
    z.push_back(static_cast<char>((~n >> 8) & 0xFF));
    z.append(raw, at, n);
    at += n;
  } while (at < raw.size());
  // Adler-32 of the unpacked bytes; unlike the block lengths it is stored high byte first.
  uint32_t a = 1, b = 0;
  for (char c : raw) {
    a = (a + static_cast<uint8_t>(c)) % 65521;
    b = (b + a) % 65521;
  }
  PutBig32(z, b << 16 | a);
  return z;
}

}  // namespace

std::string EncodePng565(const std::vector<uint16_t>& pixels, int32_t width, int32_t height) {
  // Surplus pixels are accepted and ignored; too few would make the loops read past the end.
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
    throw std::invalid_argument("png: frame smaller than its size");
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string header;
  PutBig32(header, static_cast<uint32_t>(width));
  PutBig32(header, static_cast<uint32_t>(height));
  header += std::string{8, 2, 0, 0, 0};  // 8-bit RGB, no interlace
  PutChunk(out, "IHDR", header);
  std::string raw;
  raw.reserve(static_cast<size_t>(height) * (1 + 3 * static_cast<size_t>(width)));
  for (int32_t y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    for (int32_t x = 0; x < width; ++x) {
      const uint16_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      const uint32_t r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
      // The top bits are repeated below so that the full range is reached: red 31 becomes 248 + 7
      // = 255, 16 becomes 132 and 0 stays 0.
      raw.push_back(static_cast<char>(r << 3 | r >> 2));
      raw.push_back(static_cast<char>(g << 2 | g >> 4));
      raw.push_back(static_cast<char>(b << 3 | b >> 2));
    }
  }
  PutChunk(out, "IDAT", StoredZlib(raw));
  PutChunk(out, "IEND", std::string());
  return out;
}

bool WritePng565(const std::string& path, const std::vector<uint16_t>& pixels, int32_t width, int32_t height) {
  // Encoding comes before the file is opened, so a bad size throws without emptying an existing
  // file.
  const std::string bytes = EncodePng565(pixels, width, height);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

}  // namespace vdtest
