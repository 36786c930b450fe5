#pragma once
// A roaming creature of the current map.
//
// Placeholder: its position and the drawing calls the map's passes make on
// it (picture, effect and name, each drawing nothing yet).
// TODO(people on the map): the creature record, its walking and pictures.
#include <cstdint>

class Tvr_Hunter {
 public:
  int32_t FId = 0;
  int32_t FX = 0, FY = 0;
  // The figure (the mouse over it makes it the hover object), the effect
  // over it and its name plate; (VX, VY) is the view origin.
  void Draw(int32_t /*VX*/, int32_t /*VY*/) {}
  void DrawEffect(int32_t /*VX*/, int32_t /*VY*/) {}
  void DrawName() {}
};
