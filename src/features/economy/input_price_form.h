#pragma once
// The stall's price input.
//
// Placeholder: its visible flag and Close (counted in FCloses).
// TODO(stalls): the window itself.
#include <cstdint>

class TB_InputPriceForm {
 public:
  void Close() {
    Visible = 0;
    ++FCloses;
  }
  uint8_t Visible = 0;
  int32_t FCloses = 0;
};

// None while it was never opened.
inline TB_InputPriceForm* vr_InputPriceForm = nullptr;
