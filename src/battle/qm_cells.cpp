// The battlefield's isometric cell geometry, which the house and
// headquarters interiors share: cells are diamonds 96 pixels wide and 32
// high; growing x goes down-left, growing y down-right.
#include <cmath>
#include <cstdlib>

#include "battle/qm.h"

void TQM::CellToScreen(int32_t CX, int32_t CY, int32_t VX, int32_t VY, int32_t W, int32_t H, int32_t& SX, int32_t& SY) {
  SX = W / 2 + 48 * (CY - CX) - 48 - VX;
  SY = 16 * (CX + CY) + 16 - H / 2 - VY;
}

void TQM::ScreenToCell(int32_t SX, int32_t SY, int32_t VX, int32_t VY, int32_t W, int32_t H, int32_t& CX, int32_t& CY) {
  const double mx = static_cast<double>(SX) + VX;
  const double my = static_cast<double>(SY) + VY;
  const int32_t y0 = static_cast<int32_t>(std::nearbyint(mx / 96.0 + my / 32.0 - W / 192.0 + H / 64.0));
  const int32_t x0 = static_cast<int32_t>(std::nearbyint(my / 16.0 + H / 32.0 - y0 - 1));
  CX = x0;
  CY = y0;
  // The estimate first, then its neighbours: the first diamond holding the
  // point (edges included) wins.
  static constexpr int32_t kSteps[9][2] = {{0, 0},   {-1, 0}, {1, 0},  {0, -1}, {0, 1},
                                           {-1, -1}, {1, 1},  {-1, 1}, {1, -1}};
  for (const auto& step : kSteps) {
    const int32_t x = x0 + step[0], y = y0 + step[1];
    int32_t cx = 0, cy = 0;
    CellToScreen(x, y, VX, VY, W, H, cx, cy);
    if (std::abs(SX - cx) + 3 * std::abs(SY - cy) <= 48) {
      CX = x;
      CY = y;
      break;
    }
  }
  if (CX < 0) CX = 0;
  if (CY < 0) CY = 0;
}
