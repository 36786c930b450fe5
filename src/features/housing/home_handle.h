#pragma once
// The housing state: the houses of the land map and of the house list, the
// plots, and which house the pointer is over.
//
// Placeholder: the pointed-house mark that the map objects' area test sets on
// house maps, and the house list's open interior maps.
// TODO(housing): the house and plot records, the menus and the map clicks.
#include <cstdint>
#include <utility>
#include <vector>

class Ttolv_homeHandle {
 public:
  // True when the house list holds an open entry for that interior map.
  bool IsHouseMapOpen(int32_t Map) const;

  // Set by the area test of an object on a house map, cleared each frame by
  // the scene update: the house the pointer is over and its interior map.
  uint8_t FPointedHouse = 0;
  uint16_t FPointedHouseMap = 0;
  // Busy with a house matter; set when the player started a stage
  // mini-game from his house.
  uint8_t FBusy = 0;
  uint8_t FOwnStart = 0;
  // The interior maps of the house list's open entries.
  std::vector<int32_t> FOpenHouseMaps;
  // The plot caption is shown this frame: the scene's frame clears it,
  // the hover over a plot sets it again.
  uint8_t FPlotCaption = 0;

  // Set by a change of map while the own character is on house land (maps
  // 21xxx and 22xxx).
  uint8_t FHouseLand = 0;
  // Selects the house of an interior map: FSelectedGrade becomes its grade.
  // Placeholder: the grades are looked up in FHouseGrades (map, grade); a
  // map not listed selects a house of grade 0.
  // TODO(housing): the house records.
  void SelectHouseOfMap(int32_t Map) {
    FSelectedGrade = 0;
    for (const auto& [map, grade] : FHouseGrades)
      if (map == Map) FSelectedGrade = grade;
  }
  uint8_t FSelectedGrade = 0;
  std::vector<std::pair<int32_t, uint8_t>> FHouseGrades;
};

// The housing state; none outside the game stage.
extern Ttolv_homeHandle* vr_HomeHandle;
