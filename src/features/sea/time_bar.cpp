/*
 * Grows a bar from nothing to full width as time passes. Setup fixes the width, rate and start
 * time, and Draw calls Update before painting, so the bar needs no timer of its own. FDone becomes
 * 1 once the bar is full, and stays so until the next Setup.
 */
#include "features/sea/time_bar.h"

#include <algorithm>
#include <cmath>

#include "resources/cache_pic_db.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"

void TMarn_TimeBar::Setup(uint8_t Look, const TRect& BarRect, const TRect& FrameRect, uint16_t Colour1,
                          uint16_t Colour2, int16_t Seconds) {
  FLook = Look;
  FSeconds = Seconds;
  FBarRect = BarRect;
  FFrameRect = FrameRect;
  FColour1 = Colour1;
  FColour2 = Colour2;
  FWidth = BarRect.Right - BarRect.Left;
  // Pixels per half second, halved again by the 2000 in Update. A width of 200 over 10 seconds
  // gives 40, and after 2500 ms the fill is 2500 * 40 / 2000 = 50 pixels.
  FRate = Seconds > 0 ? static_cast<double>(FWidth) / Seconds * 2 : 0;
  // The width must be taken before this line empties the bar.
  FBarRect.Right = FStartRight = BarRect.Left;
  FDone = 0;
  const auto picture = [](const char* Name) { return vr_CachePicDB ? vr_CachePicDB->GetPictureId(Name) : -1; };
  FBarPicture = Look == 3 ? picture("tbr001") : Look == 4 ? picture("seaf45") : -1;
  FFramePicture = Look == 3 ? picture("tbr002") : -1;
  FStartTime = vr_NowTime;
}

void TMarn_TimeBar::Update() {
  if (FBarRect.Right - FBarRect.Left < FWidth) {
    // A bar of no duration is full at once.
    const int32_t fill =
        FSeconds > 0 ? static_cast<int32_t>(std::trunc((vr_NowTime - FStartTime) * FRate / 2000)) : FWidth;
    // Measured from the fixed start, not added to the last fill, so rounding does not build up.
    FBarRect.Right = std::min(FStartRight + fill, FBarRect.Left + FWidth);
  }
  if (FBarRect.Right - FBarRect.Left >= FWidth) FDone = 1;
}

void TMarn_TimeBar::Draw() {
  // Runs even when nothing can be painted, so FDone does not depend on the pictures.
  Update();
  if (!vr_CachePicDB || !BackBuffer.Pixels) return;
  if (FLook == 3) {
    if (FFramePicture >= 0)
      vr_CachePicDB->DrawToSurface(FFramePicture, BackBuffer, FFrameRect.Left, FFrameRect.Top, true);
    if (FBarPicture >= 0 && FBarRect.Right > FBarRect.Left)
      vr_CachePicDB->DrawRectToSurface(FBarPicture, BackBuffer, FFrameRect.Left + 6, FFrameRect.Top + 3, FBarRect,
                                       true);
  } else if (FLook == 4 && FBarPicture >= 0 && FBarRect.Right > FBarRect.Left) {
    vr_CachePicDB->DrawRectToSurface(FBarPicture, BackBuffer, FFrameRect.Left, FFrameRect.Top + 442, FBarRect, true);
  }
}
