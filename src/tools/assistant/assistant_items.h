#pragma once
// The fixed item ids of the assistant's item choice rows, in list order, and
// the bag kind each row uses its item from.
#include <cstdint>
#include <span>

// Row 0 HP, 1 inner force, 2 kill aura, 3 jing, 4 shen, 5 and 6 the periodic
// items; an empty table for any other row.
std::span<const uint16_t> AssistantRowItems(int Row);
// 1: the third bag; 3: the third bag, else the fourth.
int32_t AssistantRowBagKind(int Row);
