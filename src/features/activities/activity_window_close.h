#pragma once
// Ends one of the small modal windows of the activities from its own handler:
// its modality ends, it is hidden and freed after the handler returns (at
// once without a window manager). The caller empties its global first.
#include "ui/form.h"
#include "ui/menu_handler.h"

inline void CloseActivityWindow(Tvr_Form* Form) {
  if (!MenuHandler) {
    delete Form;
    return;
  }
  if (MenuHandler->FModalForm == Form) MenuHandler->SetModal(false, nullptr);
  MenuHandler->SetFormVisible(Form, false);
  MenuHandler->QueueFree(Form);
}
