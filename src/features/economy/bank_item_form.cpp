#include "features/economy/bank_item_form.h"

#include "ui/menu_handler.h"

TVQ_BankItemForm* vr_BankItemForm = nullptr;

void ShowBankItemForm() {
  if (!vr_BankItemForm) {
    vr_BankItemForm = new TVQ_BankItemForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_BankItemForm);
  }
  if (MenuHandler)
    MenuHandler->SetFormVisible(vr_BankItemForm, true);
  else
    vr_BankItemForm->SetVisible(true);
}
