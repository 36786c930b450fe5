#pragma once
// The names of the public-transport lines, of each line's stops (as the
// vehicles' captions show them) and of the stations 1..19. All are place
// names of the game world that come with the game data, which the client does
// not know. The stations stay empty. The lines are what the player picks in
// the ticket office and the timetable, and the stops what he picks as the
// destination in the ticket office and the ride window, so they (and the
// timetable's short names of lines 1 and 2) hold numbered names, kept here
// alone: "路线1" .. "路线6"; "站点1" .. per line, counted along the line
// ("站 点 1" .. on lines 1 and 2).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t kTransportLines = 6;
constexpr int32_t kTransportStations = 19;

// GBK; writable, so that a test can name the lines and stops it checks.
std::array<std::string, kTransportLines>& LineNames();
// Stop display names of line 1..6 (10, 10, 12, 12, 3 and 3 entries); empty
// outside 1..6.
std::vector<std::string>& StopNames(int32_t Line);
std::array<std::string, kTransportStations>& StationNames();
// The short names of lines 1 and 2 the timetable titles its departures with.
std::array<std::string, 2>& LineShortNames();

// The line's name, the stop's and the station's; empty outside their tables.
const std::string& LineName(int32_t Line);
const std::string& StopName(int32_t Line, int32_t Index);
const std::string& StationName(int32_t Station);
const std::string& LineShortName(int32_t Line);
