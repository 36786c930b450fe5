// The mail messages: the mail list (62), a letter (70), the arrival of mail
// (63), and the answer to the sect window's letter to all sect members.
#include <string>

#include "app/stage_ctrl.h"
#include "features/economy/keld_edit_mail_form.h"
#include "features/economy/keld_mail.h"
#include "handlers/economy_kit.h"
#include "net/commute.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/menu_handler.h"
#include "windows/control/bird_button.h"
#include "windows/control/control_form.h"
#include "world/people/player_manager.h"

namespace {

using economy_kit::Notice;

// The system's letters come from this sender; customer-service numbers are
// added to it.
constexpr int32_t kSystemSender = 100000000;
constexpr size_t kMailTitleBytes = 30;

Tvr_BirdButton* MailBird() {
  return vr_ControlForm ? vr_ControlForm->FBird : nullptr;
}

void SetMailWindowMode(uint8_t Mode) {
  if (Tvr_BirdButton* bird = MailBird()) bird->FMailWindow = Mode;
}

size_t MailByteAt(const std::string& Payload, size_t At) {
  if (At >= Payload.size()) throw vd::RangeError("mail message cut short");
  return static_cast<uint8_t>(Payload[At]);
}

// Every header is checked before anything changes: the sender's name, the
// read flag and the 30 bytes of the title.
void CheckHeaders(const std::string& Payload) {
  for (size_t p = 0; p < Payload.size();) {
    const size_t readAt = p + 1 + MailByteAt(Payload, p);
    MailByteAt(Payload, readAt);
    p = readAt + 1 + kMailTitleBytes;
    if (p > Payload.size()) throw vd::RangeError("code 62: title cut short");
  }
}

// The same for letters; a length below the title's 30 bytes would give the
// body a negative length and is refused.
void CheckLetters(const std::string& Payload) {
  for (size_t p = 0; p < Payload.size();) {
    const size_t nameLength = MailByteAt(Payload, p);
    const size_t both = MailByteAt(Payload, p + 1 + nameLength);
    if (both < kMailTitleBytes) throw vd::RangeError("code 70: shorter than its title");
    p += 2 + nameLength + both;
    if (p > Payload.size()) throw vd::RangeError("code 70: letter cut short");
  }
}

}  // namespace

void Tvr_StageCtrl::HandleMailList(const std::string& payload) {
  CheckHeaders(payload);
  if (!vr_MailList) vr_MailList = new TKeld_Mail();
  vr_MailList->Clear();
  std::string left = payload;
  while (!left.empty()) vr_MailList->AddHeader(left);
  // While a letter is read or written the list is kept but not shown.
  const Tvr_BirdButton* bird = MailBird();
  if (bird && (bird->FMailWindow == 2 || bird->FMailWindow == 3)) return;
  if (!vr_ListMailForm) {
    vr_ListMailForm = new TKeld_ListMailForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_ListMailForm);
  }
  vr_ListMailForm->FillList();
  if (MenuHandler) MenuHandler->SetFocus(vr_ListMailForm);
  SetMailWindowMode(1);
}

void Tvr_StageCtrl::HandleMailContent(const std::string& payload) {
  CheckLetters(payload);
  if (!vr_MailRead) vr_MailRead = new TKeld_Mail();
  vr_MailRead->Clear();
  std::string left = payload;
  while (!left.empty()) vr_MailRead->AddLetter(left);
  if (!vr_ReadMailForm) {
    vr_ReadMailForm = new TKeld_ReadMailForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_ReadMailForm);
  }
  vr_ReadMailForm->Memo->SetText(vr_MailRead->FCount > 0 ? vr_MailRead->FBodies[0] : std::string());
  if (MenuHandler) MenuHandler->SetFocus(vr_ReadMailForm);
  SetMailWindowMode(2);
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
  if (!OK) return;
  // A composer still open from an earlier answer goes to the window
  // manager; the global names the new one.
  if (vr_SectMailForm) {
    if (MenuHandler) {
      MenuHandler->SetFormVisible(vr_SectMailForm, false);
      MenuHandler->QueueFree(vr_SectMailForm);
    } else {
      delete vr_SectMailForm;
    }
  }
  vr_SectMailForm = new TKeld_EditMailForm();
  if (MenuHandler) MenuHandler->RegisterForm(vr_SectMailForm);
  TKeld_EditMailForm& mail = *vr_SectMailForm;
  mail.Memo->ClearLine();
  mail.RecipientEdit->SetText(GBK("全门派人员"));
  mail.RecipientEdit->SetEnabled(false);
  mail.TitleEdit->SetText(std::string());
  mail.TitleEdit->Relayout();
  if (MenuHandler) MenuHandler->SetFocus(mail.TitleEdit);
  SetMailWindowMode(3);
}
