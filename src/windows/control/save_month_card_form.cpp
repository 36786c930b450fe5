/*
 * Collects a card number and password when the playing time has run out, and sends them from the
 * login stage. Open empties both editors and shows the form; SendCard copies the texts, wipes the
 * editors, pads short texts and hands them on. A card that cannot be sent leads through a message
 * back to Open, while a sent one ends the form. The editors are wiped on every way out.
 */
#include "windows/control/save_month_card_form.h"

#include "app/stage_ctrl.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/widget_canvas.h"
#include "windows/control/account_form_kit.h"
#include "windows/control/secret_editing.h"

namespace {

constexpr int32_t kExpiredCardEditorBytes = 16;
// Short card texts are padded with blanks to this length.
constexpr size_t kPaddedCardBytes = 10;

}  // namespace

Tvr_SaveMonthCardForm::Tvr_SaveMonthCardForm() {
  account_kit::SetUpDialog(*this, 250, 150, 254, 240, "add002");
  NumberEdit = MakeChild<Tvr_Editor>(this);
  account_kit::SetUpEditor(*NumberEdit, 48, 80, 132, 32, kExpiredCardEditorBytes, "yes003");
  PasswordEdit = MakeChild<Tvr_PasswdEditor>(this);
  account_kit::SetUpEditor(*PasswordEdit, 48, 134, 132, 32, kExpiredCardEditorBytes, "yes003");
  account_kit::ChainEditors(*NumberEdit, *PasswordEdit);
  // Enter here sends like OK, while Tab goes back to the number editor.
  PasswordEdit->OnEnter = [this](uint16_t&, TShiftState) { SendCard(); };
  PasswordEdit->OnTab = [this](uint16_t&, TShiftState) { account_kit::Focus(NumberEdit); };
  OkButton = MakeChild<Tvr_ModalButton>(this);
  account_kit::SetUpButton(*OkButton, "yes001", 35, 186, 48, 20);
  OkButton->OnClick = [this] { SendCard(); };
  CancelButton = MakeChild<Tvr_ModalButton>(this);
  account_kit::SetUpButton(*CancelButton, "yes002", 148, 186, 48, 20);
  CancelButton->OnClick = [this] { CancelClick(); };
}

Tvr_SaveMonthCardForm::~Tvr_SaveMonthCardForm() {
  if (vr_SaveMonthCardForm == this) vr_SaveMonthCardForm = nullptr;
  // The editors are children of the form, so they are wiped here while they still exist.
  vd::WipeEditor(*NumberEdit);
  vd::WipeEditor(*PasswordEdit);
}

void Tvr_SaveMonthCardForm::Draw() {
  using account_kit::kDarkText;
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  account_kit::DrawText(*this, 0, 34, 20, kDarkText, 180, GBK("帐号已到期，请重新储值"));
  account_kit::DrawText(*this, 0, 34, 70, kDarkText, 192, GBK("请输入储值卡卡号"));
  account_kit::DrawText(*this, 0, 34, 124, kDarkText, 192, GBK("请输入储值卡密码"));
}

void Tvr_SaveMonthCardForm::Open() {
  vd::WipeEditor(*NumberEdit);
  vd::WipeEditor(*PasswordEdit);
  account_kit::Focus(NumberEdit);
  SetVisible(true);
  // The player types now; the server waits for the card, not the client.
  if (vr_StageCtrl) vr_StageCtrl->Connecting = false;
}

void Tvr_SaveMonthCardForm::SendCard() {
  account_kit::TSecretCopy number, password;
  account_kit::TakeUpper(*NumberEdit, number);
  account_kit::TakeUpper(*PasswordEdit, password);
  // The copies are all that is needed from here on, so a refused card has to be typed again in
  // full.
  vd::WipeEditor(*NumberEdit);
  vd::WipeEditor(*PasswordEdit);
  // Padding applies when both texts fit in 10 bytes: a 7-byte number with a 10-byte password gains
  // three blanks. If either has 11 bytes or more, both go unpadded.
  if (number.Text.size() <= kPaddedCardBytes && password.Text.size() <= kPaddedCardBytes) {
    number.Text.resize(kPaddedCardBytes, ' ');
    password.Text.resize(kPaddedCardBytes, ' ');
  }
  // A card the request cannot carry would leave the stage waiting for an
  // answer that never comes, and the wait ends the program: the player is
  // told and may type the card again.
  if (!account_kit::SendLoginStageCard(number.Text, password.Text, 0)) {
    // The answer comes later, so the form is looked up again through its global instead of being
    // captured.
    account_kit::Message(GBK("卡片资料错误，请重新输入"), [] {
      if (vr_SaveMonthCardForm) vr_SaveMonthCardForm->Open();
    });
    return;
  }
  account_kit::FreeLater(vr_SaveMonthCardForm, this);
}

void Tvr_SaveMonthCardForm::CancelClick() {
  vd::WipeEditor(*NumberEdit);
  vd::WipeEditor(*PasswordEdit);
  if (vr_StageCtrl) vr_StageCtrl->QuitGame();
}
