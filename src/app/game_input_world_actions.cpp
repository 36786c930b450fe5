// Clicks while an activity holds the mouse: the cursor's action mode (a
// study, a practice step, a timer, a refining), the practice window and
// gathering work let a few windows of their own take the click.
#include "app/game_input_world.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/professions/gold_stove_form.h"
#include "features/professions/high_level_skill.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/cursor.h"
#include "ui/dlg_button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/scroll_bar.h"
#include "ui/select_talker_form.h"
#include "windows/control/control_form.h"
#include "windows/control/sys_button.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_work.h"

namespace {

bool IsButtonOf(const Tvr_GrBasic* Hover, const Tvr_GrBasic* Window) {
  return Hover && Window && Hover->Parent == Window && dynamic_cast<const Tvr_Button*>(Hover) != nullptr;
}

// The bar's own buttons and the six system buttons beside it.
bool IsControlBarButton(const Tvr_GrBasic* Hover) {
  if (!Hover) return false;
  for (const Tvr_SysButton* b : vr_SysButtons)
    if (b && Hover == b) return true;
  return IsButtonOf(Hover, vr_ControlForm);
}

// The running refining ends: a hired porter is let go first, then the
// server is told, and the furnace no longer waits for a result.
void InterruptRefining() {
  Ttolv_HighLevelSkill* skill = vr_HighLevelSkill;
  if (vr_Cursor && vr_Cursor->Kind == Ttolv_GoldStoveForm::kBusyCursor) {
    if (skill && skill->FPorterHired == 1 && vr_MsgSender) vr_MsgSender->SendCancelPorter();
    if (skill) skill->FPorterHired = 0;
    if (vr_MsgSender) vr_MsgSender->SendCmd160_31();
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("合成中断"), 0);
  }
  if (vr_GoldStoveForm) vr_GoldStoveForm->FLastRequestTime = 0;
  if (skill) skill->FStoveCount = 0;
  if (vr_Cursor) {
    vr_Cursor->SetKind(0);
    vr_Cursor->SetActionMode(false);
  }
}

}  // namespace

bool Tvr_GameInputWorld::CancelCursorAction(int32_t, TShiftState Shift, int32_t X, int32_t Y) {
  Tvr_GrBasic* hover = MenuHandler ? MenuHandler->HoverControl() : nullptr;
  if (IsControlBarButton(hover) || IsButtonOf(hover, vr_SelectTalkerForm)) {
    hover->LeftButtonDown(Shift, X, Y);
    return true;
  }
  if (vr_GoldStoveForm) {
    InterruptRefining();
    return true;
  }
  return false;
}

bool Tvr_GameInputWorld::PracticeClickTarget(const Tvr_GrBasic* Hover) {
  const TMarn_DrillWugon* practice = vr_DrillWugon;
  if (!Hover || !practice) return false;
  if (Hover == practice || Hover == practice->FCloseButton || Hover == practice->FUpButton ||
      Hover == practice->FDownButton || Hover == practice->FThumb)
    return true;
  return vr_ControlForm && Hover == vr_ControlForm->FChannelButton;
}

bool Tvr_GameInputWorld::IsBarButton(const Tvr_GrBasic* Hover) {
  return IsControlBarButton(Hover);
}

int32_t Tvr_GameInputWorld::OwnManState() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FAction : 0;
}

void Tvr_GameInputWorld::StopGatheringWork() {
  if (Keld_Work) Keld_Work->StopWork();
}

void Tvr_GameInputWorld::UseItemShortcut(int32_t Slot, int32_t X, int32_t Y) {
  if (!vr_ControlForm || Slot < 1 || Slot > static_cast<int32_t>(vr_ControlForm->FShortcutSlots.size())) return;
  if (Tvr_GrBasic* slot = vr_ControlForm->FShortcutSlots[static_cast<size_t>(Slot - 1)]) slot->RightButtonDown(0, X, Y);
}

bool Tvr_GameInputWorld::PracticeWindowOpen() {
  return vr_DrillWugon != nullptr;
}

void Tvr_GameInputWorld::PressBarButton(int32_t Index, int32_t X, int32_t Y) {
  if (Index < 1 || Index > 5) return;
  if (Tvr_SysButton* button = vr_SysButtons[static_cast<size_t>(Index - 1)]) button->LeftButtonDown(0, X, Y);
}
