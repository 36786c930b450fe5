/*
 * Hides the open choice window; a second close changes nothing.
 */
#include "windows/marn_form.h"

TMarn_Form* vr_MarnForm = nullptr;

void TMarn_Form::CloseChoice() {
  if (!FOpen) return;
  FOpen = false;
  Visible = false;
}
