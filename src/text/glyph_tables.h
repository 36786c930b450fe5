#pragma once
// The bitmap glyph tables of the current font set: one 16-pixel and one
// 24-pixel table, loaded from the font folder of the data root and unmasked.
// Glyph rows are whole bytes, most significant bit leftmost, rows from the top.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t kFont16TableSize = 421140;
constexpr size_t kFont24TableSize = 1010712;
// Layout of the tables.
constexpr size_t kFont16HalfBytes = 15;   // 8 x 15, one byte a row
constexpr size_t kFont16FullBase = 3840;  // after 256 single-byte glyphs
constexpr size_t kFont16FullBytes = 30;   // 16 x 15, two bytes a row
constexpr size_t kFont24HalfBytes = 48;   // 24 rows of two bytes, 12 pixels used
constexpr size_t kFont24FullBase = 12288;
constexpr size_t kFont24FullBytes = 72;  // 24 x 24, three bytes a row
constexpr int32_t kFont24FullCount = 13867;

// Glyph indices: 0..13093 plane 1, 13094..13909 plane 2.
constexpr int32_t kGlyphPlane2Start = 13094;
constexpr int32_t kGlyphLast = 13909;
constexpr uint16_t kGlyphNone = 0xFFFE;       // not a glyph: drawn as "?"
constexpr uint16_t kGlyphSingleByte = 65500;  // the first byte is a single-byte character

// A glyph file that is missing or shorter than its table.
class GlyphFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// 0: the ".jpc" set (simplified display type), 1: the ".twn" set.
extern uint16_t FontSetFlag;
// Empty while no set is loaded (before the first load or after a failed one).
extern std::vector<uint8_t> Font16Table;
extern std::vector<uint8_t> Font24Table;

// Loads both tables of the set FontSetFlag names; throws GlyphFileError.
void LoadFontTables();
// Font set 0 for 0, set 1 otherwise; reloads the tables and stores the value
// as ChineseType in GameSetting.ini (only when that file exists).
void SwitchFontSet(int16_t value);
void FreeFontTables();
// Program start: the set follows the configured display type.
void InitFontTables();

// Game path of a glyph file: size 16 or 24, set 0 or 1.
std::string GlyphFileName(int size, uint16_t fontSet);
