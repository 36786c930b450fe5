#pragma once
// The JPEG animation window (254 x 194), drawn into the scene's back buffer
// so that the frame's light applies to it.
//
// Placeholder: the open flag and the paint call (nothing drawn yet).
// TODO(stage mini-games): the animation frames and the window.
#include <cstdint>

class Tvr_MenuHandler;

class TB_JPGAnim {
 public:
  uint8_t FOpen = 0;
  void Paint(Tvr_MenuHandler* /*Manager*/) {}
};

// The animation window; none while it is closed.
inline TB_JPGAnim* vr_JPGAnim = nullptr;
