#pragma once
// The poison game (stage mini-games 7 and 49).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <cstdint>

#include "features/minigames/stage_game_stand_in.h"

class TPoison : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
  int32_t FTargetX = 0, FTargetY = 0;  // the press, in the play area
  int32_t FSecondX = 0, FSecondY = 0;  // the release
  uint8_t FFiring = 0;
};

// The game's object; none while it does not run.
inline TPoison* vr_Poison = nullptr;
