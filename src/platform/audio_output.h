#pragma once
// The audio device: mixed sound goes out as signed 16-bit stereo frames
// (left, right) at the device's rate. The game mixes on its own thread each
// frame and queues a little ahead; the device plays what is queued and
// silence when the queue runs dry. Nothing of the game runs on the device's
// thread.
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Frames per second.
  virtual int SampleRate() const = 0;
  // Frames queued and not yet played.
  virtual uint32_t QueuedFrames() = 0;
  // Queues Count frames of interleaved left/right samples.
  virtual void Queue(const int16_t* Frames, uint32_t Count) = 0;
};

// Starts the audio device; nullptr when there is none (no sound card, no
// audio server). Tests install their own device through SetAudioOutputFactory.
std::shared_ptr<AudioOutput> OpenAudioOutput();

// Replaces the device OpenAudioOutput starts; an empty function restores the
// SDL device.
void SetAudioOutputFactory(std::function<std::shared_ptr<AudioOutput>()> Factory);

}  // namespace platform
