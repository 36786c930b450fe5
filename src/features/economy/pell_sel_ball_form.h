#pragma once
// The ball lottery window, in which the player picks the balls of a draw.
//
// Placeholder: how often it was shown.
// TODO(economy and NPC services): the window itself, its drawing and requests.
#include <cstdint>

#include "ui/form.h"

class TPell_SelBallForm : public Tvr_Form {
 public:
  TPell_SelBallForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  void Show() {
    ++FShowCount;
    Visible = 1;
  }
  int32_t FShowCount = 0;
};

// The ball lottery window; none while it is closed.
inline TPell_SelBallForm* vr_PellSelBallForm = nullptr;
