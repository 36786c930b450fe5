#pragma once
// The money withdrawal of the timed stall: an amount taken out of the money
// the stall holds.
//
// Placeholder: made, registered and shown by the stall owner's window; its
// openings are counted.
// TODO(small windows): the amount editor, its checks and request 160/50.
#include <cstdint>

#include "ui/form.h"

class Tsivo_InputEditForm_Money : public Tvr_Form {
 public:
  void ShowModal() {
    Visible = 1;
    ++FOpenings;
  }
  int32_t FOpenings = 0;
};

// None while it is not open.
inline Tsivo_InputEditForm_Money* vr_InputEditFormMoney = nullptr;
