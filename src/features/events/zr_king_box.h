#pragma once
// The champion team's prize window.
//
// Placeholder: its visible flag and Close (counted in FCloses).
// TODO(events): the prize window itself.
#include <cstdint>

class TZR_KingBox {
 public:
  void Close() {
    Visible = 0;
    ++FCloses;
  }
  uint8_t Visible = 0;
  int32_t FCloses = 0;
};

// The prize window; none while it was never opened.
inline TZR_KingBox* vr_ZRKingBox = nullptr;
