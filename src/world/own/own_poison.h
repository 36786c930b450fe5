#pragma once
// The own character's poison: its grade and amount, shown in the battle's
// state lines of the poison states (whichever fighter carries them).
// TODO(own character): kept by the own character's status messages; 0 until then.
#include <cstdint>

struct TOwnPoison {
  int16_t Grade = 0;
  int16_t Amount = 0;
};
extern TOwnPoison vr_OwnPoison;
