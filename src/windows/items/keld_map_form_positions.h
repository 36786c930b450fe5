#pragma once
// Where the world map puts a map's marks: outdoor tile maps lie side by side
// in one plane and are placed by their coordinates; every other map is shown
// at the place of its entrance, looked up in one of three position tables
// (the own position, the server marks and the tracking target, which differ
// in a few rows). The results are world points of the world picture ("Map031"
// at (0, 0)); the window subtracts the page offset.
#include <cstdint>

namespace keld_map_positions {

// A point of the world picture, or none (the map has no place on it).
struct TWorldPoint {
  bool Found = false;
  int32_t X = 0, Y = 0;
};

// Offsets of the tile-map plane; (0, 0) for every map not listed.
struct TTileOffset {
  int32_t X = 0, Y = 0;
};
TTileOffset TileOffset(uint16_t MapId);
// Trunc((x + dx) * 0.0313) - 6 on both axes.
TWorldPoint TilePoint(int64_t X, int64_t Y, TTileOffset Offset);

// The own man on an outdoor tile map (scene kind 0) at map pixels (X, Y).
TWorldPoint OwnTilePosition(uint16_t MapId, int32_t X, int32_t Y);
// The own man on any other kind of map: group entry, id entry, hidden ids
// (the further map ids are the window's).
TWorldPoint OwnTablePosition(uint16_t MapId);
// A server mark, before the further map ids.
TWorldPoint MarkPosition(uint16_t MapId, uint16_t X, uint16_t Y);
// The tracking target at (X, Y) of its map, before the further map ids;
// OwnMapId is the map the own man is on.
TWorldPoint TargetPosition(uint16_t MapId, int32_t X, int32_t Y, uint16_t OwnMapId);

}  // namespace keld_map_positions
