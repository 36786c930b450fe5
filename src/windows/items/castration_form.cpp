/*
 * Turns away an unsuitable role with a notice; otherwise adds one to the opening count. Without a
 * role nothing happens.
 */
#include "windows/items/castration_form.h"

#include "platform/code_page.h"
#include "ui/note_form.h"
#include "world/own/role.h"

void OpenCastration() {
  if (!vr_Role1) return;
  const auto notice = [](const char* Text) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(platform::Utf8ToGbk(Text), 0);
  };
  if (vr_Role1->FGender == 2) return notice("女生无法使用此功能");
  if (vr_Role1->FCastrated != 0) return notice("你已自宫过了");
  ++CastrationWindowOpened;
}
