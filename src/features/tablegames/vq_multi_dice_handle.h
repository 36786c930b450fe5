#pragma once
// The team dice table (scene kind 4, dice kind 1).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <array>
#include <cstddef>
#include <cstdint>

#include "base/vq_time.h"
#include "features/minigames/stage_game_stand_in.h"

class TVQ_MultiDiceHandle : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;

  static constexpr size_t kMembers = 7;
  // State 0..8 as the round messages move it; the scene kind given back when
  // the game ends; member 0 is the leader. Member bytes, confirmations and
  // totals move along with the member ids.
  uint8_t FState = 0;
  uint8_t FSceneKind = 0;
  int32_t FStake = 0;
  std::array<int32_t, kMembers> FMembers{};
  std::array<uint8_t, kMembers> FMemberBytes{};
  std::array<uint8_t, kMembers> FConfirmed{};
  std::array<int32_t, kMembers> FTotals{};
  int32_t FMoneyAfter = 0;
  std::array<int32_t, 2> FLastDice{};
  int32_t FPot = 0;
  // Started when the throwing phase begins.
  TvqTime_New FThrowTimer;
};

// The game's object; none while it does not run.
inline TVQ_MultiDiceHandle* vr_MultiDiceHandle = nullptr;
