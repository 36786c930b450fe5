#pragma once
// The battle state: exists exactly while a battle runs.
//
// Placeholder of the battlefield engine: read so far are its existence (the
// send pump sends unpaced while it exists) and the fighter fields that the
// skill effects and the status pop-up use.
#include <array>
#include <cstdint>

#include "battle/jump_time_text.h"

// A fighter record. Only the fields that the skill effects read are here so
// far: the action being shown and the status pop-up bytes.
struct Human {
  int32_t ManId = 0;         // the fighter id
  int32_t ActionId = 0;      // martial-art effect id of the action being shown
  uint16_t ActionLevel = 0;  // the fighter's level of that art
  uint8_t StatusType1 = 0;   // status pop-up types; cleared when the pop-up ends
  uint8_t StatusType2 = 0;
  uint8_t InnerArtType = 0;
};

class TQM_Fight {
 public:
  static constexpr int kTableSize = 250;

  TQM_Fight() = default;

  // Player fighters 0..249; entry 0 is the own fighter, whose action is the
  // one the skill effects consult.
  std::array<Human, kTableSize> PlayerTable{};

  // The announcement text shown over the battle.
  TJumpTimeText JumpText;
};

// The battle state object; empty outside a battle.
extern TQM_Fight* QMFight;
