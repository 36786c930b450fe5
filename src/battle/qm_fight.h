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

  // Frames until the whole battle is drawn again (1 after the window
  // regains the focus).
  uint8_t FRedrawCountdown = 0;
  // The battle runs (after its set-up, before its end); the own fighter
  // acts only when the server grants the turn.
  bool FRunning = false;
  bool FTurnGrant = false;
  // The battle kind and the 32-bit battle number (the battle map of arena
  // battles, the headquarters map of headquarters battles), set by the
  // battle start.
  // TODO(battlefield client): the battle start writes them with the rest of
  // its start record.
  uint8_t FStartKind = 0;
  int32_t FStartNumber = 0;

  // The own fighter's life and its maximum, its energy value and its hero
  // level (1..23), as the control bar's gauges show them in battle kinds 11,
  // 13 and 15; the energy maximum of each hero level (index 0 is level 1).
  // TODO(battlefield engine): kept by the battle messages; the level table.
  int32_t FOwnLife = 0;
  int32_t FOwnMaxLife = 0;
  int32_t FOwnEnergy = 0;
  uint8_t FHeroLevel = 0;
  std::array<int32_t, 23> FLevelEnergyMax{};
  // The energy maximum of the own hero level; 0 outside 1..23.
  int32_t OwnEnergyMax() const {
    return FHeroLevel >= 1 && FHeroLevel <= 23 ? FLevelEnergyMax[FHeroLevel - 1] : 0;
  }

  // Set when the own character's values change during the battle, so that
  // the battle's panels show them again.
  uint8_t FOwnValuesChanged = 0;

  // Diagnostics shown to game masters: two turn counters and whether the
  // battle's computer side is thinking.
  int32_t FCounterJ = 0;
  int32_t FCounterI = 0;
  bool FThinking = false;
};

// The battle state object; empty outside a battle.
extern TQM_Fight* QMFight;

// True in a battle where the own fighter waits for the server's grant to act.
inline bool IsTurnGrantBattle() {
  return QMFight && QMFight->FTurnGrant;
}
