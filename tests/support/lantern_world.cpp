/*
 * Sets up sky lanterns with known glow shapes and lets a test read the light they leave in the
 * brightness map. The constructor installs the globals, turns the option on and fills the two glow
 * pictures; Frame then advances the clock and updates the lanterns, and Level reads the result.
 */
#include "support/lantern_world.h"

#include <algorithm>

#include "resources/cache_pic_db.h"
#include "resources/plain_pic.h"

namespace vdtest {

namespace {

void FillPicture(Tvr_PlainPic& pic, int32_t side, uint16_t colour) {
  pic.SetSize(side, side);
  for (int32_t y = 0; y < side; ++y) std::fill_n(pic.Row(y), side, colour);
}

}  // namespace

LanternWorld::LanternWorld() {
  vr_GameSet = &gameSet;
  vr_AirLightManager = &lanterns;
  ShowLanterns(true);
  BackBuffer.SetSize(kBackBufferWidth, kBackBufferHeight);
  ClearLevels();
  FillPicture(LightMasks[1][0], kGlowSide, kGlowEven);
  FillPicture(LightMasks[1][1], kGlowSide, kGlowOdd);
  scene.FSceneKind = 0;
  scene.FMapId = 1000;
  PlaceOwnMan(320, 240, 1000);
}

LanternWorld::~LanternWorld() {
  // The glow pictures are global, so they are freed here and do not reach the next test.
  FreeLightMasks();
  vr_AirLightManager = nullptr;
  vr_GameSet = nullptr;
}

void LanternWorld::Frame(uint32_t ms) {
  // The clock moves first, so the lanterns step with the new time.
  ui.Frame(ms);
  lanterns.Update(ViewLeft, ViewTop);
}

void LanternWorld::Frames(int count, uint32_t ms) {
  for (int i = 0; i < count; ++i) Frame(ms);
}

void LanternWorld::ShowLanterns(bool on) {
  gameSet.SetSpecial(TSpecialOption::ShowLanterns, on ? 1 : 0);
}

uint16_t LanternWorld::Level(int32_t x, int32_t y) const {
  return LightMap.PixelAt(x, y);
}

void LanternWorld::ClearLevels() {
  for (int32_t y = 0; y < LightMap.Height; ++y) std::fill_n(LightMap.Row(y), LightMap.Width, uint16_t{0});
}

}  // namespace vdtest
