#pragma once
// The gifts thrown onto the map by an event.
//
// Placeholder: Clear, which a change of map runs (counted in FClears).
// TODO(events): the thrown gifts, their flight and pick-up.
#include <cstdint>

class TMarn_LetCashGift {
 public:
  void Clear() { ++FClears; }
  int32_t FClears = 0;
};

// The thrown gifts; none while no event throws any.
inline TMarn_LetCashGift* vr_LetCashGift = nullptr;
