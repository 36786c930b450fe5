// Speed of the key-box window: its Paint with the 720 x 600 board, the 18
// prize cells as large item pictures (each a JPEG decode, as the large
// picture surface holds one item at a time), the lit cell's picture in the
// middle, the ring, the six buttons and the key counts, drawn for real
// through the picture cache, the item pictures and the glyph renderer,
// against its background picture alone in the same run (goal: within 4 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/item_table.h"
#include "features/events/mbq_laba.h"
#include "screen_memcpy.h"
#include "support/jpeg_writer.h"
#include "support/menu_pic_writer.h"
#include "support/window_bench_screen.h"
#include "window_bench_loops.h"
#include "world/own/role.h"

namespace {

constexpr uint16_t kFirstKeyBoxPrize = 30000;

std::vector<Item3Record> KeyBoxPrizeItems() {
  std::vector<Item3Record> v;
  for (int32_t k = 0; k < TMBQ_Laba::kCells; ++k) {
    Item3Record r = vdtest::MakeItem(static_cast<uint16_t>(kFirstKeyBoxPrize + k), "prize");
    r.PicNo = static_cast<uint16_t>(k + 1);
    v.push_back(r);
  }
  return v;
}

vdtest::ArchiveWriter KeyBoxMenu() {
  vdtest::ArchiveWriter menu;
  menu.Add("m10_001", vdtest::SolidMenuPic(720, 600, 0x1111))
      .Add("m10_002", vdtest::SolidMenuPic(720, 600, 0x0000))
      .Add("m10_015", vdtest::SolidMenuPic(120, 120, 0x2222))
      .Add("cls002", vdtest::SolidMenuPic(32, 16, 0x3337));
  for (int32_t n = 3; n <= 14; ++n) {
    char name[8];
    std::snprintf(name, sizeof name, "m10_%03d", n);
    menu.Add(name, vdtest::SolidMenuPic(2 * TMBQ_Laba::kButtonW, TMBQ_Laba::kButtonH, 0x3330));
  }
  return menu;
}

vdtest::ArchiveWriter KeyBoxLargePictures() {
  vdtest::ArchiveWriter pictures;
  for (int32_t k = 1; k <= TMBQ_Laba::kCells; ++k) {
    char name[12];
    std::snprintf(name, sizeof name, "jg%05d", k);
    pictures.Add(name, vdtest::PatternJpeg(120, 120, 3, vdtest::JpegSampling::k420));
  }
  return pictures;
}

struct KeyBoxScreen : vdtest::WindowBenchScreen {
  KeyBoxScreen() : WindowBenchScreen(KeyBoxPrizeItems(), KeyBoxMenu(), KeyBoxLargePictures(), {}) {
    for (int32_t k = 0; k < TMBQ_Laba::kCells; ++k)
      world->role.KeyBoxPrizes[static_cast<size_t>(k)] = {1, static_cast<uint16_t>(kFirstKeyBoxPrize + k), 1};
    form = new TMBQ_Laba();
    vr_MBQLaba = form;
    menus.RegisterForm(form);
    form->FLitCell = 5;
    menus.ProcessQueues();
  }
  ~KeyBoxScreen() {
    menus.UnregisterForm(form);
    delete form;
  }

  TMBQ_Laba* form = nullptr;
};

void BM_KeyBoxWindowPaint(benchmark::State& state) {
  KeyBoxScreen s;
  s.form->Paint(s.menus);  // loads the pictures and glyphs once
  PaintEachIteration(state, s);
}
BENCHMARK(BM_KeyBoxWindowPaint)->Unit(benchmark::kMicrosecond);

// The baseline: the window's background picture alone.
void BM_KeyBoxWindowBackgroundOnly(benchmark::State& state) {
  KeyBoxScreen s;
  BackgroundEachIteration(state, s);
}
BENCHMARK(BM_KeyBoxWindowBackgroundOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
