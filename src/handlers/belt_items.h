#pragma once
// Puts up to Count free bag entries of an item on the belt (nothing for a
// count below 1), keeping the game options' shortcut page. Shared by the
// inventory and men handlers and the porter delivery.
#include <cstdint>

void PutItemsOnBelt(uint16_t ItemId, int32_t Count);
