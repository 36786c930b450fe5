#pragma once
// Items that, once activated, may not be dropped, stored or otherwise moved.
//
// Placeholder: no item is known to be activatable yet, so nothing is refused.
// TODO(economy and NPC services): the activatable items, their active state
// and the notice "该物品已启用，无法执行此动作".
#include <cstdint>

// True (after its own notice) when the item is active and may not be moved.
inline bool RefuseActivatedItem(uint16_t /*ItemId*/, uint16_t /*Value*/, uint8_t /*Durability*/) {
  return false;
}
