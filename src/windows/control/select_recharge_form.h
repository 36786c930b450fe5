#pragma once
// The top-up choice window.
//
// Placeholder: a hidden window that the recharge command opens.
// TODO(account windows): the choices and the windows they open.
#include "ui/form.h"

class Tvr_SelectRechargeForm : public Tvr_Form {
 public:
  Tvr_SelectRechargeForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void Open() { Visible = 1; }
};

// The top-up choice window; none until it is first opened.
inline Tvr_SelectRechargeForm* vr_SelectRechargeForm = nullptr;
