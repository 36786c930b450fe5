#pragma once
// The poke card game's window.
//
// Placeholder: only the close that the end of a session asks for, counted.
// TODO(table games): the game itself.
#include <cstdint>

class TSivo_HappyPoke {
 public:
  void CloseWindow() { ++FCloseCount; }
  int32_t FCloseCount = 0;
};

// The poke game window; none while it is closed.
inline TSivo_HappyPoke* vr_HappyPoke = nullptr;
