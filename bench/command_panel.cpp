// Speed of the command panel: its Paint on tab 2 (background, six tabs, 31
// cells, scroll bar and close button) drawn for real through the picture
// cache, against its background picture alone in the same run. Goal: at
// most 0.1 ms per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/headless_host.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "screen_memcpy.h"
#include "support/chat_bar_world.h"
#include "support/command_panel_world.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"

namespace {

struct PanelScreen {
  PanelScreen() {
    dir.WriteFile("pic\\menu.mrg", vdtest::CommandPanelMenuArchive());
    cache = std::make_unique<Tvr_CachePicDB>(dir.Path() + "pic/menu.mrg");
    vr_CachePicDB = cache.get();
    surface.SetSize(800, 600);
    BackSurface = &surface;
    MenuHandler = &menus;
    world = std::make_unique<vdtest::ChatBarWorld>();
    Tvr_CommandForm& panel = world->commandForm;
    panel.SetVisible(true);
    panel.Id = 2;
    panel.TabClick();
    menus.SetMousePos(150 + 85 + 40 * 3 + 10, 30 + 217 + 10);  // over a cell
  }
  ~PanelScreen() {
    world.reset();
    MenuHandler = nullptr;
    BackSurface = nullptr;
    vr_CachePicDB = nullptr;
  }

  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  std::unique_ptr<Tvr_CachePicDB> cache;
  Tvr_PlainPic surface;
  Tvr_MenuHandler menus;
  std::unique_ptr<vdtest::ChatBarWorld> world;
};

void BM_CommandPanelPaintTab2(benchmark::State& state) {
  PanelScreen s;
  Tvr_CommandForm& panel = s.world->commandForm;
  panel.Paint(s.menus);  // loads the pictures once
  for (auto _ : state) {
    s.menus.BeginFrame();
    panel.Paint(s.menus);
    s.cache->Tick();
    benchmark::DoNotOptimize(s.menus.FHoverObject);
  }
}
BENCHMARK(BM_CommandPanelPaintTab2)->Unit(benchmark::kMicrosecond);

// The baseline: the panel's background picture alone.
void BM_CommandPanelBackgroundOnly(benchmark::State& state) {
  PanelScreen s;
  const Tvr_CommandForm& panel = s.world->commandForm;
  WidgetCanvas().DrawPicture(panel.Picture, panel.Left, panel.Top, true);
  for (auto _ : state) {
    WidgetCanvas().DrawPicture(panel.Picture, panel.Left, panel.Top, true);
    s.cache->Tick();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CommandPanelBackgroundOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
