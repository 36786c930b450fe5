#pragma once
// The two water gates of the sea-headquarters zone in the sea-block table of
// the map drawer: closed, open or destroyed, each a fixed pattern of
// 48-pixel tiles that ships may not cross.
#include <cstdint>

// State 1 closed, 2 open, 0 destroyed; (X, Y) = (5344, 5584) names gate 1,
// any other point gate 2.
void SetWaterGateState(int32_t State, int32_t X, int32_t Y);
