// The ship world's frame on a sea map: every player ship stepped (each on
// its 100 ms movement step) and the ships in view queued into the map's draw
// list, with 300 ships and with the full 2,400. The 300-ship run is the
// baseline in the same run: the goal is a time per ship that stays flat (the
// loops stop at the high-water mark, the view test is per ship), and the
// 2,400 ships within 1.5 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "features/sea/boat_manager.h"
#include "screen_memcpy.h"
#include "support/people_world.h"
#include "ui/now_time.h"
#include "world/scene/map_ctrl.h"

namespace {

struct ShipWorldScene {
  explicit ShipWorldScene(int32_t ships) {
    world.AddOwnMan(1);
    world.UseOutdoorMap(40, 40, {});
    world.Camera().FViewX = 4000;
    world.Camera().FViewY = 3000;
    vr_BoatManager = &boats;
    // Spread over the 12,800 x 9,600 sea map; about a tenth lies in the view box.
    for (int32_t i = 0; i < ships; ++i) {
      const int32_t x = 100 + (i % 60) * 210, y = 100 + (i / 60) * 230;
      const int32_t slot = boats.AddShip(1000 + i, static_cast<uint8_t>(1 + i % 8), 100, 100, y, x, "S");
      TMarn_Boat& b = *boats.BoatAt(slot);
      // Under way toward a far target with a course too slow to move it: every
      // step does the same work.
      b.FState = 1;
      b.FCourseX = 3;
      b.FTargetX = 12000;
      b.FTargetY = y;
    }
  }
  ~ShipWorldScene() { vr_BoatManager = nullptr; }

  void Frame() {
    world.Frame(100);
    boats.Update();
    Tvr_MapCtrl& camera = world.Camera();
    camera.ClearDrawList();
    boats.QueueVisible(camera.FViewX, camera.FViewY);
  }

  vdtest::PeopleWorld world;
  TMarn_BoatManager boats;
};

void BM_ShipWorldFrame(benchmark::State& state) {
  ShipWorldScene scene(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    scene.Frame();
    benchmark::DoNotOptimize(scene.world.Camera().FDrawCount);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ShipWorldFrame)->Arg(300)->Arg(2400)->Unit(benchmark::kMicrosecond);

}  // namespace
