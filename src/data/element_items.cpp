/*
 * Classifies item ids against the fixed ranges and lists of the header, with both ends of a range
 * included.
 */
#include "data/element_items.h"

#include <algorithm>

bool IsElementFamilyWeapon(uint16_t ItemId) {
  return std::any_of(kElementWeaponFamilies.begin(), kElementWeaponFamilies.end(),
                     [ItemId](const auto& r) { return ItemId >= r.first && ItemId <= r.second; });
}

int32_t ElementFamilyOf(uint16_t ItemId, int32_t* Place) {
  for (size_t f = 0; f < kElementWeaponFamilies.size(); ++f) {
    const auto& r = kElementWeaponFamilies[f];
    if (ItemId < r.first || ItemId > r.second) continue;
    // Item 13107 lies in the third range, so the family is 2 and the place 13107 - 13105 = 2.
    // Place is left untouched when no family matches.
    if (Place) *Place = ItemId - r.first;
    return static_cast<int32_t>(f);
  }
  return -1;
}

bool IsElementWeapon(uint16_t ItemId) {
  // Fist weapons count here although ElementFamilyOf answers -1 for them.
  return IsElementFamilyWeapon(ItemId) || (ItemId >= kElementFistWeapons.first && ItemId <= kElementFistWeapons.second);
}

bool IsElementBonusItem(uint16_t ItemId) {
  return std::find(kElementBonusItems.begin(), kElementBonusItems.end(), ItemId) != kElementBonusItems.end();
}

bool IsPorterTool(uint16_t ItemId) {
  return std::find(kPorterTools.begin(), kPorterTools.end(), ItemId) != kPorterTools.end();
}
