#pragma once
// Synthetic cursor files in the two formats of the cursor folder: a static
// cursor (icon directory of type 2 with a hotspot, a bottom-up bitmap and its
// AND mask) and an animated cursor (RIFF "ACON" with "anih", optional "rate"
// and "seq ", and a "LIST fram" of static cursors).
//
// Pictures are rows of letters: '.' transparent, 'k' black, 'w' white,
// 'r' red, 'g' green, 'b' blue.
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

struct CursorPicture {
  std::vector<std::string> rows;
  int hotX = 0, hotY = 0;
  int bits = 24;  // 4, 8, 24 or 32
};

std::string WriteCurFile(const CursorPicture& picture);

struct AniLayout {
  std::vector<CursorPicture> frames;
  uint32_t jifRate = 6;
  std::vector<uint32_t> rate;  // empty: no "rate" chunk
  std::vector<uint32_t> seq;   // empty: no "seq " chunk
};

std::string WriteAniFile(const AniLayout& layout);

// The 5-6-5 colour of a picture letter.
uint16_t CursorLetterColour(char letter);

}  // namespace vdtest
