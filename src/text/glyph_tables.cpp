#include "text/glyph_tables.h"

#include <algorithm>
#include <cstring>

#include "base/data_root.h"
#include "base/settings.h"
#include "platform/files.h"
#include "resources/plain_pic.h"
#include "resources/store_keys.h"
#include "text/chinese.h"

uint16_t FontSetFlag = 1;
std::vector<uint8_t> Font16Table;
std::vector<uint8_t> Font24Table;

std::string GlyphFileName(int size, uint16_t fontSet) {
  std::string name = size == 24 ? "font\\tatpc2" : "font\\tatpc1";
  return name + (fontSet == 0 ? ".jpc" : ".twn");
}

namespace {

// Reads a glyph file into a table of the given size and removes the mask.
// The file goes straight into the table: the tables are large and read at
// every start, so no second buffer is filled and copied.
std::vector<uint8_t> ReadTable(const std::string& gamePath, size_t size, bool shortAllowed) {
  // Blank to begin with: the glyphs a short file lacks stay empty.
  std::vector<uint8_t> table(size);
  size_t fileSize = 0;
  if (!platform::ReadFileInto(DataRoot + gamePath, table.data(), size, fileSize))
    throw GlyphFileError("cannot open " + gamePath);
  if (fileSize < size && !shortAllowed) throw GlyphFileError("short glyph file " + gamePath);
  const size_t n = std::min(size, fileSize);
  for (size_t i = 0; i < n; ++i) table[i] ^= store_keys::kGlyphFileMask;
  return table;
}

}  // namespace

void LoadFontTables() {
  FreeFontTables();
  Font24Table = ReadTable(GlyphFileName(24, FontSetFlag), kFont24TableSize, false);
  Font16Table = ReadTable(GlyphFileName(16, FontSetFlag), kFont16TableSize, FontSetFlag == 0);
}

void FreeFontTables() {
  std::vector<uint8_t>().swap(Font16Table);
  std::vector<uint8_t>().swap(Font24Table);
}

void SwitchFontSet(int16_t value) {
  FontSetFlag = value == 0 ? 0 : 1;
  LoadFontTables();
  StoreChineseType(value);
}

void InitFontTables() {
  FontSetFlag = IsSimplifiedChinese(false) ? 0 : 1;
  LoadFontTables();
}

uint16_t Tvr_Chinese::GlyphIndex(uint8_t lead, uint8_t trail) {
  if (lead < 0x80) return kGlyphSingleByte;
  if (lead <= 0xA0) return kGlyphNone;
  // Trail offset within a Big5 row of 157 cells; the gap 0x7F..0xA0 is not
  // rejected and lands on the cells of 0x5D..0x7E.
  int32_t t = trail >= 0x40 && trail <= 0x7E ? trail - 0x40 : trail > 0x7E ? trail - 0x62 : -1;
  auto withT = [t](int32_t base) -> uint16_t { return t < 0 ? kGlyphNone : static_cast<uint16_t>(base + t); };
  if (lead <= 0xA3) return withT(kGlyphPlane2Start + (lead - 0xA1) * 157);
  if (lead <= 0xC5) return withT((lead - 0xA4) * 157);
  if (lead == 0xC6) {
    if (trail < 0xA1) return withT((lead - 0xA4) * 157);
    return static_cast<uint16_t>(13502 + (trail - 0xA1));
  }
  if (lead <= 0xC8) return static_cast<uint16_t>(13502 + (lead - 0xC6) * 94 + (trail - 0xA1));
  return withT(5401 + (lead - 0xC9) * 157);
}

uint16_t Tvr_Chinese::CodeToGlyph(uint8_t lead, uint8_t trail) {
  return GlyphIndex(lead, trail);
}

bool Tvr_Chinese::CopyGlyphBits(uint8_t* buffer, int32_t lastByte, int32_t kind) {
  const std::vector<uint8_t>* table;
  int32_t count;
  switch (kind) {
    case 1:
      table = &Font16Table, count = static_cast<int32_t>(kFont16FullBytes);
      break;
    case 2:
      table = &Font16Table, count = static_cast<int32_t>(kFont16HalfBytes);
      break;
    case 3:
      table = &Font24Table, count = static_cast<int32_t>(kFont24FullBytes);
      break;
    case 4:
      table = &Font24Table, count = static_cast<int32_t>(kFont24HalfBytes);
      break;
    default:
      return false;
  }
  int64_t first = static_cast<int64_t>(lastByte) - count + 1;
  if (first < 0 || static_cast<uint64_t>(lastByte) >= table->size()) return false;
  std::memcpy(buffer, table->data() + first, static_cast<size_t>(count));
  return true;
}
