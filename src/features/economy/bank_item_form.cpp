/*
 * Opens the storage window, making it on first use, and settles the answer to the storage fee
 * question against the own character's money.
 */
#include "features/economy/bank_item_form.h"

#include "features/economy/bank_handle.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "world/own/role.h"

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

void TVQ_BankItemForm::OnStoreAnswer(bool OK, int32_t Tag) {
  if (MenuHandler) MenuHandler->SetModal(true, this);
  if (OK) {
    // Widened to 64 bits before multiplying: 100000 units at a fee of 50000 make 5000000000, more
    // than an int32_t holds.
    const int64_t cost = static_cast<int64_t>(Tag) * vr_StorageFee;
    if (vr_Role1 && cost <= static_cast<int64_t>(vr_Role1->FMoney)) {
      if (vr_BankHandle) FStoreRequests += static_cast<int32_t>(vr_BankHandle->FPendingIds.size());
    } else if (vr_NoteForm) {
      vr_NoteForm->ShowNotice(GBK("您的钱不够喔"), 0);
    }
  }
  // Comes after the count above has read the list's size; a refusal or too little money empties
  // the lists too.
  if (vr_BankHandle) vr_BankHandle->ClearPending();
}
