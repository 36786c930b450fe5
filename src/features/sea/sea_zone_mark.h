#pragma once
// The marker of a sea zone: the no-pass region of a water gate and the
// number the zone's marker shows when the fort is hit.
//
// Placeholder: the region chosen and the numbers shown are kept.
// TODO(sea): the regions' corner points and the marker's drawing.
#include <cstdint>
#include <vector>

#include "features/sea/hit_num_jump.h"

class Ttolv_SeaZoneMark {
 public:
  // Region 1 or 2: the no-pass region of water gate 1 or 2.
  void SetRegion(uint8_t Region) { FRegion = Region; }
  uint8_t FRegion = 0;
  // Whether (X, Y) lies in the chosen region; placeholder: never.
  bool InRegion(int32_t /*X*/, int32_t /*Y*/) const { return false; }
  // The marker's floating number.
  TVLT_HitNumJump FHitNum;
};
