#pragma once
// The guardian window: the guardian of the selected slot, its offering and its devotion.
//
// Placeholder: its showing (counted).
// TODO(character growth dialogs and event receiver): the guardian window itself.
#include <cstdint>

#include "ui/form.h"

class TSivo_God_Angel : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowModal() { ++FShows; }
  int32_t FShows = 0;
};

// The window; none before its first opener made it.
inline TSivo_God_Angel* vr_GodAngel = nullptr;
