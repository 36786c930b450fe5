#pragma once
// A small closed polygon of map points, filled by the nonzero winding rule.
// A pixel (x, y) belongs to it when its centre (x + 0.5, y + 0.5) does, so
// polygons that share an edge never share a pixel.
#include <cstdint>
#include <vector>

#include "platform/geometry.h"

class TSeaPolygon {
 public:
  TSeaPolygon() = default;
  explicit TSeaPolygon(std::vector<TPoint> Points) : FPoints(std::move(Points)) {}
  bool Contains(int32_t X, int32_t Y) const {
    if (FPoints.size() < 3) return false;
    const double px = X + 0.5, py = Y + 0.5;
    int winding = 0;
    for (size_t i = 0; i < FPoints.size(); ++i) {
      const TPoint& a = FPoints[i];
      const TPoint& b = FPoints[(i + 1) % FPoints.size()];
      const double side = (b.X - a.X) * (py - a.Y) - (px - a.X) * (b.Y - a.Y);
      if (a.Y <= py) {
        if (b.Y > py && side > 0) ++winding;
      } else if (b.Y <= py && side < 0) {
        --winding;
      }
    }
    return winding != 0;
  }
  const std::vector<TPoint>& Points() const { return FPoints; }

 private:
  std::vector<TPoint> FPoints;
};
