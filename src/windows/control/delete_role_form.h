#pragma once
// The character deletion window, also used for the other account actions
// that need the second code.
//
// Placeholder: the action it was opened for and how often.
// TODO(control bar, commands, character and account windows): the code entry
// and the request of each action.
#include <cstdint>

#include "ui/form.h"

class Tvr_DeleteRoleForm : public Tvr_Form {
 public:
  Tvr_DeleteRoleForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  void OpenForAction(int32_t Action) {
    FAction = Action;
    ++FOpenCount;
    Visible = 1;
  }
  int32_t FAction = 0;  // 0 until opened
  int32_t FOpenCount = 0;
};

// The character deletion window; none before it is first opened.
inline Tvr_DeleteRoleForm* vr_DeleteRoleForm = nullptr;
