// Speed of the flower window with its classic-phrase list open: both
// windows' Paint (backgrounds, hint, memo, buttons, thumb, four phrase rows)
// drawn for real through the picture cache, against the two background
// pictures alone in the same run. Goal: at most 0.1 ms per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/headless_host.h"
#include "resources/cache_pic_db.h"
#include "resources/display_surfaces.h"
#include "screen_memcpy.h"
#include "support/archive_writer.h"
#include "support/menu_pic_writer.h"
#include "support/request_world.h"
#include "support/temp_dir.h"
#include "ui/keld_memo.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/social/qe_give_flower_form.h"
#include "windows/social/qe_list_box_form.h"

namespace {

// Each benchmark builds its own FlowerScreen, which writes a picture archive into a temporary
// directory, opens the picture cache on it, points the global cache, surface and menu handler at
// its members and opens the form's phrase list. The paint benchmark then times both windows, while
// the baseline times two DrawPicture calls at the same positions. Both draw once before their
// loop, so first-time loading is not measured, and both tick the cache in every iteration, so that
// cost falls on either side of the comparison.
std::string FlowerArchive() {
  vdtest::ArchiveWriter archive;
  archive.Add("lvr001s", vdtest::NumberedMenuPic(613, 237, 1));
  archive.Add("lvr001", vdtest::NumberedMenuPic(613, 237, 1));
  archive.Add("lvr007", vdtest::NumberedMenuPic(452, 95, 1));
  for (const char* name : {"lvr002s", "lvr003s", "lvr002", "lvr003"})
    archive.Add(name, vdtest::NumberedMenuPic(180, 25, 1));
  for (const char* name : {"lvr004", "lvr005"}) archive.Add(name, vdtest::NumberedMenuPic(26, 13, 1));
  for (const char* name : {"lvr008", "lvr009"}) archive.Add(name, vdtest::NumberedMenuPic(24, 12, 1));
  archive.Add("lvr006", vdtest::NumberedMenuPic(32, 20, 1));
  archive.Add("cls002", vdtest::NumberedMenuPic(32, 16, 1));
  archive.Add("scr005", vdtest::NumberedMenuPic(10, 10, 1));
  return archive.Build();
}

struct FlowerScreen {
  FlowerScreen() {
    // The archive has to be on disk before the cache is constructed on it below.
    dir.WriteFile("pic\\menu.mrg", FlowerArchive());
    cache = std::make_unique<Tvr_CachePicDB>(dir.Path() + "pic/menu.mrg");
    vr_CachePicDB = cache.get();
    surface.SetSize(800, 600);
    BackSurface = &surface;
    MenuHandler = &menus;
    form = new Tqe_GiveFlowerForm();
    vr_GiveFlowerForm = form;
    menus.RegisterForm(form);
    form->FItem = 40304;
    form->Reset();
    form->FMemo->SetText("a love message of some length that takes two lines ");
    form->PhraseListClick();
    menus.ProcessQueues();
    // The pointer rests at (248, 271) and no iteration moves it, so every frame is painted with
    // the same mouse position.
    menus.SetMousePos(218 + 30, 241 + 30);  // over the phrase list's second row
  }
  ~FlowerScreen() {
    // The form is a raw pointer owned here: it leaves the handler before it is deleted, so the
    // handler is not left holding a freed form.
    menus.UnregisterForm(form);
    delete form;
    MenuHandler = nullptr;
    BackSurface = nullptr;
    vr_CachePicDB = nullptr;
  }

  // Members are destroyed in reverse order, so the cache goes before the directory that holds its
  // archive, and the host goes last.
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  std::unique_ptr<Tvr_CachePicDB> cache;
  Tvr_PlainPic surface;
  Tvr_MenuHandler menus;
  vdtest::RequestWorld world;
  Tqe_GiveFlowerForm* form = nullptr;
};

void BM_FlowerWindowPaint(benchmark::State& state) {
  FlowerScreen s;
  s.form->Paint(s.menus);  // loads the pictures once
  s.form->FPhraseList->Paint(s.menus);
  for (auto _ : state) {
    s.menus.BeginFrame();
    s.form->Paint(s.menus);
    s.form->FPhraseList->Paint(s.menus);
    s.cache->Tick();
    // Marks the hover result as used, so the compiler cannot drop the work that leads to it.
    benchmark::DoNotOptimize(s.menus.FHoverObject);
  }
}
BENCHMARK(BM_FlowerWindowPaint)->Unit(benchmark::kMicrosecond);

// The baseline: the two background pictures alone.
void BM_FlowerWindowBackgroundsOnly(benchmark::State& state) {
  FlowerScreen s;
  const Tqe_GiveFlowerForm& form = *s.form;
  const Tqe_ListBoxForm& list = *s.form->FPhraseList;
  WidgetCanvas().DrawPicture(form.Picture, form.Left, form.Top, true);
  WidgetCanvas().DrawPicture(list.Picture, list.Left, list.Top, true);
  for (auto _ : state) {
    WidgetCanvas().DrawPicture(form.Picture, form.Left, form.Top, true);
    WidgetCanvas().DrawPicture(list.Picture, list.Left, list.Top, true);
    s.cache->Tick();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FlowerWindowBackgroundsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
