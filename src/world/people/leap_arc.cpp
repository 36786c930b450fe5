/*
 * Computes a leap as a thrown arc on the ground plane: LeapArcBetween fixes the launch speeds
 * once, and LeapArcPointAt evaluates them for a given time and projects the point back to the
 * screen. Heights are negative in the air.
 */
#include "world/people/leap_arc.h"

#include <cmath>

#include "features/sea/sea_projection.h"
#include "platform/range_error.h"

TLeapArc LeapArcBetween(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
  const TSeaPoint3 g = UnprojectGroundPoint(static_cast<float>(X0), static_cast<float>(Y0));
  const TSeaPoint3 t = UnprojectGroundPoint(static_cast<float>(X1), static_cast<float>(Y1));
  const double gx = t.X - g.X;
  const double gy = t.Y - g.Y;
  const float d = static_cast<float>(std::sqrt(gx * gx + gy * gy));
  // Chosen so that the fall ends at the target: for d = 108.25, r is 1, VZ -0.866 and the ground
  // speed 0.5, so z returns to 0 after 216.5 units of 5 ms, 108.25 away.
  const float r = static_cast<float>(std::sqrt(0.008 * d / 0.866));
  TLeapArc arc;
  arc.VZ = static_cast<float>(-static_cast<double>(r) * 1.732 / 2);
  arc.VX = static_cast<float>(gx * r / (2.0 * d));
  arc.VY = static_cast<float>(gy * r / (2.0 * d));
  arc.Time = vd::NarrowFloat<int32_t>(std::trunc(-2.0 * arc.VZ * 5 / 0.024));
  arc.X = g.X;
  arc.Y = g.Y;
  arc.Z = 0;
  return arc;
}

bool LeapArcPointAt(const TLeapArc& Arc, double ElapsedMs, int32_t& X, int32_t& Y) {
  const double e = ElapsedMs;
  const double x = e * Arc.VX / 5 + Arc.X;
  const double y = e * Arc.VY / 5 + Arc.Y;
  const double z = e * Arc.VZ / 5 + Arc.Z + e * (e * 0.004) / 25;
  // On landing X and Y keep the caller's values.
  if (z > 0) return false;
  const TSeaPoint3 seen = ProjectPoint3D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  X = vd::NarrowFloat<int32_t>(std::trunc(seen.X));
  Y = vd::NarrowFloat<int32_t>(std::trunc(seen.Y));
  // An odd sum moves one pixel right: (101, 50) becomes (102, 50).
  if (((static_cast<int64_t>(X) + Y) & 1) != 0) X = vd::Narrow<int32_t>(static_cast<int64_t>(X) + 1);
  return true;
}
