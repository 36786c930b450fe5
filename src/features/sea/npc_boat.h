#pragma once
// A ship of the sea's NPCs.
//
// Placeholder: its position and the calls the map's passes make on it;
// nothing is drawn yet.
// TODO(sea): the NPC ships, their courses and fights.
#include <cstdint>

class TMarn_NpcBoat {
 public:
  int32_t FX = 0, FY = 0;
  // Draws the ship at the view origin (VX, VY) and tests the mouse.
  void HitTest(int32_t /*VX*/, int32_t /*VY*/) {}
  void DrawName() {}
};
