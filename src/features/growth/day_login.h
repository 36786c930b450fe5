#pragma once
// The daily reward window.
//
// Placeholder: it exists, is shown and made modal, no more.
// TODO(daily login rewards): the reward grid, drawing and claiming.
#include "ui/form.h"

class TDay_Login : public Tvr_Form {
 public:
  // Brings the window to the front and makes it the modal window.
  void ShowWindow();

  bool FModal = false;
};

// At most one daily reward window.
extern TDay_Login* vr_DayLogin;
