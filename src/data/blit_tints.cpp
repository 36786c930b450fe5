/*
 * Picks a tint by mode; entry 0 only pads the table so modes index directly.
 */
#include "data/blit_tints.h"

#include <array>

uint16_t BlitTint(int32_t Mode) {
  static constexpr std::array<uint16_t, 10> kTints{0,      0x5000, 0x0640, 0x0014, 0x5640,
                                                   0x5014, 0x194A, 0x5294, 0x5000, 0x0C80};
  return Mode >= 1 && Mode <= 9 ? kTints[static_cast<size_t>(Mode)] : 0;
}
