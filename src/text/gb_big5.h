#pragma once
// GB2312 <-> Big5 code conversion. Game text is GBK; the glyph sets are
// addressed by Big5 codes, so text is converted pair by pair just before it is
// drawn, and a few windows convert Big5 back. Both tables are filled once at
// program start and may be amended by the two top-up lists of the data folder.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int32_t kGBTableSize = 13001;
constexpr int32_t kBig5TableSize = 14758;
// Two blanks: the character has no counterpart in the other encoding.
constexpr uint16_t kNoCounterpart = 0x2020;

// Values are codes of the other encoding, high byte first.
extern std::array<uint16_t, kGBTableSize> GBToBig5Table;
extern std::array<uint16_t, kBig5TableSize> Big5ToGBTable;

// GB pairs looked up in another entry than their grid cell.
struct GBPairOverrideEntry {
  uint16_t Lead, Trail, Index;
};
extern const std::array<GBPairOverrideEntry, 1> GBPairOverride;

// With convert false (or empty text) the text is returned unchanged.
std::string GBToBig5(std::string_view text, bool convert);
// The Big5 codes in which the glyph sets get a GBK text, whatever the
// character-set setting: GBToBig5 with conversion on (the built-in tables
// filled first). Each byte keeps its place, so a character of the text and
// its Big5 code stand at the same offsets; a pair without a Big5 counterpart
// becomes two blanks.
std::string GlyphBig5Form(std::string_view gbk);
std::string Big5ToGB(std::string_view text);

// At least two bytes, first 0xA1 or more, second 0x40..0x7E or 0xA1..0xFE.
bool IsBig5Pair(std::string_view pair);
// -1 when the pair has fewer than two bytes; otherwise the raw index, which
// callers check against the table.
int32_t GBPairIndex(std::string_view pair);
int32_t Big5PairIndex(std::string_view pair);
int32_t GBPairIndex(uint8_t lead, uint8_t trail);
int32_t Big5PairIndex(uint8_t lead, uint8_t trail);

// The table index through which GBToBig5 converts a pair (a trail of
// 0xA1..0xFE and an index inside the table, override applied), else -1.
inline int32_t GBConvertedIndex(uint8_t lead, uint8_t trail) {
  if (trail < 0xA1 || trail > 0xFE) return -1;
  int32_t index = GBPairIndex(lead, trail);
  return index >= 0 && index < kGBTableSize ? index : -1;
}

// A GBK double-byte character: lead 0x81..0xFE, trail 0x40..0xFE but 0x7F.
inline bool IsGbkPair(uint8_t lead, uint8_t trail) {
  return lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
}

// Whether the two bytes are one character of GBK text for the conversion,
// the glyph walk and every search: a pair the table converts (this includes
// the spare rows of lead 0xFF) or any other GBK double-byte character, which
// is kept whole so its trail byte never pairs with the next character.
inline bool IsGBTextPair(uint8_t lead, uint8_t trail) {
  return GBConvertedIndex(lead, trail) >= 0 || IsGbkPair(lead, trail);
}

// The bytes of the character at p (p < text.size()) in the walk of GBToBig5:
// an item link (a zero byte and five more, fewer at the end of the text), a
// double-byte character (IsGBTextPair) or a single byte.
size_t GBTextCharLength(std::string_view text, size_t p);

bool AddGBOrder(int32_t index, int64_t value);
bool AddBIG5Order(int32_t index, int64_t value);

// Upper-case hexadecimal digits; any other character makes the result 0.
int32_t HexToInt(std::string_view text);

// Built-in contents; only the first call does anything.
void FillCodeTables();
// Reads dat\FontAr.dat and dat\FontAr_BIG5.dat from the data root.
void LoadFontArLists();
// Removes the line scramble of the text lists (conversion lists, dirty words).
std::string UnscrambleTextLine(std::string_view line);
