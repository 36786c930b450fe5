// The sparring invitation by cursor or by name and its waiting dialog.
#include "windows/items/choice_spar.h"

#include "app/stage_ctrl.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/marn_text_input_form.h"
#include "ui/menu_handler.h"
#include "windows/control/command_form.h"
#include "windows/items/choice_kit.h"
#include "world/own/role.h"
#include "world/people/group.h"
#include "world/people/group_manager.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/merchant_code.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr uint8_t kSparSingleSub = 20;
constexpr uint8_t kSparWithdrawSingleSub = 22;
constexpr uint8_t kSparGroupSub = 23;
constexpr uint8_t kSparWithdrawGroupSub = 25;
// The map where a spar costs a life-and-death card.
constexpr uint16_t kSparCardMap = 2807;

int32_t SparOwnId() {
  if (const Tvr_Man* own = Tvr_Role::OwnMan()) return own->FId;
  return vr_StageCtrl ? vr_StageCtrl->OwnId : 0;
}

// The waiting dialog offers only Cancel, at CancelLeft.
void OpenSparWait(int32_t Tag, const std::string& Text, int32_t CancelLeft) {
  if (!vr_OKCancelForm) return;
  vr_OKCancelForm->ConfirmTimed(Tag, Text, kSparWaitSeconds, [](bool OK, int32_t T) { SparWaitAnswer(OK, T); });
  if (vr_OKCancelForm->OkButton) vr_OKCancelForm->OkButton->SetVisible(false);
  vr_OKCancelForm->FButton2.SetLeft(CancelLeft);
}

void SparInvite(uint8_t Sub, int32_t Id) {
  if (vr_CommandForm) vr_CommandForm->FPendingSparKind = 0;
  if (vr_MsgSender) vr_MsgSender->SendContestCommand(Sub, PackDWordLE(static_cast<uint32_t>(Id)));
  if (vr_StageCtrl) vr_StageCtrl->FChallengePending = 1;
}

}  // namespace

void SparWayChoose(int32_t Index) {
  if (Index == 1) {
    if (!vr_CommandForm) return;
    vr_CommandForm->FPendingSparKind = 0;
    vr_CommandForm->SparWayChosen(1);
  } else if (Index == 2) {
    if (vr_MarnTextInputForm) return;
    vr_MarnTextInputForm = new TMarn_TextInputForm(2);
    if (MenuHandler) MenuHandler->RegisterForm(vr_MarnTextInputForm);
    vr_MarnTextInputForm->AskText(GBK("请输入对方姓名"),
                                  [](bool OK, const std::string& Name) { SparNameAnswer(OK, Name); });
  }
}

void SparNameAnswer(bool OK, const std::string& Name) {
  if (!OK) return;
  if (Name.empty()) {
    choice_kit::Notice(GBK("姓名不可为空白"));
    return;
  }
  const int32_t slot = vr_PlayerManager ? vr_PlayerManager->IndexOfName(Name) : -1;
  const Tvr_Player* player = slot >= 0 ? vr_PlayerManager->PlayerAt(slot) : nullptr;
  if (!player) {
    choice_kit::Notice(GBK("输入名称错误或玩家不在线上"));
    return;
  }
  const int32_t id = player->FId;
  if (id == SparOwnId()) {
    choice_kit::Notice(GBK("切磋对象不能是自己"));
    return;
  }
  const int32_t manSlot = vr_Mans ? vr_Mans->IndexOfId(id) : -1;
  if (const Tvr_Man* man = manSlot >= 0 ? vr_Mans->ManAt(manSlot) : nullptr) {
    if (IsMerchantCode(man->GetFaceCode())) {
      choice_kit::Notice(GBK("无法与商人进行切磋"));
      return;
    }
  }
  // A group spar while the own man travels in a group: a former member keeps
  // the id of a destroyed group, not the group.
  const Tvr_Man* own = Tvr_Role::OwnMan();
  if (own && own->FGroup) {
    const Tvr_Group* group = vr_GroupManager ? vr_GroupManager->FOwnGroup : nullptr;
    const bool leads = group ? group->FLeaderId == own->FId : own->FGroupLeader != 0;
    if (!leads) {
      choice_kit::Notice(GBK("你不是队长"));
      return;
    }
    if (!group || group->FCount < 1) {
      choice_kit::Notice(GBK("人数不对"));
      return;
    }
    OpenSparWait(kSparWaitGroup, GBK("等待对方回应中"), 100);
    SparInvite(kSparGroupSub, id);
    return;
  }
  std::string text = GBK("等待对方回应中");
  if (vr_SceneCtrl && vr_SceneCtrl->FMapId == kSparCardMap) text += GBK("，需扣除一张生死帖");
  OpenSparWait(kSparWaitSingle, text, 70);
  SparInvite(kSparSingleSub, id);
}

void SparWaitAnswer(bool OK, int32_t Tag) {
  if (OK) return;
  // The waiting dialog ended without the other side's answer (its Cancel or
  // its countdown): the challenge is withdrawn, so a late answer to it must
  // not end whatever dialog is open by then.
  if (vr_StageCtrl) vr_StageCtrl->FChallengePending = 0;
  if (!vr_MsgSender) return;
  if (Tag == kSparWaitSingle)
    vr_MsgSender->SendContestCommand(kSparWithdrawSingleSub, std::string());
  else if (Tag == kSparWaitGroup)
    vr_MsgSender->SendContestCommand(kSparWithdrawGroupSub, std::string());
  else if (Tag == kSparWaitDuelCard)
    SendDuelCardReply(2, 101);
}
