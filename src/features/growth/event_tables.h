#pragma once
// The fixed tables of the server's events that the event messages refer to:
// the points where roaming event NPCs may stand and the 24 spots of map 2885.
#include <array>
#include <cstdint>

struct TEventPoint {
  int32_t Map = 0;
  int32_t X = 0, Y = 0;
};

// Points 1..260 at [point - 1]. The server announces the roaming event NPCs
// only at these points, so the table must match the server's own list point
// for point. Tests put their own points in and restore the table after.
inline constexpr int32_t kEventPointCount = 260;
extern std::array<TEventPoint, kEventPointCount> EventPointTable;
// The points the client ships with (what EventPointTable starts as).
const std::array<TEventPoint, kEventPointCount>& DefaultEventPoints();

struct TSpotPlace {
  int32_t X = 0, Y = 0;
  uint8_t Group = 0;  // 1..6, four spots each
};

// The spots of map 2885, spots 1..24 at [spot - 1].
inline constexpr int32_t kSpotCount = 24;
inline constexpr uint16_t kSpotMap = 2885;
inline constexpr std::array<TSpotPlace, kSpotCount> SpotPlaces = {{
    {200, 1740, 1}, {300, 1700, 1}, {40, 1640, 1},   {140, 1580, 1},  {860, 1420, 2},  {960, 1380, 2},
    {720, 1320, 2}, {840, 1260, 2}, {1600, 1160, 3}, {1640, 1280, 3}, {1860, 1420, 3}, {2080, 1380, 3},
    {480, 940, 4},  {700, 860, 4},  {480, 780, 4},   {260, 860, 4},   {620, 260, 5},   {380, 200, 5},
    {620, 120, 5},  {800, 200, 5},  {2020, 340, 6},  {1980, 320, 6},  {1940, 300, 6},  {1900, 280, 6},
}};
