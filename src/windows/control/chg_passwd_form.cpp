#include "windows/control/chg_passwd_form.h"

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/widget_canvas.h"
#include "windows/control/account_form_kit.h"
#include "windows/control/secret_editing.h"

namespace {

constexpr int32_t kPasswordEditorBytes = 10;

// Only printable ASCII: a password typed here must also be typeable in the
// login form, whose editor the server compares it with.
bool PasswordCharsUsable(const std::string& Text) {
  for (char c : Text) {
    const auto b = static_cast<uint8_t>(c);
    if (b < 32 || b > 126) return false;
  }
  return true;
}

}  // namespace

Tvr_ChgPasswdForm::Tvr_ChgPasswdForm() {
  account_kit::SetUpDialog(*this, 190, 120, 254, 300, "add007");
  for (size_t n = 0; n < Editors.size(); ++n) {
    auto* e = MakeChild<Tvr_PasswdEditor>(this);
    account_kit::SetUpEditor(*e, 48, 32 + 54 * static_cast<int32_t>(n), 132, 32, kPasswordEditorBytes, "yes003");
    Editors[n] = e;
  }
  for (size_t n = 0; n + 1 < Editors.size(); ++n) account_kit::ChainEditors(*Editors[n], *Editors[n + 1]);
  Editors[3]->OnEnter = [this](uint16_t&, TShiftState) { ConfirmClick(); };
  Editors[3]->OnTab = [this](uint16_t&, TShiftState) { account_kit::Focus(Editors[0]); };

  OkButton = MakeChild<Tvr_ModalButton>(this);
  account_kit::SetUpButton(*OkButton, "yes001", 35, 242, 48, 20);
  OkButton->OnClick = [this] { ConfirmClick(); };
  CancelButton = MakeChild<Tvr_ModalButton>(this);
  account_kit::SetUpButton(*CancelButton, "yes002", 148, 242, 48, 20);
  CancelButton->OnClick = [this] { CancelClick(); };
}

Tvr_ChgPasswdForm::~Tvr_ChgPasswdForm() {
  if (vr_ChgPasswdForm == this) vr_ChgPasswdForm = nullptr;
  for (Tvr_PasswdEditor* e : Editors) vd::WipeEditor(*e);
}

void Tvr_ChgPasswdForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  const std::string* const labels[] = {&GBK("输入旧密码"), &GBK("输入新密码"), &GBK("确认新密码"), &GBK("输入暗码")};
  for (int32_t n = 0; n < 4; ++n)
    account_kit::DrawText(*this, 0, 34, 20 + 54 * n, account_kit::kDarkText, 96, *labels[n]);
}

void Tvr_ChgPasswdForm::Open() {
  for (Tvr_PasswdEditor* e : Editors) vd::WipeEditor(*e);
  account_kit::Focus(Editors[0]);
  SetVisible(true);
}

void Tvr_ChgPasswdForm::ConfirmClick() {
  std::array<account_kit::TSecretCopy, 4> t;
  for (size_t n = 0; n < t.size(); ++n) account_kit::TakeUpper(*Editors[n], t[n]);
  const std::string* refusal = nullptr;
  // An empty new password is refused too: the login form takes none, so the
  // account could never be entered again.
  if (t[1].Text.empty() || !PasswordCharsUsable(t[1].Text))
    refusal = t[1].Text.empty() ? &GBK("新密码输入错误") : &GBK("密码请用英文字母或数字");
  else if (t[1].Text != t[2].Text)
    refusal = &GBK("新密码输入错误");
  if (refusal) {
    account_kit::Notice(*refusal);
    vd::WipeEditor(*Editors[1]);
    vd::WipeEditor(*Editors[2]);
    return;
  }
  if (vr_MsgSender) vr_MsgSender->SendChangePassword(t[0].Text, t[1].Text, t[3].Text);
  for (Tvr_PasswdEditor* e : Editors) vd::WipeEditor(*e);
  account_kit::FreeLater(vr_ChgPasswdForm, this);
}

void Tvr_ChgPasswdForm::CancelClick() {
  // The old password and the second code would otherwise wait in the hidden
  // window until it is next opened.
  for (Tvr_PasswdEditor* e : Editors) vd::WipeEditor(*e);
}
