#pragma once
// The price window of the timed stall.
//
// Placeholder: the price lines it was told to update (item id, value).
// TODO(economy and NPC services): the window, its inputs and its requests.
#include <cstdint>
#include <utility>
#include <vector>

class TK_SetItemPriceForm {
 public:
  void UpdatePrice(uint16_t ItemId, uint16_t Value) { FPriceUpdates.emplace_back(ItemId, Value); }
  uint8_t Visible = 0;
  std::vector<std::pair<uint16_t, uint16_t>> FPriceUpdates;
};

// None while it was never opened.
inline TK_SetItemPriceForm* vr_KSetItemPriceForm = nullptr;
