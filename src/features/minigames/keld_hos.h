#pragma once
// The horse game (stage mini-game 16).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <cstdint>

#include "features/minigames/stage_game_stand_in.h"

class TKeld_Hos : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
};

// The game's object; none while it does not run.
inline TKeld_Hos* vr_Hos = nullptr;
