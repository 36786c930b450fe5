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
#include "support/archive_writer.h"
#include "support/confession_payloads.h"
#include "support/filler_glyph_text.h"
#include "support/menu_pic_writer.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"
#include "windows/items/marn_form.h"
#include "windows/items/valent_note_pop.h"

namespace {

struct RankingScreen {
  explicit RankingScreen(bool Hover) {
    vdtest::ArchiveWriter menu;
    menu.Add("cwugon2", vdtest::SolidMenuPic(280, 295, 0x2222))
        .Add("cwugon21", vdtest::SolidMenuPic(15, 200, 0x3333))
        .Add("cwugon22", vdtest::SolidMenuPic(15, 15, 0x3334))
        .Add("cwugon23", vdtest::SolidMenuPic(15, 15, 0x3335))
        .Add("cwugon24", vdtest::SolidMenuPic(13, 13, 0x3336))
        .Add("cls002", vdtest::SolidMenuPic(32, 16, 0x3337))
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
    const TRect row = window->RowRect(4);
    menus.FMouseX = row.Left + 2;
    menus.FMouseY = row.Top + 2;
    menus.ProcessQueues();
  }
  ~RankingScreen() {
    vr_MarnForm = nullptr;
    menus.UnregisterForm(window.get());
    window.reset();
    MenuHandler = nullptr;
    BackSurface = nullptr;
    vr_CachePicDB = nullptr;
  }
  void PaintFrame() {
    window->Paint(menus);
    if (window->FNotePop && window->FNotePop->Visible) window->FNotePop->Paint(menus);
    // The window manager shows what the frame opened, as the game loop does.
    menus.ProcessQueues();
    cache->Tick();
  }

  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  std::unique_ptr<Tvr_CachePicDB> cache;
  vdtest::FillerGlyphText glyphs;
  Tvr_PlainPic surface;
  Tvr_MenuHandler menus;
  std::unique_ptr<TMarn_Form> window;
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
