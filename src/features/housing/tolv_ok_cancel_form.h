#pragma once
// The housing confirmation: buying a plot, paying a loan instalment and the
// stall questions; what it confirms is the housing state's FConfirmMode.
//
// Placeholder: the window shown as the modal window.
// TODO(housing): the layouts by mode, the prompts and the requests of OK.
#include "features/housing/house_form_show.h"

class Ttolv_OkCancelForm : public Tvr_Form {
 public:
  Ttolv_OkCancelForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowModal() { ShowHouseFormModal(*this); }
};

// The housing confirmation; none while closed.
inline Ttolv_OkCancelForm* vr_TolvOkCancelForm = nullptr;
