#pragma once
// Money and gifts an event throws onto the map: each thrown thing falls from
// 600 pixels above some point to its own landing point (gifts bounce once
// more) and becomes a ground item where it lands. One throw at a time, kept
// in vr_LetCashGift; the map view steps and draws its sprites every frame
// after the map and its firework shows.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"

// The flight of a thrown sprite (and of a text firework's spark): the point
// Ms after leaving Start towards Target at Speed pixels per 2000 ms, the
// fraction dropped, x one further when x + y is odd, never past the target
// on either axis. True once it stands on the target.
bool GiftFlightPoint(int32_t StartX, int32_t StartY, int32_t TargetX, int32_t TargetY, int32_t Speed, uint32_t Ms,
                     int32_t& X, int32_t& Y);

// One thrown sprite; positions are map pixels of the picture's top-left.
class TMarn_CashGift {
 public:
  // Kind 1..7: draws the kind's speed and a bounce direction.
  TMarn_CashGift(int32_t Index, uint8_t Kind);
  // Targets a bounce that ends on (X, Y).
  void PlanBounce(int32_t X, int32_t Y);
  // Flight or bounce to the current tick, then the animation.
  void Step();
  void Draw(int32_t ViewX, int32_t ViewY) const;

  static constexpr double kRise = 0.05;
  static constexpr double kFall = 0.00003;
  static constexpr double kScreenScale = 3.7418;
  static constexpr double kHeightScale = 3.94;
  // Screen offset of a bounce point (A, B along the direction, Z height).
  static int32_t GiftScreenDX(double A, double B);
  static int32_t GiftScreenDY(double A, double B, double Z);

  int32_t FIndex = 0;
  int32_t FX = 0, FY = 0;
  int32_t FTargetX = 0, FTargetY = 0;
  int32_t FLandX = 0, FLandY = 0;
  int32_t FPicture = -1;
  int32_t FCoinPic = -1;
  int32_t FSpeed = 0;  // pixels per 2000 ms
  uint32_t FThrowTick = 0, FFrameTick = 0, FBounceTick = 0;
  int32_t FStartX = 0, FStartY = 0;
  uint8_t FFrame = 0, FFrameCount = 5;
  uint16_t FFramePeriod = 60;
  uint8_t FState = 0;  // 0 flying, 1 landed, 2 bouncing
  TRect FSrcRect{};
  uint8_t FKind = 1;
  uint16_t FItemId = 0;
  double FDirX = 0, FDirY = 0, FRise = kRise;

 private:
  void Fly(uint32_t Now);
  void Bounce(uint32_t Now);
  void Animate(uint32_t Now);
};

// One throw: the sprites of its records.
class TMarn_LetCashGift {
 public:
  static constexpr int32_t kMaxRecords = 60;
  static constexpr int32_t kRecordBytes = 6;

  // Kind 1 money, 2 gifts, 3 the three-coloured sprite (others count as 1);
  // Records: 6-byte records [item id, 16-bit][x, 16-bit][y, 16-bit].
  void Throw(uint8_t Kind, const std::string& Records);
  // Every frame: steps the sprites; a landed one becomes a ground item.
  void Update();
  // Every frame after Update; with FDone set the owner is to be freed.
  void Draw(int32_t ViewX, int32_t ViewY) const;
  // Frees every sprite without ground items (change of map).
  void Clear();
  void FreeGift(int32_t Index);

  int32_t FCount = 0;
  uint8_t FDone = 0;
  std::vector<std::unique_ptr<TMarn_CashGift>> FGifts;
};

// The thrown gifts; none while no event throws any.
inline TMarn_LetCashGift* vr_LetCashGift = nullptr;
