#pragma once
// The wish lamps of the wish event and their handler.
//
// Placeholder: the lamps' positions, the event-running flag and the lamps
// shown (not owned), which the handler's Draw queues on the map's draw list
// without a view test; the lamps draw nothing yet.
// TODO(professions): the wish lamps, their wishes and pictures.
#include <cstdint>
#include <vector>

#include "world/scene/map_ctrl.h"

class Ttolv_WishLight {
 public:
  int32_t FX = 0, FY = 0;
  // Draws the lamp at the view origin (VX, VY) and tests the mouse.
  void HoverTest(int32_t /*VX*/, int32_t /*VY*/) {}
  // The author caption under the lamp.
  void DrawAuthor() {}
};

class Ttolv_WhishLightHandler {
 public:
  uint8_t FEventRunning = 0;
  std::vector<Ttolv_WishLight*> FLamps;
  // Queues the lamps in view.
  void Draw(int32_t /*ViewX*/, int32_t /*ViewY*/) {
    if (!vr_MapCtrl) return;
    for (Ttolv_WishLight* l : FLamps)
      if (l) vr_MapCtrl->AddToDrawList(l, 0, l->FX, l->FY);
  }
};

// The wish lamps; none outside the event.
inline Ttolv_WhishLightHandler* vr_WishLightHandler = nullptr;
