#pragma once
// The gifts thrown onto the map by an event.
//
// Placeholder: Clear, which a change of map runs (counted in FClears), and
// the overlay's step and drawing of the flying gifts (nothing drawn).
// TODO(events): the thrown gifts, their flight and pick-up.
#include <cstdint>

class TMarn_LetCashGift {
 public:
  void Clear() { ++FClears; }
  int32_t FClears = 0;
  void Update() {}
  void Draw() {}
};

// The thrown gifts; none while no event throws any.
inline TMarn_LetCashGift* vr_LetCashGift = nullptr;
