#include "platform/audio_output.h"

#include <SDL.h>

namespace platform {

namespace {

constexpr int kDeviceRate = 44100;
// About 23 ms per device period at 44.1 kHz: short enough that the queue the
// game keeps ahead is what sets the delay.
constexpr Uint16 kDeviceSamples = 1024;

class SdlAudioOutput : public AudioOutput {
 public:
  ~SdlAudioOutput() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Start() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystemUp_ = true;
    SDL_AudioSpec want{};
    want.freq = kDeviceRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kDeviceSamples;
    want.callback = nullptr;  // queued audio: the game pushes, SDL never calls back into it
    // No changes allowed: SDL converts to whatever the hardware wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  int SampleRate() const override { return kDeviceRate; }
  uint32_t QueuedFrames() override { return SDL_GetQueuedAudioSize(device_) / 4; }
  void Queue(const int16_t* Frames, uint32_t Count) override {
    if (Count > 0) SDL_QueueAudio(device_, Frames, Count * 4);
  }

 private:
  SDL_AudioDeviceID device_ = 0;
  bool subsystemUp_ = false;
};

std::function<std::shared_ptr<AudioOutput>()>& Factory() {
  static std::function<std::shared_ptr<AudioOutput>()> factory;
  return factory;
}

}  // namespace

std::shared_ptr<AudioOutput> OpenAudioOutput() {
  if (Factory()) return Factory()();
  auto out = std::make_shared<SdlAudioOutput>();
  if (!out->Start()) return nullptr;
  return out;
}

void SetAudioOutputFactory(std::function<std::shared_ptr<AudioOutput>()> F) {
  Factory() = std::move(F);
}

}  // namespace platform
