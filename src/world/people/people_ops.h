#pragma once
// Small operations the men, their followers, children and pets and a few
// windows share: item links in spoken text, the ring of eight points around a
// man on the tilted ground, a walkable spot beside a man, the facing from one
// point to another, the group of the current map and three small classifiers
// of the pet windows.
#include <array>
#include <cstdint>
#include <string>

// Facing codes: 0 up, 1 up-left, 2 left, 3 down-left, 4 down, 5 down-right,
// 6 right, 7 up-right (screen y grows downwards).

// An item link in a text is a zero byte and 5 bytes: the item id and an extra
// value (16 bits each, low byte first) and one byte. Each link becomes
// "【name】" with the item's name; with Filtered, a link the message log has
// not registered disappears instead. A link cut short ends the expansion:
// the text as expanded so far is the result. The texts are GBK bytes, never
// formats.
std::string ExpandItemLinks(const std::string& Text, bool Filtered);

// Eight points around a man, in facing order: the ellipse of radius R on the
// ground around the view point (X, Y), seen through the tilt of the view
// (twice as wide as high on the screen). A point outside the result's range
// is a range error (the 16-bit twin: outside 0..65535).
struct TRingPointInt {
  int32_t X = 0, Y = 0;
};
struct TRingPoint16 {
  uint16_t X = 0, Y = 0;
};
std::array<TRingPointInt, 8> RingPointsAroundInt(int32_t X, int32_t Y, int32_t R);
std::array<TRingPoint16, 8> RingPointsAround(uint16_t X, uint16_t Y, uint16_t R);

// The ring point tried first by the side preference of facing Dir that may be
// walked on in the current scene kind: a free 16-pixel tile of the tile map
// (kind 0), a free 20-pixel cell of a scene (kind 1), a tile of a house or
// headquarters interior reachable from the own child's tile (kinds 8 and 6;
// tile (0, 0) without an own child). False, with the outputs untouched, when
// none is, and in every other scene kind. Dir outside 0..7 is a range error.
bool FindWalkableSpotAround(int32_t X, int32_t Y, int32_t R, int32_t Dir, int32_t& OutX, int32_t& OutY);
// The order in which the ring points are tried for each facing.
extern const std::array<std::array<uint8_t, 8>, 8> kSpotPreference;

// The facing of the move from (X0, Y0) to (X1, Y1): eight sectors of 45
// degrees centred on the compass directions; equal points face down (4).
uint8_t FacingTo(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1);

// The group of the current map: its number div 100 for the groups 13, 28, 33,
// 81 and 107; div 1000 for a whole thousand; 98 for map 9852; 7 for map 9804;
// else -1.
int32_t MapGroupCode();
int32_t MapGroupCodeOf(int32_t Map);

// Item kind 42 (the pet stores list it apart).
bool IsItemKind42(uint8_t Kind);
// The mood class of a pet value: below 25 3, 25..49 4, 50..75 0, 76..100 2
// (the happy mood), above 100 0.
uint8_t PetMoodClass(uint8_t Value);
// 1 for the byte 1, 0 for any other.
uint8_t IsValueOne(uint8_t Value);
