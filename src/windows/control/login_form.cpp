#include "windows/control/login_form.h"

#include "app/form1.h"
#include "app/stage_ctrl.h"
#include "base/settings.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/secret_editing.h"

namespace {

constexpr int32_t kLoginEditorBytes = 10;
constexpr size_t kShortestAccount = 4;
constexpr size_t kShortestPassword = 5;
// The automatic-login record keeps the gateway address in 15 bytes.
constexpr size_t kRecordAddressBytes = 15;
constexpr int32_t kBusyCursor = 11;

// The simplified picture name with the "s" suffix, else the traditional one.
std::string LoginPictureName(const char* Base) {
  return ChineseType == 0 ? std::string(Base) + "s" : std::string(Base);
}

void LayOutLoginEditor(Tvr_Editor& Editor, int32_t Top) {
  Editor.SetFontSize(2);
  Editor.SetMaxLength(kLoginEditorBytes);
  Editor.SetFontColor(0xFFE0);
  Editor.SetBackColor(0);
  Editor.CaretPicture = WidgetCanvas().PictureId("crt007");
  Editor.SetBounds(274, Top, 130, 26);
}

void FocusLoginControl(Tvr_GrBasic* Control) {
  if (MenuHandler) MenuHandler->SetFocus(Control);
}

// A working copy of a typed password, overwritten however the attempt ends.
struct TLoginSecretCopy {
  std::string Text;
  ~TLoginSecretCopy() { SecureClear(Text); }
};

}  // namespace

Tvr_LoginForm::Tvr_LoginForm() {
  SetBounds(105, 170, 591, 284);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId(LoginPictureName("log010"));

  AccountEdit = MakeChild<Tvr_Editor>(this);
  LayOutLoginEditor(*AccountEdit, 92);
  PasswordEdit = MakeChild<Tvr_PasswdEditor>(this);
  LayOutLoginEditor(*PasswordEdit, 152);
  vd::ReserveSecretRoom(*PasswordEdit);
  AccountEdit->OnEnter = [this](uint16_t&, TShiftState) { FocusLoginControl(PasswordEdit); };
  AccountEdit->OnTab = AccountEdit->OnEnter;
  PasswordEdit->OnEnter = [this](uint16_t&, TShiftState) { LoginClick(); };
  PasswordEdit->OnTab = [this](uint16_t&, TShiftState) { FocusLoginControl(AccountEdit); };

  OkButton = MakeChild<Tvr_Button>(this);
  OkButton->Picture = canvas.PictureId(LoginPictureName("log011"));
  OkButton->SetBounds(159, 215, 48, 20);
  OkButton->OnClick = [this] { LoginClick(); };
  ResetButton = MakeChild<Tvr_Button>(this);
  ResetButton->Picture = canvas.PictureId(LoginPictureName("log012"));
  ResetButton->SetBounds(285, 215, 48, 20);
  ResetButton->OnClick = [this] { ResetClick(); };
  // Exit hides the form when its pressed frame is over, then acts.
  ExitButton = MakeChild<Tvr_DoCloseButton>(this);
  ExitButton->Picture = canvas.PictureId(LoginPictureName("log013"));
  ExitButton->SetBounds(409, 215, 48, 20);
  ExitButton->OnClick = [this] { ExitClick(); };

  AccountEdit->SetText(LoginAccount);
  if (!LoginPassword.empty()) {
    PasswordEdit->SetText(LoginPassword);
    // The editor holds it now; the launcher's copy is not needed again.
    SecureClear(LoginPassword);
  }
  vr_LoginForm = this;
}

Tvr_LoginForm::~Tvr_LoginForm() {
  if (vr_LoginForm == this) vr_LoginForm = nullptr;
  vd::WipeEditor(*AccountEdit);
  vd::WipeEditor(*PasswordEdit);
}

void Tvr_LoginForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void Tvr_LoginForm::RefuseInput(const std::string& Text) {
  // Through the global: the box may be answered after the form is gone.
  auto unlock = [] {
    if (vr_LoginForm) vr_LoginForm->ResetAndUnlock();
  };
  if (vr_MessageForm)
    vr_MessageForm->ShowMessageCb(Text, unlock);
  else
    unlock();
}

void Tvr_LoginForm::LoginClick() {
  if (FBusy) return;
  FBusy = true;
  std::string account = AccountEdit->Text;
  TLoginSecretCopy typed{PasswordEdit->Text};
  std::string& password = typed.Text;
  vd::GbkUpperInPlace(account);
  vd::GbkUpperInPlace(password);

  const std::string* refusal = nullptr;
  if (account.empty())
    refusal = &GBK("账号未填写");
  else if (account.size() < kShortestAccount)
    refusal = &GBK("账号或密码太简单,请重新输入");
  else if (password.empty())
    refusal = &GBK("密码未填写");
  else if (password.size() < kShortestPassword)
    refusal = &GBK("账号或密码太简单,请重新输入");
  if (refusal) {
    RefuseInput(*refusal);
    return;
  }

  ++FTryCount;
  if (vr_Cursor) vr_Cursor->SetKind(kBusyCursor);
  if (Tvr_StageCtrl* stage = vr_StageCtrl) {
    if (FTryCount == 1) {
      stage->GatewayAddress = ::GatewayAddress;
      stage->GatewayPort = ::GatewayPort;
    }
    // A connection that is up is used again; one that never came up (the
    // stage controller refused the texts, or nothing was sent yet) is made.
    const bool connected = vr_Commute && vr_Commute->FGameConnected;
    if (connected)
      stage->Login(account, password);
    else
      stage->Connect(account, password);
    stage->ResumeAddress = stage->GatewayAddress.substr(0, kRecordAddressBytes);
  }
}

void Tvr_LoginForm::ResetClick() {
  if (FLastLoginResult == 2) AccountEdit->SetText(LoginAccount);
  vd::WipeEditor(*PasswordEdit);
  FocusLoginControl(AccountEdit);
}

void Tvr_LoginForm::ResetAndUnlock() {
  ResetClick();
  FBusy = false;
}

void Tvr_LoginForm::ExitClick() {
  // The stage controller marks the end of the game before it disconnects,
  // so that its own disconnect is not taken for a lost connection.
  if (vr_StageCtrl) {
    vr_StageCtrl->ExitGame();
    return;
  }
  if (vr_Commute) vr_Commute->Disconnect();
}

void Tvr_LoginForm::SetAccount(const std::string& Text) {
  AccountEdit->SetText(Text);
}

void Tvr_LoginForm::SetAccountAndPassword(const std::string& Account, const std::string& Password) {
  AccountEdit->SetText(Account);
  vd::WipeEditor(*PasswordEdit);
  PasswordEdit->SetText(Password);
}
