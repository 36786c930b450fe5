#pragma once
// A public cart or ferry of the transport routes, on the map.
//
// Placeholder: its position and the two calls the map's passes make on it;
// nothing is drawn yet.
// TODO(transport): the vehicle record, its route, pictures and seats.
#include <cstdint>

class TMarn_Cart {
 public:
  int32_t FId = 0;
  int32_t FX = 0, FY = 0;
  // Draws the vehicle at the view origin (VX, VY) and makes it the hover
  // object when the mouse lies on it.
  void HitTest(int32_t /*VX*/, int32_t /*VY*/) {}
  // The hover caption.
  void DrawInfo() {}
};
