/*
 * Takes a card number and a password from two editors and sends them as one recharge request. The
 * secrets live in the editors only between showing and the next OK or Cancel: opening, closing,
 * pressing OK and destruction each wipe both. OK works on its own copies, so the wipe can come
 * before the checks. Cancel keeps the window for another opening, while a sent card queues it to
 * be freed.
 */
#include "windows/control/use_point_card_form.h"

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "tools/form4.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/widget_canvas.h"
#include "windows/control/account_form_kit.h"
#include "windows/control/secret_editing.h"

namespace {

constexpr int32_t kPointCardEditorBytes = 18;

// Length in bytes with both ends included: 9 is refused, 10 and 20 pass. It looks at nothing but
// the length.
bool PointCardTextFits(const std::string& Text) {
  return Text.size() >= 10 && Text.size() <= 20;
}

}  // namespace

Tvr_UsePointCardForm::Tvr_UsePointCardForm() {
  account_kit::SetUpDialog(*this, 242, 188, 150, 240, "add002");
  NumberEdit = MakeChild<Tvr_Editor>(this);
  account_kit::SetUpEditor(*NumberEdit, 58, 80, 152, 32, kPointCardEditorBytes, "cwugon26");
  PasswordEdit = MakeChild<Tvr_PasswdEditor>(this);
  account_kit::SetUpEditor(*PasswordEdit, 58, 134, 152, 32, kPointCardEditorBytes, "cwugon26");
  account_kit::ChainEditors(*NumberEdit, *PasswordEdit);
  // These two handlers are set after ChainEditors so that they are the ones that stay. Enter in
  // the password editor then does nothing, and Tab leads back to the number.
  PasswordEdit->OnEnter = nullptr;
  PasswordEdit->OnTab = [this](uint16_t&, TShiftState) { account_kit::Focus(NumberEdit); };
  OkButton = MakeChild<Tvr_ModalButton>(this);
  account_kit::SetUpButton(*OkButton, "yes001", 65, 186, 48, 20);
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeChild<Tvr_Button>(this);
  account_kit::SetUpButton(*CancelButton, "yes002", 178, 186, 48, 20);
  CancelButton->OnClick = [this] { Close(); };
}

Tvr_UsePointCardForm::~Tvr_UsePointCardForm() {
  // The global is cleared only while it still names this window, so destroying another instance
  // leaves it alone.
  if (vr_UsePointCardForm == this) vr_UsePointCardForm = nullptr;
  WipeEditors();
}

void Tvr_UsePointCardForm::WipeEditors() {
  vd::WipeEditor(*NumberEdit);
  vd::WipeEditor(*PasswordEdit);
}

void Tvr_UsePointCardForm::Draw() {
  using account_kit::kDarkText;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawPictureRect(Picture, 480, Top, Rect(180, 0, 260, 240), true);
  account_kit::DrawText(*this, 2, 90, 18, kDarkText, 280, GBK("设定储值点数"));
  account_kit::DrawText(*this, 0, 44, 70, kDarkText, 192, GBK("请输入储值卡卡号"));
  account_kit::DrawText(*this, 0, 44, 124, kDarkText, 192, GBK("请输入储值卡密码"));
}

void Tvr_UsePointCardForm::Open() {
  WipeEditors();
  account_kit::Focus(this);
  account_kit::ShowModal(*this, NumberEdit);
}

void Tvr_UsePointCardForm::Close() {
  WipeEditors();
  account_kit::HideModal(*this);
}

void Tvr_UsePointCardForm::OkClick() {
  account_kit::TSecretCopy number, password;
  account_kit::TakeUpper(*NumberEdit, number);
  account_kit::TakeUpper(*PasswordEdit, password);
  // The OK button hides the window after every press: nothing typed waits in it.
  WipeEditors();
  // Comes after the wipe, so a press refused here or by the length check also costs the player the
  // typed text.
  if (Form4 && (Form4->Visible || Form4->IsAwaitingReply())) {
    account_kit::Message(GBK("内挂正在进行充值操作"));
    return;
  }
  if (!PointCardTextFits(number.Text) || !PointCardTextFits(password.Text)) {
    account_kit::Message(GBK("卡片资料错误，请重新输入"));
    return;
  }
  SendPointCardRecharge(number.Text, password.Text, 0);
  // This runs inside a click of a button the window owns, so the window must outlive the call and
  // is freed later.
  account_kit::FreeLater(vr_UsePointCardForm, this);
}
