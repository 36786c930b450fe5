// One logic tick of the public vehicles on a busy map: N vehicles stepped
// along their legs and the ones around the view queued into a draw list that
// already holds 1,900 entries, against the empty tick (N = 0) of the same
// run. The goal is at most 0.5 ms per tick for 100 vehicles.
//
// The vehicles' own share of the tick, linear in their count: the same steps
// and queueing with the clock's frame and the draw list emptied, without the
// 1,900 other entries, whose filling would hide the vehicles' time. Every
// vehicle runs the same leg from its first point, so each of 10 and of 99
// vehicles (all runs of the line) does the same work; N = 0 is the loop
// without them.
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
BENCHMARK(BM_CartTick)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_CartVehiclesTick(benchmark::State& state) {
  vdtest::CartWorld cw;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i)
    cw.carts->OnCartMessage(vdtest::CartEnteringPayload(static_cast<uint16_t>(101 + i), 10, {}));
  const std::vector<uint32_t>& path = *cw.carts->PathOf(1, 13);
  Tvr_MapCtrl& camera = cw.w.Camera();
  const auto startLeg = [&] {
    for (int32_t slot = 0; slot < cw.carts->FHigh; ++slot) cw.carts->PutAtPoint(slot, path, 21, 22, 0);
  };
  startLeg();
  const TMarn_Cart* lead = cw.carts->CartAt(0);
  int64_t queued = 0, legs = 1;
  for (auto _ : state) {
    cw.w.Frame();
    camera.ClearDrawList();
    cw.carts->Update();
    cw.carts->QueueVisible(1000, 100);
    queued += camera.FDrawCount;
    benchmark::DoNotOptimize(camera.FDrawCount);
    // The vehicles move as one: at the end of the leg they all start it again.
    if (lead && lead->FMoving == 0) {
      state.PauseTiming();
      startLeg();
      ++legs;
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
  // The share of the vehicles' ticks that queued them (the same for every N).
  state.counters["queued_share"] =
      count > 0 ? static_cast<double>(queued) / (static_cast<double>(state.iterations()) * count) : 0.0;
  state.counters["ticks_per_leg"] = static_cast<double>(state.iterations()) / static_cast<double>(legs);
}
BENCHMARK(BM_CartVehiclesTick)->Arg(0)->Arg(10)->Arg(99)->Unit(benchmark::kMicrosecond);

}  // namespace
