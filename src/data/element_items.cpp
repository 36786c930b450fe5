#include "data/element_items.h"

#include <algorithm>

bool IsElementFamilyWeapon(uint16_t ItemId) {
  return std::any_of(kElementWeaponFamilies.begin(), kElementWeaponFamilies.end(),
                     [ItemId](const auto& r) { return ItemId >= r.first && ItemId <= r.second; });
}

bool IsElementWeapon(uint16_t ItemId) {
  return IsElementFamilyWeapon(ItemId) || (ItemId >= kElementFistWeapons.first && ItemId <= kElementFistWeapons.second);
}

bool IsElementBonusItem(uint16_t ItemId) {
  return std::find(kElementBonusItems.begin(), kElementBonusItems.end(), ItemId) != kElementBonusItems.end();
}

bool IsPorterTool(uint16_t ItemId) {
  return std::find(kPorterTools.begin(), kPorterTools.end(), ItemId) != kPorterTools.end();
}
