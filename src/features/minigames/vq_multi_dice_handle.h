#pragma once
// The team dice table (scene kind 4, dice kind 1).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <cstdint>

#include "features/minigames/stage_game_stand_in.h"

class TVQ_MultiDiceHandle : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
};

// The game's object; none while it does not run.
inline TVQ_MultiDiceHandle* vr_MultiDiceHandle = nullptr;
