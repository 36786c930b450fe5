#pragma once
// Byte-level helpers for GBK text: a lead byte (0x81..0xFE) starts a
// two-byte character whose trail byte is never treated as a letter.
#include <cstdint>
#include <string>
#include <string_view>

namespace vd {

inline bool IsGbkLead(uint8_t b) { return b >= 0x81 && b <= 0xFE; }

// An item link inside game text: a zero byte and five raw bytes.
inline constexpr size_t kItemLinkTextBytes = 6;

// ASCII letters only; trail bytes of double-byte characters and the raw bytes
// of item links are skipped, so the result keeps the text's length and
// positions.
std::string GbkLower(std::string_view text);
std::string GbkUpper(std::string_view text);
// The same in place: no copy of the text is made (secrets are cased so).
void GbkLowerInPlace(std::string& text);
void GbkUpperInPlace(std::string& text);

// The largest n <= maxBytes such that text[0, n) does not split a double-byte character.
size_t GbkCutPoint(std::string_view text, size_t maxBytes);

}  // namespace vd
