#pragma once
// The flight of a leap, shared by men and children: the two screen points are
// taken back onto the ground plane of the sea projection, and the leaper flies
// a parabola between them whose height falls back to the ground at the target.
#include <cstdint>

struct TLeapArc {
  // Ground point at the start, and the speeds per 5 ms.
  float X = 0, Y = 0, Z = 0;
  float VX = 0, VY = 0, VZ = 0;
  // How long the flight lasts in ms; after it the leaper is drawn standing.
  int32_t Time = 0;
};

// The arc from screen point (X0, Y0) to (X1, Y1); the points differ.
TLeapArc LeapArcBetween(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1);
// The leaper's screen point ElapsedMs into the flight, with x + y kept even;
// false once the arc is back on the ground (the leaper has landed).
bool LeapArcPointAt(const TLeapArc& Arc, double ElapsedMs, int32_t& X, int32_t& Y);
