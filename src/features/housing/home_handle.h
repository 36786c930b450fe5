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
  // The plot markers, labels and captions of house land over the map.
  // Placeholder: nothing drawn.
  void DrawPlotMarks() {}
  void DrawPlotLabels() {}
  void DrawPlotCaptions() {}

  // The house of the own man's map: its owner's and its tenant's player
  // ids (tenant 0: not let); and set when the command panel asked for the
  // house list (its reply reads and clears it).
  int32_t FOwnerId = 0;
  int32_t FTenantId = 0;
  uint8_t FListAskedByPanel = 0;

  // Set by a change of map while the own character is on house land (maps
  // 21xxx and 22xxx).
  uint8_t FHouseLand = 0;
  // Set when the game board of the house land is opened from its NPC.
  uint8_t FGameBoardOpen = 0;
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
  // The plot (1..384) the player chose to build on; the house catalogue of
  // the mercenary window offers the types it takes.
  int32_t FSelectedPlot = 0;
  std::vector<std::pair<int32_t, uint8_t>> FHouseGrades;

  // The outdoor plot of a house interior map (FPlotMap, FPlotNumber) and the
  // point where its door lets out (FExitX, FExitY, FExitDir).
  // Placeholder: looked up in FHomePlaces; a map not listed gives zeros.
  // TODO(housing): the house records.
  struct THomePlace {
    int32_t Map = 0;
    uint16_t PlotMap = 0;
    uint8_t PlotNumber = 0;
    uint16_t ExitX = 0, ExitY = 0;
    uint8_t ExitDir = 0;
  };
  std::vector<THomePlace> FHomePlaces;
  void FindHomePlot(int32_t Map) {
    const THomePlace p = HomePlaceOf(Map);
    FPlotMap = p.PlotMap;
    FPlotNumber = p.PlotNumber;
  }
  void FindHomeExit(int32_t Map) {
    const THomePlace p = HomePlaceOf(Map);
    FExitX = p.ExitX;
    FExitY = p.ExitY;
    FExitDir = p.ExitDir;
  }
  uint16_t FPlotMap = 0;
  uint8_t FPlotNumber = 0;
  uint16_t FExitX = 0, FExitY = 0;
  uint8_t FExitDir = 0;

 private:
  THomePlace HomePlaceOf(int32_t Map) const {
    for (const THomePlace& p : FHomePlaces)
      if (p.Map == Map) return p;
    return THomePlace{};
  }
};

// The housing state; none outside the game stage.
extern Ttolv_homeHandle* vr_HomeHandle;
