#pragma once
// The game-master flag of the own account.
#include <cstdint>

// Non-zero while the own account has game-master rights (a byte of the own
// character's full state). While it is set the scene skips the headquarters
// access check, maps 1800 and 1801 may be entered and the stage mini-game
// results are forced.
extern uint8_t vr_GMMode;
