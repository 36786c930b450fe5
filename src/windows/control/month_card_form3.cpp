/*
 * Collects a legal name and an identity number, checks them locally and sends them only for an
 * adult. SubmitClick copies and empties the editors, then acts on the result of
 * CheckIdentityNumber: send, tell a minor and quit, or report bad input and open the form again.
 * The two message callbacks are free functions that look up the globals when they run, so they do
 * not depend on the form still being there.
 */
#include "windows/control/month_card_form3.h"

#include "app/stage_ctrl.h"
#include "base/system_utils.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/widget_canvas.h"
#include "windows/control/account_form_kit.h"
#include "windows/control/secret_editing.h"

namespace {

constexpr int32_t kLegalEditorBytes = 18;
// Counted in bytes: two Chinese characters in GBK make four.
constexpr size_t kShortestLegalName = 4;
constexpr size_t kIdentityNumberBytes = 18;
// CheckIdentityNumber: 0 valid and of age; 8 valid, under age.
constexpr int32_t kIdentityAdult = 0;
constexpr int32_t kIdentityMinor = 8;

void ReopenLegalNameForm() {
  if (vr_MonthCardForm3) vr_MonthCardForm3->Open();
}

void QuitForMinor() {
  if (vr_StageCtrl) vr_StageCtrl->QuitGame();
}

}  // namespace

Tvr_MonthCardForm3::Tvr_MonthCardForm3() {
  account_kit::SetUpDialog(*this, 242, 188, 254, 240, "add002");
  NameEdit = MakeChild<Tvr_Editor>(this);
  account_kit::SetUpEditor(*NameEdit, 28, 80, 152, 32, kLegalEditorBytes, "cwugon26");
  IdEdit = MakeChild<Tvr_PasswdEditor>(this);
  account_kit::SetUpEditor(*IdEdit, 28, 134, 152, 32, kLegalEditorBytes, "cwugon26");
  account_kit::ChainEditors(*NameEdit, *IdEdit);
  // Tab goes from the number back to the name, so the two editors form a ring.
  IdEdit->OnTab = [this](uint16_t&, TShiftState) { account_kit::Focus(NameEdit); };
  SubmitButton = MakeChild<Tvr_ModalButton>(this);
  account_kit::SetUpButton(*SubmitButton, "m9_002", 148, 186, 48, 20);
  SubmitButton->OnClick = [this] { SubmitClick(); };
  ClearButton = MakeChild<Tvr_Button>(this);
  account_kit::SetUpButton(*ClearButton, "m9_001", 35, 186, 48, 20);
  // Clearing is simply opening again: both editors are wiped and the name editor is handed to
  // ShowModal once more.
  ClearButton->OnClick = [this] { Open(); };
}

Tvr_MonthCardForm3::~Tvr_MonthCardForm3() {
  if (vr_MonthCardForm3 == this) vr_MonthCardForm3 = nullptr;
  WipeEditors();
}

void Tvr_MonthCardForm3::WipeEditors() {
  vd::WipeEditor(*NameEdit);
  vd::WipeEditor(*IdEdit);
}

void Tvr_MonthCardForm3::Draw() {
  using account_kit::kDarkText;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  // The picture is narrower than the title: its right part is drawn again
  // further right.
  canvas.DrawPictureRect(Picture, 480, Top, Rect(180, 0, 260, 240), true);
  account_kit::DrawText(*this, 2, 20, 18, kDarkText, 280, GBK("网络游戏防沉迷登记系统"));
  account_kit::DrawText(*this, 0, 60, 46, kDarkText, 180, GBK("请认真填写以下资料"));
  account_kit::DrawText(*this, 0, 14, 70, kDarkText, 192, GBK("真实姓名:"));
  account_kit::DrawText(*this, 0, 14, 124, kDarkText, 192, GBK("身份证号:"));
}

void Tvr_MonthCardForm3::Open() {
  WipeEditors();
  account_kit::Focus(this);
  account_kit::ShowModal(*this, NameEdit);
}

void Tvr_MonthCardForm3::Close() {
  WipeEditors();
  account_kit::HideModal(*this);
}

void Tvr_MonthCardForm3::SubmitClick() {
  account_kit::TSecretCopy name, id;
  account_kit::TakeUpper(*NameEdit, name);
  account_kit::TakeUpper(*IdEdit, id);
  // Done before the check, so the typed data leaves the editors whatever the outcome.
  WipeEditors();
  // -1 is neither of the two accepted results, so a name or number of the wrong length goes
  // straight to the bad-input message without being checked further.
  int32_t check = -1;
  if (name.Text.size() >= kShortestLegalName && id.Text.size() == kIdentityNumberBytes)
    check = CheckIdentityNumber(id.Text, platform::Now());
  // Only this branch sends. Without a message sender it ends quietly, with the editors already
  // empty.
  if (check == kIdentityAdult) {
    if (vr_MsgSender) vr_MsgSender->SendLegalName(name.Text, id.Text);
  } else if (check == kIdentityMinor) {
    // The game is ended by the callback given to the message, not by this method.
    account_kit::Message(GBK("很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。"),
                         QuitForMinor);
  } else {
    // Any other result lands here, and the callback opens the form with empty editors for another
    // try.
    account_kit::Message(GBK("您所提供的认证资讯不规范"), ReopenLegalNameForm);
  }
}
