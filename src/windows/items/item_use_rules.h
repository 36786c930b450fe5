#pragma once
// The rule checks that run before an item is used or put on the shortcut
// bar. They read the item's record and the own character and refuse with one
// notice on the message log's ticker (colour 0); a refused use sends nothing
// and changes no bag entry.
#include <cstdint>

// The common requirements of every use: food against the satiety, the
// required martial art and level, the required attribute and the sex. Only
// the satiety refusal shows a notice ("饱食度太高，无法食用"); the caller shows
// "使用条件不符" for every other false.
bool CheckItemUseRules(uint16_t ItemId);

// One line of an item bundle: an item and how many pieces of it (negative
// for pieces that leave the bag).
struct TItemBundleLine {
  int32_t ItemId = 0;
  int32_t Count = 0;
};
// Weight = the sum of each item's weight (record byte 183) times its count,
// Pieces = the sum of the counts, over lines 0..LastIndex; each set to 0 when
// it comes out negative.
void SumItemBundle(const TItemBundleLine* Bundle, int32_t LastIndex, int32_t& Weight, int32_t& Pieces);

// The own rules of the items of kind 30: true = go on and use the entry,
// false = stop (with or without a notice, by item). Some items change state
// here before the caller sends the use: the hammer counters, the pill effect
// records 14 and 15, the rename prompt of 37750 and command 8019 of 37466.
bool CheckSpecialItemUse(uint16_t ItemId, uint16_t Value, uint8_t Byte);

// False (mostly with "此物品不能放置快捷列上") for the card items, the
// slot-machine and exchange tickets, the summoning items and a list of ids.
bool CanPutOnShortcutBar(uint16_t ItemId);
