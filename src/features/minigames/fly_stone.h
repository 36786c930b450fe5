#pragma once
// The flying stones of the jumping game (stage mini-game 4).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <cstdint>
#include <vector>

#include "features/minigames/stage_game_stand_in.h"

class TFlyStone : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
  std::vector<int32_t> FStones;  // the stone list
};

// The game's object; none while it does not run.
inline TFlyStone* vr_FlyStone = nullptr;
