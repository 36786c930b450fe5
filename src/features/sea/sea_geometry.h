#pragma once
// The sea's geometry helpers: the eight-way direction between two points,
// the compass heading through the whole-degree tangent table, the twelve
// facing sectors of a thrower, the safe harbour rectangles, the name of the
// sea area and the byte-string codecs of the ship payloads.
//
// Directions: 0 up, then counter-clockwise (1 up-left, 2 left ... 7
// up-right). Headings: 0 up, 90 right, 180 down, 270 left.
#include <array>
#include <cstdint>
#include <string>

// Direction 0..7 of (A, B) as seen from (C, D); equal points give 0.
uint8_t DirectionSeen(int32_t A, int32_t B, int32_t C, int32_t D);
// Direction 0..7 from (A, B) toward (C, D); equal points give 4.
uint8_t DirectionToward(int32_t A, int32_t B, int32_t C, int32_t D);
// Compass angle 0..359 from (FromX, FromY) to (ToX, ToY); Direction is the
// one DirectionToward gives for the same points.
int32_t HeadingAngle(uint8_t Direction, int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY);
// Sector 0..11 of a compass angle (0 covers 346..359 and 0..15).
uint8_t FacingSector(int32_t Angle);
// Entries 1..90 of the tangent table (entry 0 unused).
const std::array<uint16_t, 91>& SeaTangentTable();
// -sin(i degrees) for i = 0..360.
const std::array<double, 361>& SeaSineTable();

// True when Map has a safe rectangle and (X, Y) lies in it (right and bottom
// edges excluded); InSafeArea asks for the current map.
bool InSafeAreaOf(uint16_t Map, int32_t X, int32_t Y);
bool InSafeArea(int32_t X, int32_t Y);
// "第五海域" and the like for a sea map, the two port names on 9853 and 9854,
// empty elsewhere (GBK); SeaAreaName names the current map.
std::string SeaAreaNameOf(uint16_t Map);
std::string SeaAreaName();
// The numerals "一".."十" (index 0 is one), GBK.
const std::array<std::string, 10>& SeaNumerals();
// 1..10 for the numerals "一".."十", 0 for any other text.
int32_t NumeralValue(const std::string& Text);

// Little-endian codecs of the ship payloads' byte strings. ReadWord and
// ReadDword throw vd::RangeError on a text shorter than the value.
uint16_t ReadWord(const std::string& Text);
int32_t ReadDword(const std::string& Text);
std::string WordText(uint16_t Value);
std::string DwordText(int32_t Value);
