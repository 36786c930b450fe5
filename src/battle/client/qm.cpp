#include "battle/client/qm.h"

#include <algorithm>
#include <memory>

#include "platform/range_error.h"

TQM* QM = nullptr;

namespace {

// Rounds a / 96 to the nearest integer, halves upward, for any sign of a.
int32_t NearestDiamondIndex(int64_t a) {
  const int64_t shifted = a + 48;
  return static_cast<int32_t>(shifted >= 0 ? shifted / 96 : -((-shifted + 95) / 96));
}

}  // namespace

void TQM::ScreenToCell(int32_t X, int32_t Y, int32_t ViewX, int32_t ViewY, int32_t ExtentX, int32_t ExtentY,
                       int32_t& Row, int32_t& Col) {
  // The same origin as the cell layout: ExtentX div 2 - 96, -(ExtentY div 2).
  const int64_t x0 = static_cast<int64_t>(ExtentX / 2) - 96 + ViewX;
  const int64_t y0 = -static_cast<int64_t>(ExtentY / 2) + ViewY;
  // Relative to the middle of cell (0, 0). The diamond of cell (r, c) is
  // |u - 48 (c - r)| / 48 + |v - 16 (c + r)| / 16 <= 1, which in the
  // coordinates (u + 3v) / 96 and (3v - u) / 96 is the unit square around
  // (c, r): rounding both gives the diamond the point lies in.
  const int64_t u = X - x0 - 48;
  const int64_t v = Y - y0 - 16;
  Row = std::max(0, NearestDiamondIndex(3 * v - u));
  Col = std::max(0, NearestDiamondIndex(u + 3 * v));
}

uint8_t TQM::GridMaxFromExtent(int32_t /*ExtentX*/, int32_t ExtentY) {
  return vd::Narrow<uint8_t>(ExtentY / 16);
}
