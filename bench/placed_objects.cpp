// The placed map objects' frame on an outdoor map: every object animated and
// the ones around the view queued into the map's draw list, with 500 objects
// and with the full table of 2,500. An object's step takes a few nanoseconds,
// so the smaller table is 500 objects: its frame of about two microseconds
// stands well above the timer and the loop; the loop itself (the empty
// table, N = 0) comes off both before the times per object are compared. The
// goal is a time per object that stays flat (the scans stop at the
// high-water mark), and the 2,500 objects within 0.3 ms.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "features/professions/item_npc.h"
#include "screen_memcpy.h"
#include "support/people_world.h"
#include "world/scene/map_ctrl.h"

namespace {

struct PlacedObjectScene {
  explicit PlacedObjectScene(int32_t objects) {
    world.AddOwnMan(1);
    world.UseOutdoorMap(40, 40, {});
    world.Camera().FViewX = 2000;
    world.Camera().FViewY = 1500;
    vr_ItemNpcManager = &table;
    // Spread over a 10,000 x 7,500 map of the kinds that animate; about a
    // tenth lies in the view box.
    static constexpr uint8_t kKinds[] = {TMarn_ItemNpc::kCampfire, TMarn_ItemNpc::kWishTree, TMarn_ItemNpc::kSandCastle,
                                         TMarn_ItemNpc::kWorkArea};
    for (int32_t i = 0; i < objects; ++i)
      table.AddObject(1000 + i, kKinds[i % 4], 100 + (i % 50) * 200, 100 + (i / 50) * 150, 1, 1);
  }
  ~PlacedObjectScene() { vr_ItemNpcManager = nullptr; }

  void Frame() {
    world.Frame(20);
    table.Update();
    Tvr_MapCtrl& camera = world.Camera();
    camera.ClearDrawList();
    table.QueueVisible(camera.FViewX, camera.FViewY);
  }

  vdtest::PeopleWorld world;
  TMarn_ItemNpcManager table;
};

void BM_PlacedObjectsFrame(benchmark::State& state) {
  PlacedObjectScene scene(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    scene.Frame();
    benchmark::DoNotOptimize(scene.world.Camera().FDrawCount);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlacedObjectsFrame)->Arg(0)->Arg(500)->Arg(2500)->Unit(benchmark::kMicrosecond);

}  // namespace
