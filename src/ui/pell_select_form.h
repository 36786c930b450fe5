#pragma once
// The selection dialog of the Pell widget kit.
//
// Placeholder: a hidden window that the shared dialogs create and register;
// its rows and choice come with the widget kit.
#include "ui/form.h"

class TPell_SelectForm : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The selection dialog; none before the shared dialogs are created.
extern TPell_SelectForm* vr_PellSelectForm;
