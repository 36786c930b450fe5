/*
 * Keeps both offers of a player trade and moves items and money between them and the own
 * character. Constructing the record makes the trade window and destroying it takes the window
 * away, so the window lasts as long as the record. Own items leave the bag while they sit in a
 * slot; the other side's items only fill slots until Settle credits them. Close refunds the own
 * side before freeing the record, while ReleasePlayerTrade alone refunds nothing.
 */
#include "features/economy/player_trade_handle.h"

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"

namespace {

bool SameTradeItem(const TradeSlot& S, uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  // Id 0 marks an empty slot, so it never counts as a match, even when the searched id is 0 too.
  return S.ItemId != 0 && S.ItemId == ItemId && S.Value == Value && S.Byte == Byte;
}

TradeSlot* FirstEmptySlot(std::array<TradeSlot, TVQ_PlayerTradeHandle::kSlots>& Slots) {
  for (TradeSlot& s : Slots)
    if (s.ItemId == 0) return &s;
  return nullptr;
}

TradeSlot* FirstEqualSlot(std::array<TradeSlot, TVQ_PlayerTradeHandle::kSlots>& Slots, uint16_t ItemId, uint16_t Value,
                          uint8_t Byte) {
  for (TradeSlot& s : Slots)
    if (SameTradeItem(s, ItemId, Value, Byte)) return &s;
  return nullptr;
}

std::string TraderName(int32_t Id) {
  if (Id >= 351 && Id <= 360) return "GM" + std::to_string(Id);
  const Tvr_Player* p = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
  return p ? p->GetName() : std::string();
}

}  // namespace

TVQ_PlayerTradeHandle::TVQ_PlayerTradeHandle() {
  if (vr_PlayerTradeItemForm) {
    if (MenuHandler) {
      MenuHandler->SetFormVisible(vr_PlayerTradeItemForm, false);
      MenuHandler->QueueFree(vr_PlayerTradeItemForm);
    } else {
      delete vr_PlayerTradeItemForm;
    }
  }
  vr_PlayerTradeItemForm = new TVQ_PlayerTradeItemForm();
  if (MenuHandler) {
    MenuHandler->RegisterForm(vr_PlayerTradeItemForm);
    MenuHandler->SetFormVisible(vr_PlayerTradeItemForm, true);
    MenuHandler->SetModal(true, vr_PlayerTradeItemForm);
  }
}

TVQ_PlayerTradeHandle::~TVQ_PlayerTradeHandle() {
  // The test spares the global when it already names another trade or none.
  if (vr_PlayerTradeHandle == this) vr_PlayerTradeHandle = nullptr;
  TVQ_PlayerTradeItemForm* form = vr_PlayerTradeItemForm;
  vr_PlayerTradeItemForm = nullptr;
  if (!form) return;
  if (MenuHandler) {
    MenuHandler->SetModal(false, form);
    MenuHandler->UnregisterForm(form);
    MenuHandler->QueueHide(form);
    MenuHandler->QueueFree(form);
  } else {
    delete form;
  }
}

void ReleasePlayerTrade() {
  TVQ_PlayerTradeHandle* trade = vr_PlayerTradeHandle;
  // Cleared before the delete, so nothing reached from the destructor can find the dying record
  // through the global.
  vr_PlayerTradeHandle = nullptr;
  delete trade;
}

void TVQ_PlayerTradeHandle::SetTraders(int32_t FirstId, int32_t SecondId) {
  const std::string first = TraderName(FirstId);
  const std::string second = TraderName(SecondId);
  FOwnName = vr_Role1 ? vr_Role1->MyName() : std::string();
  // With own name A, the traders A and B give B, and so do B and A.
  FOtherName = first != FOwnName ? first : second;
}

void TVQ_PlayerTradeHandle::AddOwnItem(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  TradeSlot* s = FirstEmptySlot(FOwnSlots);
  // Leaving before the bag is touched keeps the item with the player when all twelve slots are
  // taken.
  if (!s) return;
  *s = TradeSlot{ItemId, Value, Byte, 0};
  ++FOwnCount;
  if (vr_Role1) vr_Role1->RemoveBagItem(ItemId, Value, Byte, 0);
}

void TVQ_PlayerTradeHandle::RemoveOwnItem(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  TradeSlot* s = FirstEqualSlot(FOwnSlots, ItemId, Value, Byte);
  // Without this match nothing may enter the bag, or an item that was never offered would be
  // created.
  if (!s) return;
  *s = TradeSlot{};
  --FOwnCount;
  if (vr_Role1) vr_Role1->AddBagItem(ItemId, Value, Byte, 0);
}

void TVQ_PlayerTradeHandle::AddOtherItem(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  TradeSlot* s = FirstEmptySlot(FOtherSlots);
  if (!s) return;
  *s = TradeSlot{ItemId, Value, Byte, 0};
  ++FOtherCount;
}

void TVQ_PlayerTradeHandle::RemoveOtherItem(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  TradeSlot* s = FirstEqualSlot(FOtherSlots, ItemId, Value, Byte);
  if (!s) return;
  *s = TradeSlot{};
  --FOtherCount;
}

void TVQ_PlayerTradeHandle::ReturnOwnItems() {
  if (!vr_Role1) return;
  for (TradeSlot& s : FOwnSlots)
    if (s.ItemId != 0) vr_Role1->AddBagItem(s.ItemId, s.Value, s.Byte, s.State);
  // Emptying the slots keeps a second call from returning the same items again.
  FOwnSlots.fill(TradeSlot{});
  FOwnCount = 0;
}

// Only credits the own character: the slots and the money stay filled, so each call pays out
// again.
void TVQ_PlayerTradeHandle::Settle() {
  if (!vr_Role1) return;
  vr_Role1->FMoney += static_cast<uint32_t>(FOtherMoney);
  for (const TradeSlot& s : FOtherSlots)
    if (s.ItemId != 0) vr_Role1->AddBagItem(s.ItemId, s.Value, s.Byte, s.State);
}

void TVQ_PlayerTradeHandle::AskConfirm() {
  if (vr_ConfirmForm) vr_ConfirmForm->Confirm(kConfirmTag, GBK("你确认要完成此交易吗？"), &OnConfirmAnswer);
}

void TVQ_PlayerTradeHandle::OnConfirmAnswer(bool OK, int32_t /*Tag*/) {
  if (OK) {
    if (vr_MsgSender) vr_MsgSender->SendTradeAction(3);
    if (MenuHandler && vr_PlayerTradeItemForm) MenuHandler->SetModal(true, vr_PlayerTradeItemForm);
    return;
  }
  if (vr_MsgSender) vr_MsgSender->SendTradeAction(4);
  // The handler is static and the trade may have ended before the answer comes, so the global is
  // tested.
  if (vr_PlayerTradeHandle) vr_PlayerTradeHandle->Close();
}

void TVQ_PlayerTradeHandle::Close() {
  if (vr_Role1) vr_Role1->FMoney += static_cast<uint32_t>(FOwnMoney);
  ReturnOwnItems();
  // The refund has to come first, because this call deletes the object; no member may be used
  // after it.
  if (vr_PlayerTradeHandle == this) ReleasePlayerTrade();
}
