#pragma once
// The marked area of the sea headquarters' main hall: its region and the
// floating number of the points it has left.
#include <cstdint>

#include "features/sea/hit_num_jump.h"
#include "features/sea/sea_polygon.h"

class Ttolv_SeaZoneMark {
 public:
  Ttolv_SeaZoneMark() : FRegion({{7344, 3600}, {7824, 3840}, {7824, 4032}, {7392, 4272}, {6912, 3984}, {6912, 3792}}) {}
  bool InRegion(int32_t X, int32_t Y) const { return FRegion.Contains(X, Y); }
  TSeaPolygon FRegion;
  TVLT_HitNumJump FNumber;
};
