// Mixing one 20 ms frame of sound at the device's 44.1 kHz: 17 effects at
// once (every effect slot busy, in all four PCM layouts and rates that need
// resampling) plus the streamed music with its per-frame refill.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "resources/sound_mixer.h"

namespace {

constexpr int kOutputRate = 44100;
constexpr uint32_t kFrameFrames = kOutputRate * 20 / 1000;

// The music track, 16-bit stereo at 22.05 kHz, from memory.
class MemoryWaveStream : public TCustomWaveStream {
 public:
  explicit MemoryWaveStream(int frames) : bytes_(static_cast<size_t>(frames) * 4) {
    FFormat = TWaveFormat{1, 2, 22050, 22050 * 4, 4, 16};
    for (size_t i = 0; i < bytes_.size(); ++i) bytes_[i] = static_cast<uint8_t>(i * 2654435761u >> 24);
  }
  int32_t GetSize() const override { return static_cast<int32_t>(bytes_.size()); }

 protected:
  void ReadWave(void* Buffer, int32_t Count) override {
    std::memcpy(Buffer, bytes_.data() + Position, static_cast<size_t>(Count));
  }

 private:
  std::vector<uint8_t> bytes_;
};

std::shared_ptr<const TPcmSound> Effect(int i) {
  static const uint32_t rates[] = {11025, 22050, 44100, 16000};
  auto s = std::make_shared<TPcmSound>();
  s->Rate = rates[i % 4];
  s->Channels = static_cast<uint16_t>(1 + i % 2);
  s->Samples.resize(static_cast<size_t>(s->Rate) * s->Channels);  // one second
  for (size_t k = 0; k < s->Samples.size(); ++k)
    s->Samples[k] = static_cast<int16_t>((k * 37 + i * 1000) % 20000 - 10000);
  return s;
}

void BM_MixFrame17EffectsAndMusic(benchmark::State& state) {
  TSoundMixer mixer(kOutputRate);
  MemoryWaveStream track(22050 * 10);
  mixer.Music().SetStream(&track);
  mixer.Music().Looped = true;
  mixer.Music().Play();
  for (int i = 0; i < 17; ++i) mixer.StartVoice(static_cast<uint32_t>(i + 1), Effect(i), true, -300 * (i % 3), 0);
  std::vector<int16_t> out(kFrameFrames * 2);
  for (auto _ : state) {
    mixer.Music().Update();
    mixer.Mix(out.data(), kFrameFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = static_cast<double>(mixer.VoiceCount());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kFrameFrames);
}
BENCHMARK(BM_MixFrame17EffectsAndMusic);

}  // namespace
