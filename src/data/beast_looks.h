#pragma once
// The look (appearance code) of the sea headquarters' holy beast at each
// level 0..5: the feeding window draws it and the beast statue of the
// headquarters map wears it.
#include <cstdint>

inline constexpr int32_t kBeastLookLevels = 6;

// The look at Level (0..5); 0 for any other level.
uint16_t HqBeastLook(int32_t Level);
