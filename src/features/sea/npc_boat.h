#pragma once
// A ship of the sea's NPCs.
//
// Placeholder: the place, course and watch fields that the ship world's
// moves, removals, contact reports and proximity reports use; it neither
// steps nor draws yet.
// TODO(sea): the NPC ships' records, patrols, chases and volleys.
#include <cstdint>

#include "platform/geometry.h"

class TMarn_NpcBoat {
 public:
  int32_t FId = 0;
  int32_t FX = 0, FY = 0;
  int32_t FExactX = 0, FExactY = 0;
  int32_t FTargetX = 0, FTargetY = 0;
  int32_t FCourseX = 0, FCourseY = 0;
  uint32_t FStepTime = 0;
  uint8_t FState = 0;  // 0 idle, 1 moving, 3 sinking
  uint8_t FDirection = 0;
  // The own-side man whose client watches this ship (0 none), the box in
  // which a ship is noticed, and the ship's chase flag.
  int32_t FWatcher = 0;
  TRect FWatchBox;
  uint8_t FChase = 0;
  // Sunk and due for removal.
  uint8_t FGone = 0;
  // The frame's step; placeholder: nothing moves.
  void Step() {}
  // Draws the ship at the view origin (VX, VY) and tests the mouse.
  void HitTest(int32_t /*VX*/, int32_t /*VY*/) {}
  void DrawName() {}
};
