#pragma once
// The jumping game (stage mini-game 4).
//
// Placeholder: counts the frames the stage asked it to draw.
// TODO(stage mini-games): the jumping game.
#include <cstdint>

class TPlayerJump {
 public:
  // Draws the game over the scene (after the scene's copy to the screen).
  void Draw() { ++FDrawCount; }
  int32_t FDrawCount = 0;
};

// The jumping game; exists while it runs.
inline TPlayerJump* vr_PlayerJump = nullptr;
