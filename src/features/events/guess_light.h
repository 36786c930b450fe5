#pragma once
// A riddle lantern of the lantern festival, hung in a scene.
//
// Placeholder: its position and the calls the map's passes and the hover
// plate make on it; nothing is drawn yet.
// TODO(events): the lanterns, their riddles and pictures.
#include <cstdint>

class TMarn_GuessLight {
 public:
  int32_t FX = 0, FY = 0;
  // Draws the lantern at the view origin (VX, VY) and tests the mouse.
  void HoverTest(int32_t /*VX*/, int32_t /*VY*/) {}
  // The winner caption under an answered lantern.
  void DrawWinner() {}
};
