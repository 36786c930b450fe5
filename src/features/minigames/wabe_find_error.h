#pragma once
// The spot-the-difference game (stage mini-game 32).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <cstdint>

#include "features/minigames/stage_game_stand_in.h"

class TWabe_FindError : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
};

// The game's object; none while it does not run.
inline TWabe_FindError* vr_FindError = nullptr;
