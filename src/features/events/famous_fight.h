#pragma once
// The faction-battle window.
//
// Placeholder: its camp state and its three camp buttons, which the window
// manager's mouse-move marks with the pointing cursor.
// TODO(events): the window, its matches and requests.
#include <array>
#include <cstdint>

class Tvr_Button;

class Tsivo_FamousFight {
 public:
  // 1..3 while the player chooses a camp; 0 otherwise.
  uint8_t FCampState = 0;
  std::array<Tvr_Button*, 3> FCampButtons{};
};

// The faction-battle window; none while it is closed.
extern Tsivo_FamousFight* vr_FamousFight;
