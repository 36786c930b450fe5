#include "platform/audio_capture.h"

#include "platform/host.h"

namespace platform {

CaptureAudio::CaptureAudio(int Rate) : rate_(Rate) {}

uint32_t CaptureAudio::QueuedFrames() {
  // Frames are counted from the total elapsed time, so no rounding builds up.
  // The device starts playing when it is first used, by whatever host is installed then.
  uint64_t now = MonotonicMs();
  if (!started_) {
    started_ = true;
    startMs_ = now;
  }
  uint64_t elapsed = now >= startMs_ ? now - startMs_ : 0;
  uint64_t clockFrames = elapsed * static_cast<uint64_t>(rate_) / 1000;
  if (clockFrames < lastClockFrames_) clockFrames = lastClockFrames_;
  uint64_t queued = Frames();
  played_ += clockFrames - lastClockFrames_;
  lastClockFrames_ = clockFrames;
  // A dry queue plays silence; what is queued later starts from now.
  if (played_ > queued) played_ = queued;
  return static_cast<uint32_t>(queued - played_);
}

void CaptureAudio::Queue(const int16_t* Frames, uint32_t Count) {
  QueuedFrames();  // settle the clock first, so a dry spell is not charged to these frames
  samples_.insert(samples_.end(), Frames, Frames + static_cast<size_t>(Count) * 2);
}

ScopedCaptureAudio::ScopedCaptureAudio(bool Available, int Rate) : device_(std::make_shared<CaptureAudio>(Rate)) {
  SetAudioOutputFactory([this, Available]() -> std::shared_ptr<AudioOutput> {
    ++opened_;
    if (!Available) return nullptr;
    return device_;
  });
}

ScopedCaptureAudio::~ScopedCaptureAudio() {
  SetAudioOutputFactory({});
}

}  // namespace platform
