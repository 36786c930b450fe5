#pragma once
// Whether an item may leave the own character's hands, and giving back a bag
// entry that was held for a pending sale or trade.
#include <cstdint>

// Mode 0: given away (trade, auction, escort goods, cabinets, pet bank, pet
// item picker); mode 1: stored (bank, porter, strong box); other modes allow
// everything. Decided by the trade class of the item's record.
bool CanTradeItem(uint16_t ItemId, int32_t Mode);

// The first entry (lowest index) of the item's bag that is held (state 21)
// with exactly this id, value and byte goes back to state 0; nothing else
// changes when none matches.
void FreeReservedBagSlot(uint16_t ItemId, uint16_t Value, uint8_t Byte);
