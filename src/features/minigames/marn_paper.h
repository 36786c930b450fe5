#pragma once
// The paper-cutting game (stage mini-games 6, 26, 51 and 63).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <cstdint>

#include "features/minigames/stage_game_stand_in.h"

class TMarn_Paper : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
  uint8_t FArmed = 0;     // a cut may begin
  uint8_t FCut = 0;       // the blade cuts
  uint32_t FCutTime = 0;  // tick of the last press
};

// The game's object; none while it does not run.
inline TMarn_Paper* vr_Paper = nullptr;
