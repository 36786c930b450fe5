#pragma once
// The gifts thrown onto the map by an event.
//
// Placeholder: Clear, which a change of map runs (counted in FClears), and
// the overlay's step and drawing of the flying gifts (nothing drawn).
// TODO(events): the thrown gifts, their flight and pick-up.
#include <cstdint>
#include <string>

class TMarn_LetCashGift {
 public:
  void Clear() { ++FClears; }
  int32_t FClears = 0;
  void Update() {}
  void Draw() {}
  // The gifts of one throw: kind (1..3; others count as 1) and the 6-byte
  // records (uint16, uint16 x, uint16 y). Placeholder: kept as given.
  void Throw(uint8_t Kind, const std::string& Records) {
    FKind = Kind < 1 || Kind > 3 ? 1 : Kind;
    FRecords = Records;
    ++FThrows;
  }
  uint8_t FKind = 0;
  std::string FRecords;
  int32_t FThrows = 0;
};

// The thrown gifts; none while no event throws any.
inline TMarn_LetCashGift* vr_LetCashGift = nullptr;
