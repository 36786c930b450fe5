#pragma once
// What the two number-lottery windows share: an NPC command opens one and
// waits until it closes.
//
// Placeholder: opened and shown modally (counted); Close drops the waiting
// scene effect.
// TODO(table, board and lottery games): the windows' own contents.
#include <cstdint>

#include "ui/form.h"
#include "world/scene/scene_ctrl.h"

class TB_LotteryWindow : public Tvr_Form {
 public:
  TB_LotteryWindow() { Visible = 0; }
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
