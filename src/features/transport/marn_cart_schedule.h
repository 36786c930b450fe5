#pragma once
// The timetable window of the public carts.
//
// Placeholder: the line it was shown for and how often.
// TODO(skills, activities and transport): the window itself, its drawing and requests.
#include <cstdint>

#include "ui/form.h"

class TMarn_CartSchedule : public Tvr_Form {
 public:
  TMarn_CartSchedule() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // Shows the timetable of line Line.
  void ShowLine(int32_t Line) {
    FLine = Line;
    ++FShowCount;
    Visible = 1;
  }
  int32_t FLine = 0;
  int32_t FShowCount = 0;
};

// The cart timetable window; none while it is closed.
inline TMarn_CartSchedule* vr_MarnCartSchedule = nullptr;
