/*
 * Turns the bank's recorded deposit and stored items into what the player sees: a prompt text that
 * ends in the deposit, and a modal list whose lines are rebuilt from FItems on each opening.
 */
#include "features/economy/bank_handle.h"

#include <string>

#include "data/item_table.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "windows/items/talk_form.h"

void TVQ_BankHandle::AskWithdraw() {
  ++FWithdrawAsks;
  FWithdrawPrompt = GBK("请输入金额 1..") + std::to_string(vr_BankDeposit);
}

void TVQ_BankHandle::ShowStoredItems() {
  if (vr_BankItemUnits == 0) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("您没有任何物品"), 0);
    return;
  }
  if (!vr_BankReciveObjForm) vr_BankReciveObjForm = new TVQ_BankReciveObjForm();
  // An empty answer before unregistered the list; it comes back here.
  if (MenuHandler && !MenuHandler->IsRegistered(vr_BankReciveObjForm)) MenuHandler->RegisterForm(vr_BankReciveObjForm);
  TVQ_BankListBox& box = *vr_BankReciveObjForm->ListBox;
  box.Clear();
  // Both bounds are needed: FItemCount says how many entries are filled, and the vector itself may
  // be shorter than that.
  for (int32_t i = 0; i < FItemCount && i < static_cast<int32_t>(FItems.size()); ++i) {
    const TBankItem& item = FItems[static_cast<size_t>(i)];
    std::string name = ItemRecordOfId(static_cast<uint16_t>(item.ItemId)).Name.str();
    // Pads by bytes: a name of 6 bytes gets 9 spaces, and one of 15 or more is kept whole.
    if (name.size() < 15) name.append(15 - name.size(), ' ');
    box.FLines.push_back(name + " X " + std::to_string(item.Count));
  }
  box.FItemCount = static_cast<int32_t>(box.FLines.size());
  if (vr_TalkForm) vr_TalkForm->SetVisible(false);
  if (MenuHandler) {
    MenuHandler->SetFormVisible(vr_BankReciveObjForm, true);
    MenuHandler->SetModal(true, vr_BankReciveObjForm);
  }
}
