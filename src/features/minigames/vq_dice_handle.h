#pragma once
// The single-player dice table (scene kind 4, dice kind 0).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <cstdint>

#include "features/minigames/stage_game_stand_in.h"

class TVQ_DiceHandle : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
};

// The game's object; none while it does not run.
inline TVQ_DiceHandle* vr_DiceHandle = nullptr;
