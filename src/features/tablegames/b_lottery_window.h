#pragma once
// What the two number-lottery windows share: an NPC command opens one
// modally and waits until it closes.
#include <cstdint>

#include "ui/form.h"

// Shown, focused and modal.
void ShowFormModal(Tvr_Form& Form);

class TB_LotteryWindow : public Tvr_Form {
 public:
  TB_LotteryWindow() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // Shown, focused and modal; the NPC command that opened it waits.
  void ShowModal();
  // Ends the modality and queues the window to be hidden. The NPC command
  // that opened it is released here, once: a window already closed, or shown
  // by no command, releases nothing.
  void Close();

  uint8_t FHoldsEffect = 0;
};
