#pragma once
// One 300 x 100 tile of the rain around the own ship: five pictures added
// onto the screen in turn. Fifteen tiles cover the screen.
#include <array>
#include <cstdint>
#include <memory>

#include "resources/mem8bit.h"

class TMarn_SeaRain {
 public:
  using TPictures = std::array<std::shared_ptr<Tvr_Mem8bit>, 5>;
  TMarn_SeaRain(int32_t X, int32_t Y, TPictures Pictures);

  int32_t FX = 0, FY = 0;  // screen position
  uint32_t FFrameTime = 0;
  uint8_t FFrame = 0;
  uint8_t FLastFrame = 4;
  TPictures FPictures;

  void Step();
  void Draw();
};
