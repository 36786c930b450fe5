// The mail messages: the mail list (62), a letter (70), the arrival of mail
// (63), and the answer to the sect window's letter to all sect members.
#include <string>

#include "app/stage_ctrl.h"
#include "features/economy/mail/keld_edit_mail_form.h"
#include "features/economy/mail/keld_list_mail_form.h"
#include "features/economy/mail/keld_mail.h"
#include "features/economy/mail/keld_read_mail_form.h"
#include "handlers/economy_kit.h"
#include "net/commute.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/keld_memo.h"
#include "ui/menu_handler.h"
#include "windows/control/bird_button.h"
#include "windows/control/control_form.h"
#include "world/people/player_manager.h"

namespace {

using economy_kit::Notice;

// The system's letters come from this sender; customer-service numbers are
// added to it.
constexpr int32_t kSystemSender = 100000000;

Tvr_BirdButton* MailBird() {
  return vr_ControlForm ? vr_ControlForm->FBird : nullptr;
}

}  // namespace

void Tvr_StageCtrl::HandleMailList(const std::string& payload) {
  if (!vr_MailList) vr_MailList = new TKeld_Mail();
  vr_MailList->Clear();
  std::string left = payload;
  while (!left.empty()) vr_MailList->AddListEntry(left);
  // While a letter is read or written the list is kept but not shown.
  if (MailState() == kMailReading || MailState() == kMailWriting) return;
  if (!vr_ListMailForm) {
    vr_ListMailForm = new TKeld_ListMailForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_ListMailForm);
  }
  vr_ListMailForm->FillList();
  if (MenuHandler) MenuHandler->SetFocus(vr_ListMailForm);
  SetMailState(kMailListing);
}

void Tvr_StageCtrl::HandleMailContent(const std::string& payload) {
  // Every letter is checked before anything changes: a letter cut short
  // shows nothing.
  for (size_t p = 0; p < payload.size();) {
    const size_t mAt = p + 1 + static_cast<uint8_t>(payload[p]);
    if (mAt >= payload.size()) throw vd::RangeError("code 70: letter cut short");
    p = mAt + 1 + static_cast<uint8_t>(payload[mAt]);
    if (p > payload.size()) throw vd::RangeError("code 70: letter cut short");
  }
  TKeld_Mail letters;
  std::string left = payload;
  while (!left.empty()) letters.AddContentEntry(left);
  if (!vr_MailRead) vr_MailRead = new TKeld_Mail();
  *vr_MailRead = std::move(letters);
  if (vr_MailRead->FCount == 0) return;
  if (!vr_ReadMailForm) {
    vr_ReadMailForm = new TKeld_ReadMailForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_ReadMailForm);
  } else {
    vr_ReadMailForm->ShowLetter();
  }
  vr_ReadMailForm->FBodyMemo->SetText(vr_MailRead->FBodies[0]);
  if (MenuHandler) MenuHandler->SetFocus(vr_ReadMailForm);
  SetMailState(kMailReading);
}

void Tvr_StageCtrl::HandleMailArrived(const std::string& payload) {
  TPayloadReader in(payload);
  const int32_t sender = in.Int32();
  const uint8_t kind = in.Byte();
  if (kind == 250) {
    if (vr_Commute) vr_Commute->QueueMessage(std::string{36, 21});
    return;
  }
  if (sender == kSystemSender)
    Notice(GBK("系统寄信给你"));
  else if (sender > kSystemSender)
    Notice(GBK("客服中心 GM") + std::to_string(sender - kSystemSender) + GBK("寄信给你"));
  Tvr_BirdButton* bird = MailBird();
  if (sender == 0) {
    if (bird) bird->SetMailWaiting(kind != 0);
  } else if (kind == 255) {
    // The sender's letter bounced off the own full mailbox.
    if (const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(sender) : nullptr)
      Notice(player->GetName() + GBK("想寄信给你，但信箱已满"));
  } else if (bird) {
    bird->SetMailWaiting(true);
    bird->FNoUnread = 0;
  }
}

void Tvr_StageCtrl::OnMailAllMembersAnswer(bool OK, int32_t /*Tag*/) {
  if (OK) TKeld_EditMailForm::OpenMassLetter(TKeld_EditMailForm::kSect, GBK("全门派人员"));
}
