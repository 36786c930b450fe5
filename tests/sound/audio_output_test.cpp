// The audio devices: the capture device plays by the host's clock; the SDL
// device starts on the dummy driver where there is no sound card.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/audio_capture.h"
#include "platform/headless_host.h"

namespace {

TEST(CaptureAudio, PlaysQueuedFramesByTheClock) {
  platform::ScopedHeadlessHost host;
  platform::CaptureAudio dev(22050);
  std::vector<int16_t> frames(2 * 1000, 7);
  dev.Queue(frames.data(), 1000);
  EXPECT_EQ(dev.QueuedFrames(), 1000u);
  host->Advance(20);
  EXPECT_EQ(dev.QueuedFrames(), 1000u - 441);
  host->Advance(1000);
  EXPECT_EQ(dev.QueuedFrames(), 0u);  // ran dry
  // What is queued after a dry spell plays from then on, not in the past.
  dev.Queue(frames.data(), 100);
  EXPECT_EQ(dev.QueuedFrames(), 100u);
  host->Advance(1);
  EXPECT_EQ(dev.QueuedFrames(), 100u - 22);
  EXPECT_EQ(dev.Frames(), 1100u);
  EXPECT_EQ(dev.Right(1099), 7);
}

TEST(CaptureAudio, ScopedDeviceIsWhatTheGameOpens) {
  {
    platform::ScopedCaptureAudio audio(true, 8000);
    auto out = platform::OpenAudioOutput();
    ASSERT_TRUE(out);
    EXPECT_EQ(out.get(), &audio.Device());
    EXPECT_EQ(out->SampleRate(), 8000);
  }
  {
    platform::ScopedCaptureAudio none(false);
    EXPECT_FALSE(platform::OpenAudioOutput());
    EXPECT_EQ(none.Opened(), 1);
  }
}

TEST(SdlAudio, OpensOnTheDummyDriver) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto out = platform::OpenAudioOutput();
  ASSERT_TRUE(out);
  EXPECT_EQ(out->SampleRate(), 44100);
  std::vector<int16_t> frames(2 * 441, 0);
  out->Queue(frames.data(), 441);
  EXPECT_LE(out->QueuedFrames(), 441u);
}

}  // namespace
