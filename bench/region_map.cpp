// Speed of the region map: its Paint with the 800 x 600 part of the region
// picture, the frame over the whole screen, the own marker, ten server marks
// and the target, drawn for real through the picture cache, against the
// region picture's part alone in the same run (goal: within 2 ms, without the
// present).
#include <benchmark/benchmark.h>

#include "features/economy/pages/pell_map_form.h"
#include "platform/random.h"
#include "support/menu_pic_writer.h"
#include "support/window_bench_screen.h"
#include "window_bench_loops.h"

namespace {

vdtest::ArchiveWriter RegionMenu() {
  vdtest::ArchiveWriter menu;
  menu.Add("SMap002", vdtest::SolidMenuPic(1374, 600, 0x1111))
      .Add("SMap001", vdtest::SolidMenuPic(800, 600, 0x0000))
      .Add("inf005", vdtest::SolidMenuPic(24, 12, 0x2222))
      .Add("inf006", vdtest::SolidMenuPic(24, 12, 0x3333))
      .Add("fpoint", vdtest::SolidMenuPic(12, 12, 0x4444));
  for (int id = 1; id <= 4; ++id) menu.Add("map01" + std::to_string(id), vdtest::SolidMenuPic(25, 25, 0x5555));
  return menu;
}

struct RegionMapScreen : vdtest::WindowBenchScreen {
  RegionMapScreen() : WindowBenchScreen({}, RegionMenu(), {}, {}) {
    form = new TPell_MapForm();
    menus.RegisterForm(form);
    TPoint point;
    uint8_t region = 0;
    form->Project(1, 1305, 1000, 1000, point, region);
    form->FOwnPoint = point;
    form->FOwnRegion = region;
    for (size_t i = 0; i < form->FMarkPoints.size(); ++i)
      form->FMarkPoints[i] = TPoint{100 + 40 * static_cast<int32_t>(i), 200};
    form->FTargetPoint = TPoint{300, 300};
    form->Visible = 1;
    form->Picture = form->FRegionPicture;
    vd::Rng().Seed(7);
  }
  ~RegionMapScreen() {
    menus.UnregisterForm(form);
    delete form;
  }
  TPell_MapForm* form = nullptr;
};

void BM_RegionMapPaint(benchmark::State& state) {
  RegionMapScreen s;
  s.form->Paint(s.menus);  // loads the pictures once
  PaintEachIteration(state, s);
}
BENCHMARK(BM_RegionMapPaint)->Unit(benchmark::kMicrosecond);

// The baseline: the region picture's shown part alone.
void BM_RegionMapPictureOnly(benchmark::State& state) {
  RegionMapScreen s;
  s.form->Paint(s.menus);
  for (auto _ : state) {
    WidgetCanvas().DrawPictureRect(s.form->FRegionPicture, 0, 0,
                                   TRect{s.form->FViewX, s.form->FViewY, s.form->FViewX + 800, s.form->FViewY + 600},
                                   false);
    s.cache->Tick();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RegionMapPictureOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
