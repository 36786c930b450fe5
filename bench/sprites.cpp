// The figure compositor: composing one direction of a sprite set (15 frames
// of 100 x 120, LZSS-packed) and drawing a crowded street of 300 cached
// figures with shadows into the back buffer.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "resources/mainrole.h"
#include "resources/plain_pic.h"
#include "support/sprite_writer.h"
#include "support/temp_dir.h"

namespace {

constexpr int kFrames = 15;
constexpr uint16_t kW = 100, kH = 120;

// A figure-like frame: a transparent border around an oval of runs of colours.
vdtest::SpriteFrame FigureFrame(std::mt19937& rng, int16_t dx, int16_t dy) {
  vdtest::SpriteFrame f = vdtest::SolidFrame(kW, kH, 0, dx, dy);
  for (int y = 0; y < kH; ++y) {
    int half = static_cast<int>(40 * (1.0 - std::abs(y - kH / 2.0) / (kH / 2.0))) + 8;
    uint8_t colour = 1;
    for (int x = kW / 2 - half; x < kW / 2 + half; ++x) {
      if (rng() % 6 == 0) colour = static_cast<uint8_t>(1 + rng() % 200);
      f.pixels[size_t(y) * kW + size_t(x)] = colour;
    }
  }
  return f;
}

std::string FigureSet(std::mt19937& rng, int16_t dy) {
  std::vector<vdtest::SpriteFrame> frames;
  for (int d = 0; d < 8; ++d)
    for (int k = 0; k < kFrames; ++k) frames.push_back(FigureFrame(rng, -kW / 2, dy));
  return vdtest::SpriteSetEntry(frames, vdtest::CodedPalette(0x0841));
}

// A folder with the walking sets (body and shadow) of figures 1 and 2, made
// once for the whole run. All their directions fit the body cache of the
// largest memory class, so the street draws from the cache only.
struct Street {
  Street() : dir(true) {
    std::mt19937 rng(7);
    vdtest::SpriteArchives role;
    for (int code = 1; code <= 2; ++code) {
      std::string n = std::to_string(code);
      std::string archive = "role\\boy0" + n + ".mrg";
      role.Add(archive, "role\\m" + n + "0000.cp1", FigureSet(rng, -kH + 10))
          .Add(archive, "role\\b" + n + "0s.cp1", FigureSet(rng, -20));
    }
    role.WriteTo(dir);
    dir.WriteFile("dat\\item3.dat", "");
    mr = std::make_unique<Tmainrole>();
    mr->SetBudgets(3);
  }
  vdtest::TempDir dir;
  std::unique_ptr<Tmainrole> mr;
};

Street& TheStreet() {
  static Street s;
  return s;
}

void BM_ComposeOneDirection(benchmark::State& state) {
  Tmainrole& m = *TheStreet().mr;
  int32_t slot;
  for (auto _ : state) {
    m.FreeBodySet(0);
    m.GetBodySet(1, 1, 3, 0, slot);
    benchmark::DoNotOptimize(slot);
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
  state.SetBytesProcessed(state.iterations() * kFrames * int64_t{kW} * kH);
}
BENCHMARK(BM_ComposeOneDirection)->Unit(benchmark::kMicrosecond);

void BM_DrawCrowdedStreet(benchmark::State& state) {
  Tmainrole& m = *TheStreet().mr;
  std::mt19937 rng(3);
  struct Figure {
    int32_t x, y, dir, frame;
    uint32_t code;
  };
  std::vector<Figure> crowd(300);
  for (Figure& f : crowd) {
    f = {static_cast<int32_t>(rng() % 800), static_cast<int32_t>(60 + rng() % 600), static_cast<int32_t>(rng() % 8),
         static_cast<int32_t>(rng() % kFrames), static_cast<uint32_t>(1 + rng() % 2)};
  }
  std::array<uint16_t, 3> looks{kNoLookId, 0, 0};
  auto drawAll = [&] {
    for (const Figure& f : crowd) {
      looks[0] = kNoLookId;
      m.DrawRole(f.x, f.y, nullptr, f.code, 1, f.dir, f.frame, looks, BackBuffer, 0, 0, 1, 0, 0, 0);
    }
  };
  drawAll();  // composes every set once
  for (auto _ : state) {
    drawAll();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(crowd.size()));
}
BENCHMARK(BM_DrawCrowdedStreet)->Unit(benchmark::kMillisecond);

}  // namespace
