#pragma once
// The trap sprite a scene effect starts: drawn over the scene until it has run.
//
// Placeholder: the running flag, cleared by the drawing once FFramesLeft
// drawn frames have passed; nothing is drawn yet.
// TODO(professions): the sprites, their paths and pictures.
#include <cstdint>
#include <memory>

class Ttolv_MovinGjiguan {
 public:
  Ttolv_MovinGjiguan() = default;
  // Of Kind, at the map point (X, Y) of the NPC that set it going.
  Ttolv_MovinGjiguan(int32_t Kind, int32_t X, int32_t Y) : FKind(Kind), FX(X), FY(Y) {}
  int32_t FKind = 0;
  int32_t FX = 0, FY = 0;
  uint8_t FRunning = 1;
  int32_t FFramesLeft = 1;
  // One frame at the view origin (VX, VY).
  void Draw(int32_t /*VX*/, int32_t /*VY*/) {
    if (FFramesLeft > 0) --FFramesLeft;
    if (FFramesLeft <= 0) FRunning = 0;
  }
};

// The effect while it runs; the scene's frame frees it once it has run.
inline std::unique_ptr<Ttolv_MovinGjiguan> vr_MovinGjiguan;
