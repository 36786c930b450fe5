/*
 * Drives festival windows with simulated time and mouse input. Drag and Click go through the
 * window manager and advance the clock, while ClickOn calls a control directly.
 */
#include "support/festival_world.h"

#include "base/frame_tick.h"
#include "features/activities/events/marn_laba.h"
#include "features/activities/marn_super_pili.h"
#include "features/events/guess_light_handler.h"
#include "features/minigames/marn_stitch_qa.h"
#include "platform/random.h"

namespace vdtest {

FestivalWorld::FestivalWorld(uint32_t Seed) {
  vd::Rng().Seed(Seed);
  // Drops the requests queued so far, so a test's first Take starts empty.
  leisure.Requests();
}

FestivalWorld::~FestivalWorld() {
  leisure.menus.ProcessQueues();
  // Deleting null does nothing, so tests that never started the lantern event need no check.
  delete vr_GuessLightHandler;
  vr_GuessLightHandler = nullptr;
  vr_StitchQA = nullptr;
  vr_MarnLaba = nullptr;
  vr_SuperPiLi = nullptr;
}

void FestivalWorld::MouseAt(int32_t X, int32_t Y) {
  leisure.menus.FMouseX = X;
  leisure.menus.FMouseY = Y;
}

void FestivalWorld::Drag(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) {
  Tvr_MenuHandler& m = leisure.menus;
  const auto frame = [&](int32_t X, int32_t Y) {
    // Each frame adds 20 ms, so a whole drag takes 40 ms and a click 20.
    FrameTick += 20;
    m.SetMousePos(X, Y);
    m.BeginFrame();
    m.PaintAll();
  };
  frame(FromX, FromY);
  m.MouseDown(platform::MouseButton::Left, 0, FromX, FromY);
  m.MouseMove(0, ToX, ToY);
  frame(ToX, ToY);
  m.MouseUp(platform::MouseButton::Left, 0, ToX, ToY);
}

void FestivalWorld::Click(int32_t X, int32_t Y) {
  Tvr_MenuHandler& m = leisure.menus;
  FrameTick += 20;
  m.SetMousePos(X, Y);
  m.BeginFrame();
  m.PaintAll();
  m.MouseDown(platform::MouseButton::Left, 0, X, Y);
  m.MouseUp(platform::MouseButton::Left, 0, X, Y);
}

// No frame is painted, no time passes and no release follows.
void FestivalWorld::ClickOn(Tvr_GrBasic& Control, int32_t X, int32_t Y) {
  MouseAt(X, Y);
  Control.LeftButtonDown(TShiftState{}, X, Y);
}

}  // namespace vdtest
