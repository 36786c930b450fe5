/*
 * Answers a menu line with a newly built inlay window, closing the old one first and registering
 * the new one before it is shown.
 */
#include "windows/items/service_choices.h"

#include "features/economy/inlay/pell_inlay.h"
#include "features/professions/high_level_skill.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"

void OnInlayChoice(int32_t Line) {
  if (Line != 1 && Line != 2) return;
  if (vr_PellInlay) vr_PellInlay->CloseWindow();
  vr_PellInlay = new TPell_Inlay(Line == 1 ? 3 : 4);
  if (MenuHandler) MenuHandler->RegisterForm(vr_PellInlay);
  vr_PellInlay->ShowWindow();
}
