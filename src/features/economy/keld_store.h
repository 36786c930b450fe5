#pragma once
// The goods of an NPC shop, filled by the server's answer to the open-shop
// request; the shop window shows them and drops the head scene effect when
// it closes.
//
// Placeholder: only the object a shop trigger makes into its global.
// TODO(economy): the goods, the shop window and the server's answers.
#include <cstdint>

class TKeld_Store {
 public:
  int32_t FShopNumber = 0;  // the shop asked for
};

// The shop goods; none while no shop is open.
extern TKeld_Store* vr_KeldStore;
