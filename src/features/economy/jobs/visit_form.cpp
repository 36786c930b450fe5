/*
 * Puts a visit's window on screen through the window manager, doing nothing without a manager.
 */
#include "features/economy/jobs/visit_form.h"

void ShowVisitForm(Tvr_GrBasic* Form, bool Modal) {
  if (!Form || !MenuHandler) return;
  if (!MenuHandler->IsRegistered(Form)) MenuHandler->RegisterForm(Form);
  MenuHandler->SetFormVisible(Form, true);
  if (Modal) MenuHandler->SetModal(true, Form);
}
