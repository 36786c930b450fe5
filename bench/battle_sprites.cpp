// The battle sprites' full-screen draws: an 800 x 600 sheet cell drawn by
// saturating addition and in the tint modes, beside the plain keyed copy of
// the same cell, all into the back picture.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "screen_memcpy.h"

namespace {

constexpr int32_t kW = 800, kH = 600;

struct SpriteScene {
  SpriteScene() : sprite(manager, "none", 1) {
    BackBuffer.SetSize(kW, kH);
    auto sheet = std::make_unique<Tvr_Mem8bit>();
    sheet->Width = kW;
    sheet->Height = kH;
    sheet->AllocPixels();
    std::mt19937 rng(3);
    for (int32_t y = 0; y < kH; ++y) {
      uint16_t* row = sheet->Row(y);
      // About a third transparent, in runs as the battle pictures have.
      for (int32_t x = 0; x < kW; ++x) row[x] = (x / 37 + y) % 3 == 0 ? 0 : static_cast<uint16_t>(rng());
    }
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x) BackBuffer.Row(y)[x] = static_cast<uint16_t>(rng());
    sprite.FPic = std::move(sheet);
  }
  TQM manager;
  TMyImage sprite;
};

SpriteScene& Scene() {
  static SpriteScene s;
  return s;
}

void BM_BattleSpritePlainCopy800x600(benchmark::State& state) {
  SpriteScene& s = Scene();
  for (auto _ : state) {
    s.sprite.Draw(0, 0, 0, 0, kW, kH, 0, 0, 1, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BattleSpritePlainCopy800x600);

void BM_BattleSpriteAdd800x600(benchmark::State& state) {
  SpriteScene& s = Scene();
  for (auto _ : state) {
    s.sprite.DrawAdd(0, 0, 0, 0, kW, kH, 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BattleSpriteAdd800x600);

// Modes 1..9 in turn (one tinted draw an iteration).
void BM_BattleSpriteTintModes800x600(benchmark::State& state) {
  SpriteScene& s = Scene();
  uint8_t mode = 1;
  for (auto _ : state) {
    s.sprite.Draw(0, 0, 0, 0, kW, kH, 0, 0, 1, mode);
    mode = mode == 9 ? 1 : static_cast<uint8_t>(mode + 1);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BattleSpriteTintModes800x600);

}  // namespace
