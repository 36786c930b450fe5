// Speed of the equipment pick list: the choice window's Paint with the mouse
// on a row whose hover action (HolePanel) draws the panel picture and the
// hole texts every frame, against the same list painted without a hover
// action in the same run (goal: at most 0.1 ms over it). One hundred pieces
// from the bags (the pack-upgrade list, whose lines are the pack items held),
// twenty rows shown.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless_host.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "screen_memcpy.h"
#include "support/choice_bench_screen.h"
#include "support/data_writers.h"
#include "support/filler_glyph_text.h"
#include "support/grid_fixtures.h"
#include "support/menu_pic_writer.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"
#include "windows/items/choice_equipment.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"

namespace {

constexpr uint16_t kBenchPack = 25086;  // pack item 1

std::vector<Item3Record> BenchItems() {
  Item3Record pack = vdtest::MakeKindItem(kBenchPack, 1, 0, 50);
  pack.PoisonLevel = 3;
  return {pack};
}

struct EquipScreen : vdtest::ChoiceBenchScreen {
  explicit EquipScreen(bool Hover) : ChoiceBenchScreen(275, 326), records(BenchItems()) {
    vr_Role1 = &role;
    std::vector<vdtest::BagItem> pieces;
    for (int i = 0; i < 100; ++i) pieces.push_back({kBenchPack, static_cast<uint16_t>((i % 3) << 2), 50, 0});
    vdtest::FillRoleBag(role, 1, pieces);
    window->ShowEquipChoice(kEquipPackFirst);
    window->OnHoverLine = nullptr;
    if (Hover) window->OnHoverLine = [this](int32_t i) { HolePanel(*window, i); };
    PointAtRow(4);
  }
  ~EquipScreen() { vr_Role1 = nullptr; }
  void PaintFrame() {
    window->Paint(menus);
    cache->Tick();
  }

  vdtest::ScopedItemRecords records;
  Tvr_Role role;
};

void BM_EquipChoiceHolePanel(benchmark::State& state) {
  EquipScreen s(true);
  s.PaintFrame();  // loads the pictures and glyphs once
  if (!s.window->FShown || s.window->FLines.size() != 100) state.SkipWithError("the equipment list is not shown");
  for (auto _ : state) {
    s.PaintFrame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EquipChoiceHolePanel)->Unit(benchmark::kMicrosecond);

// The baseline: the same list without a hover action.
void BM_EquipChoicePlain(benchmark::State& state) {
  EquipScreen s(false);
  s.PaintFrame();
  if (!s.window->FShown || s.window->FLines.size() != 100) state.SkipWithError("the equipment list is not shown");
  for (auto _ : state) {
    s.PaintFrame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EquipChoicePlain)->Unit(benchmark::kMicrosecond);

}  // namespace
