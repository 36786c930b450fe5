#pragma once
// The bee game (stage mini-game 13).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <cstdint>

#include "features/minigames/stage_game_stand_in.h"

class CBee : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
  int32_t FArt = 0;  // the martial art the game trains
};

// The game's object; none while it does not run.
inline CBee* vr_Bee = nullptr;
