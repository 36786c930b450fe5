/*
 * Decides from an item's table record whether it may be traded, and returns a matching bag entry
 * from state 21 to 0.
 */
#include "features/economy/trade_rules.h"

#include "data/item_table.h"
#include "world/own/item_kind_lists.h"
#include "world/own/role.h"

bool CanTradeItem(uint16_t ItemId, int32_t Mode) {
  // An unknown id is judged by the empty record of slot 0.
  const uint8_t tradeClass = ItemRecordOfId(ItemId).TradeClass;
  switch (Mode) {
    case 0:
      return !(tradeClass == 4 || tradeClass == 5 || tradeClass == 8 || tradeClass == 9 || tradeClass == 12);
    case 1:
      // Unlike mode 0, this lets trade class 9 through.
      return !(tradeClass == 4 || tradeClass == 5 || tradeClass == 8 || tradeClass == 12);
    default:
      return true;
  }
}

void FreeReservedBagSlot(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  if (!vr_Role1) return;
  const int32_t kind = ItemRecordOfId(ItemId).Kind;
  int32_t bag = 0;
  if (IsItemKindOfList1(kind))
    bag = 1;
  else if (IsItemKindOfList2(kind))
    bag = 2;
  else if (IsItemKindOfList3(kind))
    bag = 3;
  else if (IsItemKindOfList4(kind))
    bag = 4;
  // A kind in none of the four lists has no bag to search.
  if (bag == 0) return;
  for (BagEntry& e : vr_Role1->FBags[bag - 1].Entries) {
    if (e.State == 21 && e.ItemId == ItemId && e.Value == Value && e.Durability == Byte) {
      e.State = 0;
      // One entry per call: a second equal one stays in state 21.
      return;
    }
  }
}
