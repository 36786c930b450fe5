#pragma once
// A point that wanders at a steady speed along the edges of a fixed graph of
// 16 points, choosing a random next point at every point and turning straight
// back only at a dead end. The character sheets, the children menu and the
// point-exchange window let a tiny two-frame figure roam their picture with
// it: they step it in their drawing, draw the figure at GetPosition and pick
// its frame by Toggle.
//
//   Tvr_RandomPath path;
//   path.Speed = 0.004f;
//   path.Start();
//   ... every frame: path.Step(); TPoint p = path.GetPosition(); ... path.Toggle ...
//
// Time is the window tick vr_NowTime, chance the game's random source; the
// figure only moves while it is stepped, so a hidden window freezes it and it
// jumps ahead (to the end of its edge at most) when drawn again.
#include <array>
#include <cstdint>

#include "platform/geometry.h"

class Tvr_RandomPath {
 public:
  struct TPathPoint {
    int32_t Count = 0;  // neighbours used, 1..4
    int32_t X = 0, Y = 0;
    std::array<int32_t, 4> Neighbours{};
  };
  static constexpr int32_t kPointCount = 16;
  // How often Toggle may flip at most.
  static constexpr uint32_t kToggleMs = 251;

  // Fills the graph.
  Tvr_RandomPath();

  // A random starting point and a random first neighbour to walk to.
  void Start();
  // Moves the position on to the current tick; on arrival the next edge is
  // chosen. Flips Toggle when kToggleMs have passed since its last flip.
  void Step();
  // Chooses the edge out of Target on arrival there.
  void NextTarget();
  TPoint GetPosition() const { return TPoint{X, Y}; }

  int32_t Target = 0;  // the point being approached
  int32_t From = 0;    // the point last left
  int32_t X = 0, Y = 0;
  int32_t PointCount = kPointCount;
  std::array<TPathPoint, kPointCount> Points{};
  float Speed = 0;  // pixels per millisecond
  uint32_t StartTick = 0;
  uint32_t LastToggleTick = 0;
  int32_t Toggle = 0;
};
