#pragma once
// The enemies of the fighting game (stage mini-game 3).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <cstdint>
#include <vector>

#include "features/minigames/stage_game_stand_in.h"

class TEnemyFight : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
  std::vector<int32_t> FEnemies;  // the enemy list (7 entries while the game runs)
};

// The game's object; none while it does not run.
inline TEnemyFight* vr_EnemyFight = nullptr;
