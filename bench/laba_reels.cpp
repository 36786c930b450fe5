// Speed of the slot machine's reel shuffle: three new reel orders and the
// nine 120 x 120 slot pictures decoded from their JPEG entries, against one
// such picture decode in the same run (goal: the shuffle within 10 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "data/item_table.h"
#include "features/activities/events/marn_laba.h"
#include "support/jpeg_writer.h"
#include "support/menu_pic_writer.h"
#include "support/window_bench_screen.h"

namespace {

std::vector<Item3Record> SlotItems() {
  std::vector<Item3Record> v;
  for (size_t s = 0; s < LabaSlotItems[0].size(); ++s) {
    Item3Record r = vdtest::MakeItem(LabaSlotItems[0][s], "prize");
    r.PicNo = static_cast<uint16_t>(s + 1);
    v.push_back(r);
  }
  return v;
}

vdtest::ArchiveWriter SlotPictures() {
  vdtest::ArchiveWriter pictures;
  for (size_t k = 1; k <= LabaSlotItems[0].size(); ++k) {
    char name[12];
    std::snprintf(name, sizeof name, "jg%05zu", k);
    pictures.Add(name, vdtest::PatternJpeg(120, 120, 3, vdtest::JpegSampling::k420));
  }
  return pictures;
}

vdtest::ArchiveWriter LabaMenu() {
  vdtest::ArchiveWriter menu;
  menu.Add("Laba01", vdtest::SolidMenuPic(622, 450, 0x1111)).Add("Laba02", vdtest::SolidMenuPic(245, 257, 0x2222));
  return menu;
}

struct LabaScreen : vdtest::WindowBenchScreen {
  LabaScreen() : WindowBenchScreen(SlotItems(), LabaMenu(), SlotPictures(), {}) {
    form = new TMarn_Laba();
    menus.RegisterForm(form);
    form->OpenEvent(1);
  }
  ~LabaScreen() {
    menus.UnregisterForm(form);
    delete form;
  }
  TMarn_Laba* form = nullptr;
};

void BM_LabaShuffleReels(benchmark::State& state) {
  LabaScreen s;
  for (auto _ : state) {
    s.form->ShuffleReels();
    benchmark::DoNotOptimize(s.form->FSlotPics[0].Pixels);
  }
}
BENCHMARK(BM_LabaShuffleReels)->Unit(benchmark::kMicrosecond);

// The baseline: one slot picture decoded.
void BM_LabaOnePictureDecode(benchmark::State& state) {
  LabaScreen s;
  Tvr_PlainPic pic(120, 120);
  for (auto _ : state) {
    s.items->LoadLargePicture(LabaSlotItems[0][0], pic);
    benchmark::DoNotOptimize(pic.Pixels);
  }
}
BENCHMARK(BM_LabaOnePictureDecode)->Unit(benchmark::kMicrosecond);

}  // namespace
