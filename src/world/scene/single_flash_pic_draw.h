#pragma once
// One player of an animated effect shown on a man (three per man).
//
// Placeholder: the players exist with every man; none is bound to an effect.
// TODO(world scene): binding an effect of the flash picture manager, its
// frames and drawing.
#include <cstdint>

class TSingleFlashPicDraw {
 public:
  // The effect bound, 0 when none.
  int32_t EffectId() const { return FEffectId; }
  void Clear() { FEffectId = 0; }

  int32_t FEffectId = 0;
};
