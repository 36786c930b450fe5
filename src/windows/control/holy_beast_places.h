#pragma once
// What the synthesis checks read of the holy beasts: the control bar's
// organisation holy-beast places (six kinds of four entries; a non-zero entry
// is a filled place) and the sea headquarters' holy-beast level the stage
// keeps.
//
// Placeholder: nothing fills them until the messages that carry them are
// read; a new session clears them.
#include <array>
#include <cstdint>

struct THolyBeastState {
  std::array<std::array<uint16_t, 4>, 6> Places{};
  uint8_t SeaHqBeastLevel = 0;
};

inline THolyBeastState vr_HolyBeastState;
