#pragma once
// The six system buttons along the right edge of the game screen.
//
// Placeholder: each button's slide state and its toggle.
// TODO(control bar): pictures, sliding animation, clicks.
#include <array>
#include <cstdint>

class Tvr_SysButton {
 public:
  // Flips the slide state and notes the tick of the change.
  void Toggle(uint32_t Tick) {
    FSlide = FSlide ? 0 : 1;
    FSlideTick = Tick;
  }

  uint8_t FSlide = 0;
  uint32_t FSlideTick = 0;
  // Hidden while a stage mini-game runs.
  uint8_t FHidden = 0;
};

// The six bar buttons of the game stage, numbers 0..5; all nullptr while the
// second server is in use or outside the game stage.
extern std::array<Tvr_SysButton*, 6> vr_SysButtons;
