// Shows over the map per frame, each beside an empty frame of the same run:
// 100 firework shows of 30 to 40 sparks ticked and drawn, and ten text
// fireworks of 96 bytes stepped and drawn. Goal: each within 1 ms a frame,
// with no heap allocation per frame once a firework is laid out.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/frame_tick.h"
#include "features/activities/events/marn_let_char_fire.h"
#include "platform/random.h"
#include "support/archive_writer.h"
#include "support/effects_world.h"
#include "support/effects_writer.h"
#include "support/menu_pic_writer.h"
#include "support/glyph_writer.h"
#include "text/glyph_tables.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/particle_system.h"
#include "world/scene/scene_ctrl.h"

namespace {

struct ShowsBench {
  ShowsBench() {
    vd::Rng().Seed(2026);
    vdtest::WriteFireworkSheets(world.dir());
    // The spark strips of the shows and the text sparks, every pixel lit.
    vdtest::ArchiveWriter sheets;
    auto strip = [](int32_t W, int32_t H) { return vdtest::SolidMenuPic(W, H, 0x0841); };
    sheets.Add("fre012", strip(36 * 16, 35)).Add("fre013", strip(20 * 16, 22)).Add("fre015", strip(20 * 16, 20));
    sheets.Add("fre014", strip(20 * 16, 30)).Add("fre011", strip(42 * 16, 41));
    sheets.Add("cfr001", strip(7 * 4, 7 * 12)).Add("cfr002", strip(9 * 4, 9 * 12));
    world.dir().WriteFile("pic\\menu.mrg", sheets.Build());
    world.MakePictures();
    world.camera.FViewX = 1000;
    world.camera.FViewY = 1000;
  }
  vdtest::EffectsWorld world;
};

void BM_EmptyFrame(benchmark::State& state) {
  ShowsBench b;
  for (auto _ : state) {
    FrameTick += 20;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_HundredSparkShows(benchmark::State& state) {
  ShowsBench b;
  Tvr_MapCtrl& cam = b.world.camera;
  for (int i = 0; i < 100; ++i)
    cam.LaunchFireworks(100 + 6 * i, 300, static_cast<uint8_t>(i % 5 + 1), static_cast<uint8_t>(i % 3 + 2));
  cam.FShowCounter = 1000;
  cam.FShowActive = true;
  for (auto _ : state) {
    FrameTick += 40;
    cam.TickFireworks();
    cam.DrawFireworks();
    // The shows keep their age: every spark steps and draws in every frame.
    for (int16_t& t : cam.FSlotTimers)
      if (t > 50) t = 50;
  }
}
BENCHMARK(BM_HundredSparkShows)->Unit(benchmark::kMicrosecond);

void BM_TenTextFireworksOf96Bytes(benchmark::State& state) {
  ShowsBench b;
  // Every glyph of the written font lights a few pixels.
  const vdtest::GlyphFileBuilder font(16, 1);
  std::vector<uint8_t> saved(font.Plain().begin(), font.Plain().end());
  saved.swap(Font16Table);
  const std::string text(96, 'W');
  for (int i = 0; i < 10; ++i) Tvr_SceneCtrl::LaunchTextFirework(1400 + 20 * i, 1500, text);
  // On to the show: the lines are drawn in turn from here on.
  for (int f = 0; f < 400; ++f) {
    FrameTick += 20;
    TParticleSystem::UpdateTextFireworks(1000, 1000);
  }
  int64_t sparks = 0;
  for (const auto& slot : TextFireworks.Slots)
    if (slot.Fire) sparks += static_cast<int64_t>(slot.Fire->FSparks.size());
  for (auto _ : state) {
    TParticleSystem::UpdateTextFireworks(1000, 1000);
    benchmark::ClobberMemory();
  }
  state.counters["sparks"] = static_cast<double>(sparks);
  saved.swap(Font16Table);
}
BENCHMARK(BM_TenTextFireworksOf96Bytes)->Unit(benchmark::kMicrosecond);

}  // namespace
