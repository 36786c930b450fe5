// Movement-cost fields of the battle grid.
//
// Goals: BuildMoveCostField at the common radius 13 <= 100 us and over the
// whole 251 x 251 grid (battle kind 19, radius 250) <= 2 ms, both on a grid
// with scattered obstacles and 500 fighters of four camps. Each runs beside
// the same field on an empty grid without presence.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "platform/headless_host.h"
#include "screen_memcpy.h"
#include "support/battle_state_builder.h"

namespace {

std::unique_ptr<TQM_Fight> FieldBattle(bool crowded) {
  std::mt19937 rng(251);
  std::vector<std::string> rows(251, std::string(251, '.'));
  if (crowded)
    for (auto& row : rows)
      for (char& ch : row) {
        const auto r = rng() % 16;
        ch = r == 0 ? '#' : r == 1 ? 'X' : r == 2 ? '3' : '.';
      }
  vdtest::BattleStateBuilder b;
  b.Kind(19).Grid(rows);
  if (crowded)
    for (int n = 0; n < 250; ++n) {
      b.Npc(n, static_cast<int>(rng() % 251), static_cast<int>(rng() % 251), static_cast<uint8_t>(1 + rng() % 4),
            n % 10 == 0 ? 4 : 0);
      b.Player(n, static_cast<int>(rng() % 251), static_cast<int>(rng() % 251), static_cast<uint8_t>(1 + rng() % 4));
    }
  return b.Build();
}

void FieldAt(benchmark::State& state, bool crowded, uint8_t radius) {
  platform::ScopedHeadlessHost host;
  auto f = FieldBattle(crowded);
  for (auto _ : state) {
    f->BuildMoveCostField(125, 125, 1, radius, 0);
    benchmark::DoNotOptimize(f->MoveCost(125, 130));
  }
}

void BM_MoveCostField13(benchmark::State& state) {
  FieldAt(state, true, 13);
}
void BM_MoveCostField13Empty(benchmark::State& state) {
  FieldAt(state, false, 13);
}
void BM_MoveCostFieldFullGrid(benchmark::State& state) {
  FieldAt(state, true, 250);
}
void BM_MoveCostFieldFullGridEmpty(benchmark::State& state) {
  FieldAt(state, false, 250);
}

BENCHMARK(BM_MoveCostField13);
BENCHMARK(BM_MoveCostField13Empty);
BENCHMARK(BM_MoveCostFieldFullGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveCostFieldFullGridEmpty)->Unit(benchmark::kMillisecond);

}  // namespace
