#pragma once
// The shipyard building view (scene kind 5).
//
// Placeholder: the instance while the view is open (the daylight keeps the
// view neutral then) and the builders' animation step, counted.
// TODO(sea): the shipyard building view.
#include <cstdint>
#include <string>
#include <vector>

class TMarn_BuildShip {
 public:
  // The builders' animation step (every 10,000 ms); placeholder: counted.
  void AnimateBuilders() { ++FAnimations; }
  int32_t FAnimations = 0;
  // The shipyard view into the back buffer (placeholder: nothing drawn).
  void Draw() {}
  // The shipyard's messages of code 186 (hire offers, building progress and
  // results). Placeholder: kept whole.
  // TODO(sea): the shipyard messages.
  void OnShipyardMessage(const std::string& Payload) { FMessages.push_back(Payload); }
  std::vector<std::string> FMessages;
};

// The shipyard building view; none while it is closed.
extern TMarn_BuildShip* vr_BuildShip;
