#pragma once
// A facility of a sea zone (map 9857) and of the sea-headquarters layout.
//
// Placeholder: its position and the map pass's drawing call; nothing is
// drawn yet.
// TODO(sea): the facility records and pictures.
#include <cstdint>

class Ttolv_SeaZoneEqu {
 public:
  int32_t FX = 0, FY = 0;
  // Draws the facility at the view origin (VX, VY) and tests the mouse.
  void HitTest(int32_t /*VX*/, int32_t /*VY*/) {}
};
