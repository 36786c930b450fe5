#pragma once
// The shark race (stage mini-game 59).
//
// Placeholder: the hooks of TStageGameStandIn and the values the stage
// host reads.
// TODO(stage mini-games): the game itself.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "features/minigames/stage_game_stand_in.h"

class TPell_SharkRace : public TStageGameStandIn {
 public:
  using TStageGameStandIn::TStageGameStandIn;
  // 28 starts a race of up to five sharks; 31..33, 36 and 37 update it.
  // Placeholder: kept as (sub-code, data).
  void HandleRaceMessage(uint8_t SubCode, const std::string& Data) { FRaceMessages.push_back({SubCode, Data}); }
  std::vector<std::pair<uint8_t, std::string>> FRaceMessages;
};

// The game's object; none while it does not run.
inline TPell_SharkRace* vr_SharkRace = nullptr;
