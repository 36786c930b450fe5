#pragma once
// The house attribute window.
//
// Placeholder: its visible flag, Open (counted in FOpens) and Close, which
// leaving for house land runs (counted in FCloses).
// TODO(housing): the window itself.
#include <cstdint>

#include "ui/form.h"

class Ttolv_homeAttForm : public Tvr_Form {
 public:
  Ttolv_homeAttForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Shows the window with the house's values (counted in FOpens).
  void Open() {
    Visible = 1;
    ++FOpens;
  }
  int32_t FOpens = 0;
  void Close() {
    Visible = 0;
    ++FCloses;
  }
  int32_t FCloses = 0;
};

// The house attribute window; none while it was never opened.
inline Ttolv_homeAttForm* vr_HomeAttForm = nullptr;
