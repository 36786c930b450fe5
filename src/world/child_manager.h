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

  // Whether the own child follows its parent.
  bool FChildWithParent = false;
  // The own child's load, read by its shopping list.
  int32_t FCarriedWeight = 0;
  int32_t FItemCount = 0;
  int32_t ChildCarriedWeight() const { return FCarriedWeight; }
  int32_t ChildItemCount() const { return FItemCount; }
  // The gathering work the child was last sent to (1 wood, 2 fish, 3 ore, 4 farm).
  uint8_t FWorkKind = 0;
  // The three route codes of the child's shopping walk; the first names the
  // route in the purchase request.
  // TODO(own character): the routes of the scene groups and the walk itself.
  std::array<uint16_t, 3> FRouteCodes{};
  // The lowest inner force at which the child refills it.
  int32_t FInnerForceFloor = 0;
  // How many entries of the child's bags hold the item with that byte.
  int32_t CountChildItems(uint16_t ItemId, uint8_t Byte) const {
    int32_t n = 0;
    for (const TChildBag& bag : FOwnChildBags)
      for (const TChildBagEntry& e : bag)
        if (e.ItemId == ItemId && e.Durability == Byte) ++n;
    return n;
  }
};

// The child table; none before the game stage.
extern TMarn_ChildManager* vr_ChildManager;
