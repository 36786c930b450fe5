/*
 * Shared helpers that act through the global managers and fall back to a direct call, zero or
 * nothing when those are null.
 */
#include "windows/control/character_windows.h"

#include "battle/engine/qm_fight.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace character_windows {

void HideWindow(Tvr_GrBasic* Form) {
  if (!Form) return;
  if (MenuHandler)
    MenuHandler->SetFormVisible(Form, false);
  else
    Form->SetVisible(false);
}

void FocusWindow(Tvr_GrBasic* Form) {
  if (!Form) return;
  if (MenuHandler)
    MenuHandler->SetFocus(Form);
  else
    Form->SetVisible(true);
}

int32_t CurrentMap() {
  // The scene's map wins even where the character's NowMap differs; NowMap counts only without a
  // scene controller.
  if (vr_SceneCtrl) return vr_SceneCtrl->FMapId;
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->NowMap : 0;
}

bool BattleRuns() {
  // The battle object's existence is the whole test.
  return QMFight != nullptr;
}

void CancelBattleTargeting() {
  if (QMFight) QMFight->CancelTargeting();
}

void Notice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

uint8_t OwnFaceCode() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->GetFaceCode() : 0;
}

}  // namespace character_windows
