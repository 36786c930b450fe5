#pragma once
// A number that jumps up from a point of the sea map: the points a facility
// or the headquarters' hall has left. Up to six digit sprites bounce up one
// after another and the number vanishes two seconds after its first frame.
#include <array>
#include <cstdint>

#include "platform/geometry.h"

class TVLT_SingleNumJump {
 public:
  // Bounce of each drawn frame, pixels above the base line.
  static constexpr std::array<int32_t, 22> kBounce = {0,  0,  0,  0,  0, 5,  15, 25, 35, 45, 50,
                                                      45, 35, 25, 15, 5, 10, 20, 25, 20, 10, 0};
  void Draw();
  int32_t FX = 0, FY = 0;  // map pixels
  TRect FSrcRect;          // the digit's 15 x 15 cell of the digit sprite
  int32_t FFrame = 0;      // 0..21
};

class TVLT_HitNumJump {
 public:
  static constexpr int32_t kDigits = 6;
  static constexpr uint32_t kShowMs = 2000;

  // The number restarts with Value at (X, Y).
  void Start(int32_t Value, int32_t X, int32_t Y);
  void Layout(int32_t X, int32_t Y);
  // Draws the digits; the first call starts the two seconds.
  void Tick();

  int32_t FValue = 0;
  uint8_t FDone = 0;
  uint32_t FStartTime = 0;
  uint8_t FDigitCount = 0;
  std::array<TVLT_SingleNumJump, kDigits> FDigits;  // digit 0 the ones
};
