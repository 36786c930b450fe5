#pragma once
// The items lying on the ground of the current map.
//
// Placeholder: AddItem records the plain ground items it is given (a landed
// thrown item becomes one); nothing is drawn or picked up yet.
// TODO(people on the map): the two item lists, drawing, picking up, the
// server's add and remove messages (which also call
// TPell_GushItemMrg::RemoveMatching for items still in flight).
#include <cstdint>
#include <vector>

class Tvr_GdItemManager {
 public:
  struct TAddedItem {
    uint16_t Id = 0;
    uint16_t Value = 0;
    uint16_t X = 0, Y = 0;
    uint8_t Attr = 0;
    friend bool operator==(const TAddedItem&, const TAddedItem&) = default;
  };
  // A plain ground item at (X, Y), map pixels.
  void AddItem(uint16_t Id, uint16_t Value, uint16_t X, uint16_t Y, uint8_t Attr);

  std::vector<TAddedItem> FAdded;
};

// The ground items; none outside the game stage.
extern Tvr_GdItemManager* vr_GdItemManager;
