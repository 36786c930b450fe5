#pragma once
// The trade window of another player's stall.
//
// Placeholder: its visible flag and Close (counted in FCloses).
// TODO(stalls): the window itself.
#include <cstdint>

class TB_StallTradeForm {
 public:
  void Close() {
    Visible = 0;
    ++FCloses;
  }
  uint8_t Visible = 0;
  int32_t FCloses = 0;
};

// None while it was never opened.
inline TB_StallTradeForm* vr_StallTradeForm = nullptr;
