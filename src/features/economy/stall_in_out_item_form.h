#pragma once
// The stall's item window (goods put into and taken out of the stall).
//
// Placeholder: its visible flag and Close (counted in FCloses).
// TODO(stalls): the window itself.
#include <cstdint>

class TB_StallInOutItemForm {
 public:
  void Close() {
    Visible = 0;
    ++FCloses;
  }
  uint8_t Visible = 0;
  int32_t FCloses = 0;
};

// None while it was never opened.
inline TB_StallInOutItemForm* vr_StallInOutItemForm = nullptr;
