#pragma once
// What the windows of the professions share: showing one modally and closing
// one (out of modality and the window manager, its global emptied at once,
// freed after the handler that closes it).
#include <utility>

#include "ui/form.h"
#include "ui/menu_handler.h"

inline void ShowProfessionModal(Tvr_Form* Form) {
  if (!MenuHandler) {
    Form->Visible = 1;
    return;
  }
  MenuHandler->SetFormVisible(Form, true);
  MenuHandler->SetFocus(Form);
  MenuHandler->SetModal(true, Form);
}

// The window behind Global, created and registered when there is none.
template <class T, class... TArgs>
T& OpenProfessionWindow(T*& Global, TArgs&&... Args) {
  if (!Global) {
    Global = new T(std::forward<TArgs>(Args)...);
    if (MenuHandler) MenuHandler->RegisterForm(Global);
  }
  return *Global;
}

template <class T>
void CloseProfessionWindow(T*& Global, T* Form) {
  if (Global == Form) Global = nullptr;
  if (!MenuHandler) {
    delete Form;
    return;
  }
  if (MenuHandler->FModalForm == Form) MenuHandler->SetModal(false, Form);
  MenuHandler->UnregisterForm(Form);
  Form->Visible = 0;
  MenuHandler->QueueFree(Form);
}
