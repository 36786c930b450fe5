#pragma once
// The bird game (stage mini-games 5, 25 and 64).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <cstdint>
#include <vector>

#include "features/minigames/stage_game_stand_in.h"

class TBird : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
  std::vector<int32_t> FBirds;           // the bird list
  int32_t FAimX = 0, FAimY = 0;          // where the press aimed, in the play area
  int32_t FReleaseX = 0, FReleaseY = 0;  // where the button was let go
};

// The game's object; none while it does not run.
inline TBird* vr_Bird = nullptr;
