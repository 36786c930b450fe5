#pragma once
// A looping fire on the deck scene of the own ship, burning while the
// ship's damage alarm is on, with a flickering glow merged into the
// picture below it.
#include <cstdint>
#include <memory>

#include "resources/mem8bit.h"

class TMarn_BoatFire {
 public:
  // Kind 1 (230 x 210, frames 4..12) or 2 (250 x 210, frames 8..16).
  TMarn_BoatFire(uint8_t Kind, std::shared_ptr<Tvr_Mem8bit> Sprite);

  uint8_t FKind = 1;
  uint32_t FId = 0;
  int32_t FX = 0, FY = 0;  // sprite top-left on the deck scene
  uint16_t FFrameWidth = 0, FFrameHeight = 0;
  uint32_t FFrameTime = 0, FGlowTime = 0;
  uint8_t FFrame = 0;
  uint8_t FGlowFrame = 0;
  uint8_t FLastFrame = 0;
  std::shared_ptr<Tvr_Mem8bit> FSprite;
  uint8_t FFinished = 0;  // deck fires loop: always clear

  void Step();
  void Draw(int32_t ViewX, int32_t ViewY);
};
