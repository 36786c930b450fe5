// Ending every pending action of the own character before an event takes
// it away or the map changes under it.
#include "app/stage_ctrl.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/economy/auction/vq_sells_main_form.h"
#include "features/economy/stall/stall_variant.h"
#include "features/growth/growth_checks.h"
#include "features/professions/gold_stove_form.h"
#include "features/professions/high_level_skill.h"
#include "net/msg_sender.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "windows/control/command_form.h"
#include "windows/control/qe_face_off_form.h"
#include "windows/social/qe_air_light_form.h"
#include "windows/social/qe_give_flower_form.h"
#include "windows/social/qe_mercenary_form.h"
#include "windows/social/qe_pure_list_form.h"
#include "world/own/man_travel_art.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace cancel_pending_detail {

// A travel-art show of the own man ends at once, back on the ground where
// it started: the travel it would ask for at its end is not asked.
void CpEndTravelShow() {
  Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (!own || own->FAction != 5 || own->FArtKind == 0) return;
  EndOwnKungFuShow(*own);
}

void CpHideIfVisible(Tvr_GrBasic* Form) {
  if (Form && Form->Visible && MenuHandler) MenuHandler->QueueHide(Form);
}

}  // namespace cancel_pending_detail

void CancelPendingActions() {
  using namespace cancel_pending_detail;
  CpEndTravelShow();
  if (vr_DrillWugon) CloseDrillWugon();
  if (vr_HighLevelSkill) vr_HighLevelSkill->EndPractice(false);
  if (vr_Cursor && vr_Cursor->StudyState != 0) {
    if (vr_MsgSender) vr_MsgSender->SendActivityCommand(6, std::string());
    vr_Cursor->SetKind(0);
    vr_Cursor->SetActionMode(false);
    vr_Cursor->StudyState = 0;
  }
  if (vr_Cursor && vr_Cursor->PickPending != 0 && vr_CommandForm) vr_CommandForm->StopOwnAction();
  if (vr_Role1) vr_Role1->FPendingStateByte = 0;
  if (vr_GoldStoveForm) {
    vr_GoldStoveForm->Close();
    if (vr_Cursor) {
      vr_Cursor->SetKind(0);
      vr_Cursor->SetActionMode(false);
    }
  }
  CloseFirstStallFromOutside();
  CpHideIfVisible(vr_GiveFlowerForm);
  CpHideIfVisible(vr_PureListForm);
  CpHideIfVisible(Tqe_MercenaryForm::Instance().get());
  CpHideIfVisible(vr_AirLightForm);
  CpHideIfVisible(vr_FaceOffForm);
  if (vr_SellsMainForm) {
    if (vr_StageCtrl) vr_StageCtrl->FAuctionClosedByBattle = 1;
    TVQ_SellsMainForm::CloseAuction();
  }
}
