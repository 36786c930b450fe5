#pragma once
// The lottery prize window: the player collects the prizes of his tickets.
// The NPC command that opens it waits until it closes.
//
// Placeholder: opened and shown modally (counted); Close drops the waiting
// scene effect.
// TODO(table, board and lottery games): the ticket list and the prize request.
#include <cstdint>

#include "ui/form.h"
#include "world/scene/scene_ctrl.h"

class TB_Num_Gift_Form : public Tvr_Form {
 public:
  TB_Num_Gift_Form() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  void Open() { ++FOpenCount; }
  void ShowModal() {
    ++FShowCount;
    Visible = 1;
  }
  // Closing ends the NPC command that opened the window.
  void Close() {
    Visible = 0;
    if (vr_SceneCtrl) vr_SceneCtrl->PopPendingEffect();
  }
  int32_t FOpenCount = 0;
  int32_t FShowCount = 0;
};

// The lottery prize window; none before it is first opened.
inline TB_Num_Gift_Form* vr_NumGiftForm = nullptr;
