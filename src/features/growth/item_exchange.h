#pragma once
// The exchange menu: items traded for other items.
//
// Placeholder: counts its openings.
// TODO(character growth): the exchange lists and their requests.
#include <cstdint>

class TItem_Exchange {
 public:
  void Open() { ++FOpened; }
  int32_t FOpened = 0;
};

// The exchange menu; each opening makes a new one.
inline TItem_Exchange* vr_ItemExchange = nullptr;
