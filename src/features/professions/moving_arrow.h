#pragma once
// The flying-sprites effect a scene effect starts: drawn over the scene until it has run.
//
// Placeholder: the running flag, cleared by the drawing once FFramesLeft
// drawn frames have passed; nothing is drawn yet.
// TODO(professions): the sprites, their paths and pictures.
#include <cstdint>
#include <memory>

class Ttolv_MovingArrow {
 public:
  uint8_t FRunning = 1;
  int32_t FFramesLeft = 1;
  // One frame at the view origin (VX, VY).
  void Draw(int32_t /*VX*/, int32_t /*VY*/) {
    if (FFramesLeft > 0) --FFramesLeft;
    if (FFramesLeft <= 0) FRunning = 0;
  }
};

// The effect while it runs; the scene's frame frees it once it has run.
inline std::unique_ptr<Ttolv_MovingArrow> vr_MovingArrow;
