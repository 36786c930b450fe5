// The answers of the logistics rights name prompts: grant (1) or revoke (2)
// the use of the own logistics centre to a named player.
#include <string>

#include "app/stage_ctrl.h"
#include "features/professions/high_level_skill.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "world/own/role.h"

namespace {

void SendLogisticsRightsRequest(uint8_t Action, bool OK, const std::string& Name) {
  if (!OK) return;
  if (Action == 1 && vr_Role1 && Name == vr_Role1->MyName()) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("不能授权给自己"), 0);
    return;
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd158_43(Action, Name);
  if (vr_StageCtrl) vr_StageCtrl->FLogisticsRightsAction = Action;
}

}  // namespace

void Ttolv_HighLevelSkill::OnRightsNameGrant(bool OK, const std::string& Name) {
  SendLogisticsRightsRequest(1, OK, Name);
}

void Ttolv_HighLevelSkill::OnRightsNameRevoke(bool OK, const std::string& Name) {
  SendLogisticsRightsRequest(2, OK, Name);
}
