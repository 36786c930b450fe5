// The marks and glows drawn on a man: the heart of the heart ride, the
// expecting, year and fist marks, the hit mark and the aura, with the
// additive blit they share.
#include <algorithm>

#include "resources/cache_pic_db.h"
#include "resources/mem8bit.h"
#include "resources/pixel_routines.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"
#include "world/people/man.h"
#include "world/people/man_draw_hooks.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace man_marks_draw_detail {

// BlitAdditive clips to this area or to the back buffer, whichever is smaller on each axis.
constexpr int32_t kPlayWidth = 800;
constexpr int32_t kPlayHeight = 490;

// Gives null for a picture that is absent or has no pixels, so callers need one test before
// drawing.
const Tvr_Mem8bit* MarkPic(const std::unique_ptr<Tvr_Mem8bit>& Pic) {
  return Pic && Pic->Pixels ? Pic.get() : nullptr;
}

// Frame F of a picture whose frames of W x H lie one under the other.
TRect StackedFrame(int32_t F, int32_t W, int32_t H) {
  // Frame 2 of 100 x 110 frames covers rows 220 to 330, the bottom edge excluded.
  return TRect{0, F * H, W, F * H + H};
}

// The year and fist marks step one frame per FMarkFrameTime since their start.
void StepTimedMark(Tvr_Man& Man, int32_t LastFrame) {
  // The due time is counted from the mark's start: with a frame time of 100 and 3 steps done, the
  // next step waits until more than 300 ms have passed. A call takes at most one step, so a late
  // mark catches up over the following draws.
  if (vr_NowTime - Man.FMarkStart > uint32_t{Man.FMarkFrameTime} * static_cast<uint32_t>(std::max(Man.FMarkSteps, 0))) {
    Man.FMarkFrame = Man.FMarkFrame >= LastFrame ? 0 : static_cast<uint8_t>(Man.FMarkFrame + 1);
    ++Man.FMarkSteps;
  }
}

}  // namespace man_marks_draw_detail

void Tvr_Man::BlitAdditive(const Tvr_MemSur& Picture, int32_t X, int32_t Y, const TRect& SrcRect) {
  using namespace man_marks_draw_detail;
  if (!Picture.Pixels || !BackBuffer.Pixels) return;
  // The source rectangle within the picture, then the part that lands in
  // the play area.
  int64_t left = std::max<int64_t>(SrcRect.Left, 0), top = std::max<int64_t>(SrcRect.Top, 0);
  int64_t right = std::min<int64_t>(SrcRect.Right, Picture.Width),
          bottom = std::min<int64_t>(SrcRect.Bottom, Picture.Height);
  // What was cut from the source's left or top moves the destination by as much: a Left of -10
  // drawn at X 5 lands at 15.
  int64_t dx = int64_t{X} + (left - SrcRect.Left), dy = int64_t{Y} + (top - SrcRect.Top);
  const int64_t playW = std::min(kPlayWidth, BackBuffer.Width), playH = std::min(kPlayHeight, BackBuffer.Height);
  // The source edge must move before dx is zeroed: a dx of -30 skips 30 source columns and then
  // draws from column 0.
  if (dx < 0) left -= dx, dx = 0;
  if (dy < 0) top -= dy, dy = 0;
  // A destination beyond the play area leaves right below left, which the empty test below
  // catches.
  right = std::min(right, left + (playW - dx));
  bottom = std::min(bottom, top + (playH - dy));
  if (left >= right || top >= bottom) return;
  const TRect clipped{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                      static_cast<int32_t>(bottom)};
  BlitAddKey565(Picture.Pixels, BackBuffer.Pixels, clipped, static_cast<int32_t>(dx), static_cast<int32_t>(dy),
                Picture.KeyColor, Picture.Pitch, BackBuffer.Pitch);
}

void Tvr_Man::DrawHeart(int32_t VX, int32_t VY) {
  using namespace man_marks_draw_detail;
  const int32_t px = FBoat != 0 ? FSeaX : FX;
  const int32_t py = FBoat != 0 ? FSeaY : FY;
  // The tick restarts at the current time, so a long pause advances the heart by one frame only.
  if (vr_NowTime - FHeartFrameTick > FHeartFrameTime) {
    FHeartFrame = FHeartFrame + 1 >= 15 ? 0 : static_cast<uint8_t>(FHeartFrame + 1);
    FHeartFrameTick = vr_NowTime;
  }
  if (FHeartPaired) {
    const int64_t elapsed = vr_NowTime - FHeartStart;
    const int64_t length = int64_t{FHeartSeconds} * 1000;
    // In the last 3.5 seconds the ride runs at speed 255: with 60 seconds, from just after 56.5
    // seconds on.
    if (elapsed + 3500 > length && !FHeartEnding) FHeartSpeed = 255;
    // Sets up the final leg once, straight down by the current lift. FHeartEnding blocks a second
    // setup and tells StepHeartRide to finish the ride at the target.
    if (elapsed > length && !FHeartEnding) {
      FStartX = px;
      FStartY = py;
      FTargetX = px;
      FTargetY = py + FHeartLift;
      FHeartSpeed = 100;
      FHeartEnding = 1;
    }
  }
  // The lift follows the descent; a byte holds at most 255 pixels of it.
  if (FHeartEnding && py < FTargetY) FHeartLift = static_cast<uint8_t>(std::min<int64_t>(int64_t{FTargetY} - py, 255));
  // Tested only after the timing above, so a ride whose heart is hidden still comes to its end.
  if (FHeartShown != 1 || !vr_Mans) return;
  const TRect frame{FHeartFrame * 180, 0, FHeartFrame * 180 + 180, 180};
  // The hearts are added over the whole frame, key colour skipped.
  if (!BackBuffer.Pixels) return;
  // This heart takes its height from the man's own y and moves up and down with him, while the
  // second stays at the anchor.
  if (FHeartPaired)
    if (const Tvr_Mem8bit* first = MarkPic(vr_Mans->FHeartPics[1]))
      BackBuffer.DrawPicRectAdd(FAnchorX - VX - 120, py - VY - 145, *first, frame, 1);
  if (const Tvr_Mem8bit* second = MarkPic(vr_Mans->FHeartPics[0]))
    BackBuffer.DrawPicRectAdd(FAnchorX - VX - 120, FAnchorY - VY - 100, *second, frame, 1);
}

void Tvr_Man::DrawExpectingMark(int32_t VX, int32_t VY) {
  using namespace man_marks_draw_detail;
  // Here FMarkStart holds the time of the last frame change, not the start of the mark as in
  // StepTimedMark.
  if (vr_NowTime - FMarkStart > FMarkFrameTime) {
    FMarkFrame = FMarkFrame >= 13 ? 0 : static_cast<uint8_t>(FMarkFrame + 1);
    FMarkStart = vr_NowTime;
  }
  const uint8_t kind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  int32_t up = 0;
  if (kind == 0 || kind == 8)
    up = 105;
  else if (kind == 1 || kind == 6)
    up = 120;
  else
    return;
  const Tvr_Mem8bit* pic = vr_Mans ? MarkPic(vr_Mans->FSchoolMarkPic) : nullptr;
  if (pic) BlitAdditive(*pic, FX - VX - 75, FY - VY - up, TRect{FMarkFrame * 150, 0, FMarkFrame * 150 + 150, 150});
}

void Tvr_Man::DrawYearMark(int32_t VX, int32_t VY) {
  using namespace man_marks_draw_detail;
  StepTimedMark(*this, 14);
  if (vr_NowTime - FMarkStart < 15000) {
    // Kinds other than 1 and 2 have no picture.
    if ((FMarkKind == 1 || FMarkKind == 2) && vr_Mans)
      if (const Tvr_Mem8bit* pic = MarkPic(vr_Mans->FYearPics[FMarkKind - 1u]))
        BlitAdditive(*pic, FX - VX - 50, FY - VY - FMarkHeight, StackedFrame(FMarkFrame, 100, 110));
  } else {
    // Clears bit 1 alone, so the other marks held in FMarks stay.
    FMarks = static_cast<uint8_t>(FMarks & ~1u);
  }
}

void Tvr_Man::DrawFistMark(int32_t VX, int32_t VY) {
  using namespace man_marks_draw_detail;
  // The last frame index depends on the kind, giving 16 frames for kind 3, 14 for kind 4 and 10
  // otherwise.
  const int32_t last = FMarkKind == 3 ? 15 : FMarkKind == 4 ? 13 : 9;
  StepTimedMark(*this, last);
  if (vr_NowTime - FMarkStart >= 10000) {
    FMarks = static_cast<uint8_t>(FMarks & ~16u);
    return;
  }
  // Keeps the picture index below within 0..3.
  if (FMarkKind < 1 || FMarkKind > 4 || !vr_Mans) return;
  const Tvr_Mem8bit* pic = MarkPic(vr_Mans->FFistPics[FMarkKind - 1u]);
  if (!pic) return;
  if (FMarkKind <= 2)
    BlitAdditive(*pic, FX - VX - 75, FY - VY - 110, StackedFrame(FMarkFrame, 150, 150));
  else if (FMarkKind == 3)
    BlitAdditive(*pic, FX - VX - 130, FY - VY - 140, StackedFrame(FMarkFrame, 230, 230));
  else
    BlitAdditive(*pic, FX - VX - 100, FY - VY - 120, StackedFrame(FMarkFrame, 200, 200));
}

void Tvr_Man::DrawHitMark(int32_t VX, int32_t VY) {
  if (!FHitMark) return;
  const uint32_t elapsed = vr_NowTime - FHitMarkTime;
  if (elapsed >= 8001) {
    FHitMark = 0;
    return;
  }
  // Mode 10 hides the mark without stopping its time, since expiry was checked first.
  if ((FMode & 0x3F) == 10) return;
  // Six frames of 120 ms repeat every 720 ms: at 1000 ms, 8 % 6 gives frame 2, columns 160 to 240.
  const int32_t frame = static_cast<int32_t>((elapsed / 120) % 6);
  const int32_t x = FX - VX - 40, y = FY - VY - 140;
  ManDrawPicture(FHitMarkPic, TRect{frame * 80, 0, frame * 80 + 80, 40}, TRect{x, y, x + 80, y + 40});
}

void Tvr_Man::DrawAura(int32_t VX, int32_t VY) {
  // The range 1..4 also bounds the index into LightMasks.
  if (FAura <= 0 || FAura > 4 || !BackBuffer.Pixels) return;
  // The glow alternates between two masks with the parity of the man's animation frame.
  const Tvr_PlainPic& glow = LightMasks[static_cast<size_t>(FAura)][FFrame % 2];
  BlendLightCentred(glow, FX - VX, FY - VY);
}
