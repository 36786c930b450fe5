#pragma once
// The jigsaw games (stage mini-games 24, 33, 34, 35 and 50).
//
// Placeholder: the hooks of TStageGameStandIn; the stage draws it after the
// scene's copy to the screen.
// TODO(stage mini-games): the jigsaw games.
#include <cstdint>

#include "features/minigames/stage_game_stand_in.h"

class TMarn_Jigsaw : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
};

// The jigsaw; exists while one of its games runs.
inline TMarn_Jigsaw* vr_Jigsaw = nullptr;
