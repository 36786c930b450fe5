#pragma once
// The light-effect choice of a self-made martial art: the effects offered at
// random, one of which the creator picks.
//
// Placeholder: its visibility, the random draws and closings (counted).
// TODO(skills, activities and transport): the window, its picks and requests.
#include <cstdint>

class TMarn_LightForm {
 public:
  void PickRandomEffects() { ++FRandomPicks; }
  void Hide() { Visible = 0; }
  void Close() {
    Visible = 0;
    ++FCloses;
  }
  uint8_t Visible = 1;
  int32_t FRandomPicks = 0;
  int32_t FCloses = 0;
};

// The light window; none while no light is being chosen.
inline TMarn_LightForm* vr_LightForm = nullptr;
