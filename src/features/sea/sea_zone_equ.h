#pragma once
// A facility of a sea zone (map 9857) and of the sea-headquarters layout.
//
// Placeholder: its record, position, points, picture number and hit number;
// SetKind and SetDurability keep what they are given, SetDurability choosing
// the picture by kind and points. Nothing is drawn yet.
// TODO(sea): the facility's names, points by kind and drawing.
#include <array>
#include <cstdint>
#include <memory>

#include "features/sea/ammu_fire.h"
#include "features/sea/hit_num_jump.h"

// The 9-byte facility record of a facility list: kind, x, y and four more bytes.
struct TVLT_SZFacilityRd {
  uint8_t Kind = 0;
  uint16_t X = 0, Y = 0;
  std::array<uint8_t, 4> More{};
};

class Ttolv_SeaZoneEqu {
 public:
  int32_t FX = 0, FY = 0;
  // Draws the facility at the view origin (VX, VY) and tests the mouse.
  void HitTest(int32_t /*VX*/, int32_t /*VY*/) {}

  // Kinds: 10 main hall, 20 water gate, 30 and 40 towers, 50, 60.
  TVLT_SZFacilityRd FRecord;
  uint8_t FKind = 0;
  int16_t FNumber = 0;  // running number from 1
  int32_t FPoints = 0;
  uint16_t FFireX = 0, FFireY = 0;
  int32_t FPicture = 0;  // 0: none
  uint8_t FRegion = 0;   // the water gate's no-pass region (0 none)
  TVLT_HitNumJump FHitNum;
  int32_t FKindSets = 0;
  // Whether (X, Y) lies under one of the facility's two regions; placeholder: never.
  bool UnderPoint(int32_t /*X*/, int32_t /*Y*/) const { return false; }
  // The two fire slots: bursts at map points, freed when finished.
  std::array<std::unique_ptr<TMarn_AmmuFire>, 2> FFires{};
  // The battery's last shot at (X, Y) with its shell kind; placeholder: kept.
  int32_t FShotX = 0, FShotY = 0, FShotKind = 0;

  void TakeRecord(const TVLT_SZFacilityRd& Record) {
    FRecord = Record;
    FX = Record.X;
    FY = Record.Y;
  }
  void SetKind(uint8_t Kind) {
    FKind = Kind;
    ++FKindSets;
  }
  // The picture for the kind and the points left.
  void SetDurability(uint8_t Kind, int32_t Points) {
    FKind = Kind;
    if (Kind == 20)
      FPicture = Points >= 7000 ? 41195 : Points <= 0 ? 41199 : 41197;
    else if (Kind == 30)
      FPicture = Points >= 4000 ? 41201 : Points <= 0 ? 41203 : 41202;
    else if ((Kind == 40 || Kind == 50 || Kind == 60) && Points <= 0)
      FPicture = 0;
  }
};
