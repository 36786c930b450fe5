#pragma once
// The champion-team tournament's team list window.
//
// Placeholder: how often it was refreshed from the stage controller's
// tournament teams.
// TODO(events): the team list, sign-up and prize requests.
#include <cstdint>

#include "ui/form.h"

class TZR_KingForm : public Tvr_Form {
 public:
  TZR_KingForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Shows the teams as the stage controller holds them now.
  void Refresh() {
    ++FRefreshes;
    Visible = 1;
  }
  int32_t FRefreshes = 0;
};

// The team list window; none while it was never opened.
inline TZR_KingForm* vr_ZRKingForm = nullptr;
