// The music player's buffer: filled from its stream a frame at a time,
// never holding more than 2,000 ms, looping or ending with the track.
#include "resources/music_player.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A track in memory: 16-bit mono samples 0, 1, 2, ...
class MemoryWaveStream : public TCustomWaveStream {
 public:
  MemoryWaveStream(uint32_t rate, int frames) : samples_(static_cast<size_t>(frames)) {
    // Mono 16-bit PCM has two bytes to a frame, hence the byte rate of rate * 2 and a block size
    // of 2.
    FFormat = TWaveFormat{1, 1, rate, rate * 2, 2, 16};
    for (int k = 0; k < frames; ++k) samples_[static_cast<size_t>(k)] = static_cast<int16_t>(k);
  }
  int32_t GetSize() const override { return static_cast<int32_t>(samples_.size() * 2); }
  int reads = 0;

 protected:
  // Copies from Position without moving it or checking Count; the caller has to keep Position +
  // Count within GetSize().
  void ReadWave(void* Buffer, int32_t Count) override {
    ++reads;
    std::memcpy(Buffer, reinterpret_cast<const uint8_t*>(samples_.data()) + Position, static_cast<size_t>(Count));
  }

 private:
  std::vector<int16_t> samples_;
};

// MixInto adds to interleaved stereo sums, so the buffer starts at zero and the left channel sits
// at the even indices. While the player runs, each call uses up its frames and the next one
// continues from there.
std::vector<int32_t> MixLeft(TMusicPlayer& p, uint32_t frames) {
  std::vector<int32_t> acc(frames * 2, 0);
  p.MixInto(acc.data(), frames);
  std::vector<int32_t> left(frames);
  for (uint32_t k = 0; k < frames; ++k) left[k] = acc[2 * k];
  return left;
}

TEST(MusicPlayer, HoldsTwoSecondsAndRefillsWhatWasPlayed) {
  MemoryWaveStream s(8000, 8000 * 5);
  TMusicPlayer p(8000);
  p.SetStream(&s);
  p.Looped = true;
  p.Play();
  p.Update();
  EXPECT_EQ(p.BufferCapacity(), 16000u);
  EXPECT_EQ(p.BufferedFrames(), 16000u);
  EXPECT_EQ(s.Position, 32000);  // only two seconds were read of five

  std::vector<int32_t> left = MixLeft(p, 160);
  EXPECT_EQ(left.front(), 0);
  EXPECT_EQ(left.back(), 159);
  EXPECT_EQ(p.BufferedFrames(), 16000u - 160);
  p.Update();
  EXPECT_EQ(p.BufferedFrames(), 16000u);
  // The 160 frames mixed made room for 160 new ones of two bytes: 32000 + 320.
  EXPECT_EQ(s.Position, 32320);
}

TEST(MusicPlayer, LoopsOrEndsWithTheTrack) {
  for (bool looped : {true, false}) {
    SCOPED_TRACE(looped);
    MemoryWaveStream s(8000, 100);
    TMusicPlayer p(8000);
    p.SetStream(&s);
    p.Looped = looped;
    p.Play();
    p.Update();
    std::vector<int32_t> left = MixLeft(p, 250);
    EXPECT_EQ(left[99], 99);
    // The mix runs past the 100-frame track: looped, frame 150 is sample 50 and frame 201 is
    // sample 1 of the third pass.
    EXPECT_EQ(left[150], looped ? 50 : 0);
    EXPECT_EQ(left[201], looped ? 1 : 0);
    EXPECT_EQ(p.Playing(), looped);
  }
}

TEST(MusicPlayer, StopKeepsThePlaceAndRecreatingRewinds) {
  MemoryWaveStream s(8000, 1000);
  TMusicPlayer p(8000);
  p.SetStream(&s);
  p.Play();
  p.Update();
  MixLeft(p, 300);
  p.Stop();
  EXPECT_EQ(MixLeft(p, 10)[0], 0);  // stopped: silent
  p.Update();
  p.Play();
  // Neither the silent mix nor the update while stopped used up frames: 300 were played, so sample
  // 300 is next.
  EXPECT_EQ(MixLeft(p, 10)[0], 300);
  p.RecreateBuffer();
  p.Update();
  EXPECT_EQ(MixLeft(p, 10)[0], 0);
  EXPECT_EQ(MixLeft(p, 10)[0], 10);
}

}  // namespace
