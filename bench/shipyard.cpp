// One frame of the shipyard screen. BM_ShipyardFrame: a full stock (12 rows
// of 50 parts) on the seven cells, a hull of kind 6 with every open slot
// fitted, four makers at work with their time bars, the builders' step, the
// shipyard's drawing and the stock bar's paint with a tooltip under the
// mouse. BM_ShipyardBareScreen, the baseline of the same run: the same
// screen with an empty stock, an empty hull and no makers. Goal: the frame
// within 2 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "features/sea/build_ship.h"
#include "features/sea/marn_build_stock.h"
#include "resources/plain_pic.h"
#include "screen_memcpy.h"
#include "support/payload_builder.h"
#include "support/shipyard_world.h"

namespace {

void RunShipyardFrames(benchmark::State& state, bool Full) {
  vdtest::ShipyardWorld w;
  BackBuffer.SetSize(kBackBufferWidth, kBackBufferHeight);
  std::vector<std::vector<uint8_t>> slots;
  if (Full) {
    // Every open slot of hull kind 6 with a part of its kind.
    for (uint8_t s : {1, 3}) slots.push_back({s, 5, 50});
    for (uint8_t s : {4, 5, 6}) slots.push_back({s, 20, 60});
    slots.push_back({9, 40, 80});
    slots.push_back({10, 30, 20});
    for (uint8_t s : {11, 12}) slots.push_back({s, 50, 70});
    for (uint8_t s = 14; s <= 23; ++s) slots.push_back({s, 60, 10});
    for (uint8_t s = 28; s <= 38; ++s) slots.push_back({s, 100, 90});
  }
  if (!w.Enter(6, slots)) state.SkipWithError("the shipyard refused the hull");
  if (Full) {
    // Twelve categories of fifty parts each (categories whose texts do not
    // interleave: "100#" sorts between "10#" and "11#").
    std::vector<std::pair<uint8_t, uint8_t>> stock;
    for (int c : {10, 11, 12, 13, 2, 3, 4, 5, 6, 7, 8, 9})
      for (uint8_t k = 0; k < 50; ++k) stock.push_back({static_cast<uint8_t>(c * 10 + k % 6), k});
    if (!w.Send(186, vdtest::YardStockPayload(stock))) state.SkipWithError("the stock was refused");
    for (uint8_t p = 1; p <= 4; ++p)
      w.Send(186, vdtest::PayloadBuilder().Byte(7).Int(vdtest::ShipyardWorld::kOwnId).Byte(p).Byte(20));
  }
  TMarn_BuildShip& yard = *vr_BuildShip;
  TMarn_BuildStock& bar = *vr_BuildStock;
  // The mouse over stock cell 3: its tooltip is painted every frame.
  const TRect cell = TMarn_BuildShip::CellRect(3);
  w.menus.FMouseX = cell.Left + 20;
  w.menus.FMouseY = cell.Top + 20;
  // The clock moves 1 ms a frame, so the makers' bars are still running
  // after every iteration a measurement takes.
  for (auto _ : state) {
    w.Frame(1);
    yard.AnimateBuilders();
    yard.Draw();
    bar.Paint(w.menus);
    benchmark::DoNotOptimize(BackBuffer.Pixels[0]);
  }
  if (Full && (!bar.FTimeBars[3] || yard.CellEntry(3).PartId == 0)) state.SkipWithError("the frame lost its work");
}

void BM_ShipyardFrame(benchmark::State& state) {
  RunShipyardFrames(state, true);
}
BENCHMARK(BM_ShipyardFrame)->Unit(benchmark::kMicrosecond);

void BM_ShipyardBareScreen(benchmark::State& state) {
  RunShipyardFrames(state, false);
}
BENCHMARK(BM_ShipyardBareScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
