/*
 * Offers three ways to top up and opens the window for the one chosen. The point card opens
 * without a check, while Alipay and WeChat share OpenPhoneWindow, which tests the own character's
 * feature bits first. This window does not close itself when another opens.
 */
#include "windows/control/select_recharge_form.h"

#include "base/text_helpers.h"
#include "handlers/handler_kit.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/widget_canvas.h"
#include "windows/control/account_form_kit.h"
#include "windows/control/phone_recharge_form.h"
#include "windows/control/use_point_card_form.h"
#include "world/own/role.h"

Tvr_SelectRechargeForm::Tvr_SelectRechargeForm() {
  account_kit::SetUpDialog(*this, 242, 188, 150, 50, "add002");
  PointCardButton = MakeChild<Tvr_ModalButton>(this);
  account_kit::SetUpButton(*PointCardButton, "dianka", 20, 160, 48, 20);
  PointCardButton->OnClick = [this] { PointCardClick(); };
  AlipayButton = MakeChild<Tvr_ModalButton>(this);
  account_kit::SetUpButton(*AlipayButton, "an_zhifubao", 86, 160, 65, 20);
  AlipayButton->OnClick = [this] { AlipayClick(); };
  WeChatButton = MakeChild<Tvr_ModalButton>(this);
  account_kit::SetUpButton(*WeChatButton, "an_weixin", 168, 160, 48, 20);
  WeChatButton->OnClick = [this] { WeChatClick(); };
}

void Tvr_SelectRechargeForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  account_kit::DrawText(*this, 2, 60, 70, account_kit::kDarkText, 280, GBK("充 值 选 择"));
}

void Tvr_SelectRechargeForm::Open() {
  account_kit::Focus(this);
  account_kit::ShowModal(*this, AlipayButton);
}

void Tvr_SelectRechargeForm::PointCardClick() {
  handler_kit::FormOnFirstUse(vr_UsePointCardForm).Open();
}

void Tvr_SelectRechargeForm::AlipayClick() {
  OpenPhoneWindow(kAlipayChannel);
}

void Tvr_SelectRechargeForm::WeChatClick() {
  OpenPhoneWindow(kWeChatChannel);
}

// The channel must be set in FFeatureBits: a mask of 2 opens Alipay but gives the notice for
// WeChat, and 6 opens both. Without an own character both are refused.
void Tvr_SelectRechargeForm::OpenPhoneWindow(uint16_t Channel) {
  if (!vr_Role1 || !HasAllBitsWord(vr_Role1->FFeatureBits, Channel)) {
    account_kit::Notice(Channel == kAlipayChannel ? GBK("支付宝充值功能暂时未开放") : GBK("微信充值功能暂时未开放"));
    return;
  }
  Tvr_PhoneRechargeForm& phone = handler_kit::FormOnFirstUse(vr_PhoneRechargeForm);
  // Set before Open, because the window draws its title and QR picture by FKind. A phone window
  // that already exists is switched to the new service.
  phone.FKind = Channel == kAlipayChannel ? Tvr_PhoneRechargeForm::kAlipay : Tvr_PhoneRechargeForm::kWeChat;
  phone.Open();
}
