// Server message 188, the houses of a land map: the house list (16) and one
// house changed (34) keep the housing state's houses and the land map's
// element values up to date; the door message (10) stores the door of the
// house the player stands in.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/bounded_list.h"
#include "base/file_log.h"
#include "features/housing/home_handle.h"
#include "features/housing/sivo_kdraw.h"
#include "handlers/handler_kit.h"
#include "handlers/land_house_messages.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

namespace land_house {

namespace {

constexpr size_t kMostHouseRecords = 255;
constexpr size_t kVillageElements = 100;
constexpr size_t kTownElements = 87;
constexpr int32_t kHidden = 5;
constexpr int32_t kScenery = 2;
// A house type of 0 counts as this, which puts the values out of the picture range.
constexpr int32_t kNoHouseType = 3000000;
constexpr int32_t kFirstPicture = 21002;
constexpr int32_t kLastPicture = 2200806;

// House, door and sign element of house numbers 1..23 (village land) and 1..22 (town land).
struct THouseElements {
  uint8_t House, Door, Sign;
};
constexpr std::array<THouseElements, 23> kVillageHouseElements = {{
    {0, 3, 8},    {1, 4, 6},    {7, 11, 12},  {13, 14, 19}, {20, 21, 27}, {33, 34, 37}, {25, 26, 22}, {32, 35, 31},
    {50, 51, 49}, {57, 58, 56}, {64, 66, 62}, {67, 69, 65}, {72, 73, 71}, {77, 78, 75}, {84, 87, 81}, {89, 94, 88},
    {85, 86, 83}, {91, 92, 90}, {17, 18, 15}, {29, 30, 28}, {38, 40, 36}, {45, 48, 46}, {54, 55, 52},
}};
constexpr std::array<THouseElements, 22> kTownHouseElements = {{
    {0, 3, 6},    {7, 10, 13},  {12, 18, 20}, {22, 24, 26}, {27, 29, 32}, {35, 36, 38}, {41, 43, 47}, {31, 37, 34},
    {39, 42, 40}, {48, 51, 46}, {71, 76, 79}, {77, 82, 84}, {1, 4, 2},    {8, 11, 9},   {15, 17, 16}, {45, 49, 50},
    {52, 54, 53}, {57, 59, 58}, {61, 64, 62}, {67, 70, 69}, {65, 68, 66}, {73, 75, 74},
}};
constexpr std::array<uint8_t, 31> kVillageScenery = {2,  5,  9,  10, 16, 23, 24, 39, 41, 42, 43, 44, 47, 53, 59, 60,
                                                     61, 63, 68, 70, 74, 76, 79, 80, 82, 93, 95, 96, 97, 98, 99};
constexpr std::array<uint8_t, 21> kTownScenery = {5,  14, 19, 21, 23, 25, 28, 30, 33, 44, 55,
                                                  56, 60, 63, 72, 78, 80, 81, 83, 85, 86};

// Reads one 30-byte house record at the reader's position.
THouseRecord ReadHouseRecord(TPayloadReader& In) {
  In.Need(THouseRecord::kWireSize);
  THouseRecord r;
  r.OwnerId = In.Int32();
  r.TenantId = In.Int32();
  r.PlotNo = In.Byte();
  r.HouseType = In.Byte();
  r.Door1 = In.Byte();
  r.Door2 = In.Byte();
  r.Signboard = In.Byte();
  const uint8_t length = In.Byte();
  const std::string room = In.Text(THouseRecord::kNameRoom);
  r.OwnerName = room.substr(0, std::min<size_t>(length, THouseRecord::kNameRoom));
  return r;
}

// The house entry of a record on a land map, with its floor maps.
Rtolv_EmptySpace HouseEntryOf(uint16_t LandMap, const THouseRecord& R) {
  Rtolv_EmptySpace e;
  e.AreaMap = LandMap;
  e.OwnerId = R.OwnerId;
  e.TenantId = R.TenantId;
  e.PlotNo = R.PlotNo;
  e.HouseType = R.HouseType;
  e.HouseMaps[0] = Ttolv_homeHandle::HouseMapOf(LandMap, R.PlotNo);
  e.HouseMaps[1] = static_cast<uint16_t>(e.HouseMaps[0] + 1);
  e.Door1 = R.Door1;
  e.Door2 = R.Door2;
  e.Signboard = R.Signboard;
  e.OwnerName = R.OwnerName;
  return e;
}

// Writes the three element values of one house into Table (sized for the
// land map); nothing for another map or a house number outside the map's rows.
void WriteHouseValues(std::vector<int32_t>& Table, uint16_t LandMap, const THouseRecord& R) {
  const int32_t t = R.HouseType == 0 ? kNoHouseType : R.HouseType;
  const int32_t sign = R.Signboard != 0 ? 21030 + R.Signboard : kHidden;
  const size_t n = R.PlotNo;
  auto put = [&Table](size_t Element, int32_t Value) {
    if (Element < Table.size()) Table[Element] = Value;
  };
  if (IsVillageLand(LandMap)) {
    if (n < 1 || n > kVillageHouseElements.size()) return;
    const THouseElements& e = kVillageHouseElements[n - 1];
    int32_t house = 2100000 + t;
    if (n == 1 || n == 2) house = 2100200 + t;
    if (n == 3 || n == 23) house = 2100300 + t;
    put(e.House, house);
    put(e.Door, R.Door1 == 2 ? 2100600 + t : kHidden);
    put(e.Sign, sign);
  } else if (IsTownLand(LandMap)) {
    if (n < 1 || n > kTownHouseElements.size()) return;
    const THouseElements& e = kTownHouseElements[n - 1];
    if (n == 13) {
      put(e.House, R.HouseType != 0 ? 2200806 : 5200806);
      put(e.Door, R.Door1 == 2 ? 2200606 : 2200606 + kNoHouseType);
      put(e.Sign, sign);
      return;
    }
    const int32_t house = n == 1 || n == 15 || n == 20 ? 2200689 + t : 2200000 + t - 11;
    put(e.House, house);
    put(e.Door, R.Door1 == 2 ? 2200600 + t - 11 : 16 - 11);
    put(e.Sign, sign);
  }
}

// A fresh table of the land map: every element hidden but the fixed scenery.
// False for a map of neither range (the table stays as it is).
bool FreshPlotTable(std::vector<int32_t>& Table, uint16_t LandMap) {
  if (IsVillageLand(LandMap)) {
    Table.assign(kVillageElements, kHidden);
    for (uint8_t e : kVillageScenery) Table[e] = kScenery;
    return true;
  }
  if (IsTownLand(LandMap)) {
    Table.assign(kTownElements, kHidden);
    for (uint8_t e : kTownScenery) Table[e] = kScenery;
    return true;
  }
  return false;
}

// The house room of the current map: its decimal digits 4 and 5 as a number
// d, (d + 1) div 2.
int32_t HouseRoomOfMap(uint16_t Map) {
  const std::string digits = std::to_string(Map);
  if (digits.size() < 5) return 0;
  const int32_t d = (digits[3] - '0') * 10 + (digits[4] - '0');
  return (d + 1) / 2;
}

void HandleHouseList(const std::string& Sub) {
  Ttolv_homeHandle& home = HomeState();
  TPayloadReader in(Sub);
  const uint16_t landMap = in.UInt16();
  const size_t n = in.Left() / THouseRecord::kWireSize;
  if (n > kMostHouseRecords) throw vd::RangeError("code 188/16: more than 255 houses");
  std::vector<THouseRecord> records;
  records.reserve(n);
  for (size_t k = 0; k < n; ++k) records.push_back(ReadHouseRecord(in));
  home.FRawPlots = records;
  home.FAreaPlots.clear();
  if (n == 0) return;
  for (const THouseRecord& r : records) home.FAreaPlots.push_back(HouseEntryOf(landMap, r));
  home.PlaceSoldLabels();
  home.PlaceNameLabels();
}

void BuildPlotPictures(Tvr_StageCtrl& Controller, const std::string& Sub) {
  Ttolv_homeHandle& home = HomeState();
  TPayloadReader in(Sub);
  const uint16_t landMap = in.UInt16();
  const size_t n = in.Left() / THouseRecord::kWireSize;
  std::vector<THouseRecord> records;
  for (size_t k = 0; k < n; ++k) records.push_back(ReadHouseRecord(in));
  home.FScenePlots.assign(n, THouseRecord{});
  if (SceneKind() != 1) return;
  std::vector<int32_t>& table = Controller.FPlotPictures;
  const bool landMapTable = FreshPlotTable(table, landMap);
  for (size_t k = 0; k < n; ++k) {
    home.FScenePlots[k] = records[k];
    if (landMapTable) WriteHouseValues(table, landMap, records[k]);
  }
  // A map of neither range with no table built yet has nothing to apply.
  if (vr_SceneHandle && !table.empty())
    vr_SceneHandle->SetLayer3States(table, static_cast<uint8_t>(std::min<size_t>(table.size() - 1, 255)));
}

void HandleHouseChanged(const THouseRecord& R, uint16_t LandMap) {
  Ttolv_homeHandle& home = HomeState();
  home.FRawPlots.assign(1, R);
  std::vector<Rtolv_EmptySpace>& houses = home.FAreaPlots;
  // The owner's name is kept whole, as the house list keeps it.
  if (houses.empty()) {
    houses.push_back(HouseEntryOf(LandMap, R));
  } else {
    const auto first =
        std::find_if(houses.begin(), houses.end(), [&R](const Rtolv_EmptySpace& h) { return h.PlotNo == R.PlotNo; });
    const bool found = first != houses.end();
    if (R.OwnerId != 0 && found) {
      for (Rtolv_EmptySpace& h : houses)
        if (h.PlotNo == R.PlotNo) h = HouseEntryOf(LandMap, R);
    } else if (R.OwnerId != 0) {
      // As many houses as one house list may carry: the current house is
      // found by an 8-bit index into this list.
      vd::AppendBounded(houses, HouseEntryOf(LandMap, R), kMostHouseRecords, "code 188/34: house list");
    } else if (found) {
      houses.erase(first);
    }
  }
  home.PlaceSoldLabels();
  home.PlaceNameLabels();
}

void UpdatePlotPicture(Tvr_StageCtrl& Controller, const THouseRecord& R, uint16_t LandMap) {
  const uint8_t kind = SceneKind();
  if (kind == 1) {
    if (R.OwnerId < 0 || R.TenantId < 0) throw vd::RangeError("code 188/34: negative owner or tenant");
    if (!IsVillageLand(LandMap) && !IsTownLand(LandMap)) return;
    std::vector<int32_t>& table = Controller.FPlotPictures;
    // The table of this land map (as the house list left it, or fresh).
    const size_t size = IsVillageLand(LandMap) ? kVillageElements : kTownElements;
    if (table.size() != size) FreshPlotTable(table, LandMap);
    WriteHouseValues(table, LandMap, R);
    if (!vr_SceneHandle) return;
    for (size_t i = 0; i < table.size(); ++i) {
      const int32_t v = table[i];
      TElmHandle& e = vr_SceneHandle->Element(3, static_cast<int32_t>(i));
      if (v >= kFirstPicture && v <= kLastPicture) {
        e.SetName(std::to_string(v));
        e.Visibility = 1;
        e.LoadPicture(e.Name.str());
      } else if (v == kHidden || v > kLastPicture + 1) {
        e.Visibility = 5;
      }
    }
  } else if (kind == 8) {
    if (R.PlotNo == HouseRoomOfMap(CurrentMap()) && vr_SivoKDraw) vr_SivoKDraw->FDoorState = R.Door2;
  }
}

}  // namespace

void HandleHouseListMessage(Tvr_StageCtrl& Controller, const std::string& Sub) {
  HandleHouseList(Sub);
  BuildPlotPictures(Controller, Sub);
}

void HandleHouseChangedMessage(Tvr_StageCtrl& Controller, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint16_t landMap = in.UInt16();
  const THouseRecord record = ReadHouseRecord(in);
  HandleHouseChanged(record, landMap);
  UpdatePlotPicture(Controller, record, landMap);
}

void HandleHouseDoors(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  in.Skip(2);
  const uint8_t state = in.Byte();
  Ttolv_homeHandle& home = HomeState();
  // The door is the house the player stands in: a plot taken off the list
  // since he came in (code 188/34) moves the later houses up a place, so the
  // current house is looked up again by its maps before its door is set.
  const uint16_t map = CurrentMap();
  home.LoadCurrentHouse();
  // A door of no listed house is nobody's to open or close.
  if (home.FHouseIndex >= home.FAreaPlots.size() || (home.FAreaPlots[home.FHouseIndex].HouseMaps[0] != map &&
                                                     home.FAreaPlots[home.FHouseIndex].HouseMaps[1] != map)) {
    WriteInfoLog("code 188/10: no current house in the area's list");
    return;
  }
  const bool upper = map % 2 == 0;
  Rtolv_EmptySpace& house = home.FAreaPlots[home.FHouseIndex];
  (upper ? house.Door2 : house.Door1) = state;
  if (state == 1) handler_kit::Notice(upper ? GBK("你已经把2楼房子的门打开") : GBK("你已经把1楼房子的门打开"));
  if (state == 2) handler_kit::Notice(upper ? GBK("你已经把2楼房子的门关闭") : GBK("你已经把1楼房子的门关闭"));
  home.LoadCurrentHouse();
  if (vr_SivoKDraw) vr_SivoKDraw->FDoorState = home.FDoor2;
}

}  // namespace land_house
