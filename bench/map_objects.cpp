// The per-frame area query of the map objects.
//
// Goal: TKeld_EventPack::ObjectsAt on a map of 3,200 used objects (trigger
// areas, encounter areas, NPCs and creatures scattered over an outdoor map,
// the own man standing where a few boxes overlap) <= 50 us. Baseline: a plain
// loop over the same boxes with the same tests inlined.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "world/scene/keld_event_pack.h"
#include "world/scene/keld_obj_array.h"

namespace {

struct MapObjectsFixture {
  MapObjectsFixture() {
    std::mt19937 rng(3200);
    std::uniform_int_distribution<int32_t> cell(0, 120), size(24, 240), kind(0, 3);
    for (TKeld_Object& o : objects.Objects) {
      o.RecordId = 1;
      o.objType = static_cast<uint8_t>(kind(rng));
      o.X = cell(rng);
      o.Y = cell(rng);
      o.Width = size(rng);
      o.Height = size(rng);
    }
    Keld_Event->SceneCells = false;
  }
  TKeld_objArray objects;
};

constexpr int32_t kPX = 60 * 48, kPY = 60 * 48;

void BM_ObjectsAt(benchmark::State& state) {
  MapObjectsFixture f;
  std::vector<int32_t> list;
  list.reserve(TKeld_objArray::kSlots);
  for (auto _ : state) {
    list.clear();
    benchmark::DoNotOptimize(Keld_Event->ObjectsAt(kPX, kPY, kPX, kPY, list));
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["found"] = static_cast<double>(list.size());
}
BENCHMARK(BM_ObjectsAt)->Unit(benchmark::kMicrosecond);

void BM_PlainBoxLoop(benchmark::State& state) {
  MapObjectsFixture f;
  std::vector<int32_t> list;
  list.reserve(TKeld_objArray::kSlots);
  const std::vector<TKeld_Object>& objects = f.objects.Objects;
  for (auto _ : state) {
    list.clear();
    for (size_t i = 0; i < objects.size(); ++i) {
      const TKeld_Object& o = objects[i];
      const int64_t x = int64_t{o.X} * 48, y = int64_t{o.Y} * 48;
      bool in = o.objType == 0 ? (kPX - x >= 0 && kPX - x < o.Width && kPY - y >= 0 && kPY - y < o.Height)
                               : (std::llabs(kPX - x) < o.Width / 2 && std::llabs(kPY - y) < o.Height / 2);
      if (in) list.push_back(static_cast<int32_t>(i));
    }
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["found"] = static_cast<double>(list.size());
}
BENCHMARK(BM_PlainBoxLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
