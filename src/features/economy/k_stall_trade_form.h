#pragma once
// The buyer's window of another player's timed stall.
//
// Placeholder: the goods it was asked to show, and its opening (counted).
// TODO(economy and NPC services): the window, the purchase and its request.
#include <cstdint>
#include <vector>

#include "features/economy/stall_trade_form.h"

class TK_StallTradeForm {
 public:
  void Open() {
    Visible = 1;
    ++FOpens;
  }
  void ShowGoods(const TStallGoodsOffer& Goods) { FShown.push_back(Goods); }
  uint8_t Visible = 0;
  int32_t FOpens = 0;
  std::vector<TStallGoodsOffer> FShown;
};

// None while it was never opened.
inline TK_StallTradeForm* vr_KStallTradeForm = nullptr;
