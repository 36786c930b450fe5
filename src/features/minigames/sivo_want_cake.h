#pragma once
// The cake game (stage mini-game 22).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <cstdint>

#include "features/minigames/stage_game_stand_in.h"

class TSIVO_WantCake : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
};

// The game's object; none while it does not run.
inline TSIVO_WantCake* vr_WantCake = nullptr;
