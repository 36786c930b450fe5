#pragma once
// The ride-to-station window of the public carts and ferries: the player
// picks where to ride to and the window sends the boarding request.
//
// Placeholder: it keeps the vehicle, line and station it was shown for.
// TODO(skills, activities and transport): the stations list, the fares and
// the boarding request.
#include <cstdint>

#include "ui/form.h"

class TMarn_CartGoal : public Tvr_Form {
 public:
  TMarn_CartGoal() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  void Show(int32_t VehicleId, int32_t Line, int32_t Station) {
    FVehicleId = VehicleId;
    FLine = Line;
    FStation = Station;
    Visible = 1;
  }
  int32_t FVehicleId = 0;
  int32_t FLine = 0;
  int32_t FStation = 0;
};

// The ride-to-station window; none while it is closed.
inline TMarn_CartGoal* vr_CartGoal = nullptr;
