#pragma once
// One projectile in flight: a ship's shell (kinds 1..6), a shell of a sea
// fort or facility (kind 13) or a thrown snowball (kind 11). Its flight is
// computed each frame from the time since the launch: ballistic (mode 1,
// over the tilted ground plane, with a height that rises and falls) or
// straight (mode 4, along the line with an arc above it). It draws itself
// with a ground shadow; when a ship's shell or a thrown snowball lands, the
// client that fired or threw it reports the point and who may be hit.
//
// The owner steps and draws it every frame and frees it when Step says so.
#include <array>
#include <cstdint>

class TMarn_Ammunition {
 public:
  // Type: 1..3 a ship gun class, 4 a throw, 5 a fort or facility shell.
  // Angle: the launch angle in degrees (15..85).
  TMarn_Ammunition(uint8_t Kind, uint8_t Type, int32_t TargetY, int32_t TargetX, int32_t StartY, int32_t StartX,
                   int32_t Angle);

  uint32_t FId = 0;
  int32_t FX = 0, FY = 0;
  int32_t FHeight = 0;
  int32_t FStartX = 0, FStartY = 0;
  int32_t FTargetX = 0, FTargetY = 0;
  int32_t FGroundStartX = 0, FGroundStartY = 0, FGroundTargetX = 0, FGroundTargetY = 0;
  uint32_t FStartTime = 0;
  uint8_t FMode = 1;  // 1 ballistic, 4 straight line, 0 finished
  // 0..7 from start to target; for throws the facing sector 0..11.
  uint8_t FDirection = 0;
  uint8_t FFrame = 0, FFrameCount = 4;
  int16_t FFrameInterval = 100;
  uint32_t FFrameTime = 0;
  uint8_t FKind = 0;
  uint8_t FType = 0;
  int32_t FPicture = -1, FSecondPicture = -1;
  double FHorizontalSpeed = 0, FVerticalSpeed = 0, FSpeed = 0;
  float FFlightHeight = 0;
  float FGravity = 0;
  int32_t FLandingY = 0;
  uint8_t FLanded = 0;
  int8_t FReferenceSide = 0;       // 1, -1, or 7 on the line
  std::array<int32_t, 4> FLine{};  // start x, target x, start y, target y
  int32_t FShadowX = 0, FShadowY = 0;
  int16_t FRowTop = 0, FRowBottom = 0;
  uint8_t FReport = 0;       // a ship's shell whose landing this client reports
  uint8_t FNpc = 0;          // fired by an NPC ship
  uint8_t FThrowReport = 0;  // 1: thrown by this client, which reports the landing
  float FDistance = 0;
  int16_t FArcHeight = 0;

  // The speeds and the gravity of launch angle A (Angle 15..45 reads the
  // bands; a throw reads the throw table of its sector).
  void SetFlight(int32_t Angle);
  // The frame's flight and animation. True when the flight has ended and the
  // owner is to free the projectile now.
  bool Step();
  // The shadow and the frame at the view origin of the map camera.
  void Draw() const;

  // 1, -1, or 7 when (X, Y) lies on the start-target line.
  int8_t SideOf(int32_t X, int32_t Y) const;

 private:
  // False when the flight has no ground length and ends without landing.
  bool BallisticStep(uint32_t T);
  void StraightStep(uint32_t T);
  void ReportLanding() const;
};
