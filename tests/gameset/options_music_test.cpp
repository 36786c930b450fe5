// The music switch while the options file is applied: a piece that cannot
// play is the sound archive's fault and costs none of the player's options.
#include <gtest/gtest.h>

#include "base/file_log.h"
#include "base/frame_tick.h"
#include "gameset_world.h"
#include "platform/audio_capture.h"
#include "platform/headless_host.h"
#include "resources/sound_form.h"
#include "support/archive_writer.h"
#include "support/gameset_writers.h"
#include "support/text_store.h"
#include "support/wav_writer.h"

using gstest::GameSetWorld;
using gstest::kOwnId;
using vdtest::OptionsFile;
using vdtest::OptionsFileFields;

namespace {

// A file far from the defaults: music on, odd switches, another command page.
OptionsFileFields PlayersOwn() {
  OptionsFileFields f;
  f.music = 1;
  f.sound = 1;
  f.channel = 4;
  f.switches = {0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 1, 0, 1};
  for (size_t off : {54, 56, 58, 60, 62, 66, 71, 74, 77, 83, 86}) f.special[off] = 1;
  for (size_t i = 0; i < 30; ++i) f.cycle[i] = static_cast<uint8_t>(i % 3 == 0);
  f.commandPage = 7;
  f.commands[6] = {3001, 3002, -1, 1005, 2004, 8001, 6002, 1000};
  for (size_t i = 0; i < 30; ++i) f.colors[i] = static_cast<uint16_t>(0x2345 + 0x101 * i);
  for (size_t i = 0; i < 200; i += 5) f.block2[i] = 1;
  for (size_t i = 1; i < 400; i += 9) f.block3[i] = 1;
  return f;
}

struct MusicCase {
  const char* what;
  uint8_t kept;        // the music chooser's custom-music switch
  const char* name;    // and its piece
  int32_t mapKind;     // the current map's music kind (1 plays "BAK001")
  const char* logged;  // the piece the error line names; nullptr: no line
};

// The requests of a load of File with no sound manager at all: what the
// player's options report when no music is involved.
std::vector<std::string> RequestsWithoutSound(const std::string& File) {
  GameSetWorld w;
  w.dir.WriteFile(w.Prl(Tvr_GameSet::OptionsFileName(kOwnId)), File);
  w.Load();
  return w.world.Take();
}

}  // namespace

TEST(OptionsMusic, APieceThatCannotPlayKeepsEveryOptionAndTheFile) {
  const std::string original = OptionsFile(PlayersOwn());
  const std::vector<std::string> reported = RequestsWithoutSound(original);
  ASSERT_EQ(reported.size(), 2u);

  const MusicCase cases[] = {
      {"no RIFF/WAVE sound", 1, "broken", 0, "broken"},
      {"a format the mixer does not play", 1, "float", 0, "float"},
      {"no data chunk", 1, "empty", 0, "empty"},
      {"the map's own piece broken", 0, "", 1, "BAK001"},
      {"a piece no archive holds", 1, "nosuch", 1, nullptr},
  };
  for (const MusicCase& c : cases) {
    SCOPED_TRACE(c.what);
    platform::ScopedHeadlessHost host;
    platform::ScopedCaptureAudio audio;
    GameSetWorld w;
    w.dir.WriteFile("Sound\\Sound3.mrg",
                    vdtest::ArchiveWriter()
                        .Add("broken", std::string("RIFF\0\0\0\0MIDI", 12))
                        .Add("float", vdtest::WavWriter().FmtExtensible(2, 32, 22050, 3).Data32({1, 2}).Build())
                        .Add("empty", vdtest::WavWriter().Fmt(1, 16, 22050).Build())
                        .Add("BAK001", std::string("RIFF\0\0\0\0WAVEfmt ", 16))
                        .Build());
    w.dir.WriteFile(w.Prl(Tvr_GameSet::OptionsFileName(kOwnId)), original);
    CreateLogs();
    CreateSoundForm();
    // The chooser's choice as an earlier entry into the game left it.
    BackMusicKept = c.kept;
    BackMusicName = c.name;
    // The own man's map has no music of its own: the tick's parity picks the
    // kind, an odd one kind 1 ("BAK001").
    if (c.mapKind == 1) FrameTick |= 1u;

    EXPECT_NO_THROW(w.Load());
    EXPECT_EQ(w.world.Take(), reported);
    EXPECT_EQ(w.gs.MusicOn, 1);
    EXPECT_TRUE(SoundForm->MusicEnabled());
    EXPECT_TRUE(SoundForm->EffectsEnabled());
    EXPECT_EQ(CurrentMusic, "");
    EXPECT_FALSE(SoundForm->MusicPlaying());
    EXPECT_EQ(w.gs.CommandPage, 7);
    EXPECT_EQ(w.world.controlBar.ChatChannelPosition, 4);

    w.Save();
    EXPECT_EQ(w.dir.ReadFile(w.Prl(Tvr_GameSet::OptionsFileName(kOwnId))), original);
    FreeSoundForm();
    FreeLogs();

    // One line for the piece that could not play; nothing for a missing one.
    const std::vector<std::string> log = vdtest::ErrorLogLines(w.dir);
    if (!c.logged) {
      EXPECT_TRUE(log.empty());
    } else {
      ASSERT_EQ(log.size(), 1u);
      EXPECT_NE(log[0].find(std::string("PlayMusic(") + c.logged + "): "), std::string::npos) << log[0];
    }
  }
}
