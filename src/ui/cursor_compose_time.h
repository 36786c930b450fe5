#pragma once
// The frame time of the last single compose, kept with the cursor: the next
// single compose waits 1,500 ms from it.
#include <cstdint>

inline uint32_t vr_CursorLastComposeTime = 0;
