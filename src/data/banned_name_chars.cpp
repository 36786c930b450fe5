/*
 * Tests a character, given as lead and trail byte, against one ordered list; the edge test
 * searches only the front part of it.
 */
#include "data/banned_name_chars.h"

#include <algorithm>

// Order matters: an entry moved across position 56 changes the edge test's answer.
const std::array<uint16_t, 60> BannedNamePairs = {
    0xA0FF, 0xA140, 0xA144, 0xA14E, 0xA14F, 0xA152, 0xA1A3, 0xA1AB, 0xA1C6, 0xA1C8, 0xA1C9, 0xA1DF,
    0xA207, 0xA209, 0xA20A, 0xA220, 0xA258, 0xA3BB, 0xA3BC, 0xA3DE, 0xA3F8, 0xC6BF, 0xC6D9, 0xC73E,
    0xC73F, 0xC761, 0xC77B, 0xC803, 0xC81D, 0xF9FF, 0xFA40, 0xFA44, 0xFA4E, 0xFA4F, 0xFA52, 0xFAA3,
    0xFAAB, 0xFAC6, 0xFAC8, 0xFAC9, 0xFADF, 0xFB07, 0xFB09, 0xFB0A, 0xFB20, 0xFB58, 0xFCBB, 0xFCBC,
    0xFCDE, 0xFCF8, 0xFD1F, 0xFD39, 0xFFC4, 0xFFF9, 0xFFFA, 0xFFFF, 0xC858, 0xFD74, 0xFCAB, 0xFC61,
};

bool IsBannedNameChar(int32_t Kind, uint8_t Lead, uint8_t Trail) {
  if (Kind == 1) return Lead == 0 || Lead == ' ';
  if (Kind == 2) {
    // Lead 0xA1 and trail 0xA3 give 0xA1A3, which is listed.
    const uint16_t pair = static_cast<uint16_t>((Lead << 8) | Trail);
    return std::find(BannedNamePairs.begin(), BannedNamePairs.end(), pair) != BannedNamePairs.end();
  }
  return false;
}

bool IsEdgePunctuationChar(int32_t Kind, uint8_t Lead, uint8_t Trail) {
  if (Kind != 2) return IsBannedNameChar(Kind, Lead, Trail);
  const uint16_t pair = static_cast<uint16_t>((Lead << 8) | Trail);
  // The search stops before index 56, so 0xC858, which sits there, is banned in names yet passes
  // here.
  const auto last = BannedNamePairs.begin() + kEdgePunctuationPairs;
  return std::find(BannedNamePairs.begin(), last, pair) != last;
}
