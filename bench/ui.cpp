// Speed of the widget toolkit: PaintAll of a busy screen (30 windows, each
// with a background, 4 buttons with captions and 4 labels) drawn for real
// through the picture cache and the glyph renderer, the same screen with
// drawing switched off (the toolkit's own cost: paint protocol and hit
// tests), and a window layout of 24 controls saved to and loaded from its
// stream record.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "support/archive_writer.h"
#include "support/filler_glyph_text.h"
#include "support/menu_pic_writer.h"
#include "support/temp_dir.h"
#include "text/chinese.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/picture_hover_binding.h"
#include "ui/widget_canvas.h"
#include "ui/widget_stream.h"

namespace {

// Draw asks for the canvas on each call, so a canvas set with SetWidgetCanvas after the windows
// are built also takes over their backgrounds.
class BusyWindow : public Tvr_Form {
 public:
  void Draw() override { WidgetCanvas().DrawPicture(Picture, Left, Top, false); }
  void Paint(Tvr_MenuHandler& m) override { PaintWindow(m); }
};

// Draws nothing and hits every picture everywhere.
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

// The constructor order matters: the archive is written before the cache opens it, and the cache,
// surface and menu handler globals are set before the first widget is made.
struct Screen {
  Screen() {
    dir.WriteFile("pic\\menu.mrg", vdtest::ArchiveWriter()
                                       .Add("back", vdtest::SolidMenuPic(160, 120, 0x1111))
                                       .Add("btn", vdtest::SolidMenuPic(120, 24, 0xF800))
                                       .Build());
    cache = std::make_unique<Tvr_CachePicDB>(dir.Path() + "pic/menu.mrg");
    vr_CachePicDB = cache.get();
    surface.SetSize(800, 600);
    BackSurface = &surface;
    MenuHandler = &menus;
    BindPictureHover();

    const int32_t back = cache->GetPictureId("back"), btn = cache->GetPictureId("btn");
    for (int i = 0; i < 30; ++i) {
      auto* w = new BusyWindow;
      // Six columns and five rows at steps of 120 and 100, smaller than the 160 x 120 windows, so
      // neighbours overlap by 40 and 20 pixels. The last one (i = 29) lies at 600, 400 and ends at
      // 760, 520, still on the 800 x 600 surface.
      w->SetBounds((i % 6) * 120, (i / 6) * 100, 160, 120);
      w->SetBorder(8);
      w->Picture = back;
      for (int k = 0; k < 4; ++k) {
        auto* b = new Tvr_Button(w);
        b->SetBounds(4, 4 + k * 26, 60, 24);
        b->Picture = btn;
        b->SetCaption(GBK("确定"));
        auto* l = new Tvr_Label(w);
        l->SetCaption(GBK("等级") + std::to_string(k));
        l->MoveTo(70, 8 + k * 26);
      }
      menus.RegisterForm(w);
      w->SetVisible(true);
      windows.emplace_back(w);
    }
    // This point is 40, 100 inside window 15 (at 360, 200), on its fourth button, which spans 4 to
    // 64 across and 82 to 106 down. It also touches the top edge of window 21, so the hit tests
    // meet overlapping windows.
    menus.SetMousePos(400, 300);
  }
  // The windows leave the menu handler before they are freed, and are freed here while the globals
  // are still set. Left to the member destructors, they would go only after the globals had been
  // cleared.
  ~Screen() {
    for (auto& w : windows) menus.UnregisterForm(w.get());
    windows.clear();
    MenuHandler = nullptr;
    BackSurface = nullptr;
    vr_CachePicDB = nullptr;
  }

  // Members are destroyed in reverse order: the cache goes before the directory that holds its
  // archive, and the host goes last.
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  std::unique_ptr<Tvr_CachePicDB> cache;
  vdtest::FillerGlyphText text;
  Tvr_PlainPic surface;
  Tvr_MenuHandler menus;
  std::vector<std::unique_ptr<BusyWindow>> windows;
};

void BM_PaintAllBusyScreen(benchmark::State& state) {
  Screen s;
  s.menus.PaintAll();  // loads the pictures and glyphs once
  for (auto _ : state) {
    s.menus.BeginFrame();
    s.menus.PaintAll();
    s.cache->Tick();
    benchmark::DoNotOptimize(s.menus.FHoverObject);
  }
  // An item is one window, 30 per frame.
  state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BM_PaintAllBusyScreen)->Unit(benchmark::kMicrosecond);

void BM_PaintAllBusyScreenWithoutDrawing(benchmark::State& state) {
  Screen s;
  NullCanvas canvas;
  SetWidgetCanvas(&canvas);
  for (auto _ : state) {
    s.menus.BeginFrame();
    s.menus.PaintAll();
    benchmark::DoNotOptimize(s.menus.FHoverObject);
  }
  // The canvas is a local of this function, so the global pointer to it must be dropped before the
  // return.
  SetWidgetCanvas(nullptr);
  state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BM_PaintAllBusyScreenWithoutDrawing)->Unit(benchmark::kMicrosecond);

void BM_WindowStreamRoundTrip(benchmark::State& state) {
  NullCanvas canvas;
  SetWidgetCanvas(&canvas);
  Tvr_Form window;
  window.SetBounds(100, 100, 400, 300);
  window.SetCaption(GBK("角色属性"));
  for (int i = 0; i < 24; ++i) {
    // Every fourth control is an editor: 6 editors and 18 labels. The cast gives both branches of
    // the conditional one pointer type.
    Tvr_GrBasic* c = i % 4 == 3 ? static_cast<Tvr_GrBasic*>(new Tvr_Editor(&window)) : new Tvr_Label(&window);
    c->SetBounds(10, 10 + i * 12, 120, 12);
    c->Caption = GBK("名称") + std::to_string(i);
    c->ShowHint = i % 2;
    c->Hint = "hint";
  }
  size_t bytes = 0;
  for (auto _ : state) {
    // Both streams and the copy live for one pass, so making and destroying them is part of the
    // measured time.
    Tvr_WidgetStream out;
    window.SaveToStream(out);
    Tvr_WidgetStream in(out.Bytes());
    Tvr_Form copy;
    copy.LoadFromStream(in);
    bytes = out.Bytes().size();
    benchmark::DoNotOptimize(copy.ChildCount);
  }
  SetWidgetCanvas(nullptr);
  // The record's size counts once per pass, although it is both written and read.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WindowStreamRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
