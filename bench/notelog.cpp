// Speed of the message log: adding an 84-byte chat line with two item links
// to a full history (wrapping, link expansion, dropping the oldest rows),
// and drawing a full log of 20 visible rows, for real through the glyph
// renderer and with drawing switched off (the log's own cost).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "support/archive_writer.h"
#include "support/chat_text.h"
#include "support/filler_glyph_text.h"
#include "support/menu_pic_writer.h"
#include "support/temp_dir.h"
#include "text/chinese.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/picture_hover_binding.h"
#include "ui/widget_canvas.h"

namespace {

// Stands in for the real canvas so that a timed loop measures the log's own work: the draw calls
// do nothing, every picture name gets id 1, and every point counts as opaque.
class NullCanvas : public Tvr_WidgetCanvas {
 public:
  int32_t PictureId(const std::string&) override { return 1; }
  void DrawPicture(int32_t, int32_t, int32_t, bool) override {}
  void DrawPictureRect(int32_t, int32_t, int32_t, const TRect&, bool) override {}
  bool IsOpaqueAt(int32_t, int32_t, int32_t) override { return true; }
  void DrawText(int32_t, int32_t, int32_t, uint8_t, int32_t, int32_t, int32_t, int32_t, std::string_view,
                bool) override {}
  void FillRect(const TRect&, uint16_t) override {}
};

// 84 bytes: 72 of text (Chinese and ASCII) and two links.
std::string ChatLine() {
  vdtest::ChatText t;
  t.Text("出售上好兵器").Link(1001, 3, 9).Text("和").Link(1002, 0, 1).Text("，价钱好商量，有意者请密我。");
  std::string s = t.str();
  // Pads with '!' to exactly 84 bytes. The text and links must not exceed 84 together: the
  // subtraction is unsigned, so a longer string would wrap to a huge count and the string
  // constructor would throw.
  s += std::string(84 - s.size(), '!');
  return s;
}

// Puts a filled log on an 800 x 600 surface and points the global cache, surface and menu handler
// at its own members, so only one may exist at a time.
struct LogScreen {
  LogScreen() {
    dir.WriteFile("pic\\menu.mrg", vdtest::ArchiveWriter()
                                       .Add("add015", vdtest::SolidMenuPic(280, 368, 0x1111))
                                       .Add("scr004", vdtest::SolidMenuPic(10, 296, 0x2222))
                                       .Build());
    cache = std::make_unique<Tvr_CachePicDB>(dir.Path() + "pic/menu.mrg");
    vr_CachePicDB = cache.get();
    surface.SetSize(800, 600);
    BackSurface = &surface;
    MenuHandler = &menus;
    BindPictureHover();
    log = std::make_unique<Tvr_NoteForm>();
    log->SetVisible(true);
    const std::string line = ChatLine();
    // The second argument cycles through 2, 3 and 4 while the third runs from 1000 to 1099.
    for (int i = 0; i < 100; ++i) log->AddLine(line, 2 + i % 3, 1000 + i, false);
    menus.SetMousePos(700, 590);
  }
  ~LogScreen() {
    // The log goes first, while the globals it was built under are still set.
    log.reset();
    MenuHandler = nullptr;
    BackSurface = nullptr;
    vr_CachePicDB = nullptr;
  }

  // Members are destroyed in reverse order, so the cache goes before the directory that holds its
  // archive.
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  vdtest::ScopedItems items{{{1001, "倚天剑"}, {1002, "金疮药"}}};
  std::unique_ptr<Tvr_CachePicDB> cache;
  vdtest::FillerGlyphText text;
  Tvr_PlainPic surface;
  Tvr_MenuHandler menus;
  std::unique_ptr<Tvr_NoteForm> log;
};

void BM_AddLineChatWithTwoLinks(benchmark::State& state) {
  NullCanvas canvas;
  SetWidgetCanvas(&canvas);
  // The ids match the two links in ChatLine.
  vdtest::ScopedItems items{{{1001, "倚天剑"}, {1002, "金疮药"}}};
  Tvr_NoteForm log;
  const std::string line = ChatLine();
  for (int i = 0; i < 100; ++i) log.AddLine(line, 2, 1000, false);  // full: every add drops rows
  for (auto _ : state) {
    log.AddLine(line, 2, 1000, false);
    benchmark::DoNotOptimize(log.FRowCount);
  }
  // The canvas is a local, so the global pointer has to be cleared before it goes out of scope.
  SetWidgetCanvas(nullptr);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddLineChatWithTwoLinks)->Unit(benchmark::kMicrosecond);

void BM_DrawFullLog(benchmark::State& state) {
  LogScreen s;
  // Set before the untimed first draw, so that draw already takes the same path as the timed ones.
  s.log->FFramed = state.range(0) != 0;
  s.log->Draw();  // loads the pictures and glyphs once
  for (auto _ : state) {
    s.log->Draw();
    s.cache->Tick();
    benchmark::DoNotOptimize(s.log->FLinkHovered);
  }
  // Counts rows rather than draws: with 20 visible rows, 1,000 iterations report 20,000 items.
  state.SetItemsProcessed(state.iterations() * s.log->FVisibleRows);
}
BENCHMARK(BM_DrawFullLog)->Arg(0)->Arg(1)->ArgName("framed")->Unit(benchmark::kMicrosecond);

void BM_DrawFullLogWithoutDrawing(benchmark::State& state) {
  LogScreen s;
  NullCanvas canvas;
  // Replaces the canvas only after LogScreen has filled the log, so both drawing benchmarks start
  // from the same rows.
  SetWidgetCanvas(&canvas);
  for (auto _ : state) {
    s.log->Draw();
    benchmark::DoNotOptimize(s.log->FLinkHovered);
  }
  SetWidgetCanvas(nullptr);
  state.SetItemsProcessed(state.iterations() * s.log->FVisibleRows);
}
BENCHMARK(BM_DrawFullLogWithoutDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
