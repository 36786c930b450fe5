// The small account messages: prepaid-card recharge results (code 146), the
// referral question (code 148), the length diagnostic (code 255), and the
// two money buttons of the game stage.
#include <string>

#include "app/stage_ctrl.h"
#include "features/economy/mall/pell_store.h"
#include "handlers/handler_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "tools/form4.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "windows/control/month_card_form.h"

// -- Code 146: the result of a prepaid-card recharge ---------------------------------

void Tvr_StageCtrl::HandleRechargeResult(const std::string& payload) {
  // Recharges are made in the game; a late result at the login form is not
  // the player's concern.
  if (Stage == 1) return;
  // The lenient cursor: a result without its points or card reads them as
  // 0 and empty.
  TNetCommon_Read in;
  in.SetMessage(payload, 1);
  const uint8_t result = in.ReadByte();
  const int32_t points = in.ReadInt();
  const std::string card = in.ReadString();
  // The batch window sends card after card: its results go to its list, and
  // no box stops it.
  if (Form4 && Form4->IsAwaitingReply()) {
    Form4->AddResultLine(card, result);
    Form4->SetState(1);
    return;
  }
  std::string text;
  switch (result) {
    case 0:
      // The card number is the server's text: joined, never a format.
      text = GBK("卡片<") + card + GBK(">充值完成！共充值了") + std::to_string(points) + GBK("点");
      break;
    case 1:
    case 4:
      text = GBK("卡片资料错误，请重新输入");
      break;
    case 2:
      text = GBK("卡号或密码错误");
      break;
    case 3:
      text = GBK("卡已使用过");
      break;
    case 5:
      text = GBK("充值失败");
      break;
    case 6:
      text = GBK("非指定卡号");
      break;
    case 7:
      text = GBK("卡号类别错误");
      break;
    case 8:
      text = GBK("操作太快");
      break;
    default:
      return;
  }
  handler_kit::Message(text);
}

// -- Code 148: the referral question ---------------------------------------------------

void Tvr_StageCtrl::HandleReferralPrompt(const std::string& payload) {
  const TPayloadReader in(payload);
  const int32_t value = in.Int32At(0);
  const uint8_t ask = in.ByteAt(4);
  // The answer request carries the value plus 5; a value that cannot take
  // it is refused here rather than wrapped there.
  const int32_t kept = vd::Narrow<int32_t>(static_cast<int64_t>(value) + 5);
  ReferralValue = kept;
  if (ask != 0)
    ShowReferrerPrompt();
  else
    FReferralDone = true;
}

// -- Code 255: the length diagnostic ------------------------------------------------------

void Tvr_StageCtrl::HandleShowLength(const std::string& payload) {
  handler_kit::Message(std::to_string(payload.size()));
}

// -- The money buttons ----------------------------------------------------------------------

void Tvr_StageCtrl::OnMoneyButtonClick(int32_t Button) {
  switch (Button) {
    case 0: {
      // The game-point mall.
      if (!vr_PellStore) {
        vr_PellStore = new TPell_store();
        if (MenuHandler) MenuHandler->RegisterForm(vr_PellStore);
      }
      vr_PellStore->Open();
      break;
    }
    case 1: {
      // The prepaid-card window: its first button's focus brings it up on top.
      Tvr_MonthCardForm& form = handler_kit::FormOnFirstUse(vr_MonthCardForm);
      if (form.Visible) break;
      if (MenuHandler)
        MenuHandler->SetFocus(form.FirstButton);
      else
        form.Visible = 1;
      break;
    }
    default:
      break;
  }
}
