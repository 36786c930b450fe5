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
  Tsivo_FamousFight() = default;
  // Closing the window frees it; the global empties with it (while it is set
  // the command panel runs no command).
  ~Tsivo_FamousFight();
  Tsivo_FamousFight(const Tsivo_FamousFight&) = delete;
  Tsivo_FamousFight& operator=(const Tsivo_FamousFight&) = delete;
  // 1..3 while the player chooses a camp; 0 otherwise.
  uint8_t FCampState = 0;
  std::array<Tvr_Button*, 3> FCampButtons{};
};

// The faction-battle window; none while it is closed.
extern Tsivo_FamousFight* vr_FamousFight;
