#pragma once
// How the housing windows show themselves as the one modal window: visible,
// focused and modal while the window manager holds them.
#include "ui/form.h"
#include "ui/menu_handler.h"

inline void ShowHouseFormModal(Tvr_Form& Form) {
  Form.Visible = 1;
  if (!MenuHandler || !MenuHandler->IsRegistered(&Form)) return;
  MenuHandler->SetFocus(&Form);
  MenuHandler->SetModal(true, &Form);
}

// Frees a housing window held in Global: through the window manager's queue
// when one runs (the window may be in its lists), else at once. The global
// is cleared first; a modal window ends its modality.
template <class T>
void ReleaseHouseForm(T*& Global) {
  T* form = Global;
  Global = nullptr;
  if (!form) return;
  if (MenuHandler) {
    if (MenuHandler->FModalForm == form) MenuHandler->SetModal(false, form);
    MenuHandler->UnregisterForm(form);
    MenuHandler->QueueFree(form);
  } else {
    delete form;
  }
}

// Creates the housing window held in Global when it is empty, puts it under
// the window manager and shows it as the modal window.
template <class T>
void OpenHouseForm(T*& Global) {
  if (!Global) Global = new T();
  if (MenuHandler && !MenuHandler->IsRegistered(Global)) MenuHandler->RegisterForm(Global);
  Global->ShowModal();
}
