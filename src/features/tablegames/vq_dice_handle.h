#pragma once
// The single-player dice table (scene kind 4, dice kind 0).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <array>
#include <cstdint>

#include "features/minigames/stage_game_stand_in.h"

class TVQ_DiceHandle : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;

  // What the dice messages set: state 2 once a throw has arrived, the scene
  // kind given back when the table ends, the three dice, the throw's win, the
  // stake the table set and the money shown after the throw.
  uint8_t FState = 0;
  uint8_t FSceneKind = 0;
  std::array<int32_t, 3> FDice{};
  int32_t FWin = 0;
  int32_t FStake = 0;
  int32_t FShownMoney = 0;
};

// The game's object; none while it does not run.
inline TVQ_DiceHandle* vr_DiceHandle = nullptr;
