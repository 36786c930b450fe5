// The cost of a letter to every member of the own organisation (code 152):
// the composer opened addressed to them, the money missing, the letters sent.
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "features/economy/mail/keld_edit_mail_form.h"
#include "features/economy/mail/keld_mail.h"
#include "handlers/handler_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"

void Tvr_StageCtrl::HandleOrgMailQuote(const std::string& payload) {
  if (payload.empty()) return;
  TPayloadReader r(payload);
  const uint8_t result = r.Byte();
  const int32_t number = r.Count32();
  switch (result) {
    case 1:
      TKeld_EditMailForm::OpenMassLetter(TKeld_EditMailForm::kOrganisation, GBK("全组织人员"));
      handler_kit::Notice(GBK("寄信给全组织人员，共需花费：") + std::to_string(number), 0);
      break;
    case 2:
      handler_kit::Notice(GBK("组织里的钱不够，需花费：") + std::to_string(number), 0);
      if (MailState() == kMailWriting) SetMailState(kMailIdle);
      break;
    case 3:
      handler_kit::Notice(GBK("已经成功寄给") + std::to_string(number) + GBK("人"), 0);
      break;
    default:
      break;
  }
}
