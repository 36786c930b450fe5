/*
 * Draws the payment window and makes its QR pictures on demand. The opener sets FKind before Open,
 * and Draw picks both the title and the picture from it. While the picture number is 0, Draw
 * itself asks the QR maker to write and load the pictures, paced by a timer shared through
 * recharge_timers. The refresh button goes through the same shared helpers, with FFirstRefresh
 * letting a new window's first query through.
 */
#include "windows/control/phone_recharge_form.h"

#include "platform/code_page.h"
#include "tools/qrcode_manager.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/widget_canvas.h"
#include "windows/control/account_form_kit.h"
#include "windows/control/recharge_timers.h"
#include "world/own/role.h"

Tvr_PhoneRechargeForm::Tvr_PhoneRechargeForm() {
  account_kit::SetUpDialog(*this, 242, 188, 300, 240, "add002");
  CloseButton = MakeChild<Tvr_CloseButton>(this);
  account_kit::SetUpButton(*CloseButton, "cls002", 270, 10, 16, 16);
  // The window frees itself; the button only reports the press.
  CloseButton->KeepsWindow = 1;
  CloseButton->OnClick = [this] { CloseClick(); };
  RefreshButton = MakeChild<Tvr_Button>(this);
  account_kit::SetUpButton(*RefreshButton, "shuaxin", 116, 196, 48, 20);
  RefreshButton->OnClick = [this] { RefreshClick(); };
}

Tvr_PhoneRechargeForm::~Tvr_PhoneRechargeForm() {
  // Cleared only while it still names this window, so a successor's pointer survives.
  if (vr_PhoneRechargeForm == this) vr_PhoneRechargeForm = nullptr;
}

void Tvr_PhoneRechargeForm::Draw() {
  using namespace account_kit;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawPictureRect(Picture, 480, Top, Rect(180, 0, 260, 240), true);
  // Without an own character the points count as 0 and are drawn in red.
  const int32_t points = vr_Role1 ? vr_Role1->FRemainPoints : 0;
  if (points != 0)
    account_kit::DrawText(*this, 0, 190, 206, kDarkText, 280, GBK("点数:") + std::to_string(points));
  else
    account_kit::DrawText(*this, 0, 190, 206, kRed, 280, GBK("点数:0"));
  if (FKind == kWeChat)
    account_kit::DrawText(*this, 2, 115, 15, kDarkText, 280, GBK("微   信"));
  else
    account_kit::DrawText(*this, 2, 105, 15, kDarkText, 280, GBK("支 付 宝"));

  TQRcodeManager* qr = vr_QRcodeManager;
  if (!qr) return;
  const int32_t picture = FKind == kWeChat ? qr->FWeChatPicture : qr->FAlipayPicture;
  if (picture != 0) {
    const TPoint o = GetClientOrigin();
    canvas.DrawPicture(picture, o.X + 79, o.Y + 48, false);
    return;
  }
  if (!recharge_timers::Qr().IntervalPassed(recharge_timers::kQrMs)) return;
  // Draw runs at every repaint, so the timer is restarted before the attempt: a failed try, or a
  // character with no feature bits, also waits 5,000 ms. Pictures loaded here appear at a later
  // Draw.
  recharge_timers::Qr().Start();
  const uint16_t channels = vr_Role1 ? vr_Role1->FFeatureBits : 0;
  if (channels != 0 && qr->WritePictures()) qr->LoadPictures();
}

void Tvr_PhoneRechargeForm::Open() {
  account_kit::ShowModal(*this, nullptr);
}

void Tvr_PhoneRechargeForm::RefreshClick() {
  recharge_timers::RefreshPoints(FFirstRefresh);
}

void Tvr_PhoneRechargeForm::CloseClick() {
  account_kit::FreeLater(vr_PhoneRechargeForm, this);
}
