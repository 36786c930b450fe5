// Speed of the shared choice window: its Paint in list mode with 5,000 lines
// (20 rows shown, the mouse on one of them, the delayed item tooltip on),
// drawn for real through the picture cache and the glyph renderer, against
// its background picture alone in the same run (goal: at most 0.1 ms over
// it), and the same list of 50 lines (goal: the long list no more than a
// fifth slower: a frame costs the rows shown, not the rows held).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/headless_host.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "support/archive_writer.h"
#include "support/filler_glyph_text.h"
#include "support/menu_pic_writer.h"
#include "support/temp_dir.h"
#include "ui/marn_scroll_bar.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/items/marn_form.h"

namespace {

struct ChoiceScreen {
  explicit ChoiceScreen(int32_t Lines) {
    vdtest::ArchiveWriter menu;
    menu.Add("cwugon2", vdtest::SolidMenuPic(400, 540, 0x2222))
        .Add("cwugon21", vdtest::SolidMenuPic(15, 200, 0x3333))
        .Add("cwugon22", vdtest::SolidMenuPic(15, 15, 0x3334))
        .Add("cwugon23", vdtest::SolidMenuPic(15, 15, 0x3335))
        .Add("cwugon24", vdtest::SolidMenuPic(13, 13, 0x3336))
        .Add("cls002", vdtest::SolidMenuPic(32, 16, 0x3337))
        .Add("yes001", vdtest::SolidMenuPic(48, 20, 0x3338))
        .Add("yes002", vdtest::SolidMenuPic(48, 20, 0x3339))
        .Add("add007", vdtest::SolidMenuPic(254, 300, 0x333A));
    dir.WriteFile("pic\\menu.mrg", menu.Build());
    cache = std::make_unique<Tvr_CachePicDB>(dir.Path() + "pic/menu.mrg");
    vr_CachePicDB = cache.get();
    surface.SetSize(800, 600);
    BackSurface = &surface;
    MenuHandler = &menus;
    window = std::make_unique<TMarn_Form>();
    menus.RegisterForm(window.get());
    vr_MarnForm = window.get();

    window->SetBounds(200, 40, 400, 540);
    window->FTitle = "choice";
    for (int32_t i = 1; i <= Lines; ++i) {
      window->AddLine("herb" + std::to_string(i) + "      x " + std::to_string(i % 90 + 1));
      window->FValues.push_back(1000 + i);
    }
    window->ShowChoice(kMarnListMode);
    window->FItemHover = true;
    // The hover action of the item lists: a row starts the tooltip's wait.
    TMarn_Form* w = window.get();
    window->OnHoverLine = [w](int32_t Row) {
      if (Row == w->FHoverRow || w->FHoverPending) return;
      w->FHoverRow = Row;
      w->FHoverStart = vr_NowTime;
      w->FHoverPending = true;
    };
    // Deep in the list, the mouse on the fifth row shown.
    window->FScrollBar->TopRow = Lines > 20 ? Lines / 2 : 0;
    const TRect row = window->RowRect(4);
    menus.FMouseX = row.Left + 2;
    menus.FMouseY = row.Top + 2;
    menus.ProcessQueues();
  }
  ~ChoiceScreen() {
    vr_MarnForm = nullptr;
    menus.UnregisterForm(window.get());
    window.reset();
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
  std::unique_ptr<TMarn_Form> window;
};

void BM_ChoiceListPaint(benchmark::State& state) {
  ChoiceScreen s(static_cast<int32_t>(state.range(0)));
  s.window->Paint(s.menus);  // loads the pictures and glyphs once
  if (s.window->RowCountOnScreen() != 20 || s.window->FHoverIndex < 0)
    state.SkipWithError("not 20 rows shown with one hovered");
  for (auto _ : state) {
    s.window->Paint(s.menus);
    s.cache->Tick();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ChoiceListPaint)->Arg(5000)->Arg(50)->Unit(benchmark::kMicrosecond);

// The baseline: the window's background picture alone.
void BM_ChoiceBackgroundOnly(benchmark::State& state) {
  ChoiceScreen s(50);
  s.window->Paint(s.menus);
  for (auto _ : state) {
    WidgetCanvas().DrawPicture(s.window->Picture, s.window->Left, s.window->Top, true);
    s.cache->Tick();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ChoiceBackgroundOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
