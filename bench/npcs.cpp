// The NPC table's frame: TickAll and AddVisibleToDrawList over 400 and 3,200
// NPCs of a tile map, half of them wandering, against the baseline of a bare
// loop that steps as many timed legs. The time per NPC should stay flat and
// the whole pass of 3,200 under 0.5 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "screen_memcpy.h"
#include "support/npc_world.h"
#include "ui/now_time.h"

namespace {

// A tile map 4000 pixels square without walk blocks; the view in its middle.
struct NpcCrowd {
  explicit NpcCrowd(int32_t n) {
    world = std::make_unique<vdtest::NpcWorld>();
    std::mt19937 place(11);
    for (int32_t i = 0; i < n; ++i) {
      Tvr_NPC& npc = *world->npcs.NpcAt(world->npcs.AddNpc(static_cast<int16_t>(i), 39010, "npc"));
      npc.FX = npc.FHomeX = npc.FStepX = static_cast<int32_t>(place() % 4000) & ~1;
      npc.FY = npc.FHomeY = npc.FStepY = static_cast<int32_t>(place() % 4000) & ~1;
      npc.FMoveKind = i % 2 == 0 ? 2 : 0;
      npc.FRestTime = 200;
    }
  }
  std::unique_ptr<vdtest::NpcWorld> world;
};

void BM_NpcPass(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  NpcCrowd crowd(n);
  Tvr_NPCManager& npcs = crowd.world->npcs;
  Tvr_MapCtrl& camera = crowd.world->camera;
  for (auto _ : state) {
    vr_NowTime += 20;
    npcs.TickAll();
    camera.ClearDrawList();
    npcs.AddVisibleToDrawList(1600, 1700);
    benchmark::DoNotOptimize(camera.FDrawCount);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_NpcPass)->Arg(400)->Arg(3200)->Unit(benchmark::kMicrosecond);

// The same number of legs stepped by a bare loop: half the NPCs walk.
void BM_NpcBareLegs(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  struct Leg {
    int32_t sx, sy, tx, ty, x, y;
  };
  std::vector<Leg> legs(static_cast<size_t>(n / 2));
  std::mt19937 place(11);
  for (Leg& l : legs) {
    l.sx = static_cast<int32_t>(place() % 4000);
    l.sy = static_cast<int32_t>(place() % 4000);
    l.tx = l.sx + static_cast<int32_t>(place() % 150) - 75;
    l.ty = l.sy + static_cast<int32_t>(place() % 150) - 75;
  }
  uint32_t e = 0;
  for (auto _ : state) {
    e += 20;
    for (Leg& l : legs) {
      const double dx = l.tx - l.sx, dy = l.ty - l.sy;
      const double d = std::sqrt(dx * dx + dy * dy) + 1;
      l.x = static_cast<int32_t>(std::nearbyint(l.sx + dx / 2000.0 * 150 * (e % 2000) / d));
      l.y = static_cast<int32_t>(std::nearbyint(l.sy + dy / 2000.0 * 150 * (e % 2000) / d));
    }
    benchmark::DoNotOptimize(legs.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_NpcBareLegs)->Arg(3200)->Unit(benchmark::kMicrosecond);

}  // namespace
