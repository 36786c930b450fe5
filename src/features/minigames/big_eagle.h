#pragma once
// The eagle game (stage mini-game 8).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <cstdint>

#include "features/minigames/stage_game_stand_in.h"

class TBigEagle : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
  uint8_t FLaunched = 0, FFlying = 0, FBlocked = 0;
  uint8_t FState = 0;
  uint8_t FMarked = 0;  // marked for launch
  uint32_t FLaunchTime = 0;
};

// The game's object; none while it does not run.
inline TBigEagle* vr_BigEagle = nullptr;
