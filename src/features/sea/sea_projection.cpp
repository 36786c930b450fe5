/*
 * Tilts points into the view with a fixed cosine and sine, and solves the ground case, Z = 0, back
 * to map coordinates.
 */
#include "features/sea/sea_projection.h"

namespace {
constexpr float kTiltCos = 0.5f;
constexpr float kTiltSin = 0.866f;
}  // namespace

TSeaPoint3 ProjectPoint3D(float X, float Y, float Z) {
  return TSeaPoint3{X, kTiltCos * Y + kTiltSin * Z, -kTiltSin * Y + kTiltCos * Z};
}

TSeaPoint3 UnprojectGroundPoint(float X, float Y) {
  const float d = 1.0f * kTiltCos - 0.0f * 0.0f;
  return TSeaPoint3{(X * kTiltCos - Y * 0.0f) / d, (Y * 1.0f - X * 0.0f) / d, 0.0f};
}
