#pragma once
// The fishing game (stage mini-games 11 and 53).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <cstdint>

#include "features/minigames/stage_game_stand_in.h"

class TVQ_CatchFishHandle : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
  int32_t FScore = 0;
  int32_t FCatchCount = 0;
};

// The game's object; none while it does not run.
inline TVQ_CatchFishHandle* vr_CatchFish = nullptr;
