// The battlefield's isometric cell geometry, which the house and
// headquarters interiors share: cells are diamonds 96 pixels wide and 32
// high; a column step goes right and down, a row step left and down.
#include <cmath>
#include <cstdint>

#include "battle/client/qm.h"

namespace qm_cells_detail {

struct TCellBox {
  int64_t Left, Top;
};

TCellBox CellBox(int32_t Row, int32_t Col, int32_t OffsetX, int32_t OffsetY, int32_t Width, int32_t Height) {
  return {int64_t{Width / 2} + OffsetX - 96 + 48 * int64_t{Col} - 48 * int64_t{Row},
          int64_t{OffsetY} - Height / 2 + 16 * int64_t{Col} + 16 * int64_t{Row}};
}

// Nearest integer, halves to even, kept inside 32 bits.
int32_t NearestCell(double Value) {
  const double n = std::nearbyint(Value);
  if (n > 2147483647.0) return INT32_MAX;
  if (n < -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(n);
}

}  // namespace qm_cells_detail

void TQM::ScreenToCell(int32_t& Row, int32_t& Col, int32_t PointX, int32_t PointY, int32_t OffsetX, int32_t OffsetY,
                       int32_t Width, int32_t Height) {
  using qm_cells_detail::NearestCell;
  const double px = PointX, py = PointY, ox = OffsetX, oy = OffsetY, w = Width, h = Height;
  // The estimate from the centres' lattice; the diamonds' edges are then
  // settled by the hit test on the estimate and its neighbours.
  Col = NearestCell(py / 32 + px / 96 - oy / 32 - w / 192 + (3 * h) / 192 - ox / 96);
  Row = NearestCell(py / 16 - oy / 16 + h / 32 - static_cast<double>(Col) - 1);
  if (!CellHit(Row, Col, PointX, PointY, OffsetX, OffsetY, Width, Height)) {
    static constexpr int32_t kTries[8][2] = {{-1, 0}, {0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {1, 0}, {0, 1}};
    for (const auto& t : kTries) {
      const int64_t r = int64_t{Row} + t[0], c = int64_t{Col} + t[1];
      if (r < INT32_MIN || r > INT32_MAX || c < INT32_MIN || c > INT32_MAX) continue;
      if (CellHit(static_cast<int32_t>(r), static_cast<int32_t>(c), PointX, PointY, OffsetX, OffsetY, Width, Height)) {
        Row = static_cast<int32_t>(r);
        Col = static_cast<int32_t>(c);
        break;
      }
    }
  }
  if (Row < 0) Row = 0;
  if (Col < 0) Col = 0;
}

void TQM::CellCentre(int32_t& X, int32_t& Y, int32_t Row, int32_t Col, int32_t OffsetX, int32_t OffsetY, int32_t Width,
                     int32_t Height) {
  const qm_cells_detail::TCellBox box = qm_cells_detail::CellBox(Row, Col, OffsetX, OffsetY, Width, Height);
  X = static_cast<int32_t>(box.Left + 48);
  Y = static_cast<int32_t>(box.Top + 16);
}

bool TQM::CellHit(int32_t Row, int32_t Col, int32_t PointX, int32_t PointY, int32_t OffsetX, int32_t OffsetY,
                  int32_t Width, int32_t Height) {
  const qm_cells_detail::TCellBox box = qm_cells_detail::CellBox(Row, Col, OffsetX, OffsetY, Width, Height);
  const int64_t dx = PointX - box.Left, dy = PointY - box.Top;
  if (dx <= 0 || dx >= 96 || dy <= 0 || dy >= 32) return false;
  // 0.333 rather than a third: the points on the lower-right edge of the
  // diamond count as inside.
  const double slope = static_cast<double>(dx) * 0.333 + static_cast<double>(dy);
  if (slope <= 16 || slope >= 48) return false;
  return 3 * dy - 48 < dx && dx < 3 * dy + 48;
}

bool TQM::CellVisible(int32_t Row, int32_t Col, int32_t OffsetX, int32_t OffsetY, int32_t Width, int32_t Height,
                      int32_t ExtraRows, uint8_t Bands) {
  const qm_cells_detail::TCellBox box = qm_cells_detail::CellBox(Row, Col, OffsetX, OffsetY, Width, Height);
  return box.Left >= -296 && box.Left < 1000 && box.Top >= -32 &&
         box.Top < int64_t{Bands} * 600 + int64_t{ExtraRows} * 32;
}
