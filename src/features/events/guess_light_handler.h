#pragma once
// The lantern riddle of the lantern festival.
//
// Placeholder: Release, which a change of map runs (counted in FReleases);
// the event-running flag and the lanterns shown (not owned), which Draw
// queues on the map's draw list without a view test.
// TODO(events): the riddle lanterns and their questions.
#include <cstdint>
#include <vector>

#include "features/events/guess_light.h"
#include "world/scene/map_ctrl.h"

class TMarn_GuessLightHandler {
 public:
  void Release() { ++FReleases; }
  int32_t FReleases = 0;
  uint8_t FEventRunning = 0;
  std::vector<TMarn_GuessLight*> FLights;
  // Queues the lanterns in view.
  void Draw(int32_t /*ViewX*/, int32_t /*ViewY*/) {
    if (!vr_MapCtrl) return;
    for (TMarn_GuessLight* l : FLights)
      if (l) vr_MapCtrl->AddToDrawList(l, 0, l->FX, l->FY);
  }
};

// The lantern riddle; none outside the festival.
inline TMarn_GuessLightHandler* vr_GuessLightHandler = nullptr;
