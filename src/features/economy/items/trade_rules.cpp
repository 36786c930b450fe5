#include "features/economy/items/trade_rules.h"

#include <algorithm>

#include "data/item_table.h"
#include "features/economy/auction/vq_sells_handle.h"
#include "world/own/role.h"

bool CanTradeItem(uint16_t ItemId, int32_t Mode) {
  // An unknown id is judged by the empty record of slot 0.
  const uint8_t tradeClass = ItemRecordOfId(ItemId).TradeClass;
  switch (Mode) {
    case 0:
      return !(tradeClass == 4 || tradeClass == 5 || tradeClass == 8 || tradeClass == 9 || tradeClass == 12);
    case 1:
      return !(tradeClass == 4 || tradeClass == 5 || tradeClass == 8 || tradeClass == 12);
    default:
      return true;
  }
}

void FreeReservedBagSlot(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  if (!vr_Role1) return;
  // Bags 1..4 only: the fifth bag never holds reserved entries.
  const int32_t bag = Tvr_Role::BagOfItem(ItemId);
  if (bag < 1 || bag > 4) return;
  Tvr_Role::TBag& entries = vr_Role1->FBags[static_cast<size_t>(bag - 1)];
  const int32_t used = std::clamp<int32_t>(entries.UsedLength, 0, Tvr_Role::kBagEntries);
  for (int32_t i = 0; i < used; ++i) {
    BagEntry& e = entries.Entries[static_cast<size_t>(i)];
    if (e.State == 21 && e.ItemId == ItemId && e.Value == Value && e.Durability == Byte) {
      e.State = 0;
      return;
    }
  }
}

bool TVQ_SellsHandle::IsBagEntryShown(int32_t Bag, int32_t Index) {
  // The own character's usability test of bags 1..4 is exactly this rule
  // (free state, no escort goods of bag 3); the fifth bag is never shown.
  if (!vr_Role1 || Bag < 1 || Bag > 4 || Index < 0 || Index >= Tvr_Role::kBagEntries) return false;
  return vr_Role1->IsBagEntryUsable(Bag, Index);
}
