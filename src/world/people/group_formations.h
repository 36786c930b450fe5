#pragma once
// The formation offsets of a travelling group, indexed [k - 1][d][i - 1] for
// k members (1..6), leader facing d (0..7) and member i (1..k).
#include <array>
#include <cstdint>

struct TFormationOffset {
  int16_t DX = 0;
  int16_t DY = 0;
};
using TFormationTable = std::array<std::array<std::array<TFormationOffset, 6>, 8>, 6>;

// Tile maps (scene kind 0).
const TFormationTable& OutdoorFormation();
// Scenes (kind 1) and house and headquarters interiors (kinds 6 and 8).
const TFormationTable& SceneFormation();
