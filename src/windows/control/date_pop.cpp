/*
 * Places the picker's numbers five to a row on a 20-pixel grid, so number 7 lands at (35, 37).
 */
#include "windows/control/date_pop.h"

Tvr_DatePop::Tvr_DatePop() : Tvr_NumberPop(30, 313, 187, 130, 150, "new012") {}

TPoint Tvr_DatePop::NumberPlace(int32_t N) const {
  const int32_t column = (N - 1) % 5, row = (N - 1) / 5;
  return TPoint{15 + 20 * column, 17 + 20 * row};
}

TRect Tvr_DatePop::NumberRect(int32_t N) const {
  const TPoint p = NumberPlace(N);
  return TRect{p.X, p.Y, p.X + 17, p.Y + 14};
}
