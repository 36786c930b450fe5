#pragma once
// The thrown ammunition on the sea map.
//
// Placeholder: the instance, made on the first throw; the shots' frame step
// and the clearing, counted.
// TODO(sea): the flying shots and their hits.
#include <cstdint>

class TMarn_AmmuManager {
 public:
  // Frees every shot (a change of map); counted.
  void Clear() { ++FClears; }
  int32_t FClears = 0;
  // The per-frame flight of the shots; placeholder: counted.
  void DrawShells() { ++FShellSteps; }
  int32_t FShellSteps = 0;
  // The overlay's shells: their state, then their drawing at the view
  // origin while any flies (placeholder: nothing drawn).
  void UpdateShells() {}
  void DrawIfActive(int32_t /*ViewX*/, int32_t /*ViewY*/) {}
};

// The ammunition; none before the first throw.
extern TMarn_AmmuManager* vr_AmmuManager;
