#pragma once
// The housing state: the houses of the land map and of the house list, the
// plots, and which house the pointer is over.
//
// Placeholder: the pointed-house mark that the map objects' area test sets on
// house maps, and the house list's open interior maps.
// TODO(housing): the house and plot records, the menus and the map clicks.
#include <cstdint>
#include <vector>

class Ttolv_homeHandle {
 public:
  // True when the house list holds an open entry for that interior map.
  bool IsHouseMapOpen(int32_t Map) const;

  // Set by the area test of an object on a house map, cleared each frame by
  // the scene update: the house the pointer is over and its interior map.
  uint8_t FPointedHouse = 0;
  uint16_t FPointedHouseMap = 0;
  // The interior maps of the house list's open entries.
  std::vector<int32_t> FOpenHouseMaps;
};

// The housing state; none outside the game stage.
extern Ttolv_homeHandle* vr_HomeHandle;
