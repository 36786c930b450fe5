#pragma once
// The light-hitting game (stage mini-games 2, 18 and 46).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <cstdint>

#include "features/minigames/stage_game_stand_in.h"

class THitLight : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
  int32_t FAimX = 0, FAimY = 0;  // the aim point in the play area
};

// The game's object; none while it does not run.
inline THitLight* vr_HitLight = nullptr;
