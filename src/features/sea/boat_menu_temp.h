#pragma once
// The ferry's control bar, shown instead of the normal control bar while the
// own character rides a ferry.
//
// Placeholder: an empty window that exists, takes the focus and closes, and
// keeps the channel its channel pop-up chose.
// TODO(sea): the bar's buttons, drawing and requests.
#include <cstdint>

#include "ui/form.h"

class TMarn_BoatMenuTemp : public Tvr_Form {
 public:
  TMarn_BoatMenuTemp() { Visible = 1; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Takes the window manager's focus.
  void Focus();
  // The channel pop-up's choice. Placeholder: kept.
  void ChooseChannel(int32_t Channel) { FChannel = Channel; }
  int32_t FChannel = 0;
  // Leaves the window manager, frees the bar and clears its global.
  void Close();
};

// The ferry bar; none while the own character rides no ferry.
inline TMarn_BoatMenuTemp* vr_BoatMenuTemp = nullptr;
