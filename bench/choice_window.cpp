// Speed of the shared choice window: its Paint in list mode with 500 lines,
// as many as the window holds (20 rows shown, the mouse on one of them, the delayed item tooltip on),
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
#include "screen_memcpy.h"
#include "support/choice_bench_screen.h"
#include "support/filler_glyph_text.h"
#include "support/menu_pic_writer.h"
#include "support/temp_dir.h"
#include "ui/marn_scroll_bar.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/items/marn_form.h"

namespace {

struct ChoiceScreen : vdtest::ChoiceBenchScreen {
  explicit ChoiceScreen(int32_t Lines) : ChoiceBenchScreen(400, 540) {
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
    PointAtRow(4);
  }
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
BENCHMARK(BM_ChoiceListPaint)->Arg(500)->Arg(50)->Unit(benchmark::kMicrosecond);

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
