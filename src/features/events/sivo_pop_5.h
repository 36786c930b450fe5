#pragma once
// The faction-battle pop-up.
//
// Placeholder: its mode and Close (counted in FCloses).
// TODO(faction battles): the pop-up itself.
#include <cstdint>

class TSivo_Pop_5 {
 public:
  void Close() {
    Visible = 0;
    ++FCloses;
  }
  uint8_t FMode = 0;
  uint8_t Visible = 0;
  int32_t FCloses = 0;
};

// The faction-battle pop-up; none while it was never opened.
inline TSivo_Pop_5* vr_SivoPop5 = nullptr;
