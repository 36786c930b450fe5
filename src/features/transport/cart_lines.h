#pragma once
// The fixed geometry of the six public-transport lines: the legs of each
// route in order (each leg lies on one map and ends at a stop or at the next
// map entry), the waypoints where runs stop, the directions a vehicle takes at
// its stops and map entries, the stop points of lines 3 and 4, the seat
// places inside the vehicles and the departure times of the runs.
//
// Lines 1..4 are cart lines, 5 and 6 ferry lines. A position code tells where
// a run is: 2i - 1 stands at stop i, 2i travels from stop i to stop i + 1.
#include <cstdint>
#include <span>

namespace cart_lines {

inline constexpr int32_t kLines = 6;
inline constexpr int32_t kSeats = 20;
// The ticket of line n is item kFirstTicketItem + n; ride passes are items
// kFirstRidePass .. kLastRidePass.
inline constexpr uint16_t kFirstTicketItem = 38000;
inline constexpr uint16_t kFirstRidePass = 38101;
inline constexpr uint16_t kLastRidePass = 38105;

// One leg of a route: the interval (even position code) it belongs to, its
// map, its two waypoints and what its end time is (the arrival time of stop
// EndIndex, or the entry time of map entry EndIndex). Its path number is its
// 1-based index in the line's leg list.
struct TCartLeg {
  uint8_t Code;
  uint16_t Map;
  uint8_t From, To;
  bool EndsAtStop;
  uint8_t EndIndex;
};

struct TCartPoint {
  int32_t X, Y;
};

bool ValidLine(int32_t Line);
// The legs of a line in route order; empty outside 1..6.
std::span<const TCartLeg> LegsOf(int32_t Line);
// The highest path number of a line (27, 23 or 8; 0 outside 1..6).
int32_t PathCountOf(int32_t Line);
// The waypoints where a line's runs stop, stop 1 first.
std::span<const uint8_t> StationWaypointsOf(int32_t Line);
// Whether the leg's end waypoint is a stop of the line; lines 1 and 2 treat
// their last waypoint (46) as a map exit too.
bool IsStationWaypoint(int32_t Line, int32_t Waypoint);
// Path number (1-based) of the leg From -> To; 0 when the line has none.
int32_t PathNumberOf(int32_t Line, int32_t From, int32_t To);
// The leg a vehicle leaves stop Position on (the first leg at the last stop);
// nullptr outside the line.
const TCartLeg* LegLeavingStop(int32_t Line, int32_t Position);
// The Entry-th leg (1-based) that begins where the run enters a map.
const TCartLeg* LegOfEntry(int32_t Line, int32_t Entry);
// The first leg of interval Code lying on Map; nullptr when none.
const TCartLeg* LegOnMap(int32_t Line, int32_t Code, int32_t Map);
// Directions (0..7) at stop Position and at map entry Entry; 4 outside the tables.
uint8_t StopDirection(int32_t Line, int32_t Position);
uint8_t EntryDirection(int32_t Line, int32_t Entry);
// The fixed stop point of lines 3 and 4 at stop Position 1..12.
bool FixedStopPoint(int32_t Line, int32_t Position, TCartPoint& Point);
// Where seat 1..20 lies inside a vehicle of the line.
TCartPoint SeatPoint(int32_t Line, int32_t Seat);
// The game minute of the day at which run Run of the line departs.
int32_t DepartureBase(int32_t Line, int32_t Run);
// The line's first station (where a run ends its service).
int32_t FirstStation(int32_t Line);
// Speed number and appearance of the line's vehicles.
int32_t LineSpeed(int32_t Line);
int32_t LineLook(int32_t Line);
// The inside scene of the line's vehicles.
const char* InsideScene(int32_t Line);

// -- Stops by station, as the ticket office, the ride window and the timetable
// count them ---------------------------------------------------------------------
// The stations of a line's stops, position 1 first (10, 10, 12, 12, 3 and 3
// of them); empty outside 1..6.
std::span<const uint8_t> StopStationsOf(int32_t Line);
// The last position of the line (its stop count); 0 outside 1..6.
int32_t LastPosition(int32_t Line);
// The first position of Station on the line, so that a circular line's first
// station is at position 1; 0 when the line does not stop there.
int32_t PositionOnLine(int32_t Line, int32_t Station);
// The lines sold at a station's ticket counter, in the order of its list.
std::span<const uint8_t> LinesSoldAt(int32_t Station);
// Stations 14..16: the home port and the two island ports of the ferries.
bool IsPort(int32_t Station);

}  // namespace cart_lines
