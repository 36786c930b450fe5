// The options file: defaults on a first login, byte-exact round trips, files
// that are short or corrupt, the special options' storage and reports, and
// the chat-channel positions.
#include <gtest/gtest.h>

#include "base/file_log.h"
#include "gameset_world.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/gameset_writers.h"
#include "support/payload_builder.h"
#include "support/text_store.h"
#include "windows/control/control_form.h"

using gstest::GameSetWorld;
using gstest::kOwnId;
using vdtest::OptionsFile;
using vdtest::OptionsFileFields;

namespace {

// Request 42 with the value of each chat channel 1..13.
std::string Req42(const std::array<int, 13>& values) {
  // The request is its code followed by thirteen pairs of channel and value, 27 bytes in all.
  // Channels count from 1 and the array from 0.
  std::string s(1, 42);
  for (int k = 1; k <= 13; ++k) {
    s.push_back(static_cast<char>(k));
    s.push_back(static_cast<char>(values[static_cast<size_t>(k - 1)]));
  }
  return s;
}

std::string Req36(const std::vector<std::pair<int, int>>& pairs) {
  // The pairs are sent in the order given, so the expected text also fixes the order in which the
  // options are reported.
  std::string s(1, 36);
  for (auto [option, value] : pairs) {
    s.push_back(static_cast<char>(option));
    s.push_back(static_cast<char>(value));
  }
  return s;
}

// Chat channels 7 and 10 off by default; channel 9 in the server's own state.
const std::string kDefault42 = Req42({1, 1, 1, 1, 1, 1, 0, 1, 2, 0, 1, 1, 1});
// In these pairs 1 means on and 2 means off, except for option 14, where 2 means on. By default,
// then, 12 and 15 are off and 14 is on.
const std::string kDefault36 =
    Req36({{7, 1}, {6, 1}, {3, 1}, {4, 1}, {8, 1}, {10, 1}, {11, 1}, {12, 2}, {13, 1}, {14, 2}, {15, 2}, {16, 1}});

// A file of non-default values throughout, as the client itself writes it.
OptionsFileFields Varied() {
  OptionsFileFields f;
  f.music = 1;
  f.sound = 0;
  f.channel = 5;
  f.switches = {1, 0, 1, 1, 0, 1, 1, 1, 0, 1, 0, 1, 1};
  // These are offsets from the start of the file. 81 is left out because the sect merge option is
  // always saved as 0 and would spoil a byte-exact round trip.
  for (size_t off : {53, 55, 57, 59, 61, 63, 65, 67, 69, 72, 74, 75, 78, 82, 84, 86}) f.special[off] = 1;
  for (size_t i = 0; i < 30; ++i) f.cycle[i] = static_cast<uint8_t>(i % 2);
  // Pages count from 1 and the rows of commands from 0, so page 3 is commands[2] in the next line.
  // That row holds both ends of the signed 16-bit range.
  f.commandPage = 3;
  f.commands[2] = {1001, -1, 2005, 32767, -32768, 8003, 0, 6001};
  // The last command of the last page: nine pages of eight.
  f.commands[8][7] = 4004;
  // The values run from 0x1000 to 0x2EED, none of them 0. A 0 stored for colour 8 is replaced on
  // loading and would not come back as written.
  for (size_t i = 0; i < 30; ++i) f.colors[i] = static_cast<uint16_t>(0x1000 + 0x111 * i);
  for (size_t i = 0; i < 200; i += 3) f.block2[i] = 1;
  for (size_t i = 0; i < 400; i += 7) f.block3[i] = 1;
  return f;
}

}  // namespace

TEST(OptionsFile, FirstLoginTakesDefaultsAndTheSavedFileRefusesEveryMaterialNextTime) {
  GameSetWorld w;
  w.Load();
  EXPECT_EQ(w.world.Take(), (std::vector<std::string>{kDefault42, kDefault36}));
  // Without a file nothing is refused in this session; that changes only when the saved file is
  // read, below.
  EXPECT_TRUE(w.gs.RejectList.empty());
  EXPECT_EQ(w.gs.Colors[0], 0x07FE);
  EXPECT_EQ(w.gs.Colors[8], 0xF816);
  EXPECT_EQ(w.gs.Colors[9], 0);
  EXPECT_EQ(w.world.controlBar.ChatChannelPosition, 2);
  EXPECT_EQ(w.world.controlBar.ChannelCaption, GBK("轻声细语"));
  EXPECT_EQ(w.world.controlBar.Tags[5].FCommand, 8004);
  EXPECT_EQ(w.gs.CommandTable[1][2], 2007);
  EXPECT_EQ(w.gs.CommandTable[1][3], -1);

  w.Save();
  const std::string saved = w.dir.ReadFile(w.Prl(Tvr_GameSet::OptionsFileName(kOwnId)));
  // 492 bytes for the first block, 200 for the fixed filter flags and 400 for the further ones.
  ASSERT_EQ(saved.size(), 1092u);
  // Both filter blocks are written as zeros, and a 0 means refused. That is why the next login
  // rejects all 143 materials.
  EXPECT_EQ(saved.substr(492), std::string(600, '\0'));

  Tvr_GameSet next;
  vr_GameSet = &next;
  next.LoadFromFiles(w.OptionsPath());
  EXPECT_EQ(next.RejectList.size(), 143u);
  EXPECT_EQ(next.RejectList.front(), 44151);
  EXPECT_EQ(next.RejectList.back(), 59507);
  // The global goes back to the world's own object before next is destroyed.
  vr_GameSet = &w.gs;
}

TEST(OptionsFile, ClientWrittenFileRoundTripsByteExact) {
  GameSetWorld w;
  const std::string original = OptionsFile(Varied());
  w.dir.WriteFile(w.Prl(Tvr_GameSet::OptionsFileName(kOwnId)), original);
  w.Load();
  EXPECT_EQ(w.world.controlBar.ChatChannelPosition, 5);
  // Page 3 is the current page, so the bar's tags show commands[2], and its entry 3 is 32767.
  EXPECT_EQ(w.world.controlBar.Tags[3].FCommand, 32767);
  w.Save();
  EXPECT_EQ(w.dir.ReadFile(w.Prl(Tvr_GameSet::OptionsFileName(kOwnId))), original);
}

TEST(OptionsFile, LengthDecidesWhichBlocksAreRead) {
  // What a file of each length does to the options held before.
  enum Outcome {
    kApplied,   // block 1 applied and reported
    kKept,      // a block there only in part: nothing changes, nothing is sent
    kDefaults,  // no whole first block: as without a file, defaults reported
  };
  // The blocks end at 492, 692 and 1092. 600 breaks off 108 bytes into the second block and 1000
  // breaks off 308 bytes into the third, so both are partial. The 108 bytes beyond 1092 in the
  // last case are ignored.
  struct Case {
    size_t length;
    Outcome outcome;
    bool block2, block3;
  } cases[] = {
      {0, kDefaults, false, false},  {1, kDefaults, false, false}, {491, kDefaults, false, false},
      {492, kApplied, false, false}, {600, kKept, false, false},   {692, kApplied, true, false},
      {1000, kKept, false, false},   {1092, kApplied, true, true}, {1200, kApplied, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    GameSetWorld w;
    OptionsFileFields f = Varied();
    f.block2.fill(1);
    f.block3.fill(1);
    std::string bytes = OptionsFile(f, std::min<size_t>(c.length, 1092));
    // Does something only for length 1200, where it adds the surplus as zeros.
    bytes.resize(c.length, '\0');
    w.dir.WriteFile(w.Prl(Tvr_GameSet::OptionsFileName(kOwnId)), bytes);
    // What the blocks held before: flag 1 of group 1 refused in both blocks.
    w.gs.FilterFixed.fill(1);
    w.gs.FilterFurther.fill(1);
    w.gs.FilterFixed[0] = 0;
    w.gs.FilterFurther[0] = 0;
    // 7 is neither the file's value, 1, nor the default, 0, so each of the three outcomes leaves a
    // different number behind.
    w.gs.MusicOn = 7;

    w.Load();
    const std::vector<std::string> sent = w.world.Take();
    switch (c.outcome) {
      case kApplied:
        EXPECT_EQ(sent.size(), 2u);
        EXPECT_EQ(w.gs.MusicOn, 1);
        break;
      case kKept:
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(w.gs.MusicOn, 7);
        break;
      case kDefaults:
        EXPECT_EQ(sent, (std::vector<std::string>{kDefault42, kDefault36}));
        EXPECT_EQ(w.gs.MusicOn, 0);
        EXPECT_EQ(w.gs.Colors[0], 0x07FE);
        EXPECT_EQ(w.world.controlBar.ChatChannelPosition, 2);
        break;
    }
    // A filter block that is not read leaves the flags as they were, so the 0 set above is still
    // there.
    EXPECT_EQ(w.gs.FilterFixed[0], c.block2 ? 1 : 0);
    EXPECT_EQ(w.gs.FilterFurther[0], c.block3 ? 1 : 0);
    std::vector<uint16_t> rejected;
    // The list is rebuilt only when the first block is applied. A kept flag of 0 then refuses its
    // material: 44151 is the first fixed one of group 1 and 61724 its first further one. In the
    // other two outcomes the list stays empty in spite of the cleared flags.
    if (c.outcome == kApplied && !c.block2) rejected.push_back(44151);
    if (c.outcome == kApplied && !c.block3) rejected.push_back(61724);
    EXPECT_EQ(w.gs.RejectList, rejected);
  }
}

TEST(OptionsFile, AFileShorterThanItsFirstBlockIsLoggedAndTheDefaultsAreSaved) {
  std::string saved;
  {
    // The block ends this world and its temporary folder, so only the bytes in saved reach the
    // second login.
    GameSetWorld w;
    CreateLogs();
    w.dir.WriteFile(w.Prl(Tvr_GameSet::OptionsFileName(kOwnId)), OptionsFile(Varied(), 100));
    w.Load();
    // A file this short is replaced by the defaults, unlike one that fails to load, which the last
    // test of this file expects to be kept.
    w.Save();
    FreeLogs();
    const std::vector<std::string> log = vdtest::ErrorLogLines(w.dir);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("100 bytes, shorter than its first block"), std::string::npos) << log[0];
    saved = w.dir.ReadFile(w.Prl(Tvr_GameSet::OptionsFileName(kOwnId)));
  }
  // The next login finds the defaults, not a file of zeros: every channel
  // but 7 and 10 on, the chat colours set.
  GameSetWorld next;
  next.dir.WriteFile(next.Prl(Tvr_GameSet::OptionsFileName(kOwnId)), saved);
  next.Load();
  EXPECT_EQ(next.world.Take(), (std::vector<std::string>{kDefault42, kDefault36}));
  EXPECT_EQ(next.gs.Colors[6], 0xF800);
}

TEST(OptionsFile, CorruptBlockFallsBackToDefaultsAndStillReports) {
  // Each change breaks one rule of the first block: a command must fit a signed 16-bit number
  // (-32768 to 32767), the page must be 1 to 9 and the channel at most 8. The lambdas capture
  // nothing, so they convert to plain function pointers.
  struct Case {
    const char* what;
    void (*corrupt)(OptionsFileFields&);
  } cases[] = {
      {"command above 16 bits", [](OptionsFileFields& f) { f.commands[4][1] = 40000; }},
      {"command below 16 bits", [](OptionsFileFields& f) { f.commands[0][0] = -32769; }},
      {"command page 0", [](OptionsFileFields& f) { f.commandPage = 0; }},
      {"command page 10", [](OptionsFileFields& f) { f.commandPage = 10; }},
      {"channel 9", [](OptionsFileFields& f) { f.channel = 9; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameSetWorld w;
    OptionsFileFields f = Varied();
    f.block2.fill(1);
    f.block3.fill(1);
    // One refused material shows below that the filter blocks of the bad file were used.
    f.block2[0] = 0;
    c.corrupt(f);
    w.dir.WriteFile(w.Prl(Tvr_GameSet::OptionsFileName(kOwnId)), OptionsFile(f));
    CreateLogs();
    w.Load();
    FreeLogs();
    // The file could not be read: a log line says so and why.
    const std::vector<std::string> log = vdtest::ErrorLogLines(w.dir);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("the options take their defaults"), std::string::npos) << log[0];
    EXPECT_EQ(w.world.Take(), (std::vector<std::string>{kDefault42, kDefault36}));
    EXPECT_EQ(w.gs.CommandTable[0][0], 1000);
    EXPECT_EQ(w.gs.Colors[1], 0x07D2);
    EXPECT_GE(w.gs.CommandPage, 1);
    EXPECT_LE(w.gs.CommandPage, 9);
    EXPECT_EQ(w.world.controlBar.ChatChannelPosition, 2);
    // The filter blocks were read before the failure and still count.
    EXPECT_EQ(w.gs.RejectList, std::vector<uint16_t>{44151});
  }
}

TEST(OptionsFile, SpecialOptionsSitAtTheirOffsetsAndReachRequest36) {
  // The offset counts from the start of the file. An inverted option is on when its byte is 0.
  // request36 is the number the option has in request 36.
  struct Row {
    TSpecialOption option;
    size_t offset;
    bool inverted;
    int request36;  // 0: not reported
    bool reversed;
  } rows[] = {
      {TSpecialOption::AcceptSparring, 53, false, 7, false},
      {TSpecialOption::AcceptBattleCall, 54, false, 6, false},
      {TSpecialOption::AcceptOrgInvite, 55, false, 3, false},
      {TSpecialOption::AcceptTeamInvite, 56, false, 4, false},
      {TSpecialOption::ShowNames, 57, false, 0, false},
      {TSpecialOption::FloatingItems, 58, false, 0, false},
      {TSpecialOption::ShowEmotes, 59, false, 0, false},
      {TSpecialOption::SafeTrade, 60, false, 16, false},
      {TSpecialOption::SkillTitles, 61, false, 8, false},
      {TSpecialOption::BattleShortcuts, 62, false, 0, false},
      {TSpecialOption::PairBond, 63, false, 0, false},
      {TSpecialOption::ArtLightEffects, 64, false, 0, false},
      {TSpecialOption::ShowLanterns, 65, false, 0, false},
      {TSpecialOption::OrgMerge, 66, false, 0, false},
      {TSpecialOption::QPetTrade, 67, false, 0, false},
      {TSpecialOption::SectSkillsInBattle, 68, false, 10, false},
      {TSpecialOption::QPetMail, 69, false, 11, false},
      {TSpecialOption::ClickWhisper, 70, false, 0, false},
      {TSpecialOption::QPetViewing, 71, true, 12, false},
      {TSpecialOption::MasterApprentice, 72, false, 13, false},
      {TSpecialOption::NpcSpecialSkills, 74, false, 14, true},
      {TSpecialOption::AnimatedBallDraws, 75, false, 0, false},
      {TSpecialOption::AutoHeavenBook, 77, true, 0, false},
      {TSpecialOption::PorterSynthesis, 78, true, 15, false},
      {TSpecialOption::MaterialFilter, 79, true, 0, false},
      {TSpecialOption::SectMerge, 81, false, 0, false},
      {TSpecialOption::DamageNumbers, 82, false, 0, false},
      {TSpecialOption::CenterOwnMan, 83, false, 0, false},
      {TSpecialOption::GainAsPicture, 84, false, 0, false},
      {TSpecialOption::HqLightEffects, 85, false, 0, false},
      {TSpecialOption::MessageSwitch, 86, false, 0, false},
  };
  for (const Row& on : rows) {
    SCOPED_TRACE(on.offset);
    GameSetWorld w;
    // Every option stored off except this one.
    OptionsFileFields f;
    // Stores "off" for each option but one, in the option's own sense. A plain option gets 1 if it
    // is the chosen one and 0 otherwise; an inverted one gets 0 if chosen and 1 otherwise.
    for (const Row& r : rows) f.special[r.offset] = (r.inverted == (&r == &on)) ? 0 : 1;
    w.dir.WriteFile(w.Prl(Tvr_GameSet::OptionsFileName(kOwnId)), OptionsFile(f));
    w.Load();
    // Special gives 1 for on, whichever way the byte is stored.
    for (const Row& r : rows) EXPECT_EQ(w.gs.Special(r.option), &r == &on ? 1 : 0) << r.offset;

    const std::vector<std::string> sent = w.world.Take();
    ASSERT_EQ(sent.size(), 2u);
    const std::string& req36 = sent[1];
    // The code and twelve pairs, one for each row with a number in the request36 column.
    ASSERT_EQ(req36.size(), 25u);
    for (size_t i = 1; i < req36.size(); i += 2) {
      const int option = static_cast<uint8_t>(req36[i]);
      // A row that is not reported has 0 here, which matches no pair, so the whole request must
      // then say off.
      const bool isThis = option == on.request36;
      const bool reversed = option == 14;
      const int onValue = reversed ? 2 : 1, offValue = reversed ? 1 : 2;
      EXPECT_EQ(static_cast<uint8_t>(req36[i + 1]), isThis ? onValue : offValue) << option;
    }
  }
}

TEST(OptionsFile, SectMergeComesBackOffAndReconnectFollowsTheKeptPassword) {
  GameSetWorld w;
  w.gs.SetSpecial(TSpecialOption::SectMerge, 1);
  w.gs.SetSpecial(TSpecialOption::AutoReconnect, 1);
  w.Save();
  // Set in memory just above, yet written as 0.
  EXPECT_EQ(static_cast<uint8_t>(w.dir.ReadFile(w.Prl(Tvr_GameSet::OptionsFileName(kOwnId)))[81]), 0);

  w.world.stage.ResumePassword = "x";
  w.Load();
  EXPECT_EQ(w.gs.Special(TSpecialOption::SectMerge), 0);
  EXPECT_EQ(w.gs.Special(TSpecialOption::AutoReconnect), 1);

  // The same file is loaded a second time and only the password has changed, so the reconnect
  // option comes from the password and not from the file.
  w.world.stage.ResumePassword.clear();
  w.Load();
  EXPECT_EQ(w.gs.Special(TSpecialOption::AutoReconnect), 0);
}

TEST(OptionsFile, ChannelSwitchesUsePositionsInTheFileAndChannelsInTheRequest) {
  GameSetWorld w;
  w.Load();
  // Drops the requests of the first load, so that the Take at the end sees only those of the
  // second.
  w.world.Take();
  w.gs.ChannelSwitches.fill(1);
  w.gs.ChannelSwitches[8] = 0;
  w.gs.ChannelSwitches[3] = 0;
  w.Save();
  const std::string saved = w.dir.ReadFile(w.Prl(Tvr_GameSet::OptionsFileName(kOwnId)));
  // Memory and request go by channel, and there 3 and 8 are off. In the file the two zeros stand
  // second and seventh of the thirteen bytes from offset 3, so the positions are not channel
  // numbers.
  EXPECT_EQ(saved.substr(3, 13), vdtest::Bytes({1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1}));

  w.Load();
  EXPECT_EQ(w.gs.ChannelSwitches[8], 0);
  EXPECT_EQ(w.gs.ChannelSwitches[3], 0);
  // Channel 9 is sent as 2 although its switch is on, since it is left in the server's own state.
  EXPECT_EQ(w.world.Take().at(0), Req42({1, 1, 0, 1, 1, 1, 1, 0, 2, 1, 1, 1, 1}));
}

TEST(OptionsFile, ChannelSelectorCaptionsAndTheSecondServer) {
  // On the second server a stored channel 5 falls back to 0, unless the alternative mode is on.
  // Channel 7 is accepted but has an empty caption.
  struct Case {
    uint8_t stored;
    bool secondServer, altMode;
    int channel;
    std::string caption;
  } cases[] = {
      {0, false, false, 0, GBK("千里传音")}, {6, false, false, 6, GBK("好友交谈")}, {7, false, false, 7, ""},
      {8, false, false, 8, GBK("天外飞仙")}, {5, true, false, 0, GBK("千里传音")},  {5, true, true, 5, GBK("队伍交谈")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.stored));
    GameSetWorld w;
    w.world.stage.Commute().FSecondServer = c.secondServer;
    w.world.stage.Commute().FAltServerMode = c.altMode;
    OptionsFileFields f;
    f.channel = c.stored;
    // A stored 0 for this colour is replaced by its default, 0xF816, as checked at the end.
    f.colors[8] = 0;
    w.dir.WriteFile(w.Prl(Tvr_GameSet::OptionsFileName(kOwnId)), OptionsFile(f));
    w.Load();
    EXPECT_EQ(w.world.controlBar.ChatChannelPosition, c.channel);
    EXPECT_EQ(w.world.controlBar.ChannelCaption, c.caption);
    EXPECT_EQ(w.gs.Colors[8], 0xF816);
  }
}

TEST(OptionsFile, FailedWriteStopsTheSaveAndLeavesTheOldFile) {
  GameSetWorld w;
  // Gives the save a note file to write, so that its absence below proves the save stopped at the
  // options.
  w.gs.DeathNotes = {"a"};
  // The options go to a folder that does not exist.
  EXPECT_THROW(w.gs.SaveToFiles(DataRoot + "missing\\" + Tvr_GameSet::OptionsFileName(kOwnId)), EGameSetWriteError);
  EXPECT_FALSE(w.dir.Exists(w.Prl(Tvr_GameSet::DeathNoteFileName(kOwnId))));

  // A channel that does not fit the byte is refused before anything is written.
  w.dir.WriteFile(w.Prl(Tvr_GameSet::OptionsFileName(kOwnId)), "old");
  // 300 is above 255, the most one byte holds. The check has to come before the file is opened for
  // writing, or the old content would already be lost.
  w.world.controlBar.ChatChannelPosition = 300;
  EXPECT_THROW(w.Save(), vd::RangeError);
  EXPECT_EQ(w.dir.ReadFile(w.Prl(Tvr_GameSet::OptionsFileName(kOwnId))), "old");
}

TEST(OptionsFile, SaveRemovesTheLegacyFiles) {
  GameSetWorld w;
  // The third name has no prlfile in front: the old bk file in the data root goes, while the one
  // under prlfile is written.
  const std::string legacy[] = {w.Prl("zr0000001234.btf"), w.Prl("gn10000001234.prl"), "bk0000001234.txt"};
  for (const std::string& name : legacy) w.dir.WriteFile(name, "x");
  w.Save();
  for (const std::string& name : legacy) EXPECT_FALSE(w.dir.Exists(name)) << name;
  // The bk file is written although nothing was added to the list, whereas an empty note list
  // removes its file.
  EXPECT_TRUE(w.dir.Exists(w.Prl("bk0000001234.txt")));
}

// A file that failed to load is kept as it is at exit: the defaults that
// stood in for it this session are not the player's. The other files, which
// did load, are written as ever.
TEST(OptionsFile, AFileThatFailedToLoadIsNotWrittenBackAtExit) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The two files fail in different ways: channel 9 makes the load fall back to the defaults,
  // while 600 bytes end inside the second block and change nothing in memory. Neither may be
  // overwritten.
  OptionsFileFields refused = Varied();
  refused.channel = 9;
  std::string cut = OptionsFile(Varied());
  cut.resize(600);
  const Case cases[] = {
      {"a channel the selector has not", OptionsFile(refused)},
      {"a block there only in part", cut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameSetWorld w;
    const std::string options = w.Prl(Tvr_GameSet::OptionsFileName(kOwnId));
    w.dir.WriteFile(options, c.bytes);
    w.dir.WriteFile(w.Prl("bk0000001234.txt"), "kept\r\n");
    w.Load();
    w.world.Take();
    // A change in a list that did load, to show that the save as a whole still runs and passes
    // over the options file alone.
    w.gs.BkList.push_back("added");
    w.Save();
    EXPECT_EQ(w.dir.ReadFile(options), c.bytes);
    EXPECT_EQ(w.dir.ReadFile(w.Prl("bk0000001234.txt")), "kept\r\nadded\r\n") << "a file that loaded is saved";
  }
}
