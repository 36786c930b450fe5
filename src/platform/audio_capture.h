#pragma once
// An audio device without sound for tests and headless runs: it keeps every
// frame queued to it, and plays them at its rate by the host's clock, so a
// test that advances the clock 20 ms per frame sees the game mix exactly one
// frame's worth each time.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio_output.h"

namespace platform {

class CaptureAudio : public AudioOutput {
 public:
  explicit CaptureAudio(int Rate = 22050);

  int SampleRate() const override { return rate_; }
  uint32_t QueuedFrames() override;
  void Queue(const int16_t* Frames, uint32_t Count) override;

  // Every sample queued so far, left and right interleaved.
  const std::vector<int16_t>& Samples() const { return samples_; }
  size_t Frames() const { return samples_.size() / 2; }
  int16_t Left(size_t Frame) const { return samples_.at(Frame * 2); }
  int16_t Right(size_t Frame) const { return samples_.at(Frame * 2 + 1); }

 private:
  int rate_;
  std::vector<int16_t> samples_;
  bool started_ = false;
  uint64_t startMs_ = 0;
  uint64_t played_ = 0;  // frames the clock has played, never more than were queued
  uint64_t lastClockFrames_ = 0;
};

// Makes OpenAudioOutput hand out a capture device (or, with Available false,
// report that there is no device) for the lifetime of the object.
class ScopedCaptureAudio {
 public:
  explicit ScopedCaptureAudio(bool Available = true, int Rate = 22050);
  ~ScopedCaptureAudio();
  ScopedCaptureAudio(const ScopedCaptureAudio&) = delete;
  ScopedCaptureAudio& operator=(const ScopedCaptureAudio&) = delete;

  CaptureAudio& Device() { return *device_; }
  // How often the game asked for a device.
  int Opened() const { return opened_; }

 private:
  std::shared_ptr<CaptureAudio> device_;
  int opened_ = 0;
};

}  // namespace platform
