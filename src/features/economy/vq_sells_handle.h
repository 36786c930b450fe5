#pragma once
// The auction: creating the handler opens the auction window.
//
// Placeholder: only its existence; freeing it empties the global.
// TODO(economy and NPC services): the auction channels, bids and window.
#include <cstdint>

class TVQ_SellsHandle {
 public:
  ~TVQ_SellsHandle();
};

// The auction handler; none while the auction is closed.
inline TVQ_SellsHandle* vr_SellsHandle = nullptr;

inline TVQ_SellsHandle::~TVQ_SellsHandle() {
  if (vr_SellsHandle == this) vr_SellsHandle = nullptr;
}
