/*
 * Looks up a code by level, testing the range before it indexes the table.
 */
#include "data/beast_looks.h"

#include <array>

uint16_t HqBeastLook(int32_t Level) {
  static constexpr std::array<uint16_t, kBeastLookLevels> kLooks{44091, 44086, 44082, 44088, 44079, 44090};
  return Level >= 0 && Level < kBeastLookLevels ? kLooks[static_cast<size_t>(Level)] : 0;
}
