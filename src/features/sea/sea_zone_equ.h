#pragma once
// A facility of the sea-headquarters zone (map 9857) as the ship world holds
// it: headquarters emblem, water gate, turret fort, battery or sea mine, with
// its record, name, picture and animation frame, its own shells once it has
// fired, its two burst slots, the no-passage region of a water gate and the
// floating number of its points.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "features/sea/ammu_fire.h"
#include "features/sea/hit_num_jump.h"
#include "features/sea/sea_polygon.h"
#include "features/sea/vlt_sz_facility_rd.h"

class TMarn_AmmuManager;

class Ttolv_SeaZoneEqu {
 public:
  static constexpr uint32_t kFrameIntervalMs = 250;

  Ttolv_SeaZoneEqu();
  ~Ttolv_SeaZoneEqu();

  // Name, full points, picture and floating number of a kind; other kinds
  // only keep the kind in the record.
  void SetKind(uint8_t Kind);
  // The picture for the points left.
  void SetDurability(uint8_t Kind, int32_t Points);
  // The no-passage region of water gate 1 or 2.
  void SetRegion(uint8_t Gate);
  // Whether a map point lies in the gate's region.
  bool UnderPoint(int32_t X, int32_t Y) const { return FGate != 0 && FRegion.Contains(X, Y); }
  void AdvanceFrame(uint32_t Now);
  // From the map's draw list, on map 9857 only.
  void Draw(int32_t ViewX, int32_t ViewY);
  // A left click from the window manager: a defending ship asks to enter a fort.
  void Click();
  // A battery's shot at the target.
  void Fire(int32_t TargetX, int32_t TargetY);

  uint16_t FId = 0;  // table position + 1
  std::string FName;
  int32_t FPicture = 0;  // 0: nothing to draw
  int32_t FFullPoints = 0;
  std::unique_ptr<TMarn_AmmuManager> FShells;
  std::array<std::unique_ptr<TMarn_AmmuFire>, 2> FFires{};  // 0 muzzle flash, 1 impact or wreck
  uint8_t FFrame = 0;
  uint32_t FFrameInterval = kFrameIntervalMs;
  uint32_t FFrameTime = 0;
  uint8_t FGate = 0;  // the water gate whose region is held, 0 none
  TSeaPolygon FRegion;
  TVLT_SZFacilityRd FRecord;
  uint16_t FTargetX = 0, FTargetY = 0;
  std::unique_ptr<TVLT_HitNumJump> FNumber;  // kinds 20, 30 and 40
};

// Facility Index of the ship world fires at the target when it is a battery.
void BatteryFires(int32_t Index, int32_t TargetX, int32_t TargetY);
