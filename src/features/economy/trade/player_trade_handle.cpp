/*
 * Keeps the client's state of a trade between two players: the slots and money offered on both
 * sides, the trade window and the final question. Items reported as offered move from the own bag
 * into the own slots and come back when withdrawn or when EndLocally closes the trade;
 * TakeOtherOffer pays in the other side. The handle lives in vr_PlayerTradeHandle and its window
 * in vr_PlayerTradeItemForm, and destroying the handle also releases the window.
 */
#include "features/economy/trade/player_trade_handle.h"

#include "base/file_log.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"

namespace player_trade {

using TSide = std::array<TradeSlot, TVQ_PlayerTradeHandle::kSlots>;

// Id 0 marks an empty slot and never matches. State is not compared.
bool SameTradeItem(const TradeSlot& S, uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  return S.ItemId != 0 && S.ItemId == ItemId && S.Value == Value && S.Byte == Byte;
}

TradeSlot* FirstEmptySlot(TSide& Slots) {
  for (TradeSlot& s : Slots)
    if (s.ItemId == 0) return &s;
  return nullptr;
}

TradeSlot* FirstEqualSlot(TSide& Slots, uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  for (TradeSlot& s : Slots)
    if (SameTradeItem(s, ItemId, Value, Byte)) return &s;
  return nullptr;
}

// Ids 351 to 360 need no player record: 351 gives GM351. An unknown id gives an empty name.
std::string TraderName(int32_t Id) {
  if (Id >= 351 && Id <= 360) return "GM" + std::to_string(Id);
  const Tvr_Player* p = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
  return p ? p->GetName() : std::string();
}

}  // namespace player_trade

TVQ_PlayerTradeHandle::TVQ_PlayerTradeHandle() {
  if (vr_PlayerTradeItemForm) {
    // A window left from an earlier trade goes first.
    TVQ_PlayerTradeItemForm* old = vr_PlayerTradeItemForm;
    // Cleared before the old form is released, so the global does not name a form waiting to be
    // freed.
    vr_PlayerTradeItemForm = nullptr;
    if (MenuHandler) {
      MenuHandler->UnregisterForm(old);
      MenuHandler->QueueFree(old);
    } else {
      delete old;
    }
  }
  vr_PlayerTradeItemForm = new TVQ_PlayerTradeItemForm();
  vr_PlayerTradeItemForm->UpdateScrollRanges();
  if (MenuHandler) {
    MenuHandler->RegisterForm(vr_PlayerTradeItemForm);
    MenuHandler->SetFormVisible(vr_PlayerTradeItemForm, true);
    MenuHandler->SetModal(true, vr_PlayerTradeItemForm);
  } else {
    vr_PlayerTradeItemForm->Visible = 1;
  }
  FOwnName = vr_Role1 ? vr_Role1->MyName() : std::string();
}

TVQ_PlayerTradeHandle::~TVQ_PlayerTradeHandle() {
  // ReleasePlayerTrade has cleared this already; the test covers a handle deleted directly and
  // leaves another current trade alone.
  if (vr_PlayerTradeHandle == this) vr_PlayerTradeHandle = nullptr;
  TVQ_PlayerTradeItemForm* form = vr_PlayerTradeItemForm;
  vr_PlayerTradeItemForm = nullptr;
  if (!form) return;
  if (MenuHandler) {
    // Modal state is given up while the form is still registered, and freeing is queued last.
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
  // Cleared before the delete, so code run by the destructor finds no current trade.
  vr_PlayerTradeHandle = nullptr;
  delete trade;
}

void TVQ_PlayerTradeHandle::SetTraders(int32_t FirstId, int32_t SecondId) {
  const std::string first = player_trade::TraderName(FirstId);
  FOwnName = vr_Role1 ? vr_Role1->MyName() : std::string();
  // The other trader is whichever of the two does not carry the own name.
  FOtherName = first != FOwnName ? first : player_trade::TraderName(SecondId);
}

void TVQ_PlayerTradeHandle::OwnItemAdded(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  TradeSlot* s = player_trade::FirstEmptySlot(FOwnSlots);
  // With all slots taken it returns before the bag is touched.
  if (!s) return;
  if (vr_Role1 && vr_Role1->RemoveBagItem(ItemId, Value, Byte, 0) == 0) {
    // The trade window offers every usable entry, not only free ones: one
    // taken out of the waist pack (5) or a tool at work (4) has left the bag
    // too once the server reports it offered.
    uint8_t state = 1;
    while (state < 16 && vr_Role1->RemoveBagItem(ItemId, Value, Byte, state) == 0) ++state;
    // The item still takes a slot below, so the window follows the server even when the bag does
    // not.
    if (state == 16) WriteInfoLog("trade: offered item " + std::to_string(ItemId) + " is in no usable bag entry");
  }
  *s = TradeSlot{ItemId, Value, Byte, 0};
  ++FOwnCount;
  if (vr_PlayerTradeItemForm) vr_PlayerTradeItemForm->UpdateScrollRanges();
}

void TVQ_PlayerTradeHandle::OwnItemWithdrawn(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  TradeSlot* s = player_trade::FirstEqualSlot(FOwnSlots, ItemId, Value, Byte);
  // Without a matching slot nothing goes back to the bag, so a repeated withdrawal adds no item.
  if (!s) return;
  *s = TradeSlot{};
  --FOwnCount;
  if (vr_Role1) vr_Role1->AddBagItem(ItemId, Value, Byte, 0);
  if (vr_PlayerTradeItemForm) vr_PlayerTradeItemForm->UpdateScrollRanges();
}

// Only records the offer; the own bag gains nothing until TakeOtherOffer.
void TVQ_PlayerTradeHandle::OtherItemAdded(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  TradeSlot* s = player_trade::FirstEmptySlot(FOtherSlots);
  if (!s) return;
  *s = TradeSlot{ItemId, Value, Byte, 0};
  ++FOtherCount;
}

void TVQ_PlayerTradeHandle::OtherItemWithdrawn(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  TradeSlot* s = player_trade::FirstEqualSlot(FOtherSlots, ItemId, Value, Byte);
  if (!s) return;
  *s = TradeSlot{};
  --FOtherCount;
}

void TVQ_PlayerTradeHandle::ReturnOwnItems() {
  for (TradeSlot& s : FOwnSlots)
    if (s.ItemId != 0 && vr_Role1) vr_Role1->AddBagItem(s.ItemId, s.Value, s.Byte, s.State);
  // Emptied so that a second call returns nothing more.
  FOwnSlots.fill(TradeSlot{});
  FOwnCount = 0;
}

void TVQ_PlayerTradeHandle::TakeOtherOffer() {
  // Leaves the offer in place when there is no role to receive it.
  if (!vr_Role1) return;
  vr_Role1->FMoney += static_cast<uint32_t>(FOtherMoney);
  for (const TradeSlot& s : FOtherSlots)
    if (s.ItemId != 0) vr_Role1->AddBagItem(s.ItemId, s.Value, s.Byte, s.State);
  // Taken once: the other offer is now in the own bags and money.
  FOtherSlots.fill(TradeSlot{});
  FOtherCount = 0;
  FOtherMoney = 0;
}

void TVQ_PlayerTradeHandle::EndLocally() {
  if (vr_Role1) vr_Role1->FMoney += FOwnMoney;
  FOwnMoney = 0;
  ReturnOwnItems();
  // Deletes this object when it is the current trade, so it must stay the last statement, after
  // money and items are back.
  if (vr_PlayerTradeHandle == this) ReleasePlayerTrade();
}

void TVQ_PlayerTradeHandle::AskFinalConfirm() {
  // The answer handler looks up the current trade when the reply comes and holds no pointer to
  // this one, which may be gone by then.
  if (vr_ConfirmForm)
    vr_ConfirmForm->Confirm(kConfirmTag, GBK("你确认要完成此交易吗？"), [](bool Yes, int32_t) { FinalAnswer(Yes); });
}

// Yes only tells the server and keeps the trade and its window; No also ends the trade here at
// once, without waiting for a reply.
void TVQ_PlayerTradeHandle::FinalAnswer(bool Yes) {
  if (Yes) {
    if (vr_MsgSender) vr_MsgSender->SendTradeAction(3);
    if (MenuHandler && vr_PlayerTradeItemForm) MenuHandler->SetModal(true, vr_PlayerTradeItemForm);
    return;
  }
  if (vr_MsgSender) vr_MsgSender->SendTradeAction(4);
  if (vr_PlayerTradeHandle) vr_PlayerTradeHandle->EndLocally();
}

// Only sends the request; slots, money and window stay as they are.
void TVQ_PlayerTradeHandle::CloseClicked() {
  if (vr_MsgSender) vr_MsgSender->SendTradeAction(0);
}
