#pragma once
// The fruit game (stage mini-games 12 and 54).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <cstdint>

#include "features/minigames/stage_game_stand_in.h"

class CFruit : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
  int32_t FFruitCount = 0;
};

// The game's object; none while it does not run.
inline CFruit* vr_Fruit = nullptr;
