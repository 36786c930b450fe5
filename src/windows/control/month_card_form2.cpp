/*
 * Asks for the account and password of the player a card is meant for, and holds that card in two
 * fields meanwhile. Open starts with everything empty, while OK, Cancel and the destructor all go
 * through DropSecrets, so the card and the typed password are cleared together. OK sends nothing;
 * Cancel also gives up the window itself.
 */
#include "windows/control/month_card_form2.h"

#include "base/settings.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/widget_canvas.h"
#include "windows/control/account_form_kit.h"
#include "windows/control/secret_editing.h"

namespace {
constexpr int32_t kRecipientEditorBytes = 10;
}  // namespace

Tvr_MonthCardForm2::Tvr_MonthCardForm2() {
  account_kit::SetUpDialog(*this, 250, 150, 254, 240, "add002");
  AccountEdit = MakeChild<Tvr_Editor>(this);
  account_kit::SetUpEditor(*AccountEdit, 48, 80, 132, 32, kRecipientEditorBytes, "yes003");
  PasswordEdit = MakeChild<Tvr_PasswdEditor>(this);
  account_kit::SetUpEditor(*PasswordEdit, 48, 134, 132, 32, kRecipientEditorBytes, "yes003");
  account_kit::ChainEditors(*AccountEdit, *PasswordEdit);
  // Set after ChainEditors, so these are the handlers the password editor ends up with: Enter
  // confirms, and Tab leads back to the account.
  PasswordEdit->OnEnter = [this](uint16_t&, TShiftState) { OkClick(); };
  PasswordEdit->OnTab = [this](uint16_t&, TShiftState) { account_kit::Focus(AccountEdit); };
  OkButton = MakeChild<Tvr_ModalButton>(this);
  account_kit::SetUpButton(*OkButton, "yes001", 35, 186, 48, 20);
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeChild<Tvr_ModalButton>(this);
  account_kit::SetUpButton(*CancelButton, "yes002", 148, 186, 48, 20);
  CancelButton->OnClick = [this] { CancelClick(); };
}

Tvr_MonthCardForm2::~Tvr_MonthCardForm2() {
  if (vr_MonthCardForm2 == this) vr_MonthCardForm2 = nullptr;
  vd::WipeEditor(*AccountEdit);
  DropSecrets();
}

// The account name is left alone here; Open and the destructor wipe it separately, so it survives
// an OK.
void Tvr_MonthCardForm2::DropSecrets() {
  vd::WipeEditor(*PasswordEdit);
  SecureClear(FCardNumber);
  SecureClear(FCardPassword);
}

void Tvr_MonthCardForm2::Draw() {
  using account_kit::kDarkText;
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  account_kit::DrawText(*this, 0, 34, 20, kDarkText, 180, GBK("设定受储值玩家资料"));
  account_kit::DrawText(*this, 0, 34, 70, kDarkText, 192, GBK("请输入受储值人帐号"));
  account_kit::DrawText(*this, 0, 34, 124, kDarkText, 192, GBK("请输入受储值人密码"));
}

void Tvr_MonthCardForm2::Open() {
  vd::WipeEditor(*AccountEdit);
  // This also clears FCardNumber and FCardPassword, so a card has to be put into them after Open;
  // one stored earlier is lost.
  DropSecrets();
  account_kit::Focus(AccountEdit);
  SetVisible(true);
}

void Tvr_MonthCardForm2::OkClick() {
  // Nothing is sent for the recipient, so nothing secret is kept for it
  // while the window waits hidden.
  DropSecrets();
}

void Tvr_MonthCardForm2::CancelClick() {
  DropSecrets();
  // The call comes from a handler owned by a child button of this window, so the window must
  // outlive the click.
  account_kit::FreeLater(vr_MonthCardForm2, this);
}
