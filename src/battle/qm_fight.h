#pragma once
// The battle state: exists exactly while a battle runs.
//
// Placeholder of the battlefield engine: only its existence is read so far
// (the send pump sends unpaced while it exists).
#include "battle/jump_time_text.h"

class TQM_Fight {
 public:
  TQM_Fight() = default;

  // The announcement text shown over the battle.
  TJumpTimeText JumpText;
};

// The battle state object; empty outside a battle.
extern TQM_Fight* QMFight;
