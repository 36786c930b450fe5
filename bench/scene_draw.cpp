// Scene drawing on a 4000 x 3000 painted scene with 200 layer-3 elements near
// the view, beside a plain 800 x 600 copy in the same run: a still frame
// (ground, the layer-3 list sorted and drawn, the upper layers), and frames
// whose view steps one tile each time, sideways, down and up. A step sideways
// reuses the kept bands; a step down decodes one new 64-row band; a step up
// past the kept bands decodes the picture from its top again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>

#include "platform/headless_host.h"
#include "resources/plain_pic.h"
#include "support/scene_writer.h"
#include "support/temp_dir.h"
#include "world/scene/scene_handle.h"

namespace {

constexpr int32_t kSceneWidth = 4000, kSceneHeight = 3000;

struct SceneBench {
  SceneBench() {
    if (!BackBuffer.Pixels) BackBuffer.SetSize(kBackBufferWidth, kBackBufferHeight);
    vdtest::SceneEntryBuilder entry(kSceneWidth, kSceneHeight, 150, 200);
    entry.Background("bench");
    // 200 props over the middle of the scene, 20 kinds of 48 x 96 pictures.
    for (int k = 0; k < 200; ++k) {
      vdtest::SceneElementSpec e;
      e.name = "prop" + std::to_string(k % 20);
      e.x = static_cast<uint16_t>(1200 + (k * 97) % 1400);
      e.y = static_cast<uint16_t>(900 + (k * 61) % 1100);
      e.depthRow = static_cast<int16_t>((e.y + 96) / 20);
      entry.Element(3, e);
    }
    entry.Element(2, {.name = "prop0", .x = 1500, .y = 1000});
    entry.Element(4, {.name = "prop1", .x = 1700, .y = 1100});
    vdtest::SceneFiles files;
    files.Scene("4000", entry).Background("bench", vdtest::SceneBackgroundJpeg(kSceneWidth, kSceneHeight));
    for (int k = 0; k < 20; ++k) {
      std::vector<uint16_t> pixels(48 * 96);
      for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 48; ++x)  // a keyed border around a body of two colours
          pixels[static_cast<size_t>(y) * 48 + x] =
              (x < 4 || x >= 44 || y < 6) ? 0 : static_cast<uint16_t>(0x1000 * (k % 8) + (y < 48 ? 0x07E0 : 0x001F));
      files.Picture("prop" + std::to_string(k), vdtest::ScenePictureOf(48, 96, pixels));
    }
    files.WriteTo(Dir);
    Scene = std::make_unique<TVQ_SceneHandle>();
    Scene->LoadScene("4000");
  }
  // One frame as the map view draws a scene.
  void Frame(int32_t vx, int32_t vy) {
    Scene->DrawGround(vx, vy, Count, List);
    std::sort(List.begin(), List.begin() + Count, [](const TPTPair& a, const TPTPair& b) { return a.Key < b.Key; });
    for (int32_t k = 0; k < Count; ++k) Scene->DrawLayer3Element(vx, vy, List[static_cast<size_t>(k)].Index, 0, 0);
    Scene->DrawUpperLayers(vx, vy);
  }

  platform::ScopedHeadlessHost Host;
  vdtest::TempDir Dir;
  std::unique_ptr<TVQ_SceneHandle> Scene;
  int32_t Count = 0;
  TPTarray List;
};

SceneBench& Bench() {
  static SceneBench bench;
  return bench;
}

void BM_PlainCopy800x600(benchmark::State& state) {
  Tvr_PlainPic source(kBackBufferWidth, kBackBufferHeight);
  std::fill_n(source.Pixels, kBackBufferWidth * kBackBufferHeight, uint16_t{0x1234});
  for (auto _ : state) {
    for (int32_t y = 0; y < kBackBufferHeight; ++y) std::memcpy(BackBuffer.Row(y), source.Row(y), kBackBufferWidth * 2);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainCopy800x600)->Unit(benchmark::kMicrosecond);

void BM_SceneStillFrame(benchmark::State& state) {
  SceneBench& b = Bench();
  b.Frame(1600, 1200);
  for (auto _ : state) {
    b.Frame(1600, 1200);
    benchmark::ClobberMemory();
  }
  state.counters["listed"] = b.Count;
}
BENCHMARK(BM_SceneStillFrame)->Unit(benchmark::kMicrosecond);

// Steps of one tile along a path; Path(i) is the view of frame i. The
// setting-up view is drawn outside the timing.
template <class TPath>
void RunSteps(benchmark::State& state, TPath Path, int32_t Steps) {
  SceneBench& b = Bench();
  int32_t i = 0;
  b.Frame(Path(0).first, Path(0).second);
  int64_t steps = 0, rows = 0;
  double worst = 0;  // the slowest step, in ms
  for (auto _ : state) {
    if (++i > Steps) {
      state.PauseTiming();
      i = 1;
      b.Frame(Path(0).first, Path(0).second);
      state.ResumeTiming();
    }
    const int64_t before = b.Scene->Ground->RowsDecoded();
    const auto start = std::chrono::steady_clock::now();
    b.Frame(Path(i).first, Path(i).second);
    worst =
        std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    rows += b.Scene->Ground->RowsDecoded() - before;
    ++steps;
    benchmark::ClobberMemory();
  }
  state.counters["rows/step"] = steps ? static_cast<double>(rows) / static_cast<double>(steps) : 0.0;
  state.counters["worst_ms"] = worst;
}

void BM_SceneScrollSideways(benchmark::State& state) {
  RunSteps(
      state, [](int32_t i) { return std::pair(64 * i, 1200); }, (kSceneWidth - 800) / 64);
}
BENCHMARK(BM_SceneScrollSideways)->Unit(benchmark::kMicrosecond);

void BM_SceneScrollDown(benchmark::State& state) {
  RunSteps(
      state, [](int32_t i) { return std::pair(1600, 64 * i); }, (kSceneHeight - 600) / 64);
}
BENCHMARK(BM_SceneScrollDown)->Unit(benchmark::kMicrosecond);

void BM_SceneScrollUp(benchmark::State& state) {
  constexpr int32_t kBottom = (kSceneHeight - 600) / 64;
  RunSteps(
      state, [](int32_t i) { return std::pair(1600, 64 * (kBottom - i)); }, kBottom);
}
BENCHMARK(BM_SceneScrollUp)->Unit(benchmark::kMicrosecond);

}  // namespace
