#pragma once
// The colours the tinted blits add to every drawn pixel, by tint mode 1..9:
// the scene elements, the arrangement pieces of the interiors and the
// battle's pictures draw with them.
#include <cstdint>

// The tint colour (5-6-5) of Mode 1..9; 0 for any other mode (untinted).
uint16_t BlitTint(int32_t Mode);
