#pragma once
// The music player: streams one track from a wave stream through a buffer
// of 2,000 ms that the game refills once per frame, so a track is never
// loaded whole. It reads nothing by itself and has no thread of its own.
#include <cstdint>
#include <vector>

#include "resources/wave_stream.h"

class TMusicPlayer {
 public:
  static constexpr uint32_t kBufferMs = 2000;

  explicit TMusicPlayer(int OutputRate);

  // The stream to play (not owned; nullptr detaches it). Its format must be playable.
  void SetStream(TCustomWaveStream* Stream);
  TCustomWaveStream* Stream() const { return FStream; }

  // Empties the buffer and rewinds the stream, sized for the stream's format.
  void RecreateBuffer();
  // Plays from where it stood; a track stopped and played again goes on.
  void Play();
  void Stop();
  bool Playing() const { return FPlaying; }

  // Tops the buffer up from the stream; a looped track wraps to its start.
  // Errors of the stream's source reach the caller.
  void Update();
  // Adds the next Count output frames of the track to Acc (left, right).
  void MixInto(int32_t* Acc, uint32_t Count);

  uint32_t BufferedFrames() const { return FCount; }
  uint32_t BufferCapacity() const { return FCapacity; }

  bool Looped = false;
  int32_t Volume = 0;     // hundredths of a decibel, 0 = full
  int32_t Frequency = 0;  // Hz, 0 = the track's own rate

 private:
  int FOutputRate;
  TCustomWaveStream* FStream = nullptr;
  bool FPlaying = false;
  bool FEnded = false;  // the stream has given its last frame (not looped)
  uint16_t FChannels = 1;
  // Ring of decoded frames.
  std::vector<int16_t> FRing;
  uint32_t FCapacity = 0;
  uint32_t FHead = 0;
  uint32_t FCount = 0;
  uint64_t FPos = 0;  // from the ring's head, 32.32 fixed point
  std::vector<uint8_t> FBytes;
  std::vector<int16_t> FDecoded;
};
