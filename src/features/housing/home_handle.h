#pragma once
// The housing state: the houses of the land map and of the house list, the
// plots, and which house the pointer is over.
//
// Placeholder: the pointed-house mark that the map objects' area test sets on
// house maps, and the house list's open interior maps.
// TODO(housing): the house and plot records, the menus and the map clicks.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One house of a land map as the house messages carry it (30 bytes on the
// wire): owner and tenant (0: not let), house number 1..23, house type (0: no
// house), the two doors (1 open, 2 closed), the shop sign (0 none, 1..6) and
// the owner's name (GBK, at most 16 bytes).
struct THouseRecord {
  static constexpr size_t kWireSize = 30;
  static constexpr size_t kNameRoom = 16;
  int32_t OwnerId = 0;
  int32_t TenantId = 0;
  uint8_t HouseNumber = 0;
  uint8_t HouseType = 0;
  uint8_t GroundDoor = 0;
  uint8_t UpperDoor = 0;
  uint8_t Sign = 0;
  std::string OwnerName;
};

// An own or listed house: the record's values with its land map and its two
// floor maps; the style values and the position on the land map are the
// housing code's.
struct Rtolv_EmptySpace {
  uint16_t LandMap = 0;
  int32_t OwnerId = 0;
  int32_t TenantId = 0;
  uint8_t HouseNumber = 0;
  uint8_t HouseType = 0;
  uint16_t GroundMap = 0;
  uint16_t UpperMap = 0;
  uint8_t GroundDoor = 0;
  uint8_t UpperDoor = 0;
  uint8_t Sign = 0;
  std::string OwnerName;
  std::array<int32_t, 2> StyleValues{};
  int32_t PosX = 0, PosY = 0;
  uint8_t LoanInstalments = 0;
};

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

  // -- The houses of the land map, the house-tax menu, offers, loans and stalls --
  // The records as last received, the records of the land map whose pictures
  // are shown, and the houses of the land map the player is on.
  std::vector<THouseRecord> FHouseRecords;
  std::vector<THouseRecord> FPlotRecords;
  std::vector<Rtolv_EmptySpace> FMapHouses;
  // Index into FMapHouses of the house whose floor map is the current map.
  uint8_t FCurrentHouse = 0;
  // The current house's values (SelectCurrentHouse); its owner and tenant
  // are FOwnerId and FTenantId above.
  Rtolv_EmptySpace FCurrent;
  // The own houses of the house-tax menu.
  static constexpr size_t kMenuHouses = 6;
  std::array<Rtolv_EmptySpace, kMenuHouses> FMenuHouses{};
  // 0 authorise, 1 revoke, 3 furniture rights, 4 choose the house whose tax
  // is paid, 5 own plot actions.
  uint8_t FMenuMode = 0;
  // The open offer: 0 a house rental, 1 a plot sale.
  uint8_t FOfferKind = 0;
  // House-loan instalments left.
  uint8_t FLoanInstalments = 0;
  // A stage game was chosen at a house game table.
  uint8_t FTableGame = 0;
  // The item id of the purchase-stall row the owner clicked last.
  uint16_t FChosenRowItem = 0;
  // Selling-stall rows listed, and the row (1..30) the owner picked for removal.
  uint8_t FStallRowCount = 0;
  uint8_t FChosenSaleRow = 0;
  // The byte the house layout message carries beside the house type.
  uint8_t FLayoutByte = 0;

  // The ground-floor map of a house: 23000 + (land map mod 1000) * 100 on
  // maps 21xxx, 24000 + ... on 22xxx, plus 2 * house number - 1 (a house
  // number of 0 or above 23 counts as 1); 0 for any other land map. The upper
  // floor is that map + 1.
  static uint16_t HouseMapOf(int32_t LandMap, uint8_t HouseNumber);
  // Style values from the house table and positions on the land map for every
  // entry of FMapHouses. Placeholder: the house table and the position table
  // are not there yet; the calls are counted.
  // TODO(housing): the 384-entry house table and the 45 house positions.
  void FillStyleValues() { ++FStyleFills; }
  void FillHousePositions() { ++FPositionFills; }
  int32_t FStyleFills = 0;
  int32_t FPositionFills = 0;
  // Takes the house of the scene controller's current map from FMapHouses:
  // FCurrentHouse, FCurrent, FOwnerId and FTenantId; the loan instalments go
  // into the entry. Without a matching entry nothing changes.
  // TODO(housing): the house type's data and the address text.
  void SelectCurrentHouse();

 private:
  THomePlace HomePlaceOf(int32_t Map) const {
    for (const THomePlace& p : FHomePlaces)
      if (p.Map == Map) return p;
    return THomePlace{};
  }
};

// The housing state; none outside the game stage.
extern Ttolv_homeHandle* vr_HomeHandle;
