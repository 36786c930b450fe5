#pragma once
// The housing input: a line of text or a number for the housing questions;
// what it asks for is the housing state's FInputMode.
//
// Placeholder: the window shown as the modal window.
// TODO(housing): the prompts by mode, the editor and the requests of OK.
#include "features/housing/house_form_show.h"

class Ttolv_InPutForm : public Tvr_Form {
 public:
  Ttolv_InPutForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowModal() { ShowHouseFormModal(*this); }
};

// The housing input; none while closed.
inline Ttolv_InPutForm* vr_TolvInPutForm = nullptr;
