// The command panel's answers to the confirmations that activity NPCs ask.
#include "net/msg_sender.h"
#include "windows/control/command_form.h"

void Tvr_CommandForm::OnPaidDivorceConfirmed(bool OK) {
  if (OK && vr_MsgSender) vr_MsgSender->SendCmd138(18, {});
}

void Tvr_CommandForm::OnBuyBlastShipConfirmed(bool OK) {
  if (OK && vr_MsgSender) vr_MsgSender->SendCmd158_72();
}
