// Full-screen pixel work beside memcpy of the same bytes: the scene copied
// through the brightness map (lights and shadows with a tint, and daylight:
// every factor 64 without a tint), a keyed blit and an alpha blit of
// 800 x 600; and the alpha blit and memcpy of one sprite-sized picture
// (80 x 110) into the screen, row by row as a blit goes. Each row is judged
// by its fastest of at least 10 repetitions (fastest_of.h): the shares of
// the memcpy's speed lie close to their limits.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "resources/pixel_routines.h"
#include "resources/plain_pic.h"
#include "screen_memcpy.h"

namespace {

constexpr int kW = 800, kH = 600;
constexpr size_t kPixels = size_t{kW} * kH;
constexpr int64_t kBytes = int64_t{kPixels} * 2;

// The pictures are the client's own kind (the frame, the display surface and
// the brightness map are such pictures), allocated as the client allocates
// them.
struct Scene {
  Scene() : src(kW, kH), dst(kW, kH), factors(kW, kH), daylight(kW, kH) {
    std::mt19937 rng(1);
    for (size_t i = 0; i < kPixels; ++i) {
      // About a third of the picture is transparent, in runs as sprites have.
      src.Pixels[i] = (i / 37) % 3 == 0 ? 0 : static_cast<uint16_t>(rng());
      dst.Pixels[i] = static_cast<uint16_t>(rng());
      factors.Pixels[i] = static_cast<uint16_t>(rng() % 129);
      daylight.Pixels[i] = 64;
    }
  }
  Tvr_PlainPic src, dst, factors, daylight;
};

Scene& TheScene() {
  static Scene s;
  return s;
}

void BM_Memcpy_FullScreen(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    std::memcpy(s.dst.Pixels, s.src.Pixels, static_cast<size_t>(kBytes));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_Memcpy_FullScreen)->Apply(benchfastest::JudgedByFastest);

void BM_ShadeRows800_FullScreen(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    ShadeRows800(s.src.Pixels, s.dst.Pixels, s.factors.Pixels, 0x0841, kH, kW * 2);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_ShadeRows800_FullScreen)->Apply(benchfastest::JudgedByFastest);

void BM_ShadeRows800_Daylight(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    ShadeRows800(s.src.Pixels, s.dst.Pixels, s.daylight.Pixels, 0, kH, kW * 2);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_ShadeRows800_Daylight)->Apply(benchfastest::JudgedByFastest);

void BM_BlitKey565_FullScreen(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    BlitKey565(s.src.Pixels, s.dst.Pixels, Rect(0, 0, kW, kH), 0, 0, 0, kW * 2, kW * 2);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_BlitKey565_FullScreen)->Apply(benchfastest::JudgedByFastest);

void BM_BlitAlphaKey565_FullScreen(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    BlitAlphaKey565(s.src.Pixels, s.dst.Pixels, Rect(0, 0, kW, kH), 0, 0, 128, 0, kW * 2, kW * 2);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_BlitAlphaKey565_FullScreen)->Apply(benchfastest::JudgedByFastest);

// A figure-sized picture somewhere in the middle of the screen.
constexpr int kSpriteW = 80, kSpriteH = 110, kSpriteX = 361, kSpriteY = 247;
constexpr int64_t kSpriteBytes = int64_t{kSpriteW} * kSpriteH * 2;

void BM_Memcpy_Sprite(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    for (int y = 0; y < kSpriteH; ++y)
      std::memcpy(&s.dst.Pixels[static_cast<size_t>((kSpriteY + y) * kW + kSpriteX)],
                  &s.src.Pixels[static_cast<size_t>(y) * kW], kSpriteW * 2);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kSpriteBytes);
}
BENCHMARK(BM_Memcpy_Sprite)->Apply(benchfastest::JudgedByFastest);

void BM_BlitAlphaKey565_Sprite(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    BlitAlphaKey565(s.src.Pixels, s.dst.Pixels, Rect(0, 0, kSpriteW, kSpriteH), kSpriteX, kSpriteY, 128, 0, kW * 2,
                    kW * 2);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kSpriteBytes);
}
BENCHMARK(BM_BlitAlphaKey565_Sprite)->Apply(benchfastest::JudgedByFastest);

}  // namespace
