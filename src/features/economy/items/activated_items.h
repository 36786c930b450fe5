#pragma once
// Items that carry an activation state: once activated they may no longer be
// traded, stored or otherwise moved out of the own hands.
#include <cstdint>

// True (after the notice "该物品已启用，无法执行此动作") when the item is one
// of the activatable items and its state is not 1000 (not yet activated);
// false for every other item. The caller stops its action on true.
bool RefuseActivatedItem(uint16_t ItemId, uint16_t Value, uint8_t Durability);
