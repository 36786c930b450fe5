// Presenting one composed 800x600 frame through the platform layer.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/headless_host.h"

// Times a headless host presenting one patterned 16-bit frame, filled once before the timed loop.
static void BM_PresentFrameHeadless(benchmark::State& state) {
  platform::HeadlessHost host;
  std::vector<uint16_t> frame(800 * 600);
  // Keeps bits 16 to 31 of the product, so i = 1 gives 0x9E37.
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
  for (auto _ : state) {
    host.Present(frame.data(), 800);
    benchmark::DoNotOptimize(host.LastFrame().data());
  }
  // Two bytes a pixel make 960,000 per frame.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 800 * 600 * 2);
}
BENCHMARK(BM_PresentFrameHeadless);
