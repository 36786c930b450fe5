/*
 * Edits and reads one in-memory image of the layout file. Setters and getters share the same
 * offset functions, so whatever is written at a hall, preset and entry is found there again.
 * Callers keep hall in 0..8, preset in 0..9 and entry in 0..1499.
 */
#include "support/altar_writer.h"

#include <algorithm>

namespace vdtest {

namespace {

size_t NameAt(int hall, int preset) {
  // Hall 1, preset 2 is at 330 + 66 = 396; nine halls end at 2970, where the entries begin.
  return static_cast<size_t>(330 * hall + 33 * preset);
}
size_t EntryAt(int hall, int preset, int j) {
  // Hall 1, preset 2, entry 3 is at 2970 + 90000 + 18000 + 18 = 110988.
  return static_cast<size_t>(2970 + 90000 * hall + 9000 * preset + 6 * j);
}

void Put16(std::string& b, size_t at, int16_t v) {
  b[at] = static_cast<char>(static_cast<uint16_t>(v) & 0xFF);
  b[at + 1] = static_cast<char>(static_cast<uint16_t>(v) >> 8);
}
int16_t Get16(const std::string& b, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

}  // namespace

AltarFile::AltarFile() : bytes_(kSize, '\0') {}

AltarFile::AltarFile(const std::string& bytes) : bytes_(bytes) {
  // Only a short image is padded; a longer one keeps its extra bytes.
  if (bytes_.size() < kSize) bytes_.resize(kSize, '\0');
}

AltarFile& AltarFile::Name(int hall, int preset, const std::string& text, int statedLength) {
  const size_t at = NameAt(hall, preset);
  const size_t n = std::min<size_t>(text.size(), 32);
  // A stated length of 0 or more may disagree with the text, to imitate a damaged name.
  bytes_[at] = static_cast<char>(statedLength >= 0 ? statedLength : static_cast<int>(n));
  // Clears all 32 text bytes, so a shorter name leaves no tail of an earlier one.
  std::fill(bytes_.begin() + static_cast<std::ptrdiff_t>(at + 1), bytes_.begin() + static_cast<std::ptrdiff_t>(at + 33),
            '\0');
  bytes_.replace(at + 1, n, text.substr(0, n));
  return *this;
}

AltarFile& AltarFile::Entry(int hall, int preset, int j, AltarEntry e) {
  const size_t at = EntryAt(hall, preset, j);
  Put16(bytes_, at, e.templateId);
  Put16(bytes_, at + 2, e.x);
  Put16(bytes_, at + 4, e.y);
  return *this;
}

std::string AltarFile::NameOf(int hall, int preset) const {
  const size_t at = NameAt(hall, preset);
  // The length byte can state up to 255; the cap keeps the read inside this name.
  return bytes_.substr(at + 1, std::min<size_t>(static_cast<uint8_t>(bytes_[at]), 32));
}

AltarEntry AltarFile::EntryOf(int hall, int preset, int j) const {
  const size_t at = EntryAt(hall, preset, j);
  return AltarEntry{Get16(bytes_, at), Get16(bytes_, at + 2), Get16(bytes_, at + 4)};
}

std::vector<AltarEntry> AltarFile::Layout(int hall, int preset) const {
  std::vector<AltarEntry> out;
  for (int j = 0; j < 1500; ++j) {
    const AltarEntry e = EntryOf(hall, preset, j);
    // Gaps are dropped, so a position in the result is not the entry index.
    if (e.templateId != 0) out.push_back(e);
  }
  return out;
}

}  // namespace vdtest
