#pragma once
// The JPEG animation window (254 x 194), drawn into the scene's back buffer
// so that the frame's light applies to it.
//
// Placeholder: the open flag and the paint call (nothing drawn yet).
// TODO(stage mini-games): the animation frames and the window.
#include <cstdint>
#include <functional>
#include <utility>

class Tvr_MenuHandler;

class TB_JPGAnim {
 public:
  uint8_t FOpen = 0;
  // Opens animation N and starts it; OnDone runs when it ends.
  // Placeholder: the animation ends only through Finish.
  void Open(int32_t N, std::function<void()> OnDone) {
    FOpen = 1;
    FAnimation = N;
    FOnDone = std::move(OnDone);
  }
  // The last frame was shown: the completion callback runs once.
  void Finish() {
    FOpen = 0;
    auto done = std::move(FOnDone);
    FOnDone = nullptr;
    if (done) done();
  }
  int32_t FAnimation = -1;
  std::function<void()> FOnDone;
  void Paint(Tvr_MenuHandler* /*Manager*/) {}
};

// The animation window; none while it is closed.
inline TB_JPGAnim* vr_JPGAnim = nullptr;
