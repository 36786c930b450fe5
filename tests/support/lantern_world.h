#pragma once
// The game around the sky lanterns for tests: the request world (own man on
// map 1000, scene controller of scene kind 0), a 20 ms clock, the character
// options with "显示天灯" on, an 800 x 600 back buffer cleared to black and
// glow pair 1 as two small light shapes of one level each, and the lantern
// manager (vr_AirLightManager); each installed in its global and removed at
// the end. The glows are lights: they go into the brightness map.
//
//   vdtest::LanternWorld w;
//   w.lanterns.AddLantern("Ann", 40498, "wish", 500, 400, vr_NowTime, 1000);
//   w.Frame();  // one step, drawn at view origin (0, 0)
#include <cstdint>

#include "app/game_set.h"
#include "support/request_world.h"
#include "support/ui_driver.h"
#include "world/own/air_light_manager.h"

namespace vdtest {

class LanternWorld : public RequestWorld {
 public:
  // Glow pair 1: a kGlowSide square of kGlowEven (first picture) and one of
  // kGlowOdd (second picture).
  static constexpr int32_t kGlowSide = 9;
  static constexpr uint16_t kGlowEven = 0x1111, kGlowOdd = 0x2222;

  LanternWorld();
  ~LanternWorld();

  // One frame: the clock moves on by ms, the lanterns step and draw at the
  // view origin (ViewLeft, ViewTop).
  void Frame(uint32_t ms = 20);
  void Frames(int count, uint32_t ms = 20);
  // The option "显示天灯".
  void ShowLanterns(bool on);
  // The brightness map's level at a screen point; ClearLevels darkens the
  // whole map to 0.
  uint16_t Level(int32_t x, int32_t y) const;
  void ClearLevels();

  int32_t ViewLeft = 0, ViewTop = 0;
  UiDriver ui;
  Tvr_GameSet gameSet;
  Tqe_AirLightManager lanterns;
};

}  // namespace vdtest
