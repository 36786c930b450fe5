#pragma once
// The mahjong table (stage mini-game 38).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <cstdint>

#include "features/minigames/stage_game_stand_in.h"

class TSIVO_Mj : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
};

// The game's object; none while it does not run.
inline TSIVO_Mj* vr_SivoMj = nullptr;
