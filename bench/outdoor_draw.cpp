// The outdoor ground pass (TKeld_Draw::DrawFrame: ground tiles from the tile
// cache, coast and overlay pieces, list-0 pictures, the list-1 collection)
// on a 200 x 150 map of mixed terrains with soft edges everywhere, beside a
// plain 800 x 512 copy in the same run: scrolling steadily two pixels a
// frame, the first frame after a view reset (every visible tile prepared and
// blended), and a maze map, which prepares its whole ground every frame.
// Goals: 0.5 ms for the steady scroll, 2 ms for the other two.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "base/frame_tick.h"
#include "platform/headless_host.h"
#include "resources/plain_pic.h"
#include "support/outdoor_draw_fixtures.h"
#include "support/outdoor_map_writer.h"
#include "support/temp_dir.h"
#include "world/scene/keld_draw.h"

namespace {

constexpr int32_t kCols = 200, kRows = 150;

// Patches of grass, snow, road, dirt and two waters, so that most tiles have
// a higher-ranked neighbour to blend in; coast and mountain pieces and map
// pictures scattered over it.
vdtest::OutdoorMapBuilder BenchMap(bool maze) {
  vdtest::OutdoorMapBuilder map(kCols, kRows);
  const uint8_t codes[] = {44, 60, 20, 0, 80, 90, 48, 10};
  for (int c = 0; c < kCols; ++c)
    for (int r = 0; r < kRows; ++r) {
      const uint8_t code = codes[static_cast<size_t>((c / 3 + r / 2 * 3) % 8)];
      const uint8_t coast = (c * 7 + r * 13) % 23 == 0 ? static_cast<uint8_t>(1 + (c + r) % 42) : 0;
      const uint8_t overlay = (c * 11 + r * 5) % 29 == 0 ? static_cast<uint8_t>(1 + (c * r) % 45) : 0;
      map.SetCell(c, r, {code, static_cast<uint8_t>((c + r) % 2), 0, overlay, coast});
    }
  for (int k = 0; k < 600; ++k) map.Place(k % 2, static_cast<uint32_t>(1 + k % 8), (k * 37) % kCols, (k * 53) % kRows);
  if (maze) map.Flow(-1, 1);
  return map;
}

struct OutdoorBench {
  OutdoorBench() {
    if (!BackBuffer.Pixels) BackBuffer.SetSize(kBackBufferWidth, kBackBufferHeight);
    vdtest::OutdoorFiles f = vdtest::OutdoorDrawFiles();
    const char* const textures[] = {"Grass1", "Grass2", "SnowGround", "Road1",  "Water1", "Water2",
                                    "Water3", "Water4", "Water5",     "Water6", "GWater2"};
    int k = 0;
    for (const char* name : textures) {
      ++k;
      f.Texture(name,
                vdtest::BandedTextureJpeg(static_cast<uint8_t>(20 * k), 90, 40, 40, static_cast<uint8_t>(20 * k), 90));
    }
    std::vector<vdtest::KeldComRecord> records;
    for (int p = 1; p <= 8; ++p) {
      const std::string name = "obj" + std::to_string(p);
      vdtest::KeldComRecord r;
      r.number = p;
      r.fileName = name + ".bmp";
      r.pictureId = 500 + p;
      r.width = 96;
      r.height = 96;
      r.anchorX = 24;
      r.anchorY = 48;
      r.frameCount = p % 2 ? 255 : 4;
      r.frameDelay = 2;
      records.push_back(r);
      f.Add("pic\\Keld_Com.mrg", name,
            vdtest::FramedEntry(96, 96, {0x1234, 0x2345, 0x3456, 0x4567}, Rect(0, 0, 20, 30)));
    }
    f.Catalogue(records);
    f.Map("1000", BenchMap(false)).Map("9130", BenchMap(true));
    f.WriteTo(Dir);
    UpdateFrameTick();
    Plain = std::make_unique<TKeld_Draw>();
    Plain->SetPictureBudget(3145728);
    Plain->LoadMap("1000");
    Maze = std::make_unique<TKeld_Draw>();
    Maze->SetPictureBudget(3145728);
    Maze->LoadMap("9130");
  }

  platform::ScopedHeadlessHost Host;
  vdtest::TempDir Dir;
  std::unique_ptr<TKeld_Draw> Plain, Maze;
  std::vector<int32_t> Depth;
};

OutdoorBench& Bench() {
  static OutdoorBench bench;
  return bench;
}

void BM_PlainCopy800x512(benchmark::State& state) {
  Tvr_PlainPic source(kBackBufferWidth, 512);
  std::fill_n(source.Pixels, kBackBufferWidth * 512, uint16_t{0x1234});
  for (auto _ : state) {
    for (int32_t y = 0; y < 512; ++y) std::memcpy(BackBuffer.Row(y), source.Row(y), kBackBufferWidth * 2);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainCopy800x512)->Unit(benchmark::kMicrosecond);

void BM_OutdoorSteadyScroll(benchmark::State& state) {
  OutdoorBench& b = Bench();
  int32_t x = 2000, y = 1500;
  b.Plain->DrawFrame(x, y, b.Depth);
  for (auto _ : state) {
    x += 2;
    y += 1;
    if (x > 7000) {
      state.PauseTiming();
      x = 2000;
      y = 1500;
      b.Plain->DrawFrame(x, y, b.Depth);
      state.ResumeTiming();
    }
    b.Plain->DrawFrame(x, y, b.Depth);
    benchmark::ClobberMemory();
  }
  state.counters["depth_objects"] = static_cast<double>(b.Depth.size());
}
BENCHMARK(BM_OutdoorSteadyScroll)->Unit(benchmark::kMicrosecond);

void BM_OutdoorFirstFrameAfterReset(benchmark::State& state) {
  OutdoorBench& b = Bench();
  for (auto _ : state) {
    // What a view reset leaves for the next frame: no previous origin, so the
    // tile cache starts afresh and every visible tile is prepared and blended.
    b.Plain->PrevFirstCol = b.Plain->PrevFirstRow = -1;
    b.Plain->DrawFrame(3000, 2000, b.Depth);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OutdoorFirstFrameAfterReset)->Unit(benchmark::kMicrosecond);

void BM_OutdoorMazeMap(benchmark::State& state) {
  OutdoorBench& b = Bench();
  b.Maze->DrawFrame(3000, 2000, b.Depth);
  for (auto _ : state) {
    b.Maze->DrawFrame(3000, 2000, b.Depth);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OutdoorMazeMap)->Unit(benchmark::kMicrosecond);

}  // namespace
