/*
 * Creates the cursor, the window manager and the shared dialogs, and frees them again. Each form
 * made here is registered with MenuHandler, and on the way out it is unregistered before it is
 * deleted. Creation overwrites the globals, so FreeSharedDialogs belongs between two calls.
 */
#include "ui/shared_dialogs.h"

#include "ui/cursor.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/pell_select_form.h"
#include "ui/text_input_form.h"
#include "windows/items/marn_form.h"
#include "windows/social/qe_text_input_form.h"

std::array<Tvr_TextInputForm*, 3> vr_GmTextInputForms{};

void CreateSharedDialogs(bool GameMaster) {
  vr_Cursor = new Tvr_Cursor();
  vr_MessageForm = new Tvr_MessageForm();
  MenuHandler = new Tvr_MenuHandler();
  // The message form is made before the manager, so it can be registered only now.
  MenuHandler->RegisterForm(vr_MessageForm);
  vr_TextInputForm = new Tvr_TextInputForm();
  MenuHandler->RegisterForm(vr_TextInputForm);
  // Otherwise the three slots stay null, which FreeForm skips.
  if (GameMaster) {
    vr_GmTextInputForms[0] = new Tvr_TextInputForm();
    MenuHandler->RegisterForm(vr_GmTextInputForms[0]);
    vr_GmTextInputForms[1] = new Tvr_TextInputForm();
    vr_GmTextInputForms[2] = new Tvr_TextInputForm();
    MenuHandler->RegisterForm(vr_GmTextInputForms[1]);
    MenuHandler->RegisterForm(vr_GmTextInputForms[2]);
  }
  vr_ConfirmForm = new Tvr_OKCancelForm();
  MenuHandler->RegisterForm(vr_ConfirmForm);
  vr_MarnForm = new TMarn_Form();
  MenuHandler->RegisterForm(vr_MarnForm);
  vr_OKCancelForm = new TMarn_OKCancelForm();
  MenuHandler->RegisterForm(vr_OKCancelForm);
  vr_QeTextInputForm = new Tqe_TextInputForm();
  MenuHandler->RegisterForm(vr_QeTextInputForm);
  vr_PellSelectForm = new TPell_SelectForm();
  MenuHandler->RegisterForm(vr_PellSelectForm);
}

namespace {
// Takes the pointer by reference so that the global itself becomes null, which makes a second call
// harmless.
template <class T>
void FreeForm(T*& Form) {
  if (!Form) return;
  if (MenuHandler) MenuHandler->UnregisterForm(Form);
  delete Form;
  Form = nullptr;
}
}  // namespace

void FreeSharedDialogs() {
  FreeForm(vr_PellSelectForm);
  FreeForm(vr_QeTextInputForm);
  FreeForm(vr_OKCancelForm);
  FreeForm(vr_MarnForm);
  FreeForm(vr_ConfirmForm);
  // Not created above; it is freed here if it exists.
  FreeForm(vr_ConfirmFormBig);
  for (Tvr_TextInputForm*& f : vr_GmTextInputForms) FreeForm(f);
  FreeForm(vr_TextInputForm);
  FreeForm(vr_MessageForm);
  // The manager goes after the forms, since FreeForm unregisters through it.
  delete MenuHandler;
  MenuHandler = nullptr;
  delete vr_Cursor;
  vr_Cursor = nullptr;
}
