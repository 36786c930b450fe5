#pragma once
// Where followers and horses walk to behind their man: the offset by how many
// followers he has and which place in the line is theirs, and the snapping of
// the point onto a cell they can stand on in the scene of the moment.
#include <cstdint>

struct TFollowerOffset {
  int32_t DX = 0, DY = 0;
};

// Offset of place P (0-based) among N followers of a man facing Dir, for the
// scene kind: the outdoor tables in kind 0, the scene tables in kinds 1, 6
// and 8. N outside 1..3, a place outside the table or another kind: (0, 0).
TFollowerOffset FollowerOffset(uint8_t SceneKind, int32_t N, int32_t P, int32_t Dir);

// Moves (X, Y) (already clamped to 0..65535) onto a cell a follower can stand
// on: a free cell within 50 rings on the tile map and in scenes; indoors the
// reachable cell nearest it around the own man, else the cell anchor at the
// own man's position.
void SnapFollowerPoint(uint8_t SceneKind, int32_t& X, int32_t& Y);

// The scene kind of the moment (0 without a scene controller).
uint8_t FollowerSceneKind();
