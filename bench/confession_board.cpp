// Speed of the confession board's ranking list: the choice window's Paint
// with the mouse on a row, whose hover action (ShowConfessionNote) rebuilds
// and opens the note pop-up of that row every frame, against the same list
// painted without a hover action in the same run (goal: at most 0.1 ms
// over it). A full ranking of 100 records with the longest texts and replies.
#include "windows/items/confession_board.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "screen_memcpy.h"
#include "support/choice_bench_screen.h"
#include "support/confession_payloads.h"
#include "support/filler_glyph_text.h"
#include "support/menu_pic_writer.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"
#include "windows/items/marn_form.h"
#include "windows/items/valent_note_pop.h"

namespace {

struct RankingScreen : vdtest::ChoiceBenchScreen {
  explicit RankingScreen(bool Hover) : ChoiceBenchScreen(280, 295) {
    std::string text, reply;
    for (int i = 0; i < 127; ++i) text += GBK("爱");
    for (int i = 0; i < 125; ++i) reply += GBK("好");
    std::string records;
    for (int32_t i = 1; i <= 100; ++i)
      records += vdtest::ConfessionRankRecord(
          {1000 - i, 10000 + i, "Name" + std::to_string(i), text, "Peer" + std::to_string(i), reply, GBK("告白")});
    ReadConfessionLists(vdtest::ConfessionListPayload(1, records).substr(1));
    vr_NoticeBoardListCount = 0;
    // The menu's first line: the ranking window.
    window->SetBounds(280, 120, 238, 210);
    window->OnChoose = nullptr;
    ConfessionMenuChoose(*window, 1);
    if (!Hover) window->OnHoverLine = nullptr;
    PointAtRow(4);
  }
  void PaintFrame() {
    window->Paint(menus);
    if (window->FNotePop && window->FNotePop->Visible) window->FNotePop->Paint(menus);
    // The window manager shows what the frame opened, as the game loop does.
    menus.ProcessQueues();
    cache->Tick();
  }
};

void BM_ConfessionRankingHovered(benchmark::State& state) {
  RankingScreen s(true);
  s.PaintFrame();  // opens the note and loads the pictures and glyphs once
  s.PaintFrame();
  if (!s.window->FShown || !s.window->FNotePop->Visible || s.window->FNotePop->FLines.size() < 20)
    state.SkipWithError("the hovered row's note is not open");
  for (auto _ : state) {
    s.PaintFrame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ConfessionRankingHovered)->Unit(benchmark::kMicrosecond);

// The baseline: the same list without a hover action.
void BM_ConfessionRankingPlain(benchmark::State& state) {
  RankingScreen s(false);
  s.PaintFrame();
  if (!s.window->FShown || s.window->FNotePop->Visible) state.SkipWithError("the list is not shown alone");
  for (auto _ : state) {
    s.PaintFrame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ConfessionRankingPlain)->Unit(benchmark::kMicrosecond);

}  // namespace
