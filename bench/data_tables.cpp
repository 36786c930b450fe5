// Start-up cost of the game data tables: the item table with its id index,
// and the NPC table with the merge of the second file.
#include <benchmark/benchmark.h>

#include "data/item_table.h"
#include "data/npc_table.h"
#include "platform/headless_host.h"
#include "support/data_writers.h"
#include "support/temp_dir.h"

namespace {

void BM_LoadAndIndexItems(benchmark::State& state) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  std::vector<Item3Record> items;
  for (int i = 0; i < kItemFileRecordsMax; ++i) {
    Item3Record r = vdtest::MakeItem(static_cast<uint16_t>(10000 + i), "item");
    r.Description.assign(std::string(120, 'd'));
    items.push_back(r);
  }
  dir.WriteFile("Dat/Item3.dat", vdtest::ItemFile(items));
  for (auto _ : state) {
    LoadItemTable();
    BuildItemIdMap();
    benchmark::DoNotOptimize(ItemIdMap.data());
  }
  state.SetItemsProcessed(state.iterations() * kItemFileRecordsMax);
}
BENCHMARK(BM_LoadAndIndexItems)->Unit(benchmark::kMillisecond);

std::vector<NpcRecord> Table(size_t n, uint16_t first, uint16_t step) {
  std::vector<NpcRecord> t(kNpcTableSlots);
  for (size_t s = 1; s <= n; ++s) t[s] = vdtest::MakeNpc(static_cast<uint16_t>(first + step * (s - 1)), "npc");
  return t;
}

// First table of 10,000 records, second of 5,000: every other id of the
// second is already in the first, the rest are new and meet a full table.
void BM_MergeNpc10000And5000(benchmark::State& state) {
  const std::vector<NpcRecord> first = Table(kNpcMax, 2, 2), second = Table(5000, 1, 2);
  std::vector<NpcRecord> work;
  for (auto _ : state) {
    state.PauseTiming();
    work = first;
    uint16_t top = kNpcMax;
    state.ResumeTiming();
    MergeNpcTables(work, top, second, 5000);
    benchmark::DoNotOptimize(top);
  }
}
BENCHMARK(BM_MergeNpc10000And5000)->Unit(benchmark::kMillisecond);

// Interleaved ids: every record of the second table is inserted between two of
// the first, the case where shifting the table on each insert was quadratic.
void BM_MergeNpcInterleaved5000And4999(benchmark::State& state) {
  const std::vector<NpcRecord> first = Table(5000, 2, 2), second = Table(4999, 3, 2);
  std::vector<NpcRecord> work;
  for (auto _ : state) {
    state.PauseTiming();
    work = first;
    uint16_t top = 5000;
    state.ResumeTiming();
    MergeNpcTables(work, top, second, 4999);
    benchmark::DoNotOptimize(top);
  }
}
BENCHMARK(BM_MergeNpcInterleaved5000And4999)->Unit(benchmark::kMillisecond);

// The start-up load from files: 10,000 + 5,000 stored records, restored and merged.
void BM_LoadNpcFiles10000And5000(benchmark::State& state) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  std::vector<NpcRecord> a{vdtest::MakeNpc(0, "zero")}, b{vdtest::MakeNpc(0, "zero")};
  for (uint16_t i = 1; i < 10000; ++i) a.push_back(vdtest::MakeNpc(static_cast<uint16_t>(2 * i), "npc"));
  for (uint16_t i = 1; i < 5000; ++i) b.push_back(vdtest::MakeNpc(static_cast<uint16_t>(4 * i), "npc"));
  dir.WriteFile("Dat/Npc3.Dat", vdtest::NpcFile(a));
  dir.WriteFile("Dat/Npc4.Dat", vdtest::NpcFile(b, true));
  for (auto _ : state) {
    LoadNpcTable(0);
    BuildNpcIdMap();
    benchmark::DoNotOptimize(NpcIdMap.data());
  }
}
BENCHMARK(BM_LoadNpcFiles10000And5000)->Unit(benchmark::kMillisecond);

}  // namespace
