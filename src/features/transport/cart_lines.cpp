/*
 * Keeps the routes of the six lines as constant tables and answers look-ups by scanning them.
 * PickByLine turns a line number into a view of the right table, empty for an unknown line, so the
 * loops and counts built on it need no check of their own. Waypoints join the tables: a leg whose
 * first waypoint is in the station list leaves a stop, while one with another first waypoint
 * begins at a map entry. The direction, point and station tables run parallel to the stops, so a
 * changed route has to be changed in each of them. Nothing here is modified at run time, and the
 * calls need no order.
 */
#include "features/transport/cart_lines.h"

#include <array>

namespace cart_lines {

namespace {

constexpr bool S = true;   // the leg ends at a stop
constexpr bool E = false;  // the leg ends at a map entry

// Row order matters: a row's place is its path number, by which the path file is stored, so a row
// put in the middle renumbers those behind it. The code rises by 2 after a leg that ends at a
// stop. After a stop the next leg starts at the same waypoint (5 to 6, then 6 to 7), after a map
// entry at the following one (1 to 2, then 3 to 4). EndIndex counts stops and entries separately:
// here stops 2 to 10 and entries 1 to 18.
constexpr TCartLeg kLine1[] = {
    {2, 5000, 1, 2, E, 1},     {2, 7000, 3, 4, E, 2},     {2, 8000, 5, 6, S, 2},     {4, 8000, 6, 7, E, 3},
    {4, 7000, 8, 9, E, 4},     {4, 4000, 10, 11, S, 3},   {6, 4000, 11, 12, E, 5},   {6, 3000, 13, 14, E, 6},
    {6, 9351, 15, 16, S, 4},   {8, 9351, 16, 17, S, 5},   {10, 9351, 17, 18, E, 7},  {10, 3000, 19, 20, E, 8},
    {10, 1000, 21, 22, E, 9},  {10, 6000, 23, 24, S, 6},  {12, 6000, 24, 25, E, 10}, {12, 9352, 26, 27, S, 7},
    {14, 9352, 27, 28, E, 11}, {14, 6000, 29, 30, E, 12}, {14, 1000, 31, 32, E, 13}, {14, 2000, 33, 34, S, 8},
    {16, 2000, 34, 35, E, 14}, {16, 5000, 36, 37, E, 15}, {16, 9151, 38, 39, E, 16}, {16, 9350, 40, 41, S, 9},
    {18, 9350, 41, 42, E, 17}, {18, 9151, 43, 44, E, 18}, {18, 5000, 45, 46, S, 10},
};
constexpr TCartLeg kLine2[] = {
    {2, 5000, 1, 2, E, 1},     {2, 9151, 3, 4, E, 2},     {2, 9350, 5, 6, S, 2},     {4, 9350, 6, 7, E, 3},
    {4, 9151, 8, 9, E, 4},     {4, 5000, 10, 11, E, 5},   {4, 2000, 12, 13, S, 3},   {6, 2000, 13, 14, E, 6},
    {6, 1000, 15, 16, E, 7},   {6, 6000, 17, 18, E, 8},   {6, 9352, 19, 20, S, 4},   {8, 9352, 20, 21, E, 9},
    {8, 6000, 22, 23, S, 5},   {10, 6000, 23, 24, E, 10}, {10, 1000, 25, 26, E, 11}, {10, 3000, 27, 28, E, 12},
    {10, 9351, 29, 30, S, 6},  {12, 9351, 30, 31, S, 7},  {14, 9351, 31, 32, E, 13}, {14, 3000, 33, 34, E, 14},
    {14, 4000, 35, 36, S, 8},  {16, 4000, 36, 37, E, 15}, {16, 7000, 38, 39, E, 16}, {16, 8000, 40, 41, S, 9},
    {18, 8000, 41, 42, E, 17}, {18, 7000, 43, 44, E, 18}, {18, 5000, 45, 46, S, 10},
};
constexpr TCartLeg kLine3[] = {
    {2, 6000, 1, 2, S, 2},     {4, 6000, 2, 3, E, 1},     {4, 1000, 4, 5, S, 3},     {6, 1000, 5, 6, E, 2},
    {6, 3000, 7, 8, E, 3},     {6, 9351, 9, 10, S, 4},    {8, 9351, 10, 11, E, 4},   {8, 3000, 12, 13, E, 5},
    {8, 4000, 14, 15, S, 5},   {10, 4000, 15, 16, E, 6},  {10, 7000, 17, 18, S, 6},  {12, 7000, 18, 19, E, 7},
    {12, 8000, 20, 21, S, 7},  {14, 8000, 21, 22, S, 8},  {16, 8000, 22, 23, E, 8},  {16, 7000, 24, 25, E, 9},
    {16, 5000, 26, 27, S, 9},  {18, 5000, 27, 28, S, 10}, {20, 5000, 28, 29, E, 10}, {20, 2000, 30, 31, S, 11},
    {22, 2000, 31, 32, E, 11}, {22, 1000, 33, 34, E, 12}, {22, 6000, 35, 36, S, 12},
};
constexpr TCartLeg kLine4[] = {
    {2, 6000, 1, 2, E, 1},     {2, 1000, 3, 4, E, 2},     {2, 2000, 5, 6, S, 2},     {4, 2000, 6, 7, E, 3},
    {4, 5000, 8, 9, S, 3},     {6, 5000, 9, 10, S, 4},    {8, 5000, 10, 11, E, 4},   {8, 7000, 12, 13, E, 5},
    {8, 8000, 14, 15, S, 5},   {10, 8000, 15, 16, S, 6},  {12, 8000, 16, 17, E, 6},  {12, 7000, 18, 19, S, 7},
    {14, 7000, 19, 20, E, 7},  {14, 4000, 21, 22, S, 8},  {16, 4000, 22, 23, E, 8},  {16, 3000, 24, 25, E, 9},
    {16, 9351, 26, 27, S, 9},  {18, 9351, 27, 28, E, 10}, {18, 3000, 29, 30, E, 11}, {18, 1000, 31, 32, S, 10},
    {20, 1000, 32, 33, E, 12}, {20, 6000, 34, 35, S, 11}, {22, 6000, 35, 36, S, 12},
};
// The ferries differ only in the far port's map.
constexpr TCartLeg kLine5[] = {
    {2, 9804, 1, 2, E, 1}, {2, 9809, 3, 4, E, 2},   {2, 9819, 5, 6, E, 3},   {2, 9853, 7, 8, S, 2},
    {4, 9853, 8, 9, E, 4}, {4, 9819, 10, 11, E, 5}, {4, 9809, 12, 13, E, 6}, {4, 9804, 14, 15, S, 3},
};
constexpr TCartLeg kLine6[] = {
    {2, 9804, 1, 2, E, 1}, {2, 9809, 3, 4, E, 2},   {2, 9819, 5, 6, E, 3},   {2, 9854, 7, 8, S, 2},
    {4, 9854, 8, 9, E, 4}, {4, 9819, 10, 11, E, 5}, {4, 9809, 12, 13, E, 6}, {4, 9804, 14, 15, S, 3},
};

constexpr uint8_t kStations1[] = {1, 6, 11, 16, 17, 24, 27, 34, 41, 46};
constexpr uint8_t kStations2[] = {1, 6, 13, 20, 23, 30, 31, 36, 41, 46};
constexpr uint8_t kStations3[] = {1, 2, 5, 10, 15, 18, 21, 22, 27, 28, 31, 36};
constexpr uint8_t kStations4[] = {1, 6, 9, 10, 15, 16, 19, 22, 27, 32, 35, 36};
constexpr uint8_t kStations56[] = {1, 8, 15};

// One direction for each stop position, so the lengths must match the station lists (10, 10, 12,
// 12, 3 and 3).
constexpr uint8_t kStopDir1[] = {5, 0, 3, 5, 3, 6, 5, 5, 3, 1};
constexpr uint8_t kStopDir2[] = {3, 3, 3, 5, 6, 6, 7, 7, 6, 7};
constexpr uint8_t kStopDir3[] = {3, 4, 6, 7, 4, 2, 4, 7, 5, 2, 4, 1};
constexpr uint8_t kStopDir4[] = {6, 5, 2, 5, 6, 3, 2, 4, 7, 2, 4, 6};
constexpr uint8_t kStopDir5[] = {7, 1, 3};
constexpr uint8_t kStopDir6[] = {7, 3, 3};
constexpr uint8_t kEntryDir1[] = {4, 4, 0, 2, 2, 4, 0, 0, 3, 2, 6, 6, 5, 5, 0, 0, 4, 4};
constexpr uint8_t kEntryDir2[] = {0, 0, 4, 4, 2, 1, 3, 2, 6, 6, 4, 4, 0, 6, 5, 4, 0, 7};
constexpr uint8_t kEntryDir3[] = {6, 4, 6, 3, 4, 7, 5, 0, 0, 2, 1, 3};
constexpr uint8_t kEntryDir4[] = {6, 5, 6, 4, 4, 0, 2, 2, 4, 0, 0, 2};
constexpr uint8_t kEntryDir5[] = {6, 6, 5, 0, 2, 2};
constexpr uint8_t kEntryDir6[] = {6, 6, 7, 2, 2, 2};

// The last point repeats the first, because the line ends at the station where it began.
constexpr TCartPoint kStopPoints3[] = {{5686, 3727}, {550, 2095},  {3574, 8287}, {8422, 5359},
                                       {4438, 5647}, {2854, 6367}, {4582, 4639}, {8614, 5551},
                                       {9334, 3007}, {3766, 3103}, {5158, 1759}, {5686, 3727}};
constexpr TCartPoint kStopPoints4[] = {{5926, 3823}, {5158, 1759}, {3766, 3103}, {9334, 3007},
                                       {8614, 5551}, {4582, 4639}, {2854, 6367}, {4486, 5647},
                                       {8422, 5359}, {3958, 8335}, {454, 2335},  {5926, 3823}};

// The size is fixed by kSeats: a surplus seat does not compile, but a missing one would silently
// become the point (0, 0).
constexpr TCartPoint kSeats12[kSeats] = {{491, 314}, {551, 334}, {610, 354}, {671, 373}, {431, 334},
                                         {492, 353}, {552, 373}, {612, 393}, {371, 354}, {432, 373},
                                         {492, 394}, {552, 414}, {314, 374}, {372, 393}, {432, 414},
                                         {491, 434}, {251, 394}, {312, 413}, {373, 433}, {191, 413}};
constexpr TCartPoint kSeats34[kSeats] = {{393, 353}, {431, 374}, {469, 391}, {510, 411}, {553, 430},
                                         {354, 374}, {391, 392}, {430, 413}, {471, 431}, {513, 453},
                                         {309, 391}, {350, 411}, {391, 433}, {431, 453}, {471, 473},
                                         {269, 413}, {310, 432}, {352, 451}, {230, 433}, {276, 451}};
constexpr TCartPoint kSeats56[kSeats] = {{610, 410},  {670, 390},  {750, 370},  {810, 350},  {870, 330},
                                         {930, 310},  {730, 550},  {790, 510},  {870, 490},  {930, 470},
                                         {990, 450},  {1050, 410}, {550, 430},  {590, 510},  {1030, 330},
                                         {1090, 350}, {650, 550},  {1130, 310}, {1190, 310}, {530, 550}};

// The tables differ in length, so each size is deduced on its own and carried in the returned
// span. The span only refers to the table, so what is passed in must outlive the call, as the
// constant tables above do.
template <class T, size_t N1, size_t N2, size_t N3, size_t N4, size_t N5, size_t N6>
std::span<const T> PickByLine(int32_t Line, const T (&A)[N1], const T (&B)[N2], const T (&C)[N3], const T (&D)[N4],
                              const T (&F)[N5], const T (&G)[N6]) {
  switch (Line) {
    case 1:
      return A;
    case 2:
      return B;
    case 3:
      return C;
    case 4:
      return D;
    case 5:
      return F;
    case 6:
      return G;
    default:
      // An empty span makes searches find nothing and counts come out as 0.
      return {};
  }
}

std::span<const uint8_t> StopDirectionsOf(int32_t Line) {
  return PickByLine(Line, kStopDir1, kStopDir2, kStopDir3, kStopDir4, kStopDir5, kStopDir6);
}
std::span<const uint8_t> EntryDirectionsOf(int32_t Line) {
  return PickByLine(Line, kEntryDir1, kEntryDir2, kEntryDir3, kEntryDir4, kEntryDir5, kEntryDir6);
}

}  // namespace

bool ValidLine(int32_t Line) {
  return Line >= 1 && Line <= kLines;
}

std::span<const TCartLeg> LegsOf(int32_t Line) {
  return PickByLine(Line, kLine1, kLine2, kLine3, kLine4, kLine5, kLine6);
}

int32_t PathCountOf(int32_t Line) {
  return static_cast<int32_t>(LegsOf(Line).size());
}

std::span<const uint8_t> StationWaypointsOf(int32_t Line) {
  return PickByLine(Line, kStations1, kStations2, kStations3, kStations4, kStations56, kStations56);
}

static bool InStationList(int32_t Line, int32_t Waypoint) {
  for (uint8_t w : StationWaypointsOf(Line))
    if (w == Waypoint) return true;
  return false;
}

bool IsStationWaypoint(int32_t Line, int32_t Waypoint) {
  if ((Line == 1 || Line == 2) && Waypoint == 46) return false;
  return InStationList(Line, Waypoint);
}

int32_t PathNumberOf(int32_t Line, int32_t From, int32_t To) {
  const auto legs = LegsOf(Line);
  for (size_t i = 0; i < legs.size(); ++i)
    if (legs[i].From == From && legs[i].To == To) return static_cast<int32_t>(i) + 1;
  return 0;
}

const TCartLeg* LegLeavingStop(int32_t Line, int32_t Position) {
  const auto legs = LegsOf(Line);
  const auto stations = StationWaypointsOf(Line);
  if (legs.empty() || Position < 1 || Position > static_cast<int32_t>(stations.size())) return nullptr;
  // No leg starts at the last waypoint, so a vehicle there begins the round again on the first
  // leg. Without this case the search below would end in nullptr.
  if (Position == static_cast<int32_t>(stations.size())) return &legs[0];
  const uint8_t from = stations[static_cast<size_t>(Position - 1)];
  for (const TCartLeg& leg : legs)
    if (leg.From == from) return &leg;
  return nullptr;
}

const TCartLeg* LegOfEntry(int32_t Line, int32_t Entry) {
  int32_t seen = 0;
  for (const TCartLeg& leg : LegsOf(Line))
    if (!InStationList(Line, leg.From) && ++seen == Entry) return &leg;
  return nullptr;
}

const TCartLeg* LegOnMap(int32_t Line, int32_t Code, int32_t Map) {
  for (const TCartLeg& leg : LegsOf(Line))
    if (leg.Code == Code && leg.Map == Map) return &leg;
  return nullptr;
}

uint8_t StopDirection(int32_t Line, int32_t Position) {
  const auto dirs = StopDirectionsOf(Line);
  return Position >= 1 && Position <= static_cast<int32_t>(dirs.size()) ? dirs[static_cast<size_t>(Position - 1)] : 4;
}

uint8_t EntryDirection(int32_t Line, int32_t Entry) {
  const auto dirs = EntryDirectionsOf(Line);
  return Entry >= 1 && Entry <= static_cast<int32_t>(dirs.size()) ? dirs[static_cast<size_t>(Entry - 1)] : 4;
}

// Point is left untouched when the answer is false, so the caller must test the result before
// using it.
bool FixedStopPoint(int32_t Line, int32_t Position, TCartPoint& Point) {
  if ((Line != 3 && Line != 4) || Position < 1 || Position > 12) return false;
  Point = (Line == 3 ? kStopPoints3 : kStopPoints4)[Position - 1];
  return true;
}

TCartPoint SeatPoint(int32_t Line, int32_t Seat) {
  if (Seat < 1 || Seat > kSeats) return {0, 0};
  const TCartPoint* seats = Line <= 2 ? kSeats12 : Line <= 4 ? kSeats34 : kSeats56;
  return seats[Seat - 1];
}

int32_t DepartureBase(int32_t Line, int32_t Run) {
  if (Line <= 2) return 120 * Run;
  if (Line <= 4) return 120 * Run + 30;
  return 60 * Run + 60;
}

// Must agree with the first entry of the line's station list further down.
int32_t FirstStation(int32_t Line) {
  if (Line <= 2) return 1;
  if (Line <= 4) return 4;
  return 14;
}

int32_t LineSpeed(int32_t Line) {
  if (Line <= 2) return 700;
  if (Line <= 4) return 850;
  return 600;
}

int32_t LineLook(int32_t Line) {
  if (Line <= 2) return 42104;
  if (Line <= 4) return 42106;
  return 20605;
}

const char* InsideScene(int32_t Line) {
  if (Line <= 2) return "0007";
  if (Line <= 4) return "61";
  return "109";
}

namespace {

constexpr uint8_t kStops1[] = {1, 10, 2, 3, 18, 4, 19, 5, 17, 1};
constexpr uint8_t kStops2[] = {1, 17, 5, 19, 4, 18, 3, 2, 10, 1};
constexpr uint8_t kStops3[] = {4, 6, 7, 3, 8, 11, 12, 10, 1, 13, 9, 4};
constexpr uint8_t kStops4[] = {4, 9, 13, 1, 10, 12, 11, 8, 3, 7, 6, 4};
constexpr uint8_t kStops5[] = {14, 16, 14};
constexpr uint8_t kStops6[] = {14, 15, 14};

constexpr uint8_t kSoldAtTowns[] = {1, 2};
constexpr uint8_t kSoldAtHomePort[] = {5, 6};
constexpr uint8_t kSoldAtPort15[] = {6};
constexpr uint8_t kSoldAtPort16[] = {5};
constexpr uint8_t kSoldElsewhere[] = {1, 2, 3, 4};

}  // namespace

std::span<const uint8_t> StopStationsOf(int32_t Line) {
  return PickByLine(Line, kStops1, kStops2, kStops3, kStops4, kStops5, kStops6);
}

int32_t LastPosition(int32_t Line) {
  return static_cast<int32_t>(StopStationsOf(Line).size());
}

int32_t PositionOnLine(int32_t Line, int32_t Station) {
  const auto stops = StopStationsOf(Line);
  for (size_t i = 0; i < stops.size(); ++i)
    if (stops[i] == Station) return static_cast<int32_t>(i) + 1;
  return 0;
}

std::span<const uint8_t> LinesSoldAt(int32_t Station) {
  switch (Station) {
    case 2:
    case 5:
      return kSoldAtTowns;
    case 14:
      return kSoldAtHomePort;
    case 15:
      return kSoldAtPort15;
    case 16:
      return kSoldAtPort16;
    default:
      return kSoldElsewhere;
  }
}

bool IsPort(int32_t Station) {
  return Station >= 14 && Station <= 16;
}

}  // namespace cart_lines
