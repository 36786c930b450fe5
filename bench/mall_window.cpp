// Speed of the game-point mall: its full-screen Paint on a bracket page with
// ten priced items, the series tabs, a basket of twenty units, three featured
// items and the eleven information texts, drawn for real through the picture
// cache, the item icons and the glyph renderer on the 16-bit surface, against
// its background picture alone in the same run (goal: at most 2 ms a frame
// without the present).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "data/item_picture_binding.h"
#include "data/item_table.h"
#include "features/economy/mall/pell_store.h"
#include "support/archive_writer.h"
#include "support/data_writers.h"
#include "support/mall_world.h"
#include "support/menu_pic_writer.h"
#include "support/window_bench_screen.h"
#include "ui/menu_handler.h"
#include "window_bench_loops.h"
#include "world/own/role.h"
#include "world/role_sync_info.h"

namespace {

constexpr int32_t kItems = 10;
constexpr uint16_t kFirstItem = 30100;

std::vector<Item3Record> MallItems() {
  std::vector<Item3Record> v;
  for (int32_t k = 0; k < kItems; ++k) {
    Item3Record r = vdtest::MakeKindItem(static_cast<uint16_t>(kFirstItem + k), 20);
    r.PicNo = static_cast<uint16_t>(k + 1);
    r.Weight = 1;
    v.push_back(r);
  }
  return v;
}

vdtest::ArchiveWriter MallMenu() {
  vdtest::ArchiveWriter menu;
  menu.Add("PellF001", vdtest::SolidMenuPic(800, 600, 0x2222))
      .Add("PellF002", vdtest::SolidMenuPic(340, 360, 0x2223))
      .Add("PellF003", vdtest::SolidMenuPic(110, 180, 0x2224))
      .Add("PellF004", vdtest::SolidMenuPic(331, 43, 0x2225))
      .Add("PellSman", vdtest::SolidMenuPic(180, 230, 0x2226))
      .Add("cls002", vdtest::SolidMenuPic(32, 16, 0x2227));
  for (const char* name : {"PellB001", "PellB002", "PellB003", "PellB004", "PellB005", "PellB006", "PellB007",
                           "PellB008", "PellB009U", "PellB009D", "PellB010L", "PellB010R", "Scr003"})
    menu.Add(name, vdtest::SolidMenuPic(102, 28, 0x3330));
  return menu;
}

vdtest::ArchiveWriter MallIcons() {
  vdtest::ArchiveWriter icons;
  for (int32_t k = 1; k <= kItems; ++k)
    icons.Add(ItemPictureName("bm", static_cast<uint16_t>(k)),
              vdtest::CornerCutIcon(static_cast<uint16_t>(0x0800 * k + 7)));
  return icons;
}

struct MallScreen : vdtest::WindowBenchScreen {
  MallScreen() : WindowBenchScreen(MallItems(), MallMenu(), MallIcons(), vdtest::SpriteArchives()) {
    std::vector<std::pair<uint16_t, uint16_t>> items;
    for (int32_t k = 0; k < kItems; ++k) items.emplace_back(static_cast<uint16_t>(kFirstItem + k), 100 + k);
    world->role.FSyncInfo.ReadBracketTree(vdtest::MallCataloguePayload(
        {{"药品", {{"丹药", items}, {"补品", items}, {"杂货", items}, {"其他", items}}}, {"装备", {{"刀", items}}}}));
    world->stage.FMallFeaturedItems = {kFirstItem, kFirstItem + 1, kFirstItem + 2};
    world->role.FRemainPoints = 100000;
    world->role.FStrength = 200;
    form = std::make_unique<TPell_store>();
    form->BuildPages();
    menus.RegisterForm(form.get());
    form->Open();
    form->SelectBracketTab(1);
    for (int32_t k = 0; k < 20; ++k) {
      form->AskQuantity(k % kItems);
      form->AddToBasket(1);
    }
    menus.ProcessQueues();
  }
  ~MallScreen() {
    menus.SetModal(false, form.get());
    menus.UnregisterForm(form.get());
    form.reset();
    MallCatalogue.clear();
  }

  std::unique_ptr<TPell_store> form;
};

void BM_MallWindowPaint(benchmark::State& state) {
  MallScreen s;
  s.form->Paint(s.menus);  // loads the pictures, icons and glyphs once
  if (s.form->FBasketCount != 20 || s.form->FPriceTexts[9].Text.empty())
    state.SkipWithError("the window does not show ten priced items and a basket of twenty");
  PaintEachIteration(state, s);
}
BENCHMARK(BM_MallWindowPaint)->Unit(benchmark::kMicrosecond);

// The baseline: the window's background picture alone.
void BM_MallWindowBackgroundOnly(benchmark::State& state) {
  MallScreen s;
  BackgroundEachIteration(state, s);
}
BENCHMARK(BM_MallWindowBackgroundOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
