#pragma once
// The flying sprites a scene effect starts: eight sprites fly from the edges
// of the map view across it until one of them has left the map's top-left
// side; the scene's frame frees the effect then.
#include <array>
#include <cstdint>
#include <memory>

#include "base/vq_time.h"
#include "resources/mem8bit.h"

class Ttolv_MovingArrow {
 public:
  static constexpr size_t kSprites = 8;
  static constexpr uint32_t kStepMs = 10;

  struct TEntry {
    std::unique_ptr<Tvr_Mem8bit> Sprite;
    int32_t X = 0, Y = 0;  // map pixels
  };

  // From the map camera at (CameraX, CameraY): the sprites of
  // "pic\ItemNpc5.mrg" at the view's corners and edges.
  Ttolv_MovingArrow(int32_t CameraX, int32_t CameraY);
  // One step per 10 ms (at most one a frame); the effect ends once an entry
  // lies left of x = -100 or above y = -80.
  void Move();
  // Move, then every sprite at its map point less the view origin (VX, VY).
  void Draw(int32_t VX, int32_t VY);

  std::array<TEntry, kSprites> FEntries;
  TvqTime FTimer;
  uint8_t FRunning = 1;
};

// The effect while it runs; the scene's frame frees it once it has run.
inline std::unique_ptr<Ttolv_MovingArrow> vr_MovingArrow;
