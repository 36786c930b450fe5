#pragma once
// The own child and the children on the map.
//
// Placeholder: only the own child's four bags, which the child's bag window
// loads.
// TODO(own character): the child records, work, equipment and the rest.
#include <array>
#include <cstdint>

class TMarn_ChildManager {
 public:
  // One bag entry; item id 0 = free.
  struct TChildBagEntry {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Durability = 0;
    uint8_t State = 0;
  };
  static constexpr int kChildBagEntries = 310;
  using TChildBag = std::array<TChildBagEntry, kChildBagEntries>;

  // Bags 1..4 of the own child (index 0 is bag 1).
  std::array<TChildBag, 4> FOwnChildBags{};
};

// The child table; none before the game stage.
extern TMarn_ChildManager* vr_ChildManager;
