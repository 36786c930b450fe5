#pragma once
// The shipyard building view (scene kind 5).
//
// Placeholder: the instance while the view is open (the daylight keeps the
// view neutral then) and the builders' animation step, counted.
// TODO(sea): the shipyard building view.
#include <cstdint>

class TMarn_BuildShip {
 public:
  // The builders' animation step (every 10,000 ms); placeholder: counted.
  void AnimateBuilders() { ++FAnimations; }
  int32_t FAnimations = 0;
  // The shipyard view into the back buffer (placeholder: nothing drawn).
  void Draw() {}
};

// The shipyard building view; none while it is closed.
extern TMarn_BuildShip* vr_BuildShip;
