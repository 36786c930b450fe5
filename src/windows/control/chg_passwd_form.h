#pragma once
// The password change window.
//
// Placeholder: a hidden window that the system menu opens.
// TODO(account windows): the editors, their checks and the change request.
#include "ui/form.h"

class Tvr_ChgPasswdForm : public Tvr_Form {
 public:
  Tvr_ChgPasswdForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void Open() { Visible = 1; }
};

// The password change window; none until it is first opened.
inline Tvr_ChgPasswdForm* vr_ChgPasswdForm = nullptr;
