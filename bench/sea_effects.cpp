// The sea's effects in a frame. BM_SeaShellsAndBursts/N: N shells in flight
// stepped by the ship world and N bursts drawn onto the frame picture, with
// 100 objects as the baseline of the same run for 1,000 (the goal: a time per
// object that stays flat). BM_DeckScene: the 28 deck fires of a burning
// large deck and the 15 rain tiles drawn (the goal: within 5 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "features/sea/boat_manager.h"
#include "resources/plain_pic.h"
#include "screen_memcpy.h"
#include "support/people_world.h"
#include "support/ship_writers.h"
#include "support/temp_dir.h"
#include "world/scene/map_ctrl.h"

namespace {

struct SeaEffectsScene {
  SeaEffectsScene() {
    vdtest::WriteSeaEffectArchives(dir, 270, 224);
    world.AddOwnMan(1);
    world.Camera().FViewX = 0;
    world.Camera().FViewY = 0;
    boats.reset(TMarn_BoatManager::Create());
    vr_BoatManager = boats.get();
    boats->FOwnShipId = 1;
    boats->AddShip(1, 3, 1000, 100, 600, 900, "Own");
    BackBuffer.SetSize(kBackBufferWidth, kBackBufferHeight);
    for (int32_t y = 0; y < BackBuffer.Height; ++y) std::fill_n(BackBuffer.Row(y), BackBuffer.Width, uint16_t{0});
  }
  ~SeaEffectsScene() { vr_BoatManager = nullptr; }

  vdtest::TempDir dir;
  vdtest::PeopleWorld world;
  std::unique_ptr<TMarn_BoatManager> boats;
};

void BM_SeaShellsAndBursts(benchmark::State& state) {
  SeaEffectsScene scene;
  TMarn_BoatManager& boats = *scene.boats;
  const auto n = static_cast<int32_t>(state.range(0));
  for (int32_t i = 0; i < n; ++i) {
    // Long flights to the right across the map, and small splashes over the screen.
    const int32_t y = 200 + (i % 100) * 80;
    boats.AddShell(static_cast<uint32_t>(i + 1), 1 + i % 6, 2, 0, 1, y, 12000, y, 100, 20);
    boats.AddShipFire(i, 6, 0, (i * 37) % 560, (i * 53) % 780);
  }
  // Every step at the same time into the flight: the same work in each iteration.
  scene.world.Frame(200);
  for (auto _ : state) {
    boats.Update();
    boats.DrawEffects(0, 0);
    benchmark::DoNotOptimize(BackBuffer.Pixels[0]);
  }
  if (boats.FShellCount != n || boats.FFireCount != n) state.SkipWithError("objects were freed");
  state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_SeaShellsAndBursts)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_DeckScene(benchmark::State& state) {
  SeaEffectsScene scene;
  TMarn_BoatManager& boats = *scene.boats;
  boats.FDamageAlarm = 1;
  boats.PlaceDeckFires();
  boats.StartRain();
  scene.world.Camera().FViewX = 300;
  scene.world.Camera().FViewY = 200;
  for (auto _ : state) {
    scene.world.Frame(20);
    boats.DrawFires(300, 200);
    boats.DrawEffects(300, 200);
    benchmark::DoNotOptimize(BackBuffer.Pixels[0]);
  }
}
BENCHMARK(BM_DeckScene)->Unit(benchmark::kMicrosecond);

}  // namespace
