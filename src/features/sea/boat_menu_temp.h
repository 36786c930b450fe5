#pragma once
// The ferry's control bar, shown instead of the normal control bar while the
// own character rides a ferry.
//
// Placeholder: an empty window that exists, takes the focus and closes.
// TODO(sea): the bar's buttons, drawing and requests.
#include "ui/form.h"

class TMarn_BoatMenuTemp : public Tvr_Form {
 public:
  TMarn_BoatMenuTemp() { Visible = 1; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Takes the window manager's focus.
  void Focus();
  // Leaves the window manager, frees the bar and clears its global.
  void Close();
};

// The ferry bar; none while the own character rides no ferry.
inline TMarn_BoatMenuTemp* vr_BoatMenuTemp = nullptr;
