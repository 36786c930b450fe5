#pragma once
// The magic-ball game (stage mini-game 20).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <cstdint>

#include "features/minigames/stage_game_stand_in.h"

class Tqe_MagicBall : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
  uint8_t FRunning = 0;
  int32_t FResult = 0;  // what the result query answers (0 = won)
  int32_t ResultQuery() const { return FResult; }
};

// The game's object; none while it does not run.
inline Tqe_MagicBall* vr_MagicBall = nullptr;
