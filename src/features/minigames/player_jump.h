#pragma once
// The jumping game (stage mini-game 4).
//
// Placeholder: the hooks of TStageGameStandIn and the two flags the mouse
// sets; the stage draws it after the scene's copy to the screen.
// TODO(stage mini-games): the jumping game.
#include <cstdint>

#include "features/minigames/stage_game_stand_in.h"

class TPlayerJump : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
  uint8_t FJump = 0;    // the left button asked for a jump
  uint8_t FSecond = 0;  // the right button's flag
};

// The jumping game; exists while it runs.
inline TPlayerJump* vr_PlayerJump = nullptr;
