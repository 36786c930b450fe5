#pragma once
// The two water gates of the sea headquarters zone in the sea map's block
// grid.
//
// Placeholder: each stamping is kept as (state, x, y).
// TODO(sea): the gates' cell patterns by state.
#include <array>
#include <cstdint>
#include <vector>

// State 0 open, 1 and 2 closed for the ship kinds; (X, Y) names the gate.
inline std::vector<std::array<int32_t, 3>> vr_WaterGateStamps;
inline void SetWaterGateState(int32_t State, int32_t X, int32_t Y) {
  vr_WaterGateStamps.push_back({State, X, Y});
}
