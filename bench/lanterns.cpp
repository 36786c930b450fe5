// One 800 x 600 frame of sky lanterns, three-part effects and roaming
// creatures: 100 lanterns stepped and drawn with their glows, 50 men's
// three-part effects and 500 creature ticks (a tenth of them chasing the own
// man, the rest roaming), against the baseline in the same run of the same
// glow and effect blits and the same timed legs stepped by a bare loop. The
// goal is within 1.3 times the baseline.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/game_set.h"
#include "resources/cache_pic_db.h"
#include "resources/mem8bit.h"
#include "resources/pixel_routines.h"
#include "resources/plain_pic.h"
#include "screen_memcpy.h"
#include "support/creature_world.h"
#include "ui/now_time.h"
#include "world/own/air_light_manager.h"
#include "world/own/man_effect_frames.h"
#include "world/people/hunter.h"
#include "world/people/man.h"

namespace {

constexpr int kLanterns = 100;
constexpr int kEffects = 50;
constexpr int kCreatures = 500;
constexpr int kChasers = kCreatures / 10;
constexpr int32_t kGlowSide = 96;     // the light masks of the game are of this order
constexpr int32_t kEffectSide = 200;  // one frame of the first part

// A tile map of 60 x 60 tiles, the own man in its middle, the view around
// him; the lanterns over the view, the effects on 50 men in it, the creatures
// around him. The clock stands still, so every iteration does the same work:
// the legs stay mid-way, the effects on their first frame and the lanterns,
// once risen, in their hold.
struct FrameScene {
  FrameScene() {
    world.UseTileMap(60, 60);
    world.ui.Advance(100000);
    world.ui.Frame();
    world.PlaceOwn(1400, 1400);
    vr_GameSet = &gameSet;
    gameSet.SetSpecial(TSpecialOption::ShowLanterns, 1);
    vr_AirLightManager = &lanterns;
    BackBuffer.SetSize(kBackBufferWidth, kBackBufferHeight);
    for (int32_t v = 0; v < 2; ++v) {
      Tvr_PlainPic& glow = LightMasks[1][static_cast<size_t>(v)];
      glow.SetSize(kGlowSide, kGlowSide);
      for (int32_t y = 0; y < kGlowSide; ++y)
        for (int32_t x = 0; x < kGlowSide; ++x) glow.Row(y)[x] = static_cast<uint16_t>((x * 37 + y * 11 + v) & 0x7BEF);
    }
    const uint32_t now = vr_NowTime;
    for (int i = 0; i < kLanterns; ++i)
      lanterns.AddLantern("Ann", static_cast<uint16_t>(40497 + i % 3), "wish", ViewX + 40 + (i % 10) * 76,
                          ViewY + 200 + (i / 10) * 40, now, 1000);
    for (int i = 0; i < kEffects; ++i) {
      Tvr_Man& man = *world.men.ManAt(world.men.AddMan(2000 + i));
      man.NowMap = 1000;
      man.SetX(ViewX + 100 + (i % 10) * 60);
      man.SetY(ViewY + 200 + (i / 10) * 80);
      man.FTripleFx = 1;
      man.FTripleFxTime = now;
      auto pic = std::make_unique<Tvr_Mem8bit>();
      pic->Width = kEffectSide;
      pic->Height = kEffectSide;
      pic->AllocPixels();
      for (int32_t y = 0; y < kEffectSide; ++y)
        for (int32_t x = 0; x < kEffectSide; ++x) pic->Row(y)[x] = static_cast<uint16_t>((x ^ y) & 0x18E3);
      man.FTripleFxPics[0].Pic = std::move(pic);
      men.push_back(&man);
    }
    for (int i = 0; i < kCreatures; ++i) {
      const int32_t hx = 1000 + (i % 25) * 32, hy = 1000 + (i / 25) * 40;
      Tvr_Hunter& h = world.AddAt(hx, hy, 39100, static_cast<int16_t>(i), 0, 1000000);
      h.FCalmTime = now;  // none notices: the roamers keep roaming
      creatures.push_back(&h);
    }
    Reset();
  }
  ~FrameScene() {
    world.hunters.Clear();
    lanterns.Clear();
    vr_AirLightManager = nullptr;
    vr_GameSet = nullptr;
    FreeLightMasks();
  }
  // Every creature in the middle of its leg: the roamers towards a point far
  // off, the chasers towards the own man 300 pixels away.
  void Reset() {
    const uint32_t now = vr_NowTime;
    for (int i = 0; i < kCreatures; ++i) {
      Tvr_Hunter& h = *creatures[static_cast<size_t>(i)];
      h.FX = h.FLegX = h.FHomeX;
      h.FY = h.FLegY = h.FHomeY;
      h.FWalkTime = now - 1000;
      if (i < kChasers) {
        h.FX = h.FLegX = 1400 - 300 + i;
        h.FY = h.FLegY = 1400;
        h.FState = 4;
        h.FChased = world.men.MyRole;
        h.FChaseX = 1400;
        h.FChaseY = 1400;
        h.FTargetX = 1400;
        h.FTargetY = 1400;
        h.FHomeX = h.FX;
        h.FHomeY = h.FY;
      } else {
        h.FState = 2;
        h.FTargetX = h.FHomeX + 1200;
        h.FTargetY = h.FHomeY + 600;
      }
    }
  }

  static constexpr int32_t ViewX = 1000, ViewY = 1000;
  vdtest::CreatureWorld world;
  Tvr_GameSet gameSet;
  Tqe_AirLightManager lanterns;
  std::vector<Tvr_Man*> men;
  std::vector<Tvr_Hunter*> creatures;
};

void BM_LanternsEffectsCreatures(benchmark::State& state) {
  FrameScene s;
  for (auto _ : state) {
    s.lanterns.Update(FrameScene::ViewX, FrameScene::ViewY);
    for (Tvr_Man* m : s.men) DrawManTripleEffect(*m, FrameScene::ViewX, FrameScene::ViewY);
    s.world.hunters.TickAll();
    benchmark::DoNotOptimize(BackBuffer.Pixels[0]);
  }
}
BENCHMARK(BM_LanternsEffectsCreatures)->Unit(benchmark::kMicrosecond);

// The same 100 glow blits, 50 effect blits and 500 legs alone.
void BM_LanternsEffectsCreaturesBareBlitsAndLegs(benchmark::State& state) {
  FrameScene s;
  struct Leg {
    int32_t sx, sy, tx, ty, x, y;
    uint32_t e;
    int32_t speed;
  };
  std::vector<Leg> legs;
  for (int i = 0; i < kCreatures; ++i) {
    const Tvr_Hunter& h = *s.creatures[static_cast<size_t>(i)];
    legs.push_back({h.FLegX, h.FLegY, h.FTargetX, h.FTargetY, 0, 0, 1000, i < kChasers ? 330 : 200});
  }
  std::vector<TPoint> glows;
  for (int i = 0; i < kLanterns; ++i) {
    const Tqe_AirLight& l = *s.lanterns.LanternAt(i);
    glows.push_back(
        {static_cast<int32_t>(l.X - FrameScene::ViewX), static_cast<int32_t>(l.Y - FrameScene::ViewY - 1 - 70)});
  }
  const Tvr_PlainPic& glow = LightMasks[1][0];
  for (auto _ : state) {
    for (const TPoint& g : glows) {
      const int32_t x = g.X - kGlowSide / 2, y = g.Y - kGlowSide / 2;
      const int32_t left = std::max(0, -x), top = std::max(0, -y);
      const int32_t right = std::min(kGlowSide, 800 - x), bottom = std::min(kGlowSide, 600 - y);
      if (left < right && top < bottom)
        BlitMax565(glow.Pixels, BackBuffer.Pixels, TRect{left, top, right, bottom}, x + left, y + top, glow.Pitch,
                   BackBuffer.Pitch);
    }
    for (Tvr_Man* m : s.men) {
      const int32_t sx = m->FX - FrameScene::ViewX, sy = m->FY - FrameScene::ViewY;
      BackBuffer.DrawPicRectAdd(sx - 100, sy - 150, *m->FTripleFxPics[0].Pic, TRect{0, 0, kEffectSide, kEffectSide}, 0);
    }
    for (Leg& l : legs) {
      const int64_t dx = int64_t{l.tx} - l.sx, dy = int64_t{l.ty} - l.sy;
      const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
      const double part = static_cast<double>(l.speed) * static_cast<double>(l.e) / d;
      int64_t x = static_cast<int64_t>(std::nearbyint(l.sx + static_cast<double>(dx) / 2000.0 * part));
      const int64_t y = static_cast<int64_t>(std::nearbyint(l.sy + static_cast<double>(dy) / 2000.0 * part));
      if ((x + y) % 2 != 0) ++x;
      l.x = static_cast<int32_t>(x);
      l.y = static_cast<int32_t>(y);
    }
    benchmark::DoNotOptimize(BackBuffer.Pixels[0]);
    benchmark::DoNotOptimize(legs.data());
  }
}
BENCHMARK(BM_LanternsEffectsCreaturesBareBlitsAndLegs)->Unit(benchmark::kMicrosecond);

}  // namespace
