#pragma once
// The assassin game (stage mini-games 30 and 61).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <cstdint>

#include "features/minigames/stage_game_stand_in.h"

class Ttolv_KillAssassin : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
};

// The game's object; none while it does not run.
inline Ttolv_KillAssassin* vr_KillAssassin = nullptr;
