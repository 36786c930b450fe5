/*
 * Runs a visit to the bank: deposit, withdrawal, remittance, storing and taking items, and the
 * portable bank bag that can stand in for a counter. The visit object makes its two windows, and
 * EndBankVisit drops both with it. Prompts answer later through callbacks that look vr_BankHandle
 * up again, so an answer after the visit has ended does nothing. Money orders and item withdrawals
 * call UseBankBag just before their message is sent.
 */
#include "features/economy/bank/bank_handle.h"

#include <charconv>
#include <string>

#include "app/game_set.h"
#include "base/file_log.h"
#include "data/item_table.h"
#include "features/economy/bank/bank_item_form.h"
#include "features/economy/bank/bank_recive_obj_form.h"
#include "features/economy/items/trade_rules.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/marn_text_input_form.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/text_input_form.h"
#include "windows/items/talk_form.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace bank_handle_detail {

constexpr uint16_t kBankBagA = 48012;
constexpr uint16_t kBankBagB = 48015;

void BankNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

void HideTalk() {
  if (vr_TalkForm) vr_TalkForm->SetVisible(false);
}

// A typed amount: a whole decimal number from 0 up, else nothing.
bool ReadAmount(const std::string& Text, int32_t& Amount) {
  const char* first = Text.data();
  const char* last = first + Text.size();
  const auto [end, ec] = std::from_chars(first, last, Amount);
  // The whole text must be used up: "12a" stops at the a and is refused, as are empty text and
  // numbers too large for 32 bits. "-5" parses but fails the last test.
  return ec == std::errc() && end == last && Amount >= 0;
}

// A window of an ended visit: out of the window manager and freed once the
// current handler is done; its global is emptied at once.
template <class T>
void DropBankWindow(T*& Global) {
  T* form = Global;
  if (!form) return;
  Global = nullptr;
  if (MenuHandler) {
    // Modality is given up first, while the manager still knows the window.
    if (MenuHandler->FModalForm == form) MenuHandler->SetModal(false, form);
    MenuHandler->UnregisterForm(form);
    // Hidden right away, because the object itself lives on until the queue is worked off.
    form->Visible = 0;
    MenuHandler->QueueFree(form);
  } else {
    delete form;
  }
}

}  // namespace bank_handle_detail

using namespace bank_handle_detail;

TVQ_BankHandle& GetBankHandle() {
  if (!vr_BankHandle) vr_BankHandle = new TVQ_BankHandle();
  return *vr_BankHandle;
}

// Can be called with no visit open. When a method of the visit calls it, that object is deleted,
// so the method must return without touching a member again.
void EndBankVisit() {
  delete vr_BankHandle;
  vr_BankHandle = nullptr;
  // The windows belong to the visit: a new visit makes new ones.
  DropBankWindow(vr_BankReciveObjForm);
  DropBankWindow(vr_BankItemForm);
}

TVQ_BankHandle::TVQ_BankHandle() {
  // Each visit makes its own windows; those of an earlier one go.
  DropBankWindow(vr_BankReciveObjForm);
  DropBankWindow(vr_BankItemForm);
  vr_BankReciveObjForm = new TVQ_BankReciveObjForm();
  vr_BankItemForm = new TVQ_BankItemForm();
  vr_BankItemForm->UpdateBagRanges();
  delete vr_BankClickTimer;
  vr_BankClickTimer = new TvqTime();
  vr_BankClickTimer->StartInterval();
  // No pick of an earlier visit may carry over into this one.
  StorePickByLeft = 0;
  ClearPicks();
}

TVQ_BankHandle::~TVQ_BankHandle() {
  if (vr_BankHandle == this) vr_BankHandle = nullptr;
}

void TVQ_BankHandle::ClearPicks() {
  FPickIds.clear();
  FPickValues.clear();
  FPickBytes.clear();
}

bool TVQ_BankHandle::CanPay(int64_t Amount) {
  // Without a role nothing can be paid. Callers pass amounts from 0 up that fit 32 bits, so the
  // cast leaves them unchanged.
  return vr_Role1 && static_cast<uint32_t>(Amount) <= vr_Role1->FMoney;
}

// -- Money services -----------------------------------------------------------------------

void TVQ_BankHandle::AskDeposit() {
  HideTalk();
  if (vr_TextInputForm)
    vr_TextInputForm->AskText(GBK("请输入存款金额"), [](bool OK, const std::string& Text) {
      if (vr_BankHandle) vr_BankHandle->DepositEntered(OK, Text);
    });
}

void TVQ_BankHandle::DepositEntered(bool OK, const std::string& Text) {
  int32_t amount = 0;
  // A cancelled prompt or unreadable text leaves the visit open; too little money ends it.
  if (!OK || !ReadAmount(Text, amount)) return;
  if (!CanPay(amount)) {
    BankNotice(GBK("您的钱不够喔"));
    // Deletes this object, hence the immediate return.
    EndBankVisit();
    return;
  }
  UseBankBag();
  if (vr_MsgSender) vr_MsgSender->SendCmd33_v2(0, amount);
}

void TVQ_BankHandle::AskWithdraw() {
  if (vr_TextInputForm)
    vr_TextInputForm->AskText(GBK("请输入金额 1..") + std::to_string(vr_BankDeposit),
                              [](bool OK, const std::string& Text) {
                                if (vr_BankHandle) vr_BankHandle->WithdrawEntered(OK, Text);
                              });
  HideTalk();
}

void TVQ_BankHandle::WithdrawEntered(bool OK, const std::string& Text) {
  int32_t amount = 0;
  if (!OK || !ReadAmount(Text, amount)) return;
  // Compared with the deposit at the time of the answer, which may differ from the limit shown in
  // the prompt.
  if (amount > vr_BankDeposit) {
    BankNotice(GBK("您的存款不足"));
    EndBankVisit();
    return;
  }
  UseBankBag();
  if (vr_MsgSender) vr_MsgSender->SendCmd33_v2(1, amount);
}

void TVQ_BankHandle::AskRemitName() {
  // One name prompt at a time: an open one gives way to the new question.
  if (vr_MarnTextInputForm) vr_MarnTextInputForm->Close();
  auto* form = new TMarn_TextInputForm(2);
  vr_MarnTextInputForm = form;
  if (MenuHandler) MenuHandler->RegisterForm(form);
  form->AskText(GBK("请输入对方姓名"), [](bool OK, const std::string& Text) {
    if (vr_BankHandle) vr_BankHandle->RemitNameEntered(OK, Text);
  });
}

void TVQ_BankHandle::RemitNameEntered(bool OK, const std::string& Text) {
  if (!OK) return;
  // Kept in the object because the amount comes from a second prompt, and RemitAmountEntered sends
  // both together.
  FRemitName = Text;
  if (FRemitName.empty()) return BankNotice(GBK("姓名不可为空白"));
  if (vr_TextInputForm)
    vr_TextInputForm->AskNumber(GBK("请输入汇款金额"), 0, [](bool Yes, int32_t Amount) {
      if (vr_BankHandle) vr_BankHandle->RemitAmountEntered(Yes, Amount);
    });
}

void TVQ_BankHandle::RemitAmountEntered(bool OK, int32_t Amount) {
  // A prompt answered without a number gives -1: nothing is sent.
  if (!OK || Amount < 0) return;
  // Unlike a deposit, a remittance the player cannot pay leaves the visit open.
  if (!CanPay(Amount)) return BankNotice(GBK("您的钱不够喔"));
  UseBankBag();
  if (vr_MsgSender) vr_MsgSender->SendCmd33(Amount, FRemitName);
}

void TVQ_BankHandle::CloseBank() {
  if (vr_BankReciveObjForm && MenuHandler) {
    // The windows are taken out while their globals still name them; EndBankVisit empties those,
    // so it has to come afterwards.
    MenuHandler->UnregisterForm(vr_BankReciveObjForm);
    MenuHandler->QueueHide(vr_BankReciveObjForm);
    MenuHandler->SetModal(false, vr_BankReciveObjForm);
  }
  if (vr_BankItemForm && MenuHandler) {
    MenuHandler->UnregisterForm(vr_BankItemForm);
    MenuHandler->QueueHide(vr_BankItemForm);
  }
  EndBankVisit();
  HideTalk();
}

// -- Items --------------------------------------------------------------------------------

void TVQ_BankHandle::RequestStoreQuote(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  const uint8_t tradeClass = ItemRecordOfId(ItemId).TradeClass;
  // Any one reason is enough to refuse: the game set's list, trade class 10 or 11, or the trade
  // rules. A refusal also drops the picks collected so far.
  if ((vr_GameSet && vr_GameSet->IsUnstorableItem(false, ItemId)) || tradeClass == 10 || tradeClass == 11 ||
      !CanTradeItem(ItemId, 1)) {
    BankNotice(GBK("此物品不可储存"));
    ClearPicks();
    return;
  }
  // The offered item is noted before the offer goes out, since the picks do not record which item
  // is being quoted.
  FPendingId = ItemId;
  FPendingValue = Value;
  FPendingByte = Byte;
  if (vr_MsgSender) vr_MsgSender->SendBankOffer(TItemTriple{ItemId, Value, Byte});
}

void TVQ_BankHandle::SetItems(const std::vector<BankEntry>& Items) {
  // Entries beyond kItemSlots are dropped. Old entries behind the new count are not erased, so an
  // index must be checked against FItemCount before use.
  FItemCount = 0;
  for (const BankEntry& e : Items) {
    if (FItemCount >= kItemSlots) break;
    FItems[static_cast<size_t>(FItemCount++)] = e;
  }
}

void TVQ_BankHandle::ShowStoredItems() {
  TVQ_BankReciveObjForm* form = vr_BankReciveObjForm;
  if (!form) return;
  TVQ_BankListBox& list = *form->FList;
  list.FCount = 0;
  list.Clear();
  // Emptiness is judged by the unit count, not by FItemCount; at 0 the lines are already cleared
  // and the window is not brought up.
  if (vr_BankItemUnits == 0) return BankNotice(GBK("您没有任何物品"));
  for (int32_t i = 0; i < FItemCount; ++i) {
    const BankEntry& e = FItems[static_cast<size_t>(i)];
    // Line i stands for item i, the same index TakeOne uses.
    list.AddLine(TVQ_TextListBox::ItemLine(e.ItemId, e.Count));
  }
  HideTalk();
  if (!MenuHandler) return;
  // Registered on first need, and not again while the manager already has it.
  if (!MenuHandler->IsRegistered(form)) MenuHandler->RegisterForm(form);
  MenuHandler->SetFormVisible(form, true);
  MenuHandler->SetModal(true, form);
}

void TVQ_BankHandle::TakeOne(int32_t Index) {
  if (Index < 0 || Index >= FItemCount) return;
  const BankEntry& e = FItems[static_cast<size_t>(Index)];
  if (e.ItemId == 0) return;
  UseBankBag();
  if (vr_MsgSender) vr_MsgSender->SendBankItem(1, TItemTriple{e.ItemId, e.Value, e.Byte}, 1);
}

void TVQ_BankHandle::TakeAmountEntered(bool OK, int32_t Amount) {
  if (OK) {
    // No line chosen: the window keeps its state.
    if (FSelected < 0 || FSelected >= FItemCount) return;
    const BankEntry& e = FItems[static_cast<size_t>(FSelected)];
    if (e.ItemId == 0) return;
    // Other amounts, such as 65536, send nothing, but the window still becomes modal again below.
    if (Amount >= 0 && Amount <= 65535) {
      UseBankBag();
      if (vr_MsgSender) vr_MsgSender->SendBankItem(1, TItemTriple{e.ItemId, e.Value, e.Byte}, Amount);
    }
  }
  if (!vr_BankReciveObjForm) return;
  // Reached after a cancel as well, so the item window gets its modality back from the prompt.
  if (MenuHandler) MenuHandler->RestoreModal(vr_BankReciveObjForm);
  vr_BankReciveObjForm->FList->FTipsOn = 1;
}

// -- The portable bank bag ----------------------------------------------------------------

bool PortableBankBagPresent() {
  if (!vr_Role1) return false;
  const Tvr_Role::TBag& bag = vr_Role1->FBags[2];
  // Bounded by the array size too, so a larger UsedLength cannot lead past the entries.
  for (int32_t k = 0; k < bag.UsedLength && k < Tvr_Role::kBagEntries; ++k) {
    const uint16_t id = bag.Entries[static_cast<size_t>(k)].ItemId;
    if (id == kBankBagA || id == kBankBagB) return true;
  }
  return false;
}

bool CheckPortableBank() {
  Tvr_Man* own = Tvr_Role::OwnMan();
  // True is returned only when this call closed the bank; at a counter, or with the bag still
  // there, nothing happens.
  if (!own || own->FPortableBank == 0 || PortableBankBagPresent()) return false;
  // Cleared first, so a further check does not report the loss again.
  own->FPortableBank = 0;
  BankNotice(GBK("方便袋随身钱庄已损坏"));
  TVQ_BankHandle::CloseBank();
  return true;
}

void UseBankBag() {
  Tvr_Man* own = Tvr_Role::OwnMan();
  // At a counter the flag is 0 and the order needs no bag.
  if (!own || own->FPortableBank == 0 || !vr_Role1) return;
  // The stored index names the bag's entry; once the bag is gone another
  // item may stand there, and that item must not be used for the order.
  const int32_t index = own->FBankItemIndex;
  const Tvr_Role::TBag& bag = vr_Role1->FBags[2];
  // An index outside the used part gives id 0, which matches neither bag: index 12 with 10 entries
  // used ends in the branch below.
  const uint16_t id = index >= 0 && index < bag.UsedLength && index < Tvr_Role::kBagEntries
                          ? bag.Entries[static_cast<size_t>(index)].ItemId
                          : 0;
  if (id != kBankBagA && id != kBankBagB) {
    WriteInfoLog("bank: the portable bank bag is no longer in its entry; the order goes without it");
    // Later orders of this visit then skip the bag as well; the caller sends its message either
    // way.
    own->FPortableBank = 0;
    return;
  }
  // Bag number 3 here is FBags[2], the bag the id was read from.
  vr_Role1->UseBagEntry(3, index, 0);
}

void OpenBankAtCounter() {
  // Clearing the flag keeps a bag from being used for counter orders, and keeps CheckPortableBank
  // from closing the bank for want of one.
  if (Tvr_Man* own = Tvr_Role::OwnMan()) own->FPortableBank = 0;
}
