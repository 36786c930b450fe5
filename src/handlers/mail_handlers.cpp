// The mail messages as far as the control bar's mail bird follows them: the
// mail list (62), a letter (70) and the arrival of mail (63).
//
// TODO(mail): the mail holders and the list, letter and composer windows
// they fill.
#include <string>

#include "app/stage_ctrl.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/note_form.h"
#include "windows/control/bird_button.h"
#include "windows/control/control_form.h"
#include "world/people/player_manager.h"

namespace {

// The system's letters come from this sender; customer-service numbers are
// added to it.
constexpr int32_t kSystemSender = 100000000;
constexpr size_t kMailTitleBytes = 30;

Tvr_BirdButton* MailBird() {
  return vr_ControlForm ? vr_ControlForm->FBird : nullptr;
}

uint8_t MailByteAt(const std::string& Payload, size_t At) {
  if (At >= Payload.size()) throw vd::RangeError("mail message cut short");
  return static_cast<uint8_t>(Payload[At]);
}

void MailNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

}  // namespace

void Tvr_StageCtrl::HandleMailList(const std::string& payload) {
  // Every header is checked before the bird changes: the sender's name, the
  // read flag and the 30 bytes of the title.
  bool unread = false;
  for (size_t p = 0; p < payload.size();) {
    const size_t nameLength = MailByteAt(payload, p);
    const size_t readAt = p + 1 + nameLength;
    if (MailByteAt(payload, readAt) == 0) unread = true;
    if (readAt + 1 + kMailTitleBytes > payload.size()) throw vd::RangeError("code 62: title cut short");
    p = readAt + 1 + kMailTitleBytes;
  }
  Tvr_BirdButton* bird = MailBird();
  if (!bird) return;
  if (bird->FMailWindow != 2 && bird->FMailWindow != 3) {
    // The list shows every header: without an unread one the bird carries
    // no letter.
    bird->FNoUnread = 1;
    bird->FMailWindow = 1;
  }
  if (unread) bird->FNoUnread = 0;
}

void Tvr_StageCtrl::HandleMailContent(const std::string& payload) {
  for (size_t p = 0; p < payload.size();) {
    const size_t nameLength = MailByteAt(payload, p);
    const size_t both = MailByteAt(payload, p + 1 + nameLength);
    if (both < kMailTitleBytes) throw vd::RangeError("code 70: shorter than its title");
    const size_t end = p + 2 + nameLength + both;
    if (end > payload.size()) throw vd::RangeError("code 70: letter cut short");
    p = end;
  }
  if (Tvr_BirdButton* bird = MailBird()) bird->FMailWindow = 2;
}

void Tvr_StageCtrl::HandleMailArrived(const std::string& payload) {
  if (payload.size() < 5) throw vd::RangeError("code 63: sender and kind expected");
  const int32_t sender = static_cast<int32_t>(
      static_cast<uint32_t>(MailByteAt(payload, 0)) | static_cast<uint32_t>(MailByteAt(payload, 1)) << 8 |
      static_cast<uint32_t>(MailByteAt(payload, 2)) << 16 | static_cast<uint32_t>(MailByteAt(payload, 3)) << 24);
  const uint8_t kind = MailByteAt(payload, 4);
  if (kind == 250) {
    if (vr_Commute) vr_Commute->QueueMessage(std::string{36, 21});
    return;
  }
  if (sender == kSystemSender)
    MailNotice(GBK("系统寄信给你"));
  else if (sender > kSystemSender)
    MailNotice(GBK("客服中心 GM") + std::to_string(sender - kSystemSender) + GBK("寄信给你"));
  Tvr_BirdButton* bird = MailBird();
  if (sender == 0) {
    if (bird) bird->SetMailWaiting(kind != 0);
  } else if (kind == 255) {
    // The sender's letter bounced off the own full mailbox.
    if (const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(sender) : nullptr)
      MailNotice(player->GetName() + GBK("想寄信给你，但信箱已满"));
  } else if (bird) {
    bird->SetMailWaiting(true);
    bird->FNoUnread = 0;
  }
}
