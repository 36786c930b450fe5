// Speed of the world map: its Paint on a two-picture page (column 1) with the
// place names, the four landmarks, the own mark, ten server marks and the
// tracking target, drawn for real through the picture cache and the glyph
// renderer, against the page's two background pictures alone in the same
// run (goal: at most 0.5 ms over them).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/frame_tick.h"
#include "platform/headless_host.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "screen_memcpy.h"
#include "support/archive_writer.h"
#include "support/filler_glyph_text.h"
#include "support/menu_pic_writer.h"
#include "support/request_world.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/items/keld_map_form.h"

namespace {

struct MapScreen {
  MapScreen() {
    vdtest::ArchiveWriter menu;
    menu.Add("Map031", vdtest::NumberedMenuPic(800, 600, 1));
    menu.Add("Map030", vdtest::NumberedMenuPic(800, 600, 7));
    menu.Add("Map018", vdtest::NumberedMenuPic(40, 30, 3));
    menu.Add("inf005", vdtest::NumberedMenuPic(24, 12, 5));
    menu.Add("inf006", vdtest::NumberedMenuPic(24, 12, 9));
    menu.Add("fpoint", vdtest::NumberedMenuPic(12, 12, 11));
    for (const char* b : {"map011", "map012", "map013", "map014"}) menu.Add(b, vdtest::SolidMenuPic(50, 25, 0x8410));
    dir.WriteFile("pic\\menu.mrg", menu.Build());
    cache = std::make_unique<Tvr_CachePicDB>(dir.Path() + "pic/menu.mrg");
    vr_CachePicDB = cache.get();
    surface.SetSize(800, 600);
    BackSurface = &surface;
    MenuHandler = &menus;
    // The own man on tile map 1000 (page column 1), riding nothing.
    world.PlaceOwnMan(3200, 3200, 1000);
    world.scene.FMapId = 1000;
    world.scene.FSceneKind = 0;
    FrameTick = 500000;
    map = std::make_unique<TKeld_MapForm>();
    vr_KeldMapForm = map.get();
    menus.RegisterForm(map.get());
    map->SetVisible(true);
    // Ten marks on the page: tile marks and scene entrances.
    for (int32_t i = 0; i < TKeld_MapForm::kMaxMarks; ++i) {
      map->FMarks[static_cast<size_t>(i)] =
          i % 2 ? MapMark{static_cast<uint16_t>(2101 + i * 100), 0, 0}
                : MapMark{1000, static_cast<uint16_t>(1000 + i * 900), static_cast<uint16_t>(500 + i * 700)};
    }
    map->FMarkCount = TKeld_MapForm::kMaxMarks;
    world.scene.FFoundMap = 2101;
    world.scene.FFoundX = 0;
    world.scene.FFoundY = 0;
    world.scene.FFoundTime = FrameTick - 1000;
    map->FLocalMapState = 1;
  }
  ~MapScreen() {
    menus.UnregisterForm(map.get());
    map.reset();
    vr_KeldMapForm = nullptr;
    MenuHandler = nullptr;
    BackSurface = nullptr;
    vr_CachePicDB = nullptr;
  }
  // A frame that shows the marks.
  void Paint() {
    map->FBlink = 0;
    map->Paint(menus);
  }

  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  std::unique_ptr<Tvr_CachePicDB> cache;
  vdtest::FillerGlyphText text;
  Tvr_PlainPic surface;
  Tvr_MenuHandler menus;
  vdtest::RequestWorld world;
  std::unique_ptr<TKeld_MapForm> map;
};

void BM_WorldMapPaint(benchmark::State& state) {
  MapScreen s;
  s.Paint();  // loads the pictures once
  if (s.map->FPageColumn != 1 || s.map->FMarkCount != 10) state.SkipWithError("not the page under test");
  for (auto _ : state) {
    s.Paint();
    s.cache->Tick();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WorldMapPaint)->Unit(benchmark::kMicrosecond);

// The baseline: the page's two background pictures alone.
void BM_WorldMapBackgroundOnly(benchmark::State& state) {
  MapScreen s;
  s.Paint();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t west = canvas.PictureId("Map031"), east = canvas.PictureId("Map030");
  for (auto _ : state) {
    canvas.DrawPicture(west, -400, 0, false);
    canvas.DrawPicture(east, 400, 0, false);
    s.cache->Tick();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WorldMapBackgroundOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
