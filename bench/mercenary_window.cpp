// Speed of the mercenary window in hire mode: its Paint with the kind's
// animated figure, the attributes, the price, the background text in lines
// and the page number, drawn for real through the figure compositor, the
// picture cache and the glyph renderer, against its background picture
// alone in the same run (goal: at most 0.1 ms over it).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/mercenary_kind_table.h"
#include "platform/headless_host.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "resources/mainrole.h"
#include "screen_memcpy.h"
#include "support/archive_writer.h"
#include "support/filler_glyph_text.h"
#include "support/menu_pic_writer.h"
#include "support/request_world.h"
#include "support/sprite_writer.h"
#include "support/temp_dir.h"
#include "support/window_bench_screen.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "window_bench_loops.h"
#include "windows/social/qe_mercenary_form.h"

namespace {

vdtest::SpriteArchives MercenaryRole() {
  // Kind 1's figure (10136) in action kind 3: four frames per direction.
  vdtest::SpriteArchives role;
  role.Add("role\\npc11.mrg", "role\\10136a.cp", vdtest::ScatteredSet(4, 70, 90, 11, -35, -85));
  return role;
}

vdtest::ArchiveWriter MercenaryMenu() {
  vdtest::ArchiveWriter menu;
  menu.Add("alf001", vdtest::SolidMenuPic(599, 422, 0x2222));
  for (const char* name : {"saf001", "saf002"}) menu.Add(name, vdtest::SolidMenuPic(112, 30, 0x3330));
  for (const char* name : {"map011", "map012"}) menu.Add(name, vdtest::SolidMenuPic(50, 25, 0x3331));
  menu.Add("cls002", vdtest::SolidMenuPic(32, 16, 0x3337)).Add("add006", vdtest::SolidMenuPic(238, 150, 0x3338));
  return menu;
}

struct MercenaryScreen : vdtest::WindowBenchScreen {
  MercenaryScreen() : WindowBenchScreen({}, MercenaryMenu(), vdtest::ArchiveWriter(), MercenaryRole()) {
    form = std::make_unique<Tqe_MercenaryForm>();
    for (const TMercenaryKind& k : MercenaryKindTable())
      form->FList.push_back({k.Id, k.Name, k.Level, k.Exp, k.Qi, k.QiMax, 0, k.Price});
    menus.RegisterForm(form.get());
    form->ShowMode(1);
    menus.ProcessQueues();
  }
  ~MercenaryScreen() {
    menus.UnregisterForm(form.get());
    form.reset();
  }

  std::unique_ptr<Tqe_MercenaryForm> form;
};

void BM_MercenaryWindowPaint(benchmark::State& state) {
  MercenaryScreen s;
  s.form->Paint(s.menus);  // loads the pictures, the figure set and the glyphs once
  bool figureLoaded = false;
  for (const TSpecialSlot& slot : s.mr->SpecialCache().Slots) figureLoaded = figureLoaded || slot.Id == 10136;
  if (!figureLoaded) state.SkipWithError("the window does not show the kind's figure");
  PaintEachIteration(state, s);
}
BENCHMARK(BM_MercenaryWindowPaint)->Unit(benchmark::kMicrosecond);

// The baseline: the window's background picture alone.
void BM_MercenaryWindowBackgroundOnly(benchmark::State& state) {
  MercenaryScreen s;
  BackgroundEachIteration(state, s);
}
BENCHMARK(BM_MercenaryWindowBackgroundOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
