#pragma once
// The shark race (stage mini-game 59).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <cstdint>

#include "features/minigames/stage_game_stand_in.h"

class TPell_SharkRace : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
};

// The game's object; none while it does not run.
inline TPell_SharkRace* vr_SharkRace = nullptr;
