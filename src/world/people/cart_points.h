#pragma once
// The 24 places where the cart NPC 60375 may stand: the server names a place
// by its number (1..24, at [place - 1]) and the NPC shows only on the map of
// the announced place.
#include <array>
#include <cstdint>

inline constexpr int32_t kCartNpcKind = 60375;

struct TCartPoint {
  int32_t Map = 0;
  int32_t X = 0, Y = 0;
};

inline constexpr std::array<TCartPoint, 24> CartPointTable = {{
    {3301, 702, 808},  {3302, 171, 399},   {3303, 2234, 1250}, {3304, 1536, 594},  {3305, 1074, 410},
    {3307, 1322, 682}, {1301, 1446, 450},  {1302, 2200, 604},  {1303, 2189, 731},  {1304, 1033, 795},
    {1305, 2159, 639}, {1306, 268, 294},   {8101, 1396, 612},  {8102, 948, 930},   {8103, 1507, 889},
    {8104, 1003, 513}, {8105, 719, 673},   {8106, 1293, 103},  {2801, 3455, 2003}, {2802, 1686, 610},
    {2803, 834, 418},  {10702, 1536, 818}, {10703, 729, 455},  {10704, 1495, 765},
}};
