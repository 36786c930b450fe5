// Display names of map ids: maze floors, house interiors, region names and
// the entries of the map-name table.
#include <cstdint>
#include <string>

#include "data/map_name_tables.h"
#include "platform/code_page.h"
#include "world/scene/scene_ctrl.h"

namespace map_names_detail {

struct TIdRange {
  uint32_t First;
  uint32_t Last;
};

// Every map id that has a display name (4,873 ids), whichever rule gives it.
constexpr TIdRange kNamedMaps[] = {
    {1, 6},         {8, 12},        {14, 34},       {36, 60},       {62, 63},       {66, 86},       {88, 99},
    {101, 112},     {117, 121},     {123, 136},     {141, 146},     {149, 167},     {1000, 1000},   {1100, 1189},
    {1200, 1206},   {1234, 1235},   {1253, 1277},   {1300, 1331},   {1333, 1335},   {1338, 1340},   {1343, 1356},
    {1361, 1368},   {1400, 1413},   {1500, 1504},   {1510, 1518},   {1600, 1640},   {1700, 1737},   {1741, 1744},
    {1756, 1757},   {1800, 1914},   {1920, 1920},   {2000, 2000},   {2100, 2111},   {2117, 2119},   {2200, 2208},
    {2210, 2221},   {2223, 2249},   {2260, 2266},   {2300, 2303},   {2308, 2309},   {2400, 2464},   {2468, 2475},
    {2480, 2516},   {2600, 2701},   {2800, 2811},   {2822, 2838},   {2840, 2890},   {2892, 2893},   {2900, 2901},
    {2950, 2953},   {3000, 3000},   {3100, 3103},   {3200, 3216},   {3300, 3326},   {3328, 3346},   {3350, 3357},
    {3359, 3363},   {3400, 3409},   {3500, 3510},   {3600, 3699},   {3701, 3707},   {3709, 3709},   {3800, 3812},
    {3820, 3823},   {3901, 3907},   {4000, 4000},   {4100, 4116},   {4200, 4204},   {4206, 4209},   {4211, 4211},
    {4300, 4306},   {4309, 4309},   {4311, 4385},   {4387, 4396},   {4400, 4405},   {4407, 4409},   {4500, 4507},
    {4600, 4799},   {4801, 4829},   {4901, 4911},   {5000, 5000},   {5100, 5105},   {5200, 5206},   {5208, 5210},
    {5212, 5217},   {5301, 5306},   {5401, 5405},   {6000, 6000},   {6100, 6122},   {6200, 6202},   {6300, 6303},
    {6305, 6310},   {6400, 6401},   {6450, 6452},   {6455, 6456},   {6458, 6463},   {7000, 7000},   {7101, 7116},
    {7120, 7121},   {7201, 7202},   {7301, 7311},   {8000, 8000},   {8100, 8208},   {9000, 9020},   {9135, 9135},
    {9151, 9151},   {9350, 9355},   {9360, 9363},   {9501, 9529},   {9601, 9613},   {9701, 9705},   {9711, 9713},
    {9851, 9856},   {10100, 10109}, {10112, 10113}, {10200, 10201}, {10227, 10230}, {10250, 10250}, {10300, 10326},
    {10330, 10333}, {10400, 10404}, {10500, 10517}, {10600, 10609}, {10611, 10649}, {10701, 10715}, {10718, 10718},
    {10731, 10733}, {10800, 10803}, {11200, 11335}, {12000, 12200}, {13000, 13185}, {14000, 14060}, {14101, 14142},
    {14177, 14272}, {15000, 15020}, {15044, 15045}, {15049, 15049}, {15151, 15599}, {15601, 15770}, {15801, 15951},
    {16001, 16020}, {16041, 16100}, {17107, 17108}, {17131, 17137}, {17337, 17338}, {17342, 17346}, {17357, 17358},
    {17361, 17401}, {21000, 21009}, {22000, 22006}, {23001, 23846}, {24001, 24344},
};

// Ids and ranges whose name is an entry of the map-name table. Ids with a
// name but no row here take theirs from the game's table once it is known.
struct TNameRow {
  uint32_t First;
  uint32_t Last;
  int Entry;
};
constexpr TNameRow kMapNameRows[] = {
    {1, 1, kMapNameArena},          {9, 10, kMapNameInn},          {66, 66, kMapNameWharf},
    {104, 105, kMapNameWharf},      {130, 130, kMapNameWharf},     {10100, 10100, kMapNameWharf},
    {1800, 1899, kMapNameCaveMaze}, {1274, 1274, kMapNameContest}, {17131, 17137, kMapNameWoods},
};

// Region-name entry of a map id, -1 for none.
int RegionEntryOfMap(uint32_t MapId) {
  switch (MapId) {
    case 7000:
    case 8000:
      return 0;
    case 9000:
      return 1;
    case 9851:
      return 2;
    case 9852:
      return 3;
    case 9151:
      return 4;
    case 9350:
      return 6;
    case 9351:
    case 9352:
    case 9353:
    case 9354:
    case 9355:
      return static_cast<int>(MapId - 9351) + 7;
    default:
      break;
  }
  if (MapId >= 9501 && MapId <= 9529) return 5;
  return -1;
}

}  // namespace map_names_detail

bool Tvr_SceneCtrl::IsNamedMap(uint32_t MapId) {
  for (const map_names_detail::TIdRange& r : map_names_detail::kNamedMaps)
    if (MapId >= r.First && MapId <= r.Last) return true;
  return false;
}

void Tvr_SceneCtrl::AddSuffixForParity(int32_t Number, std::string& Text) {
  Text = (Number % 2 != 0) ? GBK("1加") : GBK("2加");
}

void Tvr_SceneCtrl::GetMapName(uint32_t MapId, std::string& Name) {
  using namespace map_names_detail;
  Name.clear();
  // Maze floors, numbered from 1 inside each maze.
  if (MapId >= 15904 && MapId <= 15933) {
    Name = GBK("迷宫") + std::to_string(MapId - 15903) + GBK("层");
    return;
  }
  if (MapId >= 15935 && MapId <= 15949) {
    Name = GBK("迷宫") + std::to_string(MapId - 15934) + GBK("层");
    return;
  }
  // House interiors: the kind of land and the house's side of the street.
  const bool village = MapId >= 23001 && MapId <= 23846;
  const bool town = MapId >= 24001 && MapId <= 24344;
  if (village || town) {
    std::string suffix;
    AddSuffixForParity(static_cast<int32_t>(MapId), suffix);
    Name = MapNameTable()[village ? kMapNameVillage : kMapNameTown] + suffix;
    return;
  }
  const int region = RegionEntryOfMap(MapId);
  if (region >= 0) {
    Name = RegionNameTable()[static_cast<size_t>(region)];
    return;
  }
  // Every other named id takes an entry of the map-name table; the rest
  // have no name.
  if (!IsNamedMap(MapId)) return;
  for (const TNameRow& row : kMapNameRows) {
    if (MapId >= row.First && MapId <= row.Last) {
      Name = MapNameTable()[static_cast<size_t>(row.Entry)];
      return;
    }
  }
}
