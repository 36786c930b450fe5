#pragma once
// The housing confirmation: buying a plot, paying a loan instalment and the
// three stall questions (selling to a purchase-stall row, deleting such a
// row, taking goods back from the selling stall); what it confirms is the
// housing state's FConfirmMode. Modal, one at a time in its global; closing
// frees it.
#include <cstdint>

#include "features/housing/house_form_show.h"

class Ttolv_OkCancelForm : public Tvr_Form {
 public:
  // At (300, 200), 194 x 133, border 8; background and buttons by the
  // confirm mode at creation.
  Ttolv_OkCancelForm();

  void ShowModal();
  // Ends the modality, leaves the window manager, is freed, empties the global.
  void Close();
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // The mode's request after its checks.
  void OkClick();
};

// The housing confirmation; none while closed.
inline Ttolv_OkCancelForm* vr_TolvOkCancelForm = nullptr;
