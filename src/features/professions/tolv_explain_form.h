#pragma once
// The furnace instructions.
//
// Placeholder: its showing (counted).
// TODO(professions): the instruction pages.
#include <cstdint>

#include "ui/form.h"

class Ttolv_ExplainForm : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowModal() { ++FShows; }
  int32_t FShows = 0;
};

// The window; none before its first opener made it.
inline Ttolv_ExplainForm* vr_ExplainForm = nullptr;
