#pragma once
// Small helpers the menus of many features share: little-endian readers of
// payload fields held as byte strings (positions 1-based), packers of
// request fields, the text of a point of the game calendar, and the 8-way
// direction from one point toward another.
#include <array>
#include <cstdint>
#include <string>

#include "data/earthly_branches.h"

// Range error when S is shorter than the bytes read.
uint16_t BytesToWordLE(const std::string& S);
int32_t BytesToIntLE(const std::string& S);
// The four bytes S[P..P+3]; range error when they are not all inside S.
int32_t BytesToIntLEAt(const std::string& S, int32_t P);

std::string WordToBytesLE(uint16_t V);
std::string IntToBytesLE(int32_t V);

// Game calendar: 34,560 units a year, 2,880 a month, 96 a day, 8 a
// double-hour. N = 0 is year 1, month 1, day 1, the first double-hour,
// quarter 0: "苍岚1年1月1日子时0刻" (GBK). Every unsigned count has a text.
inline constexpr uint32_t kCalendarUnitsPerYear = 34560;
inline constexpr uint32_t kCalendarUnitsPerMonth = 2880;
inline constexpr uint32_t kCalendarUnitsPerDay = 96;
inline constexpr uint32_t kCalendarUnitsPerHour = 8;
std::string GameCalendarText(uint32_t N);
// The names of the twelve double-hours are DoubleHourNames (data/earthly_branches.h).

// Octant of the way from point 1 to point 2 on screen (y down): 0 down,
// 1 down-right, 2 right, 3 up-right, 4 up, 5 up-left, 6 left, 7 down-left,
// each 45 degrees wide centred on its axis or diagonal. Any coordinates,
// extreme ones included.
int32_t OctantOf(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
// The direction code of people on the map (0 up, 1 up-left, 2 left,
// 3 down-left, 4 down, 5 down-right, 6 right, 7 up-right): (octant + 4) mod 8.
int32_t DirectionTo(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
