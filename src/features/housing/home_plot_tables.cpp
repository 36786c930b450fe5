// The constant housing tables: the 384 plots of the ten villages and seven
// towns and the exit points of the plots.
#include <array>
#include <string>

#include "features/housing/home_handle.h"
#include "features/housing/plot_place_names.h"
#include "platform/code_page.h"

namespace {

// Plain integers in left, top, right, bottom order, so the two rectangle tables can be constexpr.
// BuildHousePlotTable copies the four values into a plot's HitRect in this same order.
struct TPlotRectRow {
  int32_t L, T, R, B;
};

// Plot n's rectangle on a village area map (row n - 1).
constexpr TPlotRectRow kVillagePlotRects[23] = {
    {2900, 120, 3060, 180},   {870, 120, 1030, 180},    {1300, 260, 1460, 320},   {1740, 400, 1900, 460},
    {2180, 545, 2340, 605},   {2905, 793, 3065, 853},   {440, 640, 600, 700},     {890, 783, 1050, 843},
    {2190, 1210, 2350, 1290}, {2595, 1355, 2755, 1415}, {3020, 1500, 3180, 1560}, {1110, 1570, 1290, 1630},
    {1545, 1705, 1705, 1785}, {1980, 1855, 2140, 1920}, {2400, 2000, 2565, 2060}, {2840, 2140, 3020, 2205},
    {530, 2010, 710, 2070},   {985, 2165, 1170, 2230},  {2565, 440, 2725, 520},   {1560, 770, 1780, 825},
    {1150, 885, 1330, 970},   {560, 1090, 760, 1170},   {140, 1250, 340, 1310},
};
// Plot n's rectangle on a town area map.
constexpr TPlotRectRow kTownPlotRects[22] = {
    {2115, 199, 2315, 259},   {2565, 327, 2743, 407},   {2993, 481, 3170, 560},   {1570, 717, 1732, 777},
    {2000, 860, 2180, 920},   {2448, 990, 2608, 1070},  {2867, 1144, 3030, 1205}, {300, 1000, 480, 1060},
    {747, 1148, 947, 1208},   {1172, 1280, 1332, 1355}, {1330, 1995, 1510, 2067}, {1750, 2135, 1930, 2210},
    {898, 212, 1078, 280},    {460, 350, 640, 430},     {20, 500, 220, 580},      {1960, 1252, 2140, 1333},
    {1515, 1405, 1710, 1485}, {860, 1640, 1040, 1700},  {440, 1780, 600, 1858},   {20, 1928, 180, 2007},
    {2488, 1852, 2668, 1933}, {2065, 2000, 2245, 2080},
};

// Indexed by plot number less one, like the rectangle rows, so a reordering must be made in both
// tables: village plot 3 has the rectangle starting at (1300, 260) and the point (1436, 443).
constexpr THouseDoorPoint kVillageDoors[23] = {
    {3058, 311},  {960, 311},   {1436, 443},  {1876, 585}, {2280, 731},  {3056, 985},  {214, 689},   {656, 843},
    {1974, 1269}, {2374, 1409}, {2806, 1561}, {910, 1619}, {1336, 1765}, {1776, 1905}, {2202, 2061}, {2624, 2207},
    {316, 2085},  {756, 2225},  {2894, 521},  {1960, 813}, {1540, 965},  {936, 1185},  {496, 1325},
};
constexpr THouseDoorPoint kTownDoors[22] = {
    {2274, 385},  {2716, 525},  {3156, 645},  {1736, 885},  {2176, 1025}, {2596, 1165}, {3036, 1325}, {116, 1047},
    {536, 1185},  {934, 1325},  {1516, 2185}, {1936, 2320}, {1256, 287},  {836, 447},   {396, 567},   {2356, 1347},
    {1896, 1485}, {1256, 1705}, {856, 1827},  {396, 1985},  {2876, 1925}, {2456, 2069},
};

// The areas in the table's order.
constexpr uint16_t kPlotTableAreas[17] = {21000, 21001, 21002, 21003, 21004, 21005, 21006, 21007, 22000,
                                          22001, 22002, 22003, 21008, 21009, 22004, 22005, 22006};

// Numbers the plots through all areas with one running index that starts at 1; entry 0 stays
// default-constructed. The order of kPlotTableAreas therefore fixes every index: the eight
// villages at the front take 1 to 184, so plot 1 of town 22000 is entry 185, and plot 1 of village
// 21008 is entry 273.
std::array<Rtolv_EmptySpace, kHousePlotCount + 1> BuildHousePlotTable() {
  std::array<Rtolv_EmptySpace, kHousePlotCount + 1> table{};
  size_t i = 1;
  for (uint16_t area : kPlotTableAreas) {
    // The area number alone decides between town and village, and with it the plot count, price,
    // tax and rectangle table. Ten villages of 23 and seven towns of 22 give 230 + 154 = 384
    // entries, which has to agree with kHousePlotCount.
    const bool town = area >= 22000;
    const int plots = town ? 22 : 23;
    const std::string place = PlotPlaceNames(area);
    for (int n = 1; n <= plots; ++n, ++i) {
      Rtolv_EmptySpace& e = table[i];
      e.AreaMap = area;
      e.PlotNo = static_cast<uint8_t>(n);
      e.Address = place + std::to_string(n) + GBK("号");
      e.LandPrice = town ? 3000000 : 1000000;
      e.LandTax = town ? 6250 : 3125;
      const TPlotRectRow& r = town ? kTownPlotRects[n - 1] : kVillagePlotRects[n - 1];
      e.HitRect = {r.L, r.T, r.R, r.B};
    }
  }
  return table;
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const std::array<Rtolv_EmptySpace, kHousePlotCount + 1>& HousePlotTable() {
  static const std::array<Rtolv_EmptySpace, kHousePlotCount + 1> table = BuildHousePlotTable();
  return table;
}

// Plot numbers start at 1. Zero, or a number past the last plot of the chosen kind, gives a
// value-initialised point: 23 is valid in a village but not in a town.
THouseDoorPoint HouseDoorPoints(uint8_t PlotNo, bool Town) {
  if (PlotNo < 1) return {};
  if (Town) return PlotNo <= 22 ? kTownDoors[PlotNo - 1] : THouseDoorPoint{};
  return PlotNo <= 23 ? kVillageDoors[PlotNo - 1] : THouseDoorPoint{};
}
