#pragma once
// What the synthesis checks read of the holy beasts: the control bar's
// organisation holy-beast places (six kinds of four entries; a non-zero entry
// is a filled place). The sea headquarters' holy-beast level they also read
// is the stage's FHqBeastLevel (message 194/4).
//
// No message is known to fill the places: they stay empty, so the place
// limit never refuses.
#include <array>
#include <cstdint>

struct THolyBeastState {
  std::array<std::array<uint16_t, 4>, 6> Places{};
};

inline THolyBeastState vr_HolyBeastState;
