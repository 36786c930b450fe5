#pragma once
// Closing a window that a service visit opened: its modality ends, it leaves
// the window manager's list and its global, and the manager frees it after
// the current event, so a window may be closed from its own click.
#include "ui/menu_handler.h"

template <class T>
void CloseVisitForm(T*& Global) {
  T* form = Global;
  if (!form) return;
  Global = nullptr;
  if (!MenuHandler) {
    delete form;
    return;
  }
  MenuHandler->SetFormVisible(form, false);
  MenuHandler->UnregisterForm(form);
  MenuHandler->QueueFree(form);
}

// Registers (once), shows and, when Modal, makes modal a visit's window.
void ShowVisitForm(Tvr_GrBasic* Form, bool Modal);
