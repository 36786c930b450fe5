#pragma once
// The plot menu: the own houses to choose from (the house whose tax is to be
// paid, the plot to act on).
//
// Placeholder: the two counters and the showings.
// TODO(housing): the menu's rows and its choices.
#include <cstdint>

#include "features/housing/house_form_show.h"

class Ttolv_PickUpForm : public Tvr_Form {
 public:
  Ttolv_PickUpForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Focuses the menu and makes it the modal window.
  void ShowModal() {
    ++FShowCount;
    ShowHouseFormModal(*this);
  }
  // Houses listed, and houses with a house type.
  int32_t FListedCount = 0;
  int32_t FTypedCount = 0;
  int32_t FShowCount = 0;
};

// The plot menu; none while closed.
inline Ttolv_PickUpForm* vr_PickUpForm = nullptr;
