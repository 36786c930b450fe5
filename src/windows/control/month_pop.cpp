/*
 * Places the numbers 1 to 12 in one column, 18 pixels apart, with hit rectangles 16 high.
 */
#include "windows/control/month_pop.h"

Tvr_MonthPop::Tvr_MonthPop() : Tvr_NumberPop(12, 194, 187, 40, 220, "new011") {}

TPoint Tvr_MonthPop::NumberPlace(int32_t N) const {
  return TPoint{12, 4 + 18 * (N - 1)};
}

TRect Tvr_MonthPop::NumberRect(int32_t N) const {
  const int32_t top = 4 + 18 * (N - 1);
  return TRect{12, top, 29, top + 16};
}
