#pragma once
// The ticket window of a public-cart station.
//
// Placeholder: the station it was shown for and how often.
// TODO(skills, activities and transport): the window itself, its drawing and requests.
#include <cstdint>

#include "ui/form.h"

class TMarn_CartTicket : public Tvr_Form {
 public:
  TMarn_CartTicket() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // Shows the tickets sold at station Station.
  void ShowForStation(int32_t Station) {
    FStation = Station;
    ++FShowCount;
    Visible = 1;
  }
  int32_t FStation = 0;
  int32_t FShowCount = 0;
};

// The cart ticket window; none while it is closed.
inline TMarn_CartTicket* vr_MarnCartTicket = nullptr;
