/*
 * Changes the case of ASCII letters in GBK text and finds where such text can be cut, walking from
 * the start each time because a byte alone does not tell a lead from a trail.
 */
#include "platform/gbk_text.h"

namespace vd {

namespace {
void MapCaseInPlace(std::string& out, char from, char to) {
  for (size_t i = 0; i < out.size(); ++i) {
    uint8_t b = static_cast<uint8_t>(out[i]);
    // An item link's raw bytes are data, not letters, and its last byte never
    // pairs with the character after the link.
    if (b == 0 && i + kItemLinkTextBytes <= out.size()) {
      i += kItemLinkTextBytes - 1;
      continue;
    }
    // A lead byte that ends the text has no trail to skip; it falls through and stays as it is,
    // being outside both letter ranges.
    if (IsGbkLead(b) && i + 1 < out.size()) {
      ++i;
      continue;
    }
    if (out[i] >= from && out[i] <= static_cast<char>(from + 25)) out[i] = static_cast<char>(out[i] - from + to);
  }
}

std::string MapCase(std::string_view text, char from, char to) {
  std::string out(text);
  MapCaseInPlace(out, from, to);
  return out;
}
}  // namespace

void GbkLowerInPlace(std::string& text) {
  MapCaseInPlace(text, 'A', 'a');
}

void GbkUpperInPlace(std::string& text) {
  MapCaseInPlace(text, 'a', 'A');
}

std::string GbkLower(std::string_view text) { return MapCase(text, 'A', 'a'); }
std::string GbkUpper(std::string_view text) { return MapCase(text, 'a', 'A'); }

// With "abc" and one double-byte character (5 bytes), maxBytes 4 gives 3.
size_t GbkCutPoint(std::string_view text, size_t maxBytes) {
  if (maxBytes >= text.size()) return text.size();
  size_t i = 0;
  while (i < maxBytes) {
    size_t len = IsGbkLead(static_cast<uint8_t>(text[i])) ? 2 : 1;
    if (i + len > maxBytes) break;
    i += len;
  }
  return i;
}

}  // namespace vd
