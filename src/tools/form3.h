#pragma once
// The assistant ("内挂"): the player's automatic helpers, a desktop window
// of its own.
//
// Placeholder: its per-frame tick counts the frames of the game stage.
// TODO(desktop tools): the assistant's pages, hot keys and automation.
#include <cstdint>

class TForm3 {
 public:
  // Once per frame of the game stage.
  void PollTick() { ++FTicks; }
  int32_t FTicks = 0;
};

// The assistant; made at program entry.
inline TForm3* Form3 = nullptr;
