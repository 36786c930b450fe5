// Speed of the equipment pick list: the choice window's Paint with the mouse
// on a row whose hover action (HolePanel) draws the panel picture and the
// hole texts every frame, against the same list painted without a hover
// action in the same run (goal: at most 0.1 ms over it). One hundred pieces
// from the bags, twenty rows shown.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless_host.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "support/archive_writer.h"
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

constexpr uint16_t kBenchSword = 3003;

std::vector<Item3Record> BenchItems() {
  Item3Record sword = vdtest::MakeKindItem(kBenchSword, 1, 0, 50);
  sword.PoisonLevel = 3;
  return {sword};
}

struct EquipScreen {
  explicit EquipScreen(bool Hover) : records(BenchItems()) {
    vdtest::ArchiveWriter menu;
    menu.Add("cwugon2", vdtest::SolidMenuPic(275, 326, 0x2222))
        .Add("cwugon21", vdtest::SolidMenuPic(15, 200, 0x3333))
        .Add("cwugon22", vdtest::SolidMenuPic(15, 15, 0x3334))
        .Add("cwugon23", vdtest::SolidMenuPic(15, 15, 0x3335))
        .Add("cwugon24", vdtest::SolidMenuPic(13, 13, 0x3336))
        .Add("cls002", vdtest::SolidMenuPic(32, 16, 0x3337))
        .Add("add004", vdtest::SolidMenuPic(200, 120, 0x333A));
    dir.WriteFile("pic\\menu.mrg", menu.Build());
    cache = std::make_unique<Tvr_CachePicDB>(dir.Path() + "pic/menu.mrg");
    vr_CachePicDB = cache.get();
    surface.SetSize(800, 600);
    BackSurface = &surface;
    MenuHandler = &menus;
    vr_Role1 = &role;
    window = std::make_unique<TMarn_Form>();
    menus.RegisterForm(window.get());
    vr_MarnForm = window.get();

    std::vector<vdtest::BagItem> pieces;
    for (int i = 0; i < 100; ++i) pieces.push_back({kBenchSword, static_cast<uint16_t>((i % 3) << 2), 50, 0});
    vdtest::FillRoleBag(role, 1, pieces);
    window->FActionValue = kBenchSword;
    window->ShowEquipChoice(kEquipComposeMaterial);
    window->OnHoverLine = nullptr;
    if (Hover) window->OnHoverLine = [this](int32_t i) { HolePanel(*window, i); };
    const TRect row = window->RowRect(4);
    menus.FMouseX = row.Left + 2;
    menus.FMouseY = row.Top + 2;
    menus.ProcessQueues();
  }
  ~EquipScreen() {
    vr_MarnForm = nullptr;
    menus.UnregisterForm(window.get());
    window.reset();
    vr_Role1 = nullptr;
    MenuHandler = nullptr;
    BackSurface = nullptr;
    vr_CachePicDB = nullptr;
  }
  void PaintFrame() {
    window->Paint(menus);
    cache->Tick();
  }

  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  vdtest::ScopedItemRecords records;
  std::unique_ptr<Tvr_CachePicDB> cache;
  vdtest::FillerGlyphText glyphs;
  Tvr_PlainPic surface;
  Tvr_MenuHandler menus;
  Tvr_Role role;
  std::unique_ptr<TMarn_Form> window;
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
