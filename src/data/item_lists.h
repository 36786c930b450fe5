#pragma once
// Fixed lists of item ids that features consult: special groups, pack items,
// trade exceptions and the grades of inlay stones.
#include <cstdint>

// 1 no personal stall, 2 counted as tradable, 3 no chat link, 4 inlay stones,
// 5 a fixed trio, 6 pack items; -1 for every other id.
int32_t SpecialItemGroup(uint16_t id);
// 25086 -> 1, 26103 -> 2, 22097 -> 3, 27176 -> 4, else 0.
int32_t PackItemIndex(uint16_t id);
// No item is excepted from the trade refusal: Value 0 and result 0.
int32_t ItemTradeException(uint16_t id, int32_t& value);
int32_t IsItemTradeException(uint16_t id);
// Grade 1..8 and kind 1..3 of an inlay stone; 0 and 0 for every other id.
int32_t ItemGradeAndKind(uint16_t id, int32_t& kind);
// The player a summoning item (23045, 23046) is bound to: (Byte div 2) x
// 65,536 + Value; never negative.
int32_t SummonTargetId(uint16_t Value, uint8_t Byte);
// The items the system takes back although their storage kind forbids
// dropping them.
// The list is game data the client does not carry: no item counts as one.
bool IsRecyclableItem(uint16_t ItemId);
