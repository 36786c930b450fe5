// The wandering of away pets: a frame in which 50 pets each take their
// wandering step (the walk grid around the view copied into the path finder
// and a path searched), against the baseline in the same run of the 50 grid
// copies alone. The goal is under 2 ms for the 50.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/pet_world.h"
#include "world/own/qe_pet.h"
#include "world/scene/find_path.h"
#include "world/scene/keld_draw.h"

namespace {

constexpr int kPets = 50;

// Rows of walls with gaps across the window.
std::vector<std::string> Walls() {
  std::vector<std::string> rows(39, std::string(51, '.'));
  for (int r = 4; r < 30; r += 6)
    for (int c = 2; c < 45; ++c)
      if (c % 9 != 0) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = '#';
  return rows;
}

// A tile map with a few walls, the own man and 50 men whose pets stand in
// the window's inner blocks, away.
struct Wanderers {
  Wanderers() : world(400, 300, 1, Walls()) {
    for (int i = 0; i < kPets; ++i) {
      Tvr_Man& man = world.AddManAt(1000 + i, 60 + (i % 10) * 24, 60 + (i / 10) * 40);
      SetManQPet(man, 52001, "p");
      pets.push_back(man.FPet.get());
    }
  }
  void Place() {
    for (int i = 0; i < kPets; ++i) {
      Tqe_Pet& p = *pets[static_cast<size_t>(i)];
      p.FX = 60 + (i % 10) * 24;
      p.FY = 60 + (i / 10) * 40;
      p.FDir = static_cast<uint8_t>(i % 8);
      p.FAway = 1;
      p.FGone = 0;
    }
  }
  vdtest::PetWorld world;
  std::vector<Tqe_Pet*> pets;
};

void BM_FiftyPetsWander(benchmark::State& state) {
  Wanderers w;
  for (auto _ : state) {
    state.PauseTiming();
    w.Place();
    state.ResumeTiming();
    for (Tqe_Pet* p : w.pets) {
      static constexpr int32_t kAheadX[8] = {0, -40, -40, -40, 0, 40, 40, 40};
      static constexpr int32_t kAheadY[8] = {-30, -30, 0, 30, 30, 30, 0, -30};
      p->WanderToward(p->FX + kAheadX[p->FDir & 7], p->FY + kAheadY[p->FDir & 7]);
    }
    benchmark::DoNotOptimize(w.pets.front()->FTargetX);
  }
}
BENCHMARK(BM_FiftyPetsWander)->Unit(benchmark::kMicrosecond);

// The baseline: the same 50 copies of the walk grid, no search.
void BM_FiftyGridFillsBaseline(benchmark::State& state) {
  Wanderers w;
  Tvr_FindPath& finder = *vr_PathTile;
  for (auto _ : state) {
    for (int i = 0; i < kPets; ++i)
      for (int32_t row = 0; row < 39; ++row)
        for (int32_t col = 0; col < 51; ++col) finder.SetCell(col, row, vr_KeldDraw->IsBlocked(col, row) ? -1 : 0);
    benchmark::DoNotOptimize(finder.GetCell(0, 0));
  }
}
BENCHMARK(BM_FiftyGridFillsBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
