/*
 * Holds an NPC shop's goods and the player's picks, and packs the picks into request records. The
 * pick lists store 1-based numbers with 0 for an empty slot, and the senders walk every slot and
 * skip what does not resolve. A purchase clears FListsCurrent and a sale clears FReady; the shop
 * window stays open while either is 0.
 */
#include "features/economy/keld_store.h"

#include <string>

#include "net/msg_sender.h"
#include "platform/range_error.h"
#include "world/own/role.h"

TKeld_Store* vr_KeldStore = nullptr;

namespace {

void PutWord(std::string& Out, uint32_t V) {
  Out.push_back(static_cast<char>(V & 0xFF));
  Out.push_back(static_cast<char>((V >> 8) & 0xFF));
}

void PutDWord(std::string& Out, uint32_t V) {
  // Low word first, so 0x12345678 goes out as 78 56 34 12.
  PutWord(Out, V & 0xFFFF);
  PutWord(Out, V >> 16);
}

BagEntry* ShopBagEntry(const TKeld_Store& Store, int32_t Number) {
  // Number 0, an empty pick slot, ends here as null. Otherwise the result points into the role's
  // own bag, so a change of State through it changes the bag.
  if (!vr_Role1 || Number < 1 || Number > Tvr_Role::kBagEntries) return nullptr;
  if (Store.FBagGroup < 0 || Store.FBagGroup > 3) return nullptr;
  return &vr_Role1->FBags[static_cast<size_t>(Store.FBagGroup)].Entries[static_cast<size_t>(Number - 1)];
}

}  // namespace

void TKeld_Store::AddGoods(uint16_t ItemId, uint16_t Value, uint8_t Byte, int32_t Price) {
  if (FGoodsCount >= kGoodsLines) return;
  ShopGoods& line = FGoods[static_cast<size_t>(FGoodsCount)];
  line.ItemId = ItemId;
  line.Value = Value;
  line.Byte = Byte;
  line.Price = Price;
  if (Price != 0) ++FGoodsCount;
}

void TKeld_Store::ClearBuyList() {
  FBuyList.fill(0);
  FBuyCount = 0;
}

void TKeld_Store::ClearSellList() {
  // Clearing bit 0x10 turns a picked entry's 0x90 back into 0x80, so it can be picked again. This
  // must come before the fill, which erases the numbers.
  for (int32_t number : FSellList)
    if (BagEntry* e = ShopBagEntry(*this, number)) e->State = static_cast<uint8_t>(e->State & ~0x10);
  FSellList.fill(0);
  FSellCount = 0;
}

void TKeld_Store::SendPurchase() {
  if (FReady == 0) return;
  std::string records;
  for (int32_t number : FBuyList) {
    if (number < 1 || number > FGoodsCount) continue;
    const ShopGoods& g = FGoods[static_cast<size_t>(number - 1)];
    PutWord(records, g.ItemId);
    PutWord(records, g.Value);
    PutDWord(records, static_cast<uint32_t>(g.Price));
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd10(records);
  FListsCurrent = 0;
}

void TKeld_Store::PickGoods(int32_t GoodsNumber) {
  if (FBuyCount >= kListSlots || GoodsNumber < 1 || GoodsNumber > FGoodsCount) return;
  FBuyList[static_cast<size_t>(FBuyCount++)] = GoodsNumber;
}

void TKeld_Store::PickSale(int32_t EntryNumber) {
  BagEntry* e = ShopBagEntry(*this, EntryNumber);
  // Only an entry the shop buys and that is otherwise free can be picked.
  if (FSellCount >= kListSlots || !e || e->ItemId == 0 || e->State != 0x80) return;
  // The changed state also fails the test above, so the same entry cannot be picked twice.
  e->State = 0x90;
  FSellList[static_cast<size_t>(FSellCount++)] = EntryNumber;
}

void TKeld_Store::SendSale() {
  std::string records;
  for (int32_t number : FSellList) {
    const BagEntry* e = ShopBagEntry(*this, number);
    // Entries are looked up again at sending time, so one emptied since its pick is left out. Each
    // record is 2 + 2 + 1 + 4 = 9 bytes.
    if (!e || e->ItemId == 0) continue;
    PutWord(records, e->ItemId);
    PutWord(records, e->Value);
    records.push_back(static_cast<char>(e->Durability));
    PutDWord(records, static_cast<uint32_t>(e->Extra));
  }
  if (vr_MsgSender) vr_MsgSender->SendCmd50(records);
  // While this is 0, SendPurchase does nothing.
  FReady = 0;
}
