// Map effects per frame: a heavy snow of 700 sprites (update and draw) and a
// firework sky of 5,000 particles (update and draw), each beside the same
// number of plain keyed blits of its pictures at the same places. Goals:
// the snow within 1 ms, the particles within 2 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "base/frame_tick.h"
#include "platform/random.h"
#include "resources/display_surfaces.h"
#include "support/effects_world.h"
#include "support/effects_writer.h"
#include "world/scene/particle_system.h"
#include "world/scene/weather_manager.h"

namespace {

// The effects world with the sheets written and the picture cache made.
struct EffectsBench {
  EffectsBench() {
    vd::Rng().Seed(2024);
    vdtest::WriteWeatherSheets(world.dir(), {2}, 8, 8);
    vdtest::WriteFireworkSheets(world.dir());
    world.MakePictures();
    world.camera.FViewX = 1000;
    world.camera.FViewY = 1000;
  }
  vdtest::EffectsWorld world;
};

void BM_Snow700UpdateAndDraw(benchmark::State& state) {
  EffectsBench b;
  TB_WeatherManager snow;
  snow.SetWeather(2, 3);
  for (auto _ : state) {
    FrameTick += 20;
    snow.UpdateAll();
    snow.DrawAll();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(snow.Elements.size()));
}
BENCHMARK(BM_Snow700UpdateAndDraw)->Unit(benchmark::kMicrosecond);

void BM_Snow700KeyedBlits(benchmark::State& state) {
  EffectsBench b;
  TB_WeatherManager snow;
  snow.SetWeather(2, 3);
  for (auto _ : state) {
    for (const TB_WeatherElement& e : snow.Elements)
      BackBuffer.DrawPic(e.DrawX - 1000, e.DrawY - 1000, *snow.Picture(e.PicRow, e.Frame), 1);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Snow700KeyedBlits)->Unit(benchmark::kMicrosecond);

// 100 rockets launched together burst into a sky held at 5,000 particles.
void FillSky(TParticleSystem& ps) {
  for (int i = 0; i < 100; ++i)
    ps.AddRocket(static_cast<uint16_t>(i % 5 + 1), static_cast<uint16_t>(i % 4 + 1),
                 TParticleVec{1400.0f + 2 * i, 2800.0f, 0}, TParticleSystem::NowTicks(), -250);
  for (int f = 0; f < 16; ++f) {
    FrameTick += 20;
    ps.Update();
  }
}

void BM_Particles5000UpdateAndDraw(benchmark::State& state) {
  EffectsBench b;
  TParticleSystem& ps = *ParticleSystem;
  FillSky(ps);
  for (auto _ : state) {
    // The clock stands: every spark is moved and drawn, none dies.
    ps.Update();
    ps.Draw(1000, 1000);
  }
  state.counters["particles"] = ps.Count;
  state.SetItemsProcessed(state.iterations() * ps.Count);
}
BENCHMARK(BM_Particles5000UpdateAndDraw)->Unit(benchmark::kMicrosecond);

void BM_Particles5000KeyedBlits(benchmark::State& state) {
  EffectsBench b;
  TParticleSystem& ps = *ParticleSystem;
  FillSky(ps);
  const TRect cell{0, 0, 12, 12};
  for (auto _ : state) {
    for (const TParticle* p = ps.First(); p; p = p->Next) {
      float mx = 0, my = 0;
      TParticleSystem::ProjectToMap(p->Pos, mx, my);
      vr_CachePicDB->DrawRectToSurface(ps.SparkSheets[0], *BackSurface, static_cast<int32_t>(mx) - 1006,
                                       static_cast<int32_t>(my) - 1006, cell, true);
    }
    benchmark::ClobberMemory();
  }
  state.counters["particles"] = ps.Count;
}
BENCHMARK(BM_Particles5000KeyedBlits)->Unit(benchmark::kMicrosecond);

}  // namespace
