/*
 * Tests one byte or byte pair against the name rules; lead 0xB0 with trail 0xA1 is looked up as
 * 0xB0A1.
 */
#include "world/banned_name_chars.h"

#include <algorithm>

std::vector<uint16_t> BannedNamePairs;

bool IsBannedNameChar(int32_t Kind, uint8_t Lead, uint8_t Trail) {
  if (Kind == 1) return Lead == 0 || Lead == ' ';
  if (Kind == 2) {
    const uint16_t pair = static_cast<uint16_t>((Lead << 8) | Trail);
    return std::find(BannedNamePairs.begin(), BannedNamePairs.end(), pair) != BannedNamePairs.end();
  }
  return false;
}
