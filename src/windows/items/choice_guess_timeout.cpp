/*
 * Ends a disguise guess that ran out of time: the own man gets the pending look, or 0 without a
 * stage controller, then a notice.
 */
#include "windows/items/choice_guess_timeout.h"

#include "app/stage_ctrl.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "world/people/man_manager.h"

void GuessWrongTimeout() {
  if (Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr) {
    own->FSpecialLook = 1;
    own->FSpecialLookId = vr_StageCtrl ? vr_StageCtrl->FPendingDisguiseLook : 0;
  }
  if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("猜错了"), 0);
}
