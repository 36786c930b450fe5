// Speed of the stored-item list menus: kind 28 over a fourth bag full of
// crystals (515 entries, every one of them looked up among the distinct
// items counted so far), against the fixed three-line menu of kind 25 in the
// same run (goal: the crystal list within 1 ms).
#include "features/growth/list_menus.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "data/item_table.h"
#include "screen_memcpy.h"
#include "support/choice_growth_world.h"
#include "support/data_writers.h"
#include "windows/items/marn_form.h"

namespace {

constexpr uint16_t kFirstCrystal = 44076;

std::vector<Item3Record> BenchItems() {
  std::vector<Item3Record> items;
  for (uint16_t id = kFirstCrystal; id <= kFirstCrystal + 10; ++id) {
    Item3Record r = vdtest::MakeNamedItem(id, "crystal" + std::to_string(id));
    r.Kind = 34;  // the fourth bag
    items.push_back(r);
  }
  return items;
}

struct ListMenuBench {
  ListMenuBench() : items(BenchItems()) {
    Tvr_Role& role = w.world.role;
    // Every entry of the fourth bag is a crystal.
    Tvr_Role::TBag& crystals = role.FBags[3];
    for (int32_t i = 0; i < Tvr_Role::kBagEntries; ++i) {
      BagEntry& e = crystals.Entries[static_cast<size_t>(i)];
      e.ItemId = static_cast<uint16_t>(kFirstCrystal + i % 11);
      e.Written = 1;
    }
    crystals.FilledCount = crystals.UsedLength = Tvr_Role::kBagEntries;
  }
  void Fill(int32_t Kind, const std::string& Data) {
    w.form->CloseChoice();
    FillListMenu(0, Kind, Data);
  }
  vdtest::ChoiceGrowthWorld w;
  vdtest::ScopedItemRecords items;
};

void BM_ListMenuBagCrystals(benchmark::State& state) {
  ListMenuBench b;
  b.Fill(28, "12");
  if (b.w.form->FLines.size() != 11) state.SkipWithError("not the eleven crystals");
  for (auto _ : state) {
    b.Fill(28, "12");
    benchmark::DoNotOptimize(b.w.form->FLines.data());
  }
}
BENCHMARK(BM_ListMenuBagCrystals)->Unit(benchmark::kMicrosecond);

void BM_ListMenuStorageBox(benchmark::State& state) {
  ListMenuBench b;
  for (auto _ : state) {
    b.Fill(25, "37123");
    benchmark::DoNotOptimize(b.w.form->FLines.data());
  }
}
BENCHMARK(BM_ListMenuStorageBox)->Unit(benchmark::kMicrosecond);

}  // namespace
