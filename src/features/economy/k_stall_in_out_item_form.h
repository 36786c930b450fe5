#pragma once
// The second stall window: goods put into and taken out of the own stall.
//
// Placeholder: its showing (counted).
// TODO(economy and NPC services): the goods lists and their requests.
#include <cstdint>

#include "ui/form.h"

class TK_StallInOutItemForm : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowModal() { ++FShows; }
  int32_t FShows = 0;
};

// The window; none before its first opener made it.
inline TK_StallInOutItemForm* vr_KStallInOutItemForm = nullptr;
