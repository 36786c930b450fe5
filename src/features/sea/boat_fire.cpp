/*
 * Animates and draws a looping deck fire and adds its flickering light to the brightness map. Draw
 * calls Step itself, so the fire advances only while it is drawn. The flames need the sprite and
 * the light needs the ship world's glow pictures, and either can be absent without stopping the
 * other.
 */
#include "features/sea/boat_fire.h"

#include <algorithm>

#include "features/sea/boat_manager.h"
#include "resources/pixel_routines.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"

// Any kind other than 2 is treated as kind 1. The loop starts at frame 4 or 8, and Step must
// return to that same frame.
TMarn_BoatFire::TMarn_BoatFire(uint8_t Kind, std::shared_ptr<Tvr_Mem8bit> Sprite)
    : FKind(Kind == 2 ? 2 : 1), FSprite(std::move(Sprite)) {
  FFrameWidth = FKind == 2 ? 250 : 230;
  FFrameHeight = 210;
  FFrame = FKind == 2 ? 8 : 4;
  FLastFrame = FKind == 2 ? 16 : 12;
  FFrameTime = FGlowTime = vr_NowTime;
}

void TMarn_BoatFire::Step() {
  const uint32_t now = vr_NowTime;
  if (now - FFrameTime > 100) {
    ++FFrame;
    if (FFrame > FLastFrame) FFrame = FKind == 2 ? 8 : 4;
    FFrameTime = now;
  }
  if (now - FGlowTime > 250) {
    FGlowFrame = FGlowFrame ? 0 : 1;
    FGlowTime = now;
  }
}

void TMarn_BoatFire::Draw(int32_t ViewX, int32_t ViewY) {
  Step();
  if (!BackBuffer.Pixels) return;
  const int32_t sx = FX - ViewX, sy = FY - ViewY;
  if (FSprite) {
    // Frames are stacked vertically in the sprite, so frame 5 starts at row 1050.
    const int32_t top = FFrameHeight * FFrame;
    BackBuffer.DrawPicRectAdd(sx, sy, *FSprite, TRect{0, top, FFrameWidth, top + FFrameHeight}, 1);
  }
  if (!vr_BoatManager) return;
  // The fire's light below the flames: the glow's shape goes into the
  // brightness map by maximum, like the ships' night glows.
  const Tvr_PlainPic& glow = vr_BoatManager->FGlowPics[FGlowFrame % 2u];
  if (!glow.Pixels || !LightMap.Pixels) return;
  const int32_t bx = sx, by = sy + 50;
  const int32_t left = std::max(0, -bx), top = std::max(0, -by);
  const int32_t right = std::min({glow.Width, 270, std::min(800, LightMap.Width) - bx});
  const int32_t bottom = std::min({glow.Height, 224, std::min(600, LightMap.Height) - by});
  if (left >= right || top >= bottom) return;
  BlitMax565(glow.Pixels, LightMap.Pixels, TRect{left, top, right, bottom}, bx + left, by + top, glow.Pitch,
             LightMap.Pitch);
}
