/*
 * Turns PCM bytes into 16-bit samples and sums the playing sounds into one stereo stream.
 * StartVoice works out a voice's gain and step once, so mixing only has to advance positions. Mix
 * zeroes a 32-bit accumulator, lets the voices and then the music add to it, and narrows the sums
 * at the end. FVoices stays in start order, which eviction relies on.
 */
#include "resources/sound_mixer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kFullGain = 32768;
constexpr int32_t kSilentVolume = -10000;

int16_t ClipSample(int32_t v) {
  return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

}  // namespace

void DecodePcmFrames(const TWaveFormat& Format, const uint8_t* Bytes, uint32_t Frames, int16_t* Out) {
  size_t n = static_cast<size_t>(Frames) * Format.Channels;
  // Wider samples keep their top 16 bits: the last two bytes of each.
  auto top16 = [&](size_t width) {
    for (size_t i = 0; i < n; ++i) {
      const uint8_t* p = Bytes + width * i + (width - 2);
      Out[i] = static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
    }
  };
  switch (Format.BitsPerSample) {
    case 8:
      // Unsigned bytes are centred on 128: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
      for (size_t i = 0; i < n; ++i) Out[i] = static_cast<int16_t>((Bytes[i] - 128) * 256);
      break;
    case 24:
      top16(3);
      break;
    case 32:
      top16(4);
      break;
    default:
      top16(2);
      break;
  }
}

TPcmSound DecodePcm(const TWaveFormat& Format, const uint8_t* Bytes, size_t Size) {
  TPcmSound s;
  s.Rate = Format.SamplesPerSec;
  s.Channels = Format.Channels;
  // An unplayable format could make FrameBytes zero and this division fail, hence the
  // precondition.
  uint32_t frames = static_cast<uint32_t>(Size / Format.FrameBytes());
  s.Samples.resize(static_cast<size_t>(frames) * s.Channels);
  DecodePcmFrames(Format, Bytes, frames, s.Samples.data());
  return s;
}

int32_t VolumeToGain(int32_t Volume) {
  if (Volume >= 0) return kFullGain;
  if (Volume <= kSilentVolume) return 0;
  // 2000 is 20 dB in hundredths: -600 gives 32768 * 10^-0.3, about 16423, roughly half amplitude.
  return static_cast<int32_t>(std::lround(kFullGain * std::pow(10.0, Volume / 2000.0)));
}

uint64_t FrameStep(uint32_t SoundRate, int32_t Frequency, int OutputRate) {
  // The range a sound buffer's frequency can be set to; 0 keeps the sound's own.
  uint32_t rate = Frequency == 0 ? SoundRate : static_cast<uint32_t>(std::clamp(Frequency, 100, 200000));
  // A 22050 Hz sound on a 44100 Hz device steps 0x80000000, half a frame.
  return (static_cast<uint64_t>(rate) << 32) / static_cast<uint64_t>(OutputRate);
}

TSoundMixer::TSoundMixer(int OutputRate) : FOutputRate(OutputRate), FMusic(OutputRate) {
  FVoices.reserve(kMaxVoices);
}

void TSoundMixer::StartVoice(uint32_t Owner, std::shared_ptr<const TPcmSound> Sound, bool Loop, int32_t Volume,
                             int32_t Frequency) {
  // An empty sound would give MixVoice a length of zero, and looping it would divide by zero.
  if (!Sound || Sound->Frames() == 0) return;
  if (FVoices.size() >= kMaxVoices) FVoices.erase(FVoices.begin());
  uint64_t step = FrameStep(Sound->Rate, Frequency, FOutputRate);
  FVoices.push_back(TVoice{Owner, std::move(Sound), Loop, VolumeToGain(Volume), step});
}

void TSoundMixer::StopOwner(uint32_t Owner) {
  std::erase_if(FVoices, [Owner](const TVoice& v) { return v.Owner == Owner; });
}

int TSoundMixer::Playing(uint32_t Owner) const {
  return static_cast<int>(
      std::count_if(FVoices.begin(), FVoices.end(), [Owner](const TVoice& v) { return v.Owner == Owner; }));
}

bool TSoundMixer::MixVoice(TVoice& V, int32_t* Acc, uint32_t Count) {
  const TPcmSound& s = *V.Sound;
  const uint64_t frames = s.Frames();
  const uint64_t length = frames << 32;
  const int16_t* d = s.Samples.data();
  const uint32_t ch = s.Channels;
  for (uint32_t i = 0; i < Count; ++i) {
    if (V.Pos >= length) {
      if (!V.Loop) return false;
      // The remainder keeps the fraction, so a loop joins without drift, even when one step
      // exceeds the whole sound.
      V.Pos %= length;
    }
    uint64_t idx = V.Pos >> 32;
    // The last frame blends into the first when looping, otherwise with itself, so nothing past
    // the samples is read.
    uint64_t next = idx + 1 < frames ? idx + 1 : (V.Loop ? 0 : idx);
    // 15 bits of fraction keep (b - a) * frac inside 32 bits.
    int32_t frac = static_cast<int32_t>((V.Pos >> 17) & 0x7FFF);
    const int16_t* a = d + idx * ch;
    const int16_t* b = d + next * ch;
    int32_t l = a[0] + (((b[0] - a[0]) * frac) >> 15);
    int32_t r = ch == 2 ? a[1] + (((b[1] - a[1]) * frac) >> 15) : l;
    Acc[2 * i] += (l * V.Gain) >> 15;
    Acc[2 * i + 1] += (r * V.Gain) >> 15;
    V.Pos += V.Step;
  }
  // A voice that ends exactly with the block is dropped now, not at the next Mix.
  return V.Loop || V.Pos < length;
}

void TSoundMixer::Mix(int16_t* Out, uint32_t Count) {
  FAcc.assign(static_cast<size_t>(Count) * 2, 0);
  std::erase_if(FVoices, [&](TVoice& v) { return !MixVoice(v, FAcc.data(), Count); });
  FMusic.MixInto(FAcc.data(), Count);
  // Clipping after the full sum lets opposite peaks cancel: 30000 + 10000 - 15000 stays 25000.
  for (size_t i = 0; i < FAcc.size(); ++i) Out[i] = ClipSample(FAcc[i]);
}
