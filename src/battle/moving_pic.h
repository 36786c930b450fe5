#pragma once
// The drifting fog over the battles of kind 14 on map 645600: four fog
// sprites move up and left across the battle view and start again beyond
// its bottom-right once they have drifted out.
#include <array>
#include <cstdint>
#include <memory>

#include "base/vq_time.h"
#include "resources/mem8bit.h"

class Ttolv_MovingPic {
 public:
  static constexpr size_t kSprites = 4;
  static constexpr uint32_t kStepMs = 100;

  struct TEntry {
    std::unique_ptr<Tvr_Mem8bit> Sprite;
    int32_t X = 0, Y = 0;  // from the battle view offset
  };

  // "BFog1", "BFog2", "SFog1", "SFog2" of "pic\ItemNpc3.mrg" at random
  // points around the view.
  Ttolv_MovingPic();
  // One step of (-5, -2) per 100 ms; a sprite left of -400 or above -300
  // starts again beyond the bottom-right.
  void Move();
  // Move, then each sprite at its point plus the battle view offset.
  void Draw();

  std::array<TEntry, kSprites> FEntries;
  TvqTime FTimer;
};

// The fog of the running battle; none without one. Made by the battlefield
// entry, freed when the battle mode ends (TQM::LeaveBattle), so every fog
// battle gets its own.
inline Ttolv_MovingPic* vr_MovingPic = nullptr;
