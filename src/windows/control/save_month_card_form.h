#pragma once
// The account recharge window: the server ends a session whose playing time
// has run out, and in the login stage this window offers the recharge.
//
// Placeholder: it exists, is registered and opens (shown, counted), no more.
// TODO(account windows): the recharge editors, the request and its answer.
#include <cstdint>

#include "ui/form.h"

class Tvr_SaveMonthCardForm : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void Open() {
    ++FOpenCount;
    SetVisible(true);
  }
  int32_t FOpenCount = 0;
};

// The recharge window; none until the first expiry notice in the login stage.
inline Tvr_SaveMonthCardForm* vr_SaveMonthCardForm = nullptr;
