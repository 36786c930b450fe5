// The synthesis recipe book at its full 17,000 records: loading and indexing
// the file warm, against reading the same bytes alone; and the widest product
// list, the double scan of category 41010 (family 31, then family 32), against
// a bare loop that tests the same families over the records.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/data_root.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/economy/synthesis/keld_com_pos.h"
#include "platform/files.h"
#include "screen_memcpy.h"
#include "support/recipe_book_writer.h"
#include "support/temp_dir.h"
#include "ui/keld_list_box3.h"

namespace {

// Every hundredth record is a family-31 or family-32 product that the list
// takes (170 in all, below the list's 256), so both scans run to the end.
std::string FullRecipeBook() {
  std::vector<vdtest::RecipeFields> records(TKeld_ComPos::kMaxRecords);
  for (size_t n = 0; n < records.size(); ++n) {
    vdtest::RecipeFields& r = records[n];
    const bool listed = n % 100 == 0;
    r.product = static_cast<uint16_t>(listed ? 31000 + n / 100 % 2 * 1000 + n / 200 : 40000 + n);
    r.materials = {{44001, 2}, {44002, 1}};
    r.skillCode = 190070;
    r.skillLevel = static_cast<uint16_t>(n % 50);
  }
  return vdtest::RecipeBookFile(records);
}

struct SynthesisBenchData {
  SynthesisBenchData() { dir.WriteFile("dat\\cmpnent.dat", FullRecipeBook()); }
  vdtest::TempDir dir;
};

SynthesisBenchData& BenchData() {
  static SynthesisBenchData data;
  return data;
}

void BM_RecipeBookLoad(benchmark::State& state) {
  BenchData();
  for (auto _ : state) {
    TKeld_ComPos& book = GetRecipeBook();
    benchmark::DoNotOptimize(book.RecipeNumber(31001));
    FreeRecipeBook();
  }
}
BENCHMARK(BM_RecipeBookLoad)->Unit(benchmark::kMillisecond);

void BM_RecipeFileReadAlone(benchmark::State& state) {
  BenchData();
  std::string bytes;
  for (auto _ : state) {
    platform::ReadFile(DataRoot + "dat\\cmpnent.dat", bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_RecipeFileReadAlone)->Unit(benchmark::kMillisecond);

void BM_SelectCategoryDoubleScan(benchmark::State& state) {
  BenchData();
  TKeld_ComChooseForm2 form;
  for (auto _ : state) {
    form.SelectCategory(41010);
    benchmark::DoNotOptimize(form.FProductIds.data());
  }
  state.counters["listed"] = static_cast<double>(form.ProductList->Items.size());
}
BENCHMARK(BM_SelectCategoryDoubleScan)->Unit(benchmark::kMillisecond);

void BM_BareFamilyScanTwice(benchmark::State& state) {
  BenchData();
  const TKeld_ComPos& book = GetRecipeBook();
  for (auto _ : state) {
    int32_t listed = 0;
    for (int32_t family : {31, 32})
      for (int32_t n = 1; n < book.RecordCount() && listed < 256; ++n) {
        const TKeld_ComPos::TComposeRecipe& r = *book.Recipe(n);
        if (r.ProductId / 1000 == family && r.Materials[0].MaterialId != 0 && r.GroupKey == 0 &&
            r.SkillReqs[0].SkillCode <= 200000)
          ++listed;
      }
    benchmark::DoNotOptimize(listed);
  }
}
BENCHMARK(BM_BareFamilyScanTwice)->Unit(benchmark::kMillisecond);

}  // namespace
