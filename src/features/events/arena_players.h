#pragma once
// The arena's table of its 15 players: each player id with the index of the
// name the arena's chat lines show for him. Leaving the arenas empties it.
#include <array>
#include <cstdint>

struct TArenaPlayer {
  int32_t PlayerId = 0;
  int32_t NameIndex = 0;
};

inline std::array<TArenaPlayer, 15> ArenaPlayers{};
