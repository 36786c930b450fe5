/*
 * Supplies the house-kind table and sorts plots and type numbers into four groups. The table is
 * filled once, on first use, from four templates picked by type number. HouseGroupOfPlot answers
 * 1, 7, 12 or 17, the same numbers HouseGroupFirst gives as the starts of the groups.
 */
#include "data/house_kind_table.h"

#include "platform/code_page.h"

namespace house_kinds {

struct TPlotRange {
  int16_t First, Last;
};

// The plots of each group, ten or seven runs each.
constexpr TPlotRange kVillageLarge[] = {{1, 18},    {24, 41},   {47, 64},   {70, 87},   {93, 110},
                                        {116, 133}, {139, 156}, {162, 179}, {273, 290}, {296, 313}};
// The four range lists interleave without gap or overlap and together cover plots 1..384, so a
// changed run must be matched in its neighbours.
constexpr TPlotRange kVillageSmall[] = {{19, 23},   {42, 46},   {65, 69},   {88, 92},   {111, 115},
                                        {134, 138}, {157, 161}, {180, 184}, {291, 295}, {314, 318}};
constexpr TPlotRange kTownLarge[] = {{185, 196}, {207, 218}, {229, 240}, {251, 262},
                                     {319, 330}, {341, 352}, {363, 374}};
constexpr TPlotRange kTownSmall[] = {{197, 206}, {219, 228}, {241, 250}, {263, 272},
                                     {331, 340}, {353, 362}, {375, 384}};

// Taking the array by reference lets N follow each list's length, ten or seven.
template <size_t N>
bool PlotIn(const TPlotRange (&Ranges)[N], int32_t Plot) {
  for (const TPlotRange& r : Ranges)
    if (Plot >= r.First && Plot <= r.Last) return true;
  return false;
}

}  // namespace house_kinds

const std::array<THouseKind, kHouseKinds>& HouseKindTable() {
  static const std::array<THouseKind, kHouseKinds> table = [] {
    std::array<THouseKind, kHouseKinds> t{};
    for (size_t i = 0; i < kHouseKinds; ++i) {
      const int32_t type = static_cast<int32_t>(i) + 1;
      THouseKind& k = t[i];
      // Type must be set before the templates below, because each of them reads k.Type back while
      // it rewrites the whole entry.
      k.Type = static_cast<uint8_t>(type);
      const bool villageLarge = type == 1 || type == 2 || type == 7 || type == 8;
      const bool villageSmall = (type >= 3 && type <= 6) || (type >= 9 && type <= 11);
      const bool townLarge = type == 12 || type == 13 || type == 17 || type == 18;
      if (villageLarge) {
        k = {GBK("村庄大房子"), k.Type, 2,       4000000,
             9000000,           20000,  1000000, GBK("简单的村庄民房，共有两间厢房，空间大！")};
      } else if (villageSmall) {
        k = {GBK("村庄小房子"), k.Type, 1, 3600000, 6000000, 12500, 500000, GBK("简陋的村庄小屋，无隔间，空间不大！")};
      } else if (townLarge) {
        k = {
            GBK("城镇大房子"),
            k.Type,
            2,
            6000000,
            20000000,
            40000,
            2600000,
            type <= 13 ? GBK("豪华的楼房，分为两层楼，使用空间大！") : GBK("豪华楼房，分为上、下两层楼，使用空间大！")};
      } else {
        k = {GBK("城镇小房子"), k.Type, 1,       5000000,
             12000000,          25000,  1400000, GBK("舒适的城镇平房，无隔间，空间不大！")};
      }
    }
    return t;
  }();
  return table;
}

uint8_t HouseGroupOfPlot(int32_t Plot) {
  using namespace house_kinds;
  if (PlotIn(kVillageLarge, Plot)) return 1;
  if (PlotIn(kVillageSmall, Plot)) return 7;
  if (PlotIn(kTownLarge, Plot)) return 12;
  if (PlotIn(kTownSmall, Plot)) return 17;
  // Plot 20 falls in 19..23 and gives 7; plot 0 or 385 lies in no run and gives 0.
  return 0;
}

uint8_t HouseGroupFirst(uint8_t T) {
  // Together with HouseGroupLast this brackets a type's group: type 9 gives 7 and 11. Values are
  // not checked, so 0 counts to the first group and anything above 16 to the last.
  return T <= 6 ? 1 : T <= 11 ? 7 : T <= 16 ? 12 : 17;
}

uint8_t HouseGroupLast(uint8_t T) {
  return T <= 6 ? 6 : T <= 11 ? 11 : T <= 16 ? 16 : 20;
}
