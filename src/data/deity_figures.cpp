/*
 * Turns a one-based kind into a zero-based table index, so kind 2 gives 10789.
 */
#include "data/deity_figures.h"

#include <array>

uint32_t DeityFigure(int32_t Kind) {
  static constexpr std::array<uint32_t, kDeityFigureKinds> kFigures{10786, 10789, 10792, 10787, 10785, 10793};
  return Kind >= 1 && Kind <= kDeityFigureKinds ? kFigures[static_cast<size_t>(Kind - 1)] : 0;
}
