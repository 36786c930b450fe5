#include "resources/music_player.h"

#include <algorithm>

#include "resources/sound_mixer.h"

namespace {
// Frames read from the stream at a time while topping up.
constexpr uint32_t kReadFrames = 4096;
}  // namespace

TMusicPlayer::TMusicPlayer(int OutputRate) : FOutputRate(OutputRate) {}

void TMusicPlayer::SetStream(TCustomWaveStream* Stream) {
  FStream = Stream;
  FPlaying = false;
  RecreateBuffer();
}

void TMusicPlayer::RecreateBuffer() {
  FHead = FCount = 0;
  FPos = 0;
  FEnded = false;
  if (!FStream) {
    FCapacity = 0;
    FRing.clear();
    return;
  }
  const TWaveFormat& f = FStream->Format();
  FChannels = f.Channels;
  FCapacity = std::max<uint32_t>(1, static_cast<uint32_t>(uint64_t{f.SamplesPerSec} * kBufferMs / 1000));
  FRing.assign(static_cast<size_t>(FCapacity) * FChannels, 0);
  FStream->Position = 0;
}

void TMusicPlayer::Play() {
  if (FStream) FPlaying = true;
}

void TMusicPlayer::Stop() {
  FPlaying = false;
}

void TMusicPlayer::Update() {
  if (!FPlaying || !FStream) return;
  const TWaveFormat& f = FStream->Format();
  const uint32_t frameBytes = f.FrameBytes();
  while (FCount < FCapacity && !FEnded) {
    uint32_t want = std::min(FCapacity - FCount, kReadFrames);
    FBytes.resize(static_cast<size_t>(want) * frameBytes);
    int32_t got = FStream->Read(FBytes.data(), static_cast<int32_t>(FBytes.size()));
    uint32_t frames = static_cast<uint32_t>(got) / frameBytes;
    FDecoded.resize(static_cast<size_t>(frames) * FChannels);
    DecodePcmFrames(f, FBytes.data(), frames, FDecoded.data());
    for (uint32_t k = 0; k < frames; ++k) {
      uint32_t slot = (FHead + FCount + k) % FCapacity;
      for (uint32_t c = 0; c < FChannels; ++c) FRing[slot * FChannels + c] = FDecoded[k * FChannels + c];
    }
    FCount += frames;
    if (frames < want) {
      // The end of the data: a looped track starts over (a track without one
      // whole frame would loop for ever on nothing, so it ends instead).
      if (Looped && FStream->GetSize() >= static_cast<int32_t>(frameBytes))
        FStream->Position = 0;
      else
        FEnded = true;
    }
  }
}

void TMusicPlayer::MixInto(int32_t* Acc, uint32_t Count) {
  if (!FPlaying || !FStream) return;
  const uint64_t step = FrameStep(FStream->Format().SamplesPerSec, Frequency, FOutputRate);
  const int32_t gain = VolumeToGain(Volume);
  const uint32_t ch = FChannels;
  for (uint32_t i = 0; i < Count; ++i) {
    uint64_t idx = FPos >> 32;
    if (idx >= FCount) {
      // Ran dry: at the end of an unlooped track the player stops; otherwise
      // the next refill catches up and the rest of this stretch is silent.
      if (FEnded) FPlaying = false;
      break;
    }
    uint64_t next = idx + 1 < FCount ? idx + 1 : idx;
    int32_t frac = static_cast<int32_t>((FPos >> 17) & 0x7FFF);
    const int16_t* a = &FRing[((FHead + idx) % FCapacity) * ch];
    const int16_t* b = &FRing[((FHead + next) % FCapacity) * ch];
    int32_t l = a[0] + (((b[0] - a[0]) * frac) >> 15);
    int32_t r = ch == 2 ? a[1] + (((b[1] - a[1]) * frac) >> 15) : l;
    Acc[2 * i] += (l * gain) >> 15;
    Acc[2 * i + 1] += (r * gain) >> 15;
    FPos += step;
  }
  uint32_t used = static_cast<uint32_t>(std::min<uint64_t>(FPos >> 32, FCount));
  FHead = (FHead + used) % FCapacity;
  FCount -= used;
  FPos -= static_cast<uint64_t>(used) << 32;
  if (FEnded && FCount == 0) FPlaying = false;
}
