#pragma once
// The housing state: the constant tables of plots and exit points (the
// house styles are the house type table of data/house_kind_table.h), the
// sold plots of the housing area the player is in, the own plots, the
// current house, the last click on a plot or a piece of furniture, and the
// mode bytes through which the housing windows tell each other what to ask
// and what to send. One exists from the world set-up to its teardown.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One plot as the plot messages carry it (30 bytes on the wire): owner and
// tenant (0: not let), plot number 1..23, house type (0: no house), the two
// doors (1 open, 2 closed), the signboard (0 none) and the owner's name (GBK,
// at most 16 bytes).
struct THouseRecord {
  static constexpr size_t kWireSize = 30;
  static constexpr size_t kNameRoom = 16;
  int32_t OwnerId = 0;
  int32_t TenantId = 0;
  uint8_t PlotNo = 0;
  uint8_t HouseType = 0;
  uint8_t Door1 = 0;
  uint8_t Door2 = 0;
  uint8_t Signboard = 0;
  std::string OwnerName;
};

// A plot: a row of the constant plot table, a sold plot of the current area
// or an own plot (each list fills the fields it needs).
struct Rtolv_EmptySpace {
  uint16_t AreaMap = 0;
  int32_t OwnerId = 0;
  int32_t TenantId = 0;
  uint8_t PlotNo = 0;
  std::string Address;  // constant table only
  int32_t LandPrice = 0;
  // Left, top, right, bottom on the area map (map pixels).
  std::array<int32_t, 4> HitRect{};
  uint8_t HouseType = 0;
  // First floor (odd) and second floor (first + 1).
  std::array<uint16_t, 2> HouseMaps{};
  uint8_t Door1 = 0;
  uint8_t Door2 = 0;
  uint8_t Signboard = 0;
  std::string OwnerName;
  int32_t LandTax = 0;
  int32_t LabelX = 0, LabelY = 0;
  // The owner text last shown over the plot: the player's name, "主人不在家" or empty.
  std::string OwnerShown;
  int32_t NameX = 0, NameY = 0;
};

struct THouseDoorPoint {
  int32_t X = 0, Y = 0;
};

inline constexpr size_t kHousePlotCount = 384;
// The plot table, index 1..384 (entry 0 unused), in the order 21000..21007,
// 22000..22003, 21008, 21009, 22004..22006.
const std::array<Rtolv_EmptySpace, kHousePlotCount + 1>& HousePlotTable();
// The plot table's row of plot n of area A; nullptr when none.
const Rtolv_EmptySpace* HousePlotRowOf(uint16_t Area, uint8_t PlotNo);
// Exit point of plot n (1..23) on a village (Town false) or town area map;
// plot 23 of a town and numbers outside 1..23 give (0, 0).
THouseDoorPoint HouseDoorPoints(uint8_t PlotNo, bool Town);

class Ttolv_homeHandle {
 public:
  Ttolv_homeHandle() { Reset(); }

  // -- Lists -------------------------------------------------------------------
  // The last plot list or plot update as received, and the second copy of the
  // area's list from which the area's houses are set up as map objects.
  std::vector<THouseRecord> FRawPlots;
  std::vector<THouseRecord> FScenePlots;
  // The sold plots of the current area (at most one per plot number).
  std::vector<Rtolv_EmptySpace> FAreaPlots;
  // The own plots; a slot is used when its PlotNo is not 0 (only AreaMap,
  // PlotNo, HouseType and HouseMaps are filled).
  static constexpr size_t kOwnPlotSlots = 6;
  std::array<Rtolv_EmptySpace, kOwnPlotSlots> FOwnPlots{};

  // -- Current house (LoadCurrentHouse) ------------------------------------------
  uint8_t FHouseIndex = 0;  // into FAreaPlots
  uint16_t FHouseArea = 0;
  uint8_t FHousePlot = 0;
  // The owner's rights belong to the tenant while the house is let.
  int32_t FHouseOwnerId = 0;
  int32_t FHouseTenantId = 0;
  uint8_t FHouseType = 0;
  uint8_t FDoor1 = 0, FDoor2 = 0, FSignboard = 0;
  std::string FOwnerName;
  std::string FStyleName;
  uint8_t FSizeClass = 0;
  int32_t FHousePrice = 0, FHouseTax = 0, FLoanInstalment = 0;
  std::string FAddress;
  // Loan instalments left (0..6), from the house's layout message and the
  // loan payment's answer.
  uint8_t FLoanLeft = 0;
  // Where and facing which way the player comes out on the area map.
  int32_t FExitX = 0, FExitY = 0;
  uint8_t FExitDir = 0;

  // -- Last click ------------------------------------------------------------------
  int32_t FClickIndex = 0;  // 1..384 into HousePlotTable, 0 none
  int16_t FClickPlot = 0, FClickArea = 0;
  int32_t FClickOwnerId = 0;
  bool FClickBuilt = false;
  // The last map click hit a plot; the map click reads and clears it.
  bool FPlotHit = false;
  uint8_t FFurnitureSlot = 0;   // slot + 1 of the furniture last clicked, 0 none
  uint32_t FFurnitureKind = 0;  // 1..22, 0 none

  // -- Values entered in the housing dialogs ------------------------------------------
  int32_t FRentTenantId = 0, FRentPrice = 0, FBuyerId = 0, FSalePrice = 0;

  // -- Mode bytes -------------------------------------------------------------------------
  uint8_t FInputMode = 0;
  uint8_t FConfirmMode = 0;
  // 0 grant, 1 revoke, 2 signboard, 3 furniture permissions, 4 own houses
  // (house tax), 5 own empty plot.
  uint8_t FMenuMode = 0;
  uint8_t FCellHost = 0, FCellShown = 0;
  uint8_t FPermitMode = 0;
  uint8_t FTradeKind = 0;  // the pending offer: 0 rent, 1 sale

  // -- Flags -----------------------------------------------------------------------------
  bool FInArea = false;        // the current map is a housing area
  uint8_t FWantOwnPlots = 0;   // the menu opens when the own plots arrive
  bool FDoorHover = false;     // a house entrance lies under the mouse
  int16_t FHoverMap = 0;       // and the first house map it leads to
  // A stage game is chosen on the house game board: set by every opening of
  // the board, read and cleared by the stage-game host's short end.
  uint8_t FGameBoardOpen = 0;

  // -- Stalls and stage games --------------------------------------------------------------
  // Busy with a house matter.
  uint8_t FBusy = 0;
  // Selling-stall rows listed.
  uint8_t FStallRowCount = 0;
  // The purchase-stall row a visitor sells to or the holder deletes (its
  // item id, the item of the row clicked last).
  uint16_t FStallItemId = 0;
  int32_t FStallQuantity = 0;
  int32_t FStallAmount = 0;
  std::string FStallItemName;
  uint8_t FStallSlot = 0;
  // The selling stall: open for its holder, and the goods picked there (the
  // row number, 1..30, is the one the holder takes back).
  uint8_t FSellerOpen = 0;
  uint16_t FGoodsItemId = 0;
  uint16_t FGoodsValue = 0;
  uint8_t FGoodsByte = 0;
  std::string FGoodsName;
  uint8_t FGoodsRowNo = 0;

  // -- Operations --------------------------------------------------------------------------
  void Reset();
  // A left click on an area map at map point (X, Y).
  void MapMouseDown(int32_t X, int32_t Y);
  void ClickPlot();
  void AskBuyPlot();
  bool FindClickedPlot();
  // The first house map of plot n of area A (n outside 1..23 counts as 1); 0
  // for a map of no housing area.
  static uint16_t HouseMapOf(uint16_t AreaMap, uint8_t PlotNo);
  // Area and plot of house map m.
  void SetHouseOfMap(uint16_t Map);
  // Exit point and direction of first-floor map m; a second floor changes nothing.
  void SetExitOfMap(uint16_t Map);
  // Takes the current house from the sold plot whose house maps hold the
  // current map; nothing changes when none does.
  void LoadCurrentHouse();
  uint8_t Door2Of(uint16_t FirstMap) const;
  bool HouseBuilt(uint16_t FirstMap) const;
  // A click on placed furniture slot n (0..119) of the current room.
  void ClickFurniture(uint8_t Slot);
  void DrawSoldPlots() const;
  void DrawOwnerNames() const;
  void DrawHoverLabel();
  void PlaceSoldLabels();
  void PlaceNameLabels();
  bool IsOwnId(int32_t PlayerId) const;
  // The own character holds the house's rights: the owner of a house not
  // let, or its tenant.
  bool OwnHoldsHouse() const;
  bool PlotLimitReached() const;
  // The build-a-house choice of the plot menu: the house-style page of the
  // mercenary window from the first style the clicked plot takes.
  void ShowStylePage();
};

// The housing state; none outside the game stage.
extern Ttolv_homeHandle* vr_HomeHandle;
