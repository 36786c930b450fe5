// The sound manager over a capture device: effects in their slots, the
// repeat filter, stopping, looping and streamed music.
#include "resources/sound_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/file_log.h"
#include "base/frame_tick.h"
#include "platform/audio_capture.h"
#include "platform/gbk_text.h"
#include "platform/headless_host.h"
#include "support/archive_writer.h"
#include "support/temp_dir.h"
#include "support/text_store.h"
#include "support/wav_writer.h"

namespace {

constexpr uint32_t kRate = 22050;  // the capture device's rate too, so frames map one to one
// What one pump queues on an empty device: the whole mix-ahead span. Tests that expect exactly
// this count must let the device drain first.
constexpr size_t kFirstPump = kRate * TsoundForm::kMixAheadMs / 1000;  // 1323
constexpr size_t kPerFrame = kRate * 20 / 1000;                        // 441

// 8-bit samples are unsigned around 128, so a value plays as (value - 128) * 256: 0x90 gives 4096.
// The default 40 frames are far shorter than one pump, so a single pump plays such an effect to
// its end.
std::string Effect8(uint8_t value, size_t frames = 40) {
  return vdtest::PcmWav8(kRate, 1, std::vector<uint8_t>(frames, value));
}

std::string EffectName(int i) {
  return (i < 10 ? "sg0" : "sg") + std::to_string(i);
}

// A track longer than the 2,000 ms music buffer, every frame telling its position.
constexpr int kLongTrack = kRate * 3;
// The track has 66150 frames, more than int16_t can count, so values start over at 30000. The
// inner modulo models the loop: frame 66149 is 6149 and frame 66150 is 0 again.
int16_t LongTrackAt(size_t k) {
  return static_cast<int16_t>(k % kLongTrack % 30000);
}
constexpr int kShortTrack = 1000;
// Runs from -1 down to -1000, so its samples can be mistaken neither for silence nor for those of
// the long track, which are zero or above.
int16_t ShortTrackAt(size_t k) {
  return static_cast<int16_t>(-1 - static_cast<int>(k % kShortTrack));
}

// SetUp only writes the archives; each test calls Start() to create the form, after adding files
// of its own if it needs them. TearDown frees the form while the members, the capture device among
// them, still exist.
class SoundFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vdtest::ArchiveWriter sounds;
    // Each effect gets its own sample level, 129 to 148, and so its own sound data.
    for (int i = 1; i <= 20; ++i) sounds.Add(EffectName(i), Effect8(static_cast<uint8_t>(128 + i)));
    sounds.Add("m8", Effect8(0x90));
    sounds.Add("s8", vdtest::PcmWav8(kRate, 2, std::vector<uint8_t>{0x90, 0x70, 0x90, 0x70}));
    sounds.Add("m16", vdtest::PcmWav16(kRate, 1, std::vector<int16_t>(40, 1000)));
    sounds.Add("s16", vdtest::PcmWav16(kRate, 2, {1000, -2000, 1000, -2000}));
    std::vector<int16_t> ramp(100);
    for (int k = 0; k < 100; ++k) ramp[k] = static_cast<int16_t>(k * 10);
    sounds.Add("ramp", vdtest::PcmWav16(kRate, 1, ramp));
    // The form type is WAVX where a wave file has WAVE; the rest is an ordinary 8-bit sound.
    sounds.Add("bad", vdtest::WavWriter().Header("RIFF", "WAVX").Fmt(1, 8, kRate).Data8({200}).Build());
    sounds.Add("dup", Effect8(0xA0));
    // Wider and extensible formats; the 24- and 32-bit ones play their top 16 bits.
    sounds.Add("w24", vdtest::WavWriter().Fmt(1, 24, kRate).Data24(std::vector<int32_t>(40, 0x123456)).Build());
    sounds.Add(
        "w32",
        vdtest::WavWriter().Fmt(2, 32, kRate).Data32({0x12345678, -0x10000000, 0x12345678, -0x10000000}).Build());
    sounds.Add("x8", vdtest::WavWriter().FmtExtensible(1, 8, kRate).Data8(std::vector<uint8_t>(40, 0x90)).Build());
    sounds.Add("x16", vdtest::WavWriter().FmtExtensible(2, 16, kRate).Data16({1000, -2000, 1000, -2000}).Build());
    sounds.Add("x24", vdtest::WavWriter().FmtExtensible(2, 24, kRate).Data24({0x7FFFFF, -0x800000}).Build());
    // The LIST chunk holds three bytes, and the zero byte after it brings the data chunk to an
    // even offset, as RIFF pads odd chunks.
    sounds.Add("padded", vdtest::WavWriter()
                             .Fmt(1, 16, kRate)
                             .Chunk("LIST", "odd")
                             .Raw(std::string(1, '\0'))
                             .Data16(std::vector<int16_t>(40, 3000))
                             .Build());
    // Refused: a float sub-format, three channels, no data.
    sounds.Add("xfloat",
               vdtest::WavWriter().FmtExtensible(1, 32, kRate, 3).Data32(std::vector<int32_t>(40, 1)).Build());
    sounds.Add("tri", vdtest::WavWriter().Fmt(3, 16, kRate).Data16(std::vector<int16_t>(30, 500)).Build());
    sounds.Add("nodata", vdtest::WavWriter().Fmt(1, 16, kRate).Chunk("LIST", "none").Build());
    dir.WriteFile("Sound\\Sounds.mrg", sounds.Build());

    std::vector<int16_t> longTrack(kLongTrack), shortTrack(kShortTrack);
    for (size_t k = 0; k < longTrack.size(); ++k) longTrack[k] = LongTrackAt(k);
    for (size_t k = 0; k < shortTrack.size(); ++k) shortTrack[k] = ShortTrackAt(k);
    vdtest::ArchiveWriter music;
    music.Add("BAK001", vdtest::PcmWav16(kRate, 1, longTrack));
    // The same three-byte LIST chunk as in "padded", but with no zero byte written after it; the
    // data chunk has to be found here too.
    music.Add("Fight", vdtest::WavWriter().Fmt(1, 16, kRate).Chunk("LIST", "odd").Data16(shortTrack).Build());
    // The length 12 is given because the text contains zero bytes: without it the string would end
    // after "RIFF".
    music.Add("broken", std::string("RIFF\0\0\0\0MIDI", 12));
    music.Add("silent", vdtest::WavWriter().Fmt(2, 16, kRate).Build());
    std::vector<int32_t> wideTrack(2 * kShortTrack);
    for (size_t k = 0; k < kShortTrack; ++k) {
      // The left sample -1 is stored as -256 + 127 = -129, whose top 16 bits are -1 again.
      // Dividing by 256 toward zero would give 0, so the test tells a shift from a division.
      wideTrack[2 * k] = ShortTrackAt(k) * 256 + 0x7F;  // the low byte is cut off
      wideTrack[2 * k + 1] = -ShortTrackAt(k) * 256;
    }
    music.Add("wide", vdtest::WavWriter().FmtExtensible(2, 24, kRate).Data24(wideTrack).Build());
    dir.WriteFile("Sound\\Sound3.mrg", music.Build());

    dir.WriteFile("pic\\Laba.mrg",
                  vdtest::ArchiveWriter().Add("dup", Effect8(0x60)).Add("labarun", Effect8(0x81)).Build());
  }
  void TearDown() override { FreeSoundForm(); }

  // A new form has effects and music off, so one toggle switches each on. Tests that loop over
  // cases call this once per case and rely on getting a fresh form, with no copies left playing
  // and both switches off again.
  void Start(bool effects = true, bool music = true) {
    CreateSoundForm();
    if (effects) SoundForm->ToggleEffects();
    if (music) SoundForm->ToggleMusic();
  }
  // Mixes without moving the clock. Despite its name, UpdateMusic mixes the effects as well as the
  // music.
  void Pump() { SoundForm->UpdateMusic(); }
  // The clock moves first, so the device has played 441 frames and the update has room to queue as
  // many. In the other order the queue would still be full.
  void Frame() {
    host->Advance(20);
    SoundForm->UpdateMusic();
  }
  platform::CaptureAudio& Cap() { return audio.Device(); }

  // Declared before the audio device, which plays by this host's clock, and therefore destroyed
  // after it.
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  platform::ScopedCaptureAudio audio{true, kRate};
};

TEST_F(SoundFormTest, EffectsFillSlotsInOrderThenReplaceRoundRobin) {
  Start();
  for (int i = 1; i <= 17; ++i) PlaySoundEffect(EffectName(i), false);
  // Effect i lands in slot i + 3, so 17 effects fill slots 4 to 20 and the next slot wraps to 4.
  // Slots 1 to 3 stay empty.
  for (int i = 1; i <= 17; ++i) EXPECT_EQ(SoundForm->SlotName(i + 3), vd::GbkUpper(EffectName(i)));
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(SoundForm->SlotName(s), "");
  EXPECT_EQ(SoundForm->NextSlotNumber(), 4);

  // A loaded effect is played from its slot, not loaded again.
  PlaySoundEffect("SG01", false);
  EXPECT_EQ(SoundForm->SlotName(4), "SG01");
  // Nothing has been pumped, so the copy started in the loop still counts beside the new one.
  EXPECT_EQ(SoundForm->PlayingCopies("sg01"), 2);

  PlaySoundEffect("sg18", false);
  EXPECT_EQ(SoundForm->SlotName(4), "SG18");
  EXPECT_EQ(SoundForm->NextSlotNumber(), 5);
  EXPECT_EQ(SoundForm->PlayingCopies("sg01"), 0);  // dropped with its slot
  EXPECT_EQ(SoundForm->IndexOfWave("sg01"), -1);
  // The new item goes to the end of the wave list, the others move up.
  EXPECT_EQ(SoundForm->IndexOfWave("sg18"), 19);
  // Wave indices start at 0 and slot 4 began at index 3. Removing sg01 there moves sg02 from 4 to
  // 3, and sg18 takes the last index, 19.
  EXPECT_EQ(SoundForm->IndexOfWave("sg02"), 3);

  PlaySoundEffect("sg19", false);
  EXPECT_EQ(SoundForm->SlotName(5), "SG19");
  EXPECT_EQ(SoundForm->NextSlotNumber(), 6);
  // sg02 was dropped from index 3, so sg18 moved from 19 to 18 to make room for sg19 at the end.
  EXPECT_EQ(SoundForm->IndexOfWave("sg18"), 18);
  EXPECT_EQ(SoundForm->IndexOfWave("sg19"), 19);
  EXPECT_EQ(SoundForm->SlotBytes(5), static_cast<int32_t>(Effect8(128 + 19).size()));

  // Once round, the slot after 20 is 4 again.
  for (int i = 1; i <= 15; ++i) PlaySoundEffect(EffectName(i), false);
  // Each of the 15 names was displaced before its turn, so each is loaded anew: sg01 goes to slot
  // 6 in place of sg03, sg02 to slot 7 in place of sg04, and sg15 to slot 20.
  EXPECT_EQ(SoundForm->NextSlotNumber(), 4);
  EXPECT_EQ(SoundForm->SlotName(20), "SG15");
}

TEST_F(SoundFormTest, RepeatFilterIgnoresCaseAndLasts720Ms) {
  struct Step {
    const char* name;
    bool skipRepeat;
    uint64_t afterMs;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int copiesOfSg01;
  };
  // The limit is inclusive: at 720 ms the repeat is still dropped, at 721 it plays. Only the last
  // name played is remembered, so sg02 in between lets sg01 through at once.
  const std::vector<Case> cases = {
      {"same name at once", {{"sg01", true, 0}, {"sg01", true, 0}}, 1},
      {"capitals within the window", {{"sg01", true, 0}, {"SG01", true, 720}}, 1},
      {"just after the window", {{"sg01", true, 0}, {"Sg01", true, 721}}, 2},
      {"without the filter", {{"sg01", true, 0}, {"sg01", false, 0}}, 2},
      {"another effect in between", {{"sg01", true, 0}, {"sg02", true, 0}, {"sg01", true, 0}}, 2},
      {"unfiltered play starts the window", {{"sg01", false, 0}, {"sg01", true, 100}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    for (const Step& s : c.steps) {
      host->Advance(s.afterMs);
      // The filter measures with FrameTick, not the host's clock, so the advance has no effect on
      // it until the tick is updated.
      UpdateFrameTick();
      PlaySoundEffect(s.name, s.skipRepeat);
    }
    // No case pumps, so no copy ends and the number of copies equals the number of plays let
    // through.
    EXPECT_EQ(SoundForm->PlayingCopies("sg01"), c.copiesOfSg01);
  }
}

TEST_F(SoundFormTest, RepeatFilterCountsFrameTicks) {
  struct Case {
    const char* what;
    uint32_t firstTick;
    uint64_t wallMs;   // the host's clock moves on by this much
    uint32_t frameMs;  // and the frame tick by this much
    int copiesOfSg01;
  };
  // Across the wrap, 0xFFFFFFF0 + 20 becomes 4, and 4 - 0xFFFFFFF0 is 20 in unsigned arithmetic.
  // In the last case the tick goes from 0xFFFFFD00 to 0x100, a difference of 1024 and past the
  // window.
  const Case cases[] = {
      // Within one frame the tick stands still, however long the frame takes.
      {"a slow frame", 432000, 5000, 0, 1},
      {"the frame tick past the window", 432000, 0, 721, 2},
      {"the frame tick at the window's end", 432000, 0, 720, 1},
      // The tick wraps: the unsigned difference still counts 20 ms.
      {"across the wrap, inside", 0xFFFFFFF0u, 0, 20, 1},
      {"across the wrap, past", 0xFFFFFD00u, 0, 0x400, 2},
  };
  // FrameTick is a global that other tests share. The loop uses only non-fatal checks, so the
  // restore at the end is reached even when a case fails.
  const uint32_t saved = FrameTick;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    FrameTick = c.firstTick;
    PlaySoundEffect("sg01", true);
    host->Advance(c.wallMs);
    FrameTick += c.frameMs;
    PlaySoundEffect("sg01", true);
    EXPECT_EQ(SoundForm->PlayingCopies("sg01"), c.copiesOfSg01);
  }
  FrameTick = saved;
}

TEST_F(SoundFormTest, EffectsOfEveryPcmLayoutAreMixed) {
  struct Case {
    const char* name;
    int16_t left, right;
    size_t frames;
  };
  // Expected samples are on the 16-bit scale: 0x123456 in 24 bits gives 0x1234, and -0x10000000 in
  // 32 bits gives -0x1000. Mono sounds appear equally on both sides.
  const Case cases[] = {
      {"m8", 0x10 * 256, 0x10 * 256, 40},
      {"s8", 0x10 * 256, -0x10 * 256, 2},
      {"m16", 1000, 1000, 40},
      {"s16", 1000, -2000, 2},
      {"w24", 0x1234, 0x1234, 40},
      {"w32", 0x1234, -0x1000, 2},
      {"x8", 0x10 * 256, 0x10 * 256, 40},
      {"x16", 1000, -2000, 2},
      {"x24", 0x7FFF, -0x8000, 1},
      {"padded", 3000, 3000, 40},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    size_t at = Cap().Frames();
    PlaySoundEffect(c.name, false);
    Pump();
    // A full first pump shows that the device was empty, so the effect's first frame lies exactly
    // at index at.
    ASSERT_EQ(Cap().Frames(), at + kFirstPump);
    for (size_t k = 0; k < c.frames; ++k) {
      EXPECT_EQ(Cap().Left(at + k), c.left);
      EXPECT_EQ(Cap().Right(at + k), c.right);
    }
    EXPECT_EQ(Cap().Left(at + c.frames), 0);  // an effect plays once
    EXPECT_EQ(SoundForm->PlayingCopies(c.name), 0);
    // 100 ms play 2205 frames, more than the 1323 queued. With frames left over, the next case's
    // pump would queue fewer and its count would fail.
    host->Advance(100);  // let the device drain
  }
}

TEST_F(SoundFormTest, CopiesOverlapAndTheFirstArchiveHoldingANameWins) {
  Start();
  size_t at = Cap().Frames();
  PlaySoundEffect("m16", false);
  PlaySoundEffect("m16", false);
  PlaySoundEffect("dup", false);  // in Sounds.mrg (+8192) and in pic\Laba.mrg (-8192)
  Pump();
  // Both copies of m16 and the Sounds.mrg version of dup add up: 1000 + 1000 + 8192.
  EXPECT_EQ(Cap().Left(at), 2000 + 8192);
  PlaySoundEffect("labarun", false);  // only in pic\Laba.mrg
  EXPECT_EQ(SoundForm->PlayingCopies("LABARUN"), 1);
}

TEST_F(SoundFormTest, LoopedEffectRepeatsUntilStopped) {
  Start();
  // The second argument makes the sound loop. The third is its volume and the fourth its
  // frequency, where 0 keeps the wave's own rate.
  ASSERT_GE(SoundForm->LoadWave("ramp", 1, 0, 0), 0);
  SoundForm->PlayEffectByName("RAMP");
  SoundForm->PlayEffectByName("ramp");  // a looped sound restarts instead of stacking
  EXPECT_EQ(SoundForm->PlayingCopies("ramp"), 1);
  size_t at = Cap().Frames();
  Pump();
  for (int i = 0; i < 5; ++i) Frame();
  size_t end = Cap().Frames();
  ASSERT_EQ(end - at, kFirstPump + 5 * kPerFrame);
  // 1323 + 5 * 441 = 3528 frames cover the 100-frame ramp over 35 times, across pump borders too;
  // a gap or a repeated frame at a seam would shift the values that follow.
  for (size_t k = 0; k < end - at; ++k) ASSERT_EQ(Cap().Left(at + k), static_cast<int16_t>(k % 100 * 10)) << k;

  StopSoundEffect("Ramp");
  EXPECT_EQ(SoundForm->PlayingCopies("ramp"), 0);
  Frame();
  EXPECT_EQ(Cap().Frames(), end);  // nothing left to mix
}

TEST_F(SoundFormTest, StopByNameStopsEveryCopyOfThatEffectOnly) {
  Start();
  for (int i = 0; i < 3; ++i) PlaySoundEffect("sg01", false);
  PlaySoundEffect("sg02", false);
  // The name is matched without regard to case and ends the three copies together, while sg02
  // plays on.
  StopSoundEffect("Sg01");
  EXPECT_EQ(SoundForm->PlayingCopies("sg01"), 0);
  EXPECT_EQ(SoundForm->PlayingCopies("sg02"), 1);
  SoundForm->StopAll();
  EXPECT_EQ(SoundForm->PlayingCopies("sg02"), 0);
}

TEST_F(SoundFormTest, VolumeAndFrequencyOfTheItemApply) {
  Start();
  // Volume is in hundredths of a decibel: -2000 is -20 dB, a factor of 0.1, so 1000 becomes 100.
  SoundForm->LoadWave("m16", 0, -2000, 0);  // -20 dB: a tenth
  SoundForm->PlayEffectByName("m16");
  size_t at = Cap().Frames();
  Pump();
  EXPECT_EQ(Cap().Left(at), 100);

  host->Advance(100);
  SoundForm->LoadWave("ramp", 0, 0, 2 * kRate);  // twice its own rate
  SoundForm->PlayEffectByName("ramp");
  at = Cap().Frames();
  Pump();
  // At twice the rate every second source frame is taken, so the values rise by 20 instead of 10
  // and the 100 frames are over after 50.
  for (size_t k = 0; k < 50; ++k) EXPECT_EQ(Cap().Left(at + k), static_cast<int16_t>(k * 20));
  EXPECT_EQ(Cap().Left(at + 50), 0);
}

TEST_F(SoundFormTest, EffectsOffStopsThemAndPlaysNothing) {
  Start();
  PlaySoundEffect("sg01", false);
  PlaySoundEffect("sg02", false);
  EXPECT_FALSE(SoundForm->ToggleEffects());
  EXPECT_EQ(SoundForm->PlayingCopies("sg01") + SoundForm->PlayingCopies("sg02"), 0);
  // Switching off empties the wave list, not just the playing copies, so the name is no longer
  // found.
  EXPECT_EQ(SoundForm->IndexOfWave("sg01"), -1);
  PlaySoundEffect("sg03", false);
  EXPECT_EQ(SoundForm->LoadWave("sg03", 0, 0, 0), -1);
  // sg03 would have been next in slot 6; a play request while effects are off takes no slot.
  EXPECT_EQ(SoundForm->SlotName(6), "");
  EXPECT_TRUE(SoundForm->ToggleEffects());
  // Switching on again restores sg01 at its old index, with no new play request.
  EXPECT_EQ(SoundForm->IndexOfWave("sg01"), 3);
}

TEST_F(SoundFormTest, BrokenOrMissingEffectsAreSilent) {
  Start();
  EXPECT_NO_THROW(PlaySoundEffect("bad", false));
  EXPECT_EQ(SoundForm->SlotName(4), "BAD");  // kept, so it is not read again
  EXPECT_EQ(SoundForm->PlayingCopies("bad"), 0);
  PlaySoundEffect("nosuch", false);
  PlaySoundEffect("sg01", false);
  // The broken sound used up slot 4 but the missing one used none, so sg01 gets slot 5.
  EXPECT_EQ(SoundForm->SlotName(5), "SG01");
}

TEST_F(SoundFormTest, MusicStreamsThroughItsBufferAndLoops) {
  Start();
  PlayMusic("BAK001");
  EXPECT_EQ(CurrentMusic, "BAK001");
  EXPECT_TRUE(SoundForm->MusicPlaying());
  size_t at = Cap().Frames();
  Pump();
  // 4.5 s: past the end of the 3 s track and well past its 2 s buffer.
  for (int i = 0; i < 225; ++i) Frame();
  size_t frames = Cap().Frames() - at;
  // Makes sure that the comparison below crosses the loop seam at frame 66150; without it a
  // stalled stream could pass on fewer frames.
  ASSERT_GT(frames, static_cast<size_t>(kLongTrack) + kPerFrame);
  for (size_t k = 0; k < frames; ++k) ASSERT_EQ(Cap().Left(at + k), LongTrackAt(k)) << k;
}

TEST_F(SoundFormTest, PlayMusicRestartsOnlyForAnotherTrack) {
  Start();
  PlayMusic("BAK001");
  size_t start = Cap().Frames();
  Pump();
  Frame();
  PlayMusic("BAK001");  // already current: goes on where it is
  size_t at = Cap().Frames();
  Frame();
  // 1323 + 441 = 1764 frames were mixed before this one, so the sample is 1764. A restart would
  // give 0 here.
  EXPECT_EQ(Cap().Left(at), LongTrackAt(at - start));

  PlayMusic("Fight");
  EXPECT_EQ(CurrentMusic, "Fight");
  at = Cap().Frames();
  Frame();
  EXPECT_EQ(Cap().Left(at), ShortTrackAt(0));
  Frame();
  Frame();
  Frame();  // past its 1,000 frames: looped
  // Four frames of 441 make 1764, enough to reach index 1005, which is frame 5 of the second pass.
  EXPECT_EQ(Cap().Left(at + kShortTrack + 5), ShortTrackAt(5));
}

TEST_F(SoundFormTest, MusicOffStoresNothing) {
  Start(true, false);
  PlayMusic("BAK001");
  // The refused track must not be stored as current, or the same request after switching on would
  // be taken as already playing.
  EXPECT_EQ(CurrentMusic, "");
  EXPECT_FALSE(SoundForm->MusicPlaying());
  EXPECT_TRUE(SoundForm->ToggleMusic());
  PlayMusic("BAK001");
  EXPECT_TRUE(SoundForm->MusicPlaying());
  // Switching off stops the player but keeps the track as current.
  EXPECT_FALSE(SoundForm->ToggleMusic());
  EXPECT_FALSE(SoundForm->MusicPlaying());
  EXPECT_EQ(CurrentMusic, "BAK001");
}

TEST_F(SoundFormTest, AfterStopMusicTheSameTrackStartsAgain) {
  Start();
  PlayMusic("BAK001");
  Pump();
  for (int i = 0; i < 10; ++i) Frame();
  StopMusic("");
  EXPECT_FALSE(SoundForm->MusicPlaying());
  EXPECT_EQ(CurrentMusic, "");
  // Lets the frames queued before the stop play out, so the pump below has room for the restarted
  // track.
  host->Advance(200);
  PlayMusic("BAK001");
  EXPECT_TRUE(SoundForm->MusicPlaying());
  size_t at = Cap().Frames();
  Pump();
  EXPECT_EQ(Cap().Left(at), LongTrackAt(0));
  EXPECT_EQ(Cap().Left(at + 7), LongTrackAt(7));
}

TEST_F(SoundFormTest, RefusedEffectsAreSilentAndNameTheirFormat) {
  CreateLogs();
  Start();
  for (const char* name : {"xfloat", "tri", "nodata"}) {
    SCOPED_TRACE(name);
    size_t at = Cap().Frames();
    EXPECT_NO_THROW(PlaySoundEffect(name, false));
    EXPECT_EQ(SoundForm->PlayingCopies(name), 0);
    Pump();
    EXPECT_EQ(Cap().Frames(), at);  // nothing to mix
  }
  FreeLogs();
  using testing::EndsWith;
  // Lines are compared by their ends, so whatever the log writes before the message does not
  // matter. Effect names appear in capitals, as they are kept in the slots.
  EXPECT_THAT(vdtest::ErrorLogLines(dir),
              testing::ElementsAre(
                  EndsWith("LoadWave(XFLOAT): wave format not playable: tag 0xFFFE (sub-format 0x0003), 32 bits, "
                           "1 channels, 22050 Hz"),
                  EndsWith("LoadWave(TRI): wave format not playable: tag 0x0001, 16 bits, 3 channels, 22050 Hz"),
                  EndsWith("LoadWave(NODATA): wave without a data chunk: tag 0x0001, 16 bits, 1 channels, 22050 Hz")));
}

TEST_F(SoundFormTest, ATrackThatCannotPlayIsLoggedAndDoesNotBecomeCurrent) {
  CreateLogs();
  Start();
  PlayMusic("BAK001");
  EXPECT_NO_THROW(PlayMusic("broken"));
  // The failed request also ends BAK001 rather than letting it play on.
  EXPECT_EQ(CurrentMusic, "");
  EXPECT_FALSE(SoundForm->MusicPlaying());
  EXPECT_EQ(SoundForm->MusicEntry(), -1);
  EXPECT_NO_THROW(PlayMusic("broken"));  // tried again, not taken as playing
  EXPECT_NO_THROW(PlayMusic("silent"));  // a format but no data
  EXPECT_EQ(CurrentMusic, "");
  FreeLogs();
  // One line each time a track fails.
  using testing::EndsWith;
  EXPECT_THAT(
      vdtest::ErrorLogLines(dir),
      testing::ElementsAre(
          EndsWith("PlayMusic(broken): not a RIFF/WAVE sound"), EndsWith("PlayMusic(broken): not a RIFF/WAVE sound"),
          EndsWith("PlayMusic(silent): wave without a data chunk: tag 0x0001, 16 bits, 2 channels, 22050 Hz")));

  // Asked for after the logs are freed, so this missing track plays no part in the lines checked
  // above.
  PlayMusic("nosuch");
  EXPECT_EQ(CurrentMusic, "");
  EXPECT_FALSE(SoundForm->MusicPlaying());

  PlayMusic("BAK001");
  EXPECT_TRUE(SoundForm->MusicPlaying());
  // The entry is looked up in small letters although the track was added as BAK001, so archive
  // names ignore case as well.
  EXPECT_EQ(SoundForm->MusicEntry(), SoundForm->MusicArchive()->IndexOf("bak001"));
}

TEST_F(SoundFormTest, WideExtensibleTrackStreamsItsTop16Bits) {
  Start();
  PlayMusic("wide");
  EXPECT_EQ(CurrentMusic, "wide");
  size_t at = Cap().Frames();
  Pump();
  for (int i = 0; i < 3; ++i) Frame();  // past its 1,000 frames: looped
  ASSERT_GT(Cap().Frames() - at, static_cast<size_t>(kShortTrack) + 10);
  // 1323 + 3 * 441 = 2646 frames are compared, which takes in the loop seams at 1000 and 2000. The
  // right channel carries the negated track, so swapped channels would show.
  for (size_t k = 0; k < Cap().Frames() - at; ++k) {
    ASSERT_EQ(Cap().Left(at + k), ShortTrackAt(k % kShortTrack)) << k;
    ASSERT_EQ(Cap().Right(at + k), static_cast<int16_t>(-ShortTrackAt(k % kShortTrack))) << k;
  }
}

TEST_F(SoundFormTest, ADamagedArchiveCostsOnlyItsOwnSounds) {
  // Sound2.mrg cut short in its last entry; Sound4.mrg names one entry twice.
  vdtest::ArchiveWriter cut;
  cut.Add("only2", Effect8(2)).Add("sg01", Effect8(1));
  // The cut lies in the data of sg01, the second entry, which the log counts as entry 1. The data
  // of only2 is whole, yet it is silent too, because the entire archive is read as empty.
  dir.WriteFile("Sound\\Sound2.mrg", cut.BuildTruncated(cut.Build().size() - 10));
  dir.WriteFile("Sound\\Sound4.mrg", vdtest::ArchiveWriter().Add("twice", Effect8(3)).Add("TWICE", Effect8(4)).Build());
  CreateLogs();
  EXPECT_NO_THROW(Start());
  ASSERT_TRUE(SoundForm->IsUsable());
  PlaySoundEffect("sg01", false);
  EXPECT_EQ(SoundForm->PlayingCopies("sg01"), 1);
  PlaySoundEffect("only2", false);
  EXPECT_EQ(SoundForm->PlayingCopies("only2"), 0);
  PlayMusic("BAK001");
  EXPECT_TRUE(SoundForm->MusicPlaying());
  FreeLogs();
  const std::vector<std::string> lines = vdtest::ErrorLogLines(dir);
  // One line for each damaged archive: the later searches for sounds add no more.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("Sound2.mrg: damaged archive, read as empty: entry 1 lies outside the file"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("Sound4.mrg: damaged archive, read as empty: name \""), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("\" occurs twice"), std::string::npos) << lines[1];
}

TEST_F(SoundFormTest, EffectsAndMusicAddUp) {
  Start();
  PlayMusic("Fight");
  PlaySoundEffect("m16", false);
  size_t at = Cap().Frames();
  Pump();
  // Frame 3 is -4 + 1000 = 996. The effect covers frames 0 to 39, so frame 40 is the music alone,
  // -41.
  EXPECT_EQ(Cap().Left(at + 3), ShortTrackAt(3) + 1000);
  EXPECT_EQ(Cap().Left(at + 40), ShortTrackAt(40));
}

TEST(SoundFormNoDevice, EverythingDoesNothing) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  // sg01 does exist here, so the silence below comes from the missing device and not from a
  // missing sound.
  dir.WriteFile("Sound\\Sounds.mrg", vdtest::ArchiveWriter().Add("sg01", Effect8(200)).Build());
  platform::ScopedCaptureAudio audio(false);
  CreateSoundForm();
  EXPECT_EQ(audio.Opened(), 1);
  EXPECT_FALSE(SoundForm->IsUsable());
  // The switches still flip and report on without a device; loading and playing are what fail.
  EXPECT_TRUE(SoundForm->ToggleEffects());
  EXPECT_TRUE(SoundForm->ToggleMusic());
  PlaySoundEffect("sg01", false);
  EXPECT_EQ(SoundForm->LoadWave("sg01", 0, 0, 0), -1);
  EXPECT_EQ(SoundForm->PlayingCopies("sg01"), 0);
  PlayMusic("sg01");
  EXPECT_EQ(CurrentMusic, "");
  SoundForm->UpdateMusic();
  StopSoundEffect("sg01");
  StopMusic("");
  FreeSoundForm();
}

}  // namespace
