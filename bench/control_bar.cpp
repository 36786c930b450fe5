// Speed of the control bar: its Draw and Paint with the full status panel,
// the hover texts and a battle overlay, drawn for real through the picture
// cache and the glyph renderer, against its background pictures alone in
// the same run. Goal: at most 0.2 ms per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "platform/headless_host.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "support/archive_writer.h"
#include "support/chat_bar_world.h"
#include "support/filler_glyph_text.h"
#include "support/menu_pic_writer.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/control/bird_button.h"
#include "windows/control/control_form.h"

namespace {

struct BarScreen {
  BarScreen() {
    vdtest::ArchiveWriter archive;
    const char* const wide[] = {"yu001", "yu002", "yu003", "yu009", "yu010", "yu008"};
    for (const char* name : wide) archive.Add(name, vdtest::SolidMenuPic(480, 110, 0x1111));
    for (int n = 4; n <= 58; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "yu%.3d", n);
      bool taken = false;
      for (const char* w : wide) taken = taken || std::string(w) == name;
      if (!taken) archive.Add(name, vdtest::SolidMenuPic(n == 29 || n == 30 ? 1716 : 136, 18, 0x07E0));
    }
    dir.WriteFile("pic\\menu.mrg", archive.Build());
    cache = std::make_unique<Tvr_CachePicDB>(dir.Path() + "pic/menu.mrg");
    vr_CachePicDB = cache.get();
    surface.SetSize(800, 600);
    BackSurface = &surface;
    MenuHandler = &menus;
    world = std::make_unique<vdtest::ChatBarWorld>();
    Tvr_ControlForm& bar = world->bar();
    bar.SetVisible(true);
    world->role.FEssence = 30;
    world->role.FMaxEssence = 90;
    world->role.FQi = 400;
    world->role.FMaxQi = 900;
    world->role.FStatusCounters[23] = 1;
    world->PlaceOwnMan(1234, 567, 1000);
    bar.SetMapName("Map");
    bar.FCtrlHeld = 1;  // all four gauge texts
    bar.FBird->SetMailWaiting(true);
    fight.BattleKind = 14;
    fight.MapId = 1713400;
    QMFight = &fight;
    QM = &qm;
    menus.SetMousePos(80, 600 - 120);  // over a status icon: its hint
  }
  ~BarScreen() {
    world.reset();
    QMFight = nullptr;
    QM = nullptr;
    MenuHandler = nullptr;
    BackSurface = nullptr;
    vr_CachePicDB = nullptr;
  }

  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  std::unique_ptr<Tvr_CachePicDB> cache;
  vdtest::FillerGlyphText text;
  Tvr_PlainPic surface;
  Tvr_MenuHandler menus;
  TQM_Fight fight;
  TQM qm;
  std::unique_ptr<vdtest::ChatBarWorld> world;
};

void BM_ControlBarDrawAndPaint(benchmark::State& state) {
  BarScreen s;
  s.world->bar().Paint(s.menus);  // loads the pictures and glyphs once
  for (auto _ : state) {
    s.menus.BeginFrame();
    s.world->bar().Paint(s.menus);
    s.cache->Tick();
    benchmark::DoNotOptimize(s.menus.FHoverObject);
  }
}
BENCHMARK(BM_ControlBarDrawAndPaint)->Unit(benchmark::kMicrosecond);

// The baseline: the bar's background pictures alone.
void BM_ControlBarBackgroundsOnly(benchmark::State& state) {
  BarScreen s;
  const Tvr_ControlForm& bar = s.world->bar();
  for (auto _ : state) {
    auto& canvas = WidgetCanvas();
    canvas.DrawPicture(bar.FPanelPic, 0, 600 - 108, true);
    canvas.DrawPicture(bar.FPanelTopPic, 0, 600 - 174, true);
    canvas.DrawPicture(bar.FBackPic2, 162, 600 - 139, true);
    canvas.DrawPicture(bar.FBackPic3, 162, 600 - 108, true);
    canvas.DrawPicture(bar.FBackPic1, 162, 600 - 22, true);
    canvas.DrawPicture(bar.FClockPic, 548, 600 - 66, true);
    s.cache->Tick();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ControlBarBackgroundsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
