/*
 * Produces cursor files in memory from pictures drawn as letters. WriteCurFile turns the rows into
 * a bitmap plus mask behind a one-entry directory; WriteAniFile wraps such files as icon chunks
 * inside a RIFF container. Both append numbers through Put16 and Put32, low byte first, and take
 * colours from LetterRgb, which CursorLetterColour also uses, so expected pixels and written
 * pixels agree.
 */
#include "support/cursor_writer.h"

#include <map>
#include <stdexcept>

namespace vdtest {

namespace {

struct Rgb {
  uint8_t r, g, b;
};

Rgb LetterRgb(char letter) {
  switch (letter) {
    case 'w':
      return {255, 255, 255};
    case 'r':
      return {255, 0, 0};
    case 'g':
      return {0, 255, 0};
    case 'b':
      return {0, 0, 255};
    default:
      return {0, 0, 0};
  }
}

void Put16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

std::string Chunk(const std::string& tag, const std::string& body) {
  std::string s = tag;
  // The size counts the body without the padding byte. A 5-byte body stores size 5 but takes 14
  // bytes: tag 4, size 4, body 5, padding 1.
  Put32(s, static_cast<uint32_t>(body.size()));
  s += body;
  if (body.size() & 1) s.push_back('\0');
  return s;
}

}  // namespace

uint16_t CursorLetterColour(char letter) {
  Rgb c = LetterRgb(letter);
  // Keeps the top 5, 6 and 5 bits: red gives 0xF800, green 0x07E0, blue 0x001F.
  return static_cast<uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}

std::string WriteCurFile(const CursorPicture& p) {
  int h = static_cast<int>(p.rows.size());
  // The first row sets the width, so the other rows need at least as many letters.
  int w = h ? static_cast<int>(p.rows[0].size()) : 0;
  const std::string letters = "kwrgb";
  bool paletted = p.bits <= 8;
  int colours = paletted ? (1 << p.bits) : 0;
  // Rows are padded to whole 32-bit words. Five pixels at 24 bits are 120 bits, which gives 16
  // bytes; their mask row takes 4.
  size_t xorRow = ((static_cast<size_t>(w) * p.bits + 31) / 32) * 4;
  size_t andRow = ((static_cast<size_t>(w) + 31) / 32) * 4;

  std::string image;
  Put32(image, 40);
  Put32(image, static_cast<uint32_t>(w));
  // The header's height covers the colour rows and the mask rows stacked together, hence twice the
  // picture's height.
  Put32(image, static_cast<uint32_t>(h * 2));
  Put16(image, 1);
  Put16(image, static_cast<uint32_t>(p.bits));
  // Compression, image size, two resolutions and two colour counts. Zero means uncompressed with a
  // full palette, which is why 16 or 256 entries follow at 4 or 8 bits.
  for (int i = 0; i < 6; ++i) Put32(image, 0);
  for (int i = 0; i < colours; ++i) {
    // Palette entries follow the order of the letters string, so a letter's position there is its
    // pixel index; the remaining entries are black.
    Rgb c = i < static_cast<int>(letters.size()) ? LetterRgb(letters[i]) : Rgb{0, 0, 0};
    image.push_back(static_cast<char>(c.b));
    image.push_back(static_cast<char>(c.g));
    image.push_back(static_cast<char>(c.r));
    image.push_back('\0');
  }
  std::string xorBits, andBits;
  for (int y = h - 1; y >= 0; --y) {
    std::string xr(xorRow, '\0'), ar(andRow, '\0');
    for (int x = 0; x < w; ++x) {
      char letter = p.rows[y][x];
      bool clear = letter == '.';
      // The leftmost pixel is the highest bit: x = 3 sets 0x10. A set mask bit over black colour
      // data leaves the screen showing through.
      if (clear) ar[x / 8] = static_cast<char>(ar[x / 8] | (0x80 >> (x % 8)));
      if (paletted) {
        size_t index = clear ? 0 : letters.find(letter);
        if (index == std::string::npos) throw std::invalid_argument("cursor letter");
        size_t bit = static_cast<size_t>(x) * p.bits;
        // At 4 bits, pixel 0 shifts by 4 into the high half of the byte and pixel 1 shifts by 0
        // into the low half.
        xr[bit / 8] = static_cast<char>(xr[bit / 8] | (index << (8 - p.bits - bit % 8)));
      } else {
        Rgb c = clear ? Rgb{0, 0, 0} : LetterRgb(letter);
        size_t at = static_cast<size_t>(x) * (p.bits / 8);
        xr[at] = static_cast<char>(c.b);
        xr[at + 1] = static_cast<char>(c.g);
        xr[at + 2] = static_cast<char>(c.r);
        if (p.bits == 32) xr[at + 3] = static_cast<char>(clear ? 0 : 255);
      }
    }
    xorBits += xr;
    andBits += ar;
  }
  image += xorBits + andBits;

  std::string file;
  Put16(file, 0);
  Put16(file, 2);
  Put16(file, 1);
  // The directory holds sizes in one byte; a side of 256 wraps to 0, which the format reads as
  // 256.
  file.push_back(static_cast<char>(w & 0xFF));
  file.push_back(static_cast<char>(h & 0xFF));
  file.push_back('\0');
  file.push_back('\0');
  // In a type 2 directory these two words are the hotspot, where an icon would have planes and bit
  // count.
  Put16(file, static_cast<uint32_t>(p.hotX));
  Put16(file, static_cast<uint32_t>(p.hotY));
  Put32(file, static_cast<uint32_t>(image.size()));
  // The bitmap starts at byte 22, after the 6-byte header and the single 16-byte entry.
  Put32(file, 6 + 16);
  return file + image;
}

std::string WriteAniFile(const AniLayout& layout) {
  // Without a sequence each frame is shown once, so steps equal frames; three frames with the
  // sequence 0, 1, 2, 1 make four steps.
  uint32_t steps = static_cast<uint32_t>(layout.seq.empty() ? layout.frames.size() : layout.seq.size());
  std::string anih;
  Put32(anih, 36);
  Put32(anih, static_cast<uint32_t>(layout.frames.size()));
  Put32(anih, steps);
  for (int i = 0; i < 4; ++i) Put32(anih, 0);
  Put32(anih, layout.jifRate);
  // Bit 0 says the frames are stored as cursor files; bit 1 says a sequence chunk is present and
  // must agree with the test below.
  Put32(anih, 1u | (layout.seq.empty() ? 0u : 2u));
  std::string body = "ACON" + Chunk("anih", anih);
  auto list = [](const std::vector<uint32_t>& v) {
    std::string s;
    for (uint32_t x : v) Put32(s, x);
    return s;
  };
  if (!layout.rate.empty()) body += Chunk("rate", list(layout.rate));
  if (!layout.seq.empty()) body += Chunk("seq ", list(layout.seq));
  std::string fram = "fram";
  for (const CursorPicture& f : layout.frames) fram += Chunk("icon", WriteCurFile(f));
  body += Chunk("LIST", fram);
  return Chunk("RIFF", body);
}

}  // namespace vdtest
