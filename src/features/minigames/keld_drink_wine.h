#pragma once
// The drinking game (stage mini-games 1 and 62).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <cstdint>

#include "features/minigames/stage_game_stand_in.h"

class TKeld_DrinkWine : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
  uint8_t FPressed = 0;   // the left button is held
  uint8_t FReleased = 0;  // the left button was let go
};

// The game's object; none while it does not run.
inline TKeld_DrinkWine* vr_DrinkWine = nullptr;
