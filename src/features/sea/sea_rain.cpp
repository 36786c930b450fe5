/*
 * Draw first moves to the next picture once more than 60 ticks have passed, then adds it to the
 * back buffer.
 */
#include "features/sea/sea_rain.h"

#include "resources/plain_pic.h"
#include "ui/now_time.h"

TMarn_SeaRain::TMarn_SeaRain(int32_t X, int32_t Y, TPictures Pictures)
    : FX(X), FY(Y), FFrameTime(vr_NowTime), FPictures(std::move(Pictures)) {}

void TMarn_SeaRain::Step() {
  if (vr_NowTime - FFrameTime <= 60) return;
  FFrame = FFrame >= FLastFrame ? 0 : static_cast<uint8_t>(FFrame + 1);
  FFrameTime = vr_NowTime;
}

void TMarn_SeaRain::Draw() {
  Step();
  // The modulo keeps the index valid whatever FLastFrame holds.
  const auto& picture = FPictures[FFrame % FPictures.size()];
  if (picture && BackBuffer.Pixels) BackBuffer.DrawPicAdd(FX, FY, *picture, 1);
}
