#pragma once
// The mixer behind the sound manager: effects play from memory as voices
// (several copies of one sound may overlap), the music plays from the music
// player's buffer, and Mix adds them up into one stream of 16-bit stereo
// frames at the device's rate. Everything runs on the game's thread.
//
// Volumes are in hundredths of a decibel, 0 being full volume and -10000
// silence; a frequency is the rate in Hz a sound is played at, 0 being its
// own rate.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "resources/music_player.h"
#include "resources/wave_stream.h"

// A sound decoded to 16-bit samples, interleaved when stereo.
struct TPcmSound {
  uint32_t Rate = 0;
  uint16_t Channels = 1;
  std::vector<int16_t> Samples;

  uint32_t Frames() const { return static_cast<uint32_t>(Samples.size() / Channels); }
};

// Decodes the whole frames of Bytes (8-bit unsigned, 16-, 24- or 32-bit
// signed PCM, the wider ones cut to their top 16 bits); Format must be
// playable. A trailing partial frame is dropped.
TPcmSound DecodePcm(const TWaveFormat& Format, const uint8_t* Bytes, size_t Size);
// Decodes Frames whole frames into Out (Frames * Channels samples).
void DecodePcmFrames(const TWaveFormat& Format, const uint8_t* Bytes, uint32_t Frames, int16_t* Out);

// Linear gain in 32768ths for a volume in hundredths of a decibel.
int32_t VolumeToGain(int32_t Volume);
// How far one output frame moves through a sound, in 32.32 fixed point.
uint64_t FrameStep(uint32_t SoundRate, int32_t Frequency, int OutputRate);

class TSoundMixer {
 public:
  // Effects beyond this many at once push out the one that started first.
  static constexpr size_t kMaxVoices = 32;

  explicit TSoundMixer(int OutputRate);

  int OutputRate() const { return FOutputRate; }

  // Starts one more copy of Sound for the owner (a wave item).
  void StartVoice(uint32_t Owner, std::shared_ptr<const TPcmSound> Sound, bool Loop, int32_t Volume, int32_t Frequency);
  void StopOwner(uint32_t Owner);
  // Copies of the owner's sound playing now.
  int Playing(uint32_t Owner) const;
  size_t VoiceCount() const { return FVoices.size(); }

  TMusicPlayer& Music() { return FMusic; }

  // Mixes the next Count frames of every voice and the music into Out
  // (left, right interleaved); voices that reach their end are dropped.
  void Mix(int16_t* Out, uint32_t Count);

 private:
  struct TVoice {
    uint32_t Owner;
    std::shared_ptr<const TPcmSound> Sound;
    bool Loop;
    int32_t Gain;
    uint64_t Step;
    uint64_t Pos = 0;  // frames, 32.32 fixed point
  };
  // Adds Count frames of the voice to Acc; false once it has ended.
  static bool MixVoice(TVoice& Voice, int32_t* Acc, uint32_t Count);

  int FOutputRate;
  std::vector<TVoice> FVoices;
  std::vector<int32_t> FAcc;
  TMusicPlayer FMusic;
};
