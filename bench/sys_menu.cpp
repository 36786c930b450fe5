// Speed of the six system buttons and the character sheet painted in one
// frame (the sheet on its first page, with its portrait, wanderer, body
// picture, 学识点数 and official rank lines), drawn for real through the picture
// cache and the glyph renderer, against the sheet's background picture alone
// in the same run. Goal: at most 0.2 ms per frame over the baseline.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "base/settings.h"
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
#include "windows/control/info_form.h"
#include "windows/control/sys_button.h"

namespace {

struct SysMenuScreen {
  SysMenuScreen() {
    savedChineseType = ChineseType;
    ChineseType = 1;
    vdtest::ArchiveWriter archive;
    const struct {
      const char* name;
      int32_t w, h;
    } pics[] = {{"yu031", 44 * 9, 61}, {"yu032", 44 * 9, 61}, {"yu033", 44 * 9, 61}, {"yu034", 44 * 9, 61},
                {"yu035", 44 * 9, 65}, {"yu013", 24 * 9, 24}, {"yu012", 40, 40},     {"inf007", 523, 458},
                {"inf001", 60, 90},    {"inf002", 60, 90},    {"inf003", 60, 90},    {"inf008", 60, 90},
                {"inf004", 24, 12},    {"inf005", 24, 12},    {"inf006", 24, 12},    {"inf009", 24, 12},
                {"arr201", 72, 20},    {"arr202", 72, 20},    {"cls002", 32, 16},    {"lottery3", 33, 11},
                {"cwugon22", 45, 15}};
    for (const auto& p : pics) archive.Add(p.name, vdtest::SolidMenuPic(p.w, p.h, 0x1234));
    dir.WriteFile("pic\\menu.mrg", archive.Build());
    cache = std::make_unique<Tvr_CachePicDB>(dir.Path() + "pic/menu.mrg");
    vr_CachePicDB = cache.get();
    surface.SetSize(800, 600);
    BackSurface = &surface;
    MenuHandler = &menus;
    world = std::make_unique<vdtest::RequestWorld>();
    world->role.FGender = 1;
    world->role.FFaceCode = 3;
    world->role.FOfficialRank = 4;
    world->role.FStatusCounters[7] = 2;
    for (size_t i = 0; i < buttons.size(); ++i) {
      buttons[i] = std::make_unique<Tvr_SysButton>(static_cast<int32_t>(i));
      buttons[i]->SetVisible(true);
    }
    buttons[2]->FHovered = 1;  // one hover animation runs
    sheet = std::make_unique<Tvr_InfoForm>();
    sheet->SetVisible(true);
    sheet->Refresh();
    menus.SetMousePos(400, 300);
  }
  ~SysMenuScreen() {
    sheet.reset();
    for (auto& b : buttons) b.reset();
    world.reset();
    MenuHandler = nullptr;
    BackSurface = nullptr;
    vr_CachePicDB = nullptr;
    ChineseType = savedChineseType;
  }

  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  std::unique_ptr<Tvr_CachePicDB> cache;
  vdtest::FillerGlyphText text;
  Tvr_PlainPic surface;
  Tvr_MenuHandler menus;
  std::unique_ptr<vdtest::RequestWorld> world;
  std::array<std::unique_ptr<Tvr_SysButton>, 6> buttons;
  std::unique_ptr<Tvr_InfoForm> sheet;
  int32_t savedChineseType = 0;
};

void PaintSysMenuFrame(SysMenuScreen& s) {
  s.menus.BeginFrame();
  for (auto& b : s.buttons) b->Paint(s.menus);
  s.sheet->Paint(s.menus);
  s.cache->Tick();
}

void BM_SysButtonsAndSheetPaint(benchmark::State& state) {
  SysMenuScreen s;
  PaintSysMenuFrame(s);  // loads the pictures and glyphs once
  for (auto _ : state) {
    PaintSysMenuFrame(s);
    benchmark::DoNotOptimize(s.menus.FHoverObject);
  }
}
BENCHMARK(BM_SysButtonsAndSheetPaint)->Unit(benchmark::kMicrosecond);

// The baseline: the sheet's background picture alone.
void BM_SheetBackgroundOnly(benchmark::State& state) {
  SysMenuScreen s;
  PaintSysMenuFrame(s);
  for (auto _ : state) {
    WidgetCanvas().DrawPicture(s.sheet->FBackground, s.sheet->Left, s.sheet->Top, true);
    s.cache->Tick();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SheetBackgroundOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
