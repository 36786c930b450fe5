// The cost of a letter to every member of the own organisation (code 152):
// the composer opened addressed to them, the money missing, the letters sent.
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "features/economy/keld_edit_mail_form.h"
#include "handlers/handler_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "windows/control/bird_button.h"
#include "windows/control/control_form.h"

namespace org_mail_quote_detail {

// The mail bird's window mode while a letter is being written.
constexpr uint8_t kWritingMode = 3;

Tvr_BirdButton* MailBird() { return vr_ControlForm ? vr_ControlForm->FBird : nullptr; }

}  // namespace org_mail_quote_detail

void Tvr_StageCtrl::HandleOrgMailQuote(const std::string& payload) {
  using namespace org_mail_quote_detail;
  if (payload.empty()) return;
  TPayloadReader r(payload);
  const uint8_t result = r.Byte();
  const int32_t number = r.Count32();
  switch (result) {
    case 1: {
      TKeld_EditMailForm& mail = handler_kit::FormOnFirstUse(vr_EditMailForm);
      mail.Memo->ClearLine();
      mail.RecipientEdit->SetText(GBK("全组织人员"));
      mail.RecipientEdit->SetEnabled(false);
      mail.TitleEdit->SetText(std::string());
      mail.TitleEdit->Relayout();
      if (MenuHandler) MenuHandler->SetFocus(mail.TitleEdit);
      if (Tvr_BirdButton* bird = MailBird()) bird->FMode = kWritingMode;
      handler_kit::Notice(GBK("寄信给全组织人员，共需花费：") + std::to_string(number), 0);
      break;
    }
    case 2:
      handler_kit::Notice(GBK("组织里的钱不够，需花费：") + std::to_string(number), 0);
      if (Tvr_BirdButton* bird = MailBird(); bird && bird->FMode == kWritingMode) bird->FMode = 0;
      break;
    case 3:
      handler_kit::Notice(GBK("已经成功寄给") + std::to_string(number) + GBK("人"), 0);
      break;
    default:
      break;
  }
}
