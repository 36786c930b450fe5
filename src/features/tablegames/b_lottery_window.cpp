/*
 * Opens a lottery window modally and closes it again; FHoldsEffect lets one ShowModal lead to at
 * most one PopPendingEffect.
 */
#include "features/tablegames/b_lottery_window.h"

#include "ui/menu_handler.h"
#include "world/scene/scene_ctrl.h"

void ShowFormModal(Tvr_Form& Form) {
  Form.Visible = 1;
  if (!MenuHandler) return;
  MenuHandler->CancelHide(&Form);
  MenuHandler->SetFocus(&Form);
  MenuHandler->SetModal(true, &Form);
}

void TB_LotteryWindow::ShowModal() {
  FHoldsEffect = 1;
  ShowFormModal(*this);
}

void TB_LotteryWindow::Close() {
  if (FHoldsEffect) {
    // Cleared before the pop, so a second Close finds nothing left to release.
    FHoldsEffect = 0;
    if (vr_SceneCtrl) vr_SceneCtrl->PopPendingEffect();
  }
  if (!MenuHandler) {
    Visible = 0;
    return;
  }
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  MenuHandler->QueueHide(this);
}
