// One battle frame with ten skill effects playing at once on the 800 x 600
// back buffer: lead-ins at casters, flights of the path and fan kinds, and
// effects at their targets, all drawn additively through the picture cache.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "data/cache_pictures.h"
#include "data/kf_manager.h"
#include "platform/headless_host.h"
#include "resources/plain_pic.h"
#include "support/effect_writer.h"
#include "support/temp_dir.h"

namespace {

// An effect of 24 frames, each of three 96 x 96 pictures around the anchor;
// frames 0..3 are lead-in, the rest flight.
vdtest::EffectEntry BenchEffect(uint8_t kind) {
  vdtest::EffectEntry e;
  e.kind = kind;
  e.leadIn = 3;
  e.delay = 30;
  e.sound1 = "S1";
  e.sound1Frame = 5;
  for (int k = 0; k < 24; ++k) {
    vdtest::EffectFrame f;
    if (k > 3) f.elements.push_back({0, 0, 0, "160"});
    for (int p = 0; p < 3; ++p) {
      const std::string name = std::to_string(600 + (k + p) % 8);
      f.elements.push_back(
          {static_cast<int16_t>(-20 + 20 * p), static_cast<int16_t>(10 * p), 0, name, 0, 0, 0, 0, 96, 96});
    }
    e.frames.push_back(f);
  }
  return e;
}

void BM_TenEffectsOneFrame(benchmark::State& state) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  vdtest::KFArchiveSet set;
  const uint8_t kinds[10] = {0, 1, 2, 3, 4, 5, 6, 9, 10, 11};
  for (int k = 0; k < 10; ++k)
    set.Add("dat\\KKF.dat", std::to_string(110001 + k), vdtest::EffectEntryBytes(BenchEffect(kinds[k])));
  for (int p = 0; p < 8; ++p) {
    std::vector<uint16_t> px(96 * 96);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint16_t>(0x0821 * ((i / 7 + p) % 12));
    set.Add("pic\\KongFu.mrg", std::to_string(600 + p), vdtest::Pixels8(96, 96, px));
  }
  set.WriteTo(dir);

  Tvr_CachePictures cache;
  cache.SetBudget(Tvr_CachePictures::BudgetOfMemoryClass(3));
  vr_CachePictures = &cache;
  std::unique_ptr<TVQ_KFManager> kf = TVQ_KFManager::Create();
  vr_KFManager = kf.get();
  BackBuffer.SetSize(kBackBufferWidth, kBackBufferHeight);

  std::vector<int32_t> handles;
  for (int k = 0; k < 10; ++k) {
    int32_t pose = 0;
    handles.push_back(kf->StartSkillEffect(110001 + k, pose, 1000 + k));
  }
  int64_t ended = 0;
  for (auto _ : state) {
    host->Advance(20);
    for (int k = 0; k < 10; ++k) {
      const int32_t cx = 100 + 60 * k, cy = 450 - 20 * k;
      ended += kf->PlaySkillEffect(handles[static_cast<size_t>(k)], cx, cy, 700 - 50 * k, 120 + 15 * k);
    }
    benchmark::DoNotOptimize(BackBuffer.Pixels);
  }
  state.counters["plays_ended"] = static_cast<double>(ended);
  state.SetItemsProcessed(state.iterations() * 10);
  vr_KFManager = nullptr;
  vr_CachePictures = nullptr;
}
BENCHMARK(BM_TenEffectsOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
