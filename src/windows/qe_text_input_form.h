#pragma once
// The name entry dialog of the social windows.
//
// Placeholder: a hidden window that the shared dialogs create and register;
// its prompt and answer come with the social windows.
#include "ui/form.h"

class Tqe_TextInputForm : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The name entry dialog; none before the shared dialogs are created.
extern Tqe_TextInputForm* vr_QeTextInputForm;
