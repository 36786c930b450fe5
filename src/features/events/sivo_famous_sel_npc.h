#pragma once
// The window of the famous-fighter event in which the player picks an NPC.
//
// Placeholder: how often it was shown modal.
// TODO(events, gambling and the arena battleground): the window itself, its drawing and requests.
#include <cstdint>

#include "ui/form.h"

class Tsivo_FamousSelNpc : public Tvr_Form {
 public:
  Tsivo_FamousSelNpc() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  void ShowModal() {
    ++FShowCount;
    Visible = 1;
  }
  int32_t FShowCount = 0;
};

// The famous-fighter NPC window; none while it is closed.
inline Tsivo_FamousSelNpc* vr_SivoFamousSelNpc = nullptr;
