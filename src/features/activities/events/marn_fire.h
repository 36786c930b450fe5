#pragma once
// One spark of a firework show over the map: it shoots up from the launch
// point, falls back in an arc and bounces with ever smaller arcs. The
// camera's show slots own the sparks, tick them once per logic tick with the
// show's age and draw them with the map.
#include <cstdint>

#include "platform/geometry.h"

class TMarn_Fire {
 public:
  // Kind 1..5 (picture), Style 1..5 (style row), X, Y map pixels. The start
  // values the show launcher then adjusts (FSpeed, FLift) come from the row.
  TMarn_Fire(uint8_t Kind, uint8_t Style, int32_t X, int32_t Y);
  static TMarn_Fire* Create(uint8_t Kind, uint8_t Style, int32_t X, int32_t Y) {
    return new TMarn_Fire(Kind, Style, X, Y);
  }
  // One step when more than 30 ms have passed since the last; Age is the
  // show's age 1..99.
  void Tick(int16_t Age);
  // The current frame at (FX - ViewX, FY - ViewY) on the back surface.
  void Draw(int32_t ViewX, int32_t ViewY);

  int32_t FX0 = 0, FY0 = 0;  // origin of the current arc
  int32_t FTravel = 0;
  int32_t FX = 0, FY = 0;
  uint8_t FFrame = 0;
  uint8_t FKind = 0;
  uint8_t FStyle = 0;
  uint8_t FSideDiv = 0;
  uint8_t FMaxSpeed = 0;
  uint16_t FAngle = 0;  // 0..359, used as radians by the motion
  int32_t FFirstDrop = 0;
  int32_t FPicture = -1;
  uint8_t FGravity = 0;
  TRect FSrcRect{};
  uint32_t FTick = 0;
  uint8_t FFirstFlight = 1;
  int16_t FSpeedBonus = 0;
  int16_t FLift = 0;
  uint8_t FMode = 0;
  int32_t FSpeed = 0;

 private:
  void Move();
};
