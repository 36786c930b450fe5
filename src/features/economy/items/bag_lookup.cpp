/*
 * Searches the third bag from index 0 through its full capacity, without regard to UsedLength.
 */
#include "features/economy/items/bag_lookup.h"

#include "world/own/role.h"

int32_t ThirdBagIndexOf(const Tvr_Role& Role, uint16_t ItemId) {
  const Tvr_Role::TBag& bag = Role.FBags[2];
  for (int32_t i = 0; i < Tvr_Role::kBagEntries; ++i)
    if (bag.Entries[static_cast<size_t>(i)].ItemId == ItemId) return i;
  return -1;
}
