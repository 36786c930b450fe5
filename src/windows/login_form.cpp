/*
 * Hands the account and password to the stage controller, setting the gateway before connecting;
 * without a controller nothing starts, and the password is cleared on destruction.
 */
#include "windows/login_form.h"

#include "app/form1.h"
#include "app/settings.h"
#include "app/stage_ctrl.h"

Tvr_LoginForm::Tvr_LoginForm(const std::string& Account, const std::string& Password)
    : AccountText(Account), PasswordText(Password) {}

Tvr_LoginForm::~Tvr_LoginForm() {
  SecureClear(PasswordText);
}

void Tvr_LoginForm::StartLogin() {
  if (!vr_StageCtrl) return;
  vr_StageCtrl->GatewayAddress = GatewayAddress;
  vr_StageCtrl->GatewayPort = GatewayPort;
  Waiting = true;
  vr_StageCtrl->Connect(AccountText, PasswordText);
}
