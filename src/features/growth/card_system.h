#pragma once
// The card-set window that the card items (kind 44) open.
//
// Placeholder: a window that counts its showings.
// TODO(growth dialogs): the card set, its cells and its requests.
#include <cstdint>

#include "ui/form.h"

class TCard_System : public Tvr_Form {
 public:
  TCard_System() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowWindow() {
    Visible = 1;
    ++FShowCount;
  }
  int32_t FShowCount = 0;
};

// The card-set window; none while it is closed.
inline TCard_System* vr_CardSystem = nullptr;
