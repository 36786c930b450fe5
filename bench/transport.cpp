// One logic tick of the public vehicles on a busy map: N vehicles stepped
// along their legs and the ones around the view queued into a draw list that
// already holds 1,900 entries, against the empty tick (N = 0) of the same
// run. The goal is at most 0.5 ms per tick for 100 vehicles, linear in them.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "features/transport/cart.h"
#include "features/transport/cart_manager.h"
#include "screen_memcpy.h"
#include "support/cart_fixtures.h"
#include "support/cart_world.h"
#include "world/scene/map_ctrl.h"

namespace {

constexpr int kOtherEntries = 1900;

void BM_CartTick(benchmark::State& state) {
  vdtest::CartWorld cw;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    const uint16_t id = static_cast<uint16_t>(i < 99 ? 101 + i : 201 + (i - 99));
    cw.carts->OnCartMessage(vdtest::CartEnteringPayload(id, 10, {}));
  }
  const std::vector<uint32_t>& path = *cw.carts->PathOf(1, 13);
  Tvr_MapCtrl& camera = cw.w.Camera();
  for (auto _ : state) {
    cw.w.Frame();
    camera.ClearDrawList();
    for (int e = 0; e < kOtherEntries; ++e) camera.AddToDrawList(nullptr, e, (e * 37) % 1100, (e * 53) % 650);
    cw.carts->Update();
    cw.carts->QueueVisible(1000, 100);
    benchmark::DoNotOptimize(camera.FDrawCount);
    // Vehicles at the end of the leg start it again.
    state.PauseTiming();
    for (int32_t slot = 0; slot < cw.carts->FHigh; ++slot)
      if (TMarn_Cart* cart = cw.carts->CartAt(slot); cart && cart->FMoving == 0)
        cw.carts->PutAtPoint(slot, path, 21, 22, 0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CartTick)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
