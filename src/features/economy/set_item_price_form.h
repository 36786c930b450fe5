#pragma once
// The stall's price window.
//
// Placeholder: its visible flag and Close (counted in FCloses).
// TODO(stalls): the window itself.
#include <cstdint>
#include <vector>

class TB_SetItemPriceForm {
 public:
  void Close() {
    Visible = 0;
    ++FCloses;
  }
  uint8_t Visible = 0;
  int32_t FCloses = 0;
  // Service messages: an answered price change updates its line from the
  // stall windows' price list. Placeholder: the lines kept.
  void UpdatePrice(uint16_t ItemId, uint16_t Value) { FPriceUpdates.push_back({ItemId, Value}); }
  struct TPriceLine {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
  };
  std::vector<TPriceLine> FPriceUpdates;
};

// None while it was never opened.
inline TB_SetItemPriceForm* vr_SetItemPriceForm = nullptr;
