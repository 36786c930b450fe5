/*
 * Turns each row of the portable bank menu into a call on the shared bank handle, a server request
 * or both. The base menu finds the clicked row and calls ChooseLine, which ends in Close unless a
 * throttled row is refused or the row is unknown.
 */
#include "features/professions/tolv_vi_bank.h"

#include "features/economy/bank/bank_handle.h"
#include "features/economy/bank/bank_item_form.h"
#include "features/professions/profession_window.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "world/own/role.h"

Ttolv_VIBank::Ttolv_VIBank()
    : Ttolv_VIMenu(GBK("便 利 钱 庄"),
                   {GBK("1. 我想把辛苦赚的钱存起来."), GBK("2. 我想提领一些现金."), GBK("3. 我想寄放物品到钱庄"),
                    GBK("4. 我想领取寄放的物品"), GBK("5. 我想汇钱给别人"), GBK("6. 我想要离开")}) {}

Ttolv_VIBank::~Ttolv_VIBank() {
  if (vr_VIBank == this) vr_VIBank = nullptr;
}

void Ttolv_VIBank::ChooseLine(int32_t Line) {
  switch (Line) {
    case 0:
      GetBankHandle().AskDeposit();
      break;
    case 1:
      if (vr_MsgSender) vr_MsgSender->SendOpenMoneyBank();
      // Rows 1 and 3 send the same request; FAction, 0 here and 1 there, records which of them was
      // chosen.
      GetBankHandle().FAction = 0;
      break;
    case 2:
      if (!vr_Role1 || !vr_Role1->ActionRateOk()) return;
      GetBankHandle();
      ShowBankItemForm();
      break;
    case 3:
      if (!vr_Role1 || !vr_Role1->ActionRateOk()) return;
      if (vr_MsgSender) vr_MsgSender->SendOpenMoneyBank();
      GetBankHandle().FAction = 1;
      break;
    case 4:
      GetBankHandle().AskRemitName();
      break;
    case 5:
      break;
    default:
      return;
  }
  Close();
}

void Ttolv_VIBank::Close() {
  CloseProfessionWindow(vr_VIBank, this);
}
