#pragma once
// The jigsaw games (stage mini-games 24, 33, 34, 35 and 50).
//
// Placeholder: counts the frames the stage asked it to draw.
// TODO(stage mini-games): the jigsaw games.
#include <cstdint>

class TMarn_Jigsaw {
 public:
  // Draws the puzzle over the scene (after the scene's copy to the screen).
  void Draw() { ++FDrawCount; }
  int32_t FDrawCount = 0;
};

// The jigsaw; exists while one of its games runs.
inline TMarn_Jigsaw* vr_Jigsaw = nullptr;
