#pragma once
// A player's ship on the sea map.
//
// Placeholder: its position and the calls the map's passes make on it;
// nothing is drawn yet.
// TODO(sea): the ship record, its sailing and pictures.
#include <cstdint>

class TMarn_Boat {
 public:
  int32_t FX = 0, FY = 0;
  // Draws the ship at the view origin (VX, VY) and tests the mouse.
  void HitTest(int32_t /*VX*/, int32_t /*VY*/) {}
  void DrawName() {}
};
