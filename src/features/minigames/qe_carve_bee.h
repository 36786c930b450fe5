#pragma once
// The tattoo game (stage mini-games 9 and 19).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <cstdint>

#include "features/minigames/stage_game_stand_in.h"

class Tqe_CarveBee : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
  uint8_t FVariant = 0;        // 1 for game 19
  uint8_t FHiddenCounter = 0;  // 0..15
  uint8_t FStateByte = 0;      // 88 when the tattoo is done
  uint8_t FGrab = 0;           // the needle is held
  int32_t FGrabDX = 0, FGrabDY = 0;
  int32_t FTattooX = 0, FTattooY = 0;  // the tattoo point
  int32_t FOffsetX = 0, FOffsetY = 0;  // added to the mouse for the tattoo point
  // The needle's rectangle (Tqe_Needle) in screen pixels.
  int32_t FNeedleLeft = 0, FNeedleTop = 0, FNeedleRight = 0, FNeedleBottom = 0;
};

// The game's object; none while it does not run.
inline Tqe_CarveBee* vr_CarveBee = nullptr;
