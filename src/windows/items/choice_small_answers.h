#pragma once
// Answers of item-use prompts: the person finder (item 48021), the feeding
// quantity of the holy-beast food (items 40788..40797), the use of a bag-3
// entry after its question, the restoring doll asked from a belt slot and
// the recall item's menu.
#include <cstdint>
#include <string>

// The most food one feeding takes.
inline constexpr int32_t kMostFeedCount = 250;

// Name of the person to find; ItemByte is the byte of the used finder.
void FindPersonAnswer(bool OK, const std::string& Name, uint8_t ItemByte);
// Quantity of the food (ItemId, ItemValue, ItemByte) to feed: 1..250 and no
// more than the free entries of that food.
void FeedCountAnswer(bool OK, int32_t Value, uint16_t ItemId, uint16_t ItemValue, uint8_t ItemByte);
// OK uses entry Index of the third bag.
void UseBagEntryAnswer(bool OK, int32_t Index);
// OK on "确定使用还原娃娃?" from belt slot Slot (0..7): a restoring doll on
// the belt is used and the slot cleared; without one the slot forgets its item.
void BeltRestoreDollAnswer(bool OK, int32_t Slot);
// The recall item's menu (items 58117, 58118): line 1 remembers the current
// place after its question, line 2 travels to the remembered place (153/32).
void PlaceMemoryChoose(int32_t Index);
