#pragma once
// The catch-the-falling-people game (stage mini-games 14, 47, 48, 52 and 60).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <cstdint>

#include "features/minigames/stage_game_stand_in.h"

class TVQ_CatchManHandle : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
};

// The game's object; none while it does not run.
inline TVQ_CatchManHandle* vr_CatchMan = nullptr;
