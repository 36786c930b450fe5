#pragma once
// Placed map objects: campfires, snowmen, sand castles and the like that a
// player set on the map.
//
// Placeholder: the owner and kind of each object, the table's lookup, and
// the two click operations, which count their calls.
// TODO(professions): drawing, the objects' menus and their requests.
#include <cstddef>
#include <cstdint>
#include <vector>

class TMarn_ItemNpc {
 public:
  int32_t FOwnerId = 0;
  int32_t FKind = 0;
  int32_t FClicks = 0;
  int32_t FCampfireClicks = 0;
  void Click() { ++FClicks; }
  void ClickCampfire() { ++FCampfireClicks; }
};

class TMarn_ItemNpcManager {
 public:
  std::vector<TMarn_ItemNpc*> FObjects;
  // Slot of the object of that kind owned by that man; -1 when none.
  int32_t IndexOfObject(int32_t ManId, int32_t Kind) const {
    for (size_t i = 0; i < FObjects.size(); ++i)
      if (FObjects[i] && FObjects[i]->FOwnerId == ManId && FObjects[i]->FKind == Kind) return static_cast<int32_t>(i);
    return -1;
  }
};

// The placed-object table; none when the map has none.
extern TMarn_ItemNpcManager* vr_ItemNpcManager;
