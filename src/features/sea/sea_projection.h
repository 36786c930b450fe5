#pragma once
// The fixed 60-degree tilt of the view: points of the ground (and above it)
// seen on the screen, and screen points taken back to the ground. Single
// precision throughout, as the values that depend on it come out that way.
struct TSeaPoint3 {
  float X = 0, Y = 0, Z = 0;
};

// (x, 0.5 y + 0.866 z, -0.866 y + 0.5 z).
TSeaPoint3 ProjectPoint3D(float X, float Y, float Z);
// The ground point under a view point: (x, 2 y, 0), through the inverse of
// the projection's 2 x 2 block.
TSeaPoint3 UnprojectGroundPoint(float X, float Y);
