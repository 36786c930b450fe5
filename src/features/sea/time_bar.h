#pragma once
// The progress bar of the shipyard's part making (look 3: a frame and a bar)
// and of the ship panel's gun loading (look 4: a bar only). The bar's source
// rectangle grows to its full width in the given seconds.
#include <cstdint>

#include "platform/geometry.h"

class TMarn_TimeBar {
 public:
  // Starts the bar now. Colour1 and Colour2 are kept for the owner.
  void Setup(uint8_t Look, const TRect& BarRect, const TRect& FrameRect, uint16_t Colour1, uint16_t Colour2,
             int16_t Seconds);
  void Update();
  // Update, then the pictures of the look.
  void Draw();

  TRect FFrameRect;
  TRect FBarRect;
  int32_t FStartRight = 0;
  int32_t FWidth = 0;
  double FRate = 0;
  uint32_t FStartTime = 0;
  int16_t FSeconds = 0;
  uint8_t FLook = 3;
  int32_t FBarPicture = -1, FFramePicture = -1;
  uint16_t FColour1 = 0, FColour2 = 0;
  uint8_t FDone = 0;
};
