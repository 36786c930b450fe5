/*
 * Keeps the state of an open auction: the channels, their picture cells and the batch being
 * gathered for sale. The selection window fills FSales through AddSaleSlot; ReleaseSales then
 * gives the items back to the bag, while ClearSales empties the slots and leaves the bag alone.
 * FChannel carries the chosen channel over to the prompts' answers.
 */
#include "features/economy/auction/vq_sells_handle.h"

#include "app/stage_ctrl.h"
#include "features/economy/auction/vq_sells_main_form.h"
#include "features/economy/auction/vq_sells_select_obj_form.h"
#include "features/economy/items/trade_rules.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"

TVQ_SellsHandle::TVQ_SellsHandle() {
  // A new auction is not the one a map change or a battle closed.
  if (vr_StageCtrl) vr_StageCtrl->FAuctionClosedByBattle = 0;
  if (vr_MsgSender) vr_MsgSender->SendCmd52();
  FSaleCount = 0;
  if (!vr_SellsMainForm) {
    vr_SellsMainForm = new TVQ_SellsMainForm();
    if (MenuHandler) MenuHandler->RegisterForm(vr_SellsMainForm);
  }
  vr_SellsMainForm->ShowModal();
  for (int32_t k = 0; k < kChannels; ++k) {
    // Made without a parent, so the destructor has to delete the cells itself.
    auto* cell = new TVQ_SellsItemImage(nullptr, 2);
    cell->FChannel = k;
    cell->SetBounds(168 + 167 * k, 98, 36, 36);
    cell->Visible = 1;
    FChannelCells[static_cast<size_t>(k)] = cell;
  }
}

TVQ_SellsHandle::~TVQ_SellsHandle() {
  for (TVQ_SellsItemImage*& cell : FChannelCells) {
    if (MenuHandler) MenuHandler->ForgetControl(cell);
    delete cell;
    cell = nullptr;
  }
  ReleaseSales();
  if (vr_SellsHandle == this) vr_SellsHandle = nullptr;
}

AuctionChannel& TVQ_SellsHandle::Channel(int32_t Number) {
  vd::CheckIndex(Number, 1, kChannels);
  return FChannels[static_cast<size_t>(Number - 1)];
}

void TVQ_SellsHandle::AskBid(int32_t Channel) {
  if (Channel < 0 || Channel >= kChannels) return;
  // Stored before the prompt opens, because BidEntered reads it when the answer comes.
  FChannel = static_cast<uint8_t>(Channel);
  if (FChannels[static_cast<size_t>(Channel)].ItemId == 0 || !vr_TextInputForm) return;
  vr_TextInputForm->AskNumber(GBK("请输入金额"), 0, [](bool OK, int32_t Amount) {
    // Looks the window up again instead of capturing it, so an answer after the auction closed
    // does nothing.
    if (vr_SellsMainForm) vr_SellsMainForm->BidEntered(OK, Amount);
  });
}

void TVQ_SellsHandle::OpenSaleSelection(int32_t Channel) {
  if (Channel < 0 || Channel >= kChannels) return;
  FChannel = static_cast<uint8_t>(Channel);
  // The window must exist by now; the sell button makes it before calling.
  if (!vr_SellsSelectObjForm || !MenuHandler) return;
  MenuHandler->SetFormVisible(vr_SellsSelectObjForm, true);
  MenuHandler->SetFocus(vr_SellsSelectObjForm);
  MenuHandler->SetModal(true, vr_SellsSelectObjForm);
}

void TVQ_SellsHandle::ReleaseSales() {
  for (AuctionSaleSlot& slot : FSales) {
    if (slot.ItemId == 0) continue;
    FreeReservedBagSlot(slot.ItemId, slot.Value, slot.Byte);
    slot = AuctionSaleSlot{};
  }
  FSaleCount = 0;
}

void TVQ_SellsHandle::ClearSales() {
  // FSaleCount is not touched here; the caller has to set it to 0.
  FSales.fill(AuctionSaleSlot{});
}

bool TVQ_SellsHandle::IsSameBatch(uint16_t ItemId, uint16_t Value, uint8_t Byte) const {
  const AuctionSaleSlot& first = FSales[0];
  return first.ItemId == 0 || (first.ItemId == ItemId && first.Value == Value && first.Byte == Byte);
}

void TVQ_SellsHandle::AddSaleSlot(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  if (FSaleCount >= kSaleSlots) return;
  // Holes are refilled first: with slots 0, 1 and 3 taken, the item goes to 2. FSaleCount rises
  // only when a slot was taken, which AddBagEntry uses as the sign of success.
  for (AuctionSaleSlot& slot : FSales) {
    if (slot.ItemId != 0) continue;
    slot = AuctionSaleSlot{ItemId, Value, Byte};
    ++FSaleCount;
    return;
  }
}
