#pragma once
// The prepaid-card redemption window of the game stage (one of the two money
// buttons opens it).
//
// Placeholder: a hidden window with its first button, which takes the focus
// and so brings the window up on top, as far as the money button needs it.
// TODO(account windows): the card editors, the redemption request and its
// other buttons.
#include "ui/button.h"
#include "ui/form.h"

class Tvr_MonthCardForm : public Tvr_Form {
 public:
  Tvr_MonthCardForm();
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void Open() { Visible = 1; }

  Tvr_Button* FirstButton = nullptr;  // child, owned by the window
};

// The prepaid-card window; none until the money button first opens it.
inline Tvr_MonthCardForm* vr_MonthCardForm = nullptr;
