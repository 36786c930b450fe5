// The lists and small files of a character: block and friend lists with
// their older text forms, the bk list, the note files, the music choice and
// the control bar's layout.
#include <gtest/gtest.h>

#include "gameset_world.h"
#include "platform/code_page.h"
#include "support/own_player.h"
#include "support/gameset_writers.h"
#include "windows/control/control_form.h"
#include "windows/control/sys_button.h"
#include "world/people/player_manager.h"

using gstest::GameSetWorld;
using gstest::kOwnId;

namespace {

// Known players for the friend-list checks.
class KnownPlayers {
 public:
  // The ids lie on both sides of 300, the limit the friend list applies to known players: 250 is
  // below it, 301 just above.
  KnownPlayers() {
    vdtest::AddKnownPlayer(players, 250, "Npc");
    vdtest::AddKnownPlayer(players, 301, "Chen");
    vdtest::AddKnownPlayer(players, 9000, "Wang");
    vr_PlayerManager = &players;
  }
  // The global points into this object, so it is reset before the players go.
  ~KnownPlayers() { vr_PlayerManager = nullptr; }
  Tvr_PlayerManager players;
};

}  // namespace

TEST(BlockList, BinaryFileGivesIdsAndTheOldTextFormIsReadWithout) {
  {
    GameSetWorld w;
    // The count promises four records, the file holds three.
    w.dir.WriteFile(w.Prl("zr0000001234.stp"), vdtest::BlockListFile({77, -5, 123456789}, 4));
    // With the binary file present the text form is not read, so 999 must not turn up in the list.
    w.dir.WriteFile(w.Prl("zr0000001234.txt"), "999*old\r\n");
    w.Load();
    EXPECT_EQ(w.gs.BlockList, (std::vector<std::string>{"77", "-5", "123456789"}));
  }
  {
    GameSetWorld w;
    // The id is what stands before the first star. Blank lines and lines with no star are dropped,
    // and the last line counts without a line break.
    w.dir.WriteFile(w.Prl("zr0000001234.txt"), "12*Li\r\n  \r\nno star\r\n34*Wu*x\n56*");
    w.Load();
    EXPECT_EQ(w.gs.BlockList, (std::vector<std::string>{"12", "34", "56"}));
  }
}

TEST(FriendList, RecordsAreFilteredByNameAndKnownId) {
  GameSetWorld w;
  KnownPlayers known;
  using R = vdtest::FriendRecord;
  // The friend files carry eleven digits after "zr" and the block files ten. The old text forms of
  // both lists end in .txt, so that one zero is all that keeps them apart.
  w.dir.WriteFile(w.Prl("zr00000001234.frd"), vdtest::FriendListFile({
                                                  R{"AB", "Stranger", 42}, R{"CD", "Chen", 301},  // known, id above 300
                                                  R{"EF", "npc", 250},  // known (any case), id 300 or less
                                                  R{"GH", "   ", 7},    // blank
                                                  R{"IJ", "SeventeenLetterss", 8, 17},         // one byte too long
                                                  R{"KL", std::string("a b") + GBK("张"), 9},  // cleaned
                                              }));
  w.Load();
  // Of six records three stay. A name may have 16 bytes at most, and the blank inside "a b"
  // becomes "$".
  EXPECT_EQ(w.gs.FriendNames, (std::vector<std::string>{"Stranger", "Chen", "a$b" + GBK("张")}));
  // Names, marks and ids are parallel lists: index i belongs to the same friend in all three, so a
  // dropped record has to be missing from each.
  EXPECT_EQ(w.gs.FriendMarks, (std::vector<std::string>{"AB", "CD", "KL"}));
  EXPECT_EQ(w.gs.FriendIds, (std::vector<std::string>{"42", "301", "9"}));
}

TEST(FriendList, OldTextFormTakesIdsFromKnownPlayers) {
  GameSetWorld w;
  KnownPlayers known;
  // A line is looked up as it stands and stored trimmed.
  w.dir.WriteFile(w.Prl("zr00000001234.txt"), "Wang\r\n  Nobody  \r\nNpc\r\n\r\nSeventeenLetterss\r\n");
  w.Load();
  // "Npc" is dropped for its id of 250, the empty line and the 17-byte name for their lengths.
  // "Nobody" is not a known player and stays with id 0.
  EXPECT_EQ(w.gs.FriendNames, (std::vector<std::string>{"Wang", "Nobody"}));
  EXPECT_EQ(w.gs.FriendIds, (std::vector<std::string>{"9000", "0"}));
  // The old form has no marks, so each friend gets two underscores.
  EXPECT_EQ(w.gs.FriendMarks, (std::vector<std::string>{"__", "__"}));
}

TEST(ListFiles, WithoutThePrlFolderTheDataRootIsUsed) {
  GameSetWorld w(/*withPrlFolder=*/false);
  w.dir.WriteFile("zr0000001234.stp", vdtest::BlockListFile({5}));
  w.dir.WriteFile("bk0000001234.txt", "one\r\ntwo\r\n");
  w.gs.LoadFromFiles("gn30000001234.prl");
  EXPECT_EQ(w.gs.BlockList, std::vector<std::string>{"5"});
  EXPECT_EQ(w.gs.BkList, (std::vector<std::string>{"one", "two"}));
}

TEST(BkList, IsSavedBackUnderPrlfile) {
  GameSetWorld w;
  // The empty line must survive the round trip; the bk list keeps it.
  const std::string text = "first\r\n" + GBK("第二行") + "\r\n\r\nlast\r\n";
  w.dir.WriteFile(w.Prl("bk0000001234.txt"), text);
  w.Load();
  w.Save();
  EXPECT_EQ(w.dir.ReadFile(w.Prl("bk0000001234.txt")), text);
}

TEST(NoteFiles, KeepTheNewestFiftyInTheirOrder) {
  GameSetWorld w;
  // Memory holds the oldest note first, so of 0 to 69 the newest fifty are 20 to 69.
  for (int i = 0; i < 70; ++i) w.gs.DeathNotes.push_back("death " + std::to_string(i));
  w.gs.KillNotes = {"only"};
  w.Save();
  const std::string death = w.dir.ReadFile(w.Prl("Die0000001234.note"));
  // A count of two bytes, low byte first, then fifty records of 256 bytes each: 12802 in all.
  ASSERT_EQ(death.size(), 2u + 50u * 256u);
  EXPECT_EQ(death.substr(0, 2), std::string("\x32\x00", 2));
  // The file runs the other way round, newest first. A record starts with a length byte, here 8
  // for "death 69".
  EXPECT_EQ(death.substr(2, 9), std::string("\x08") + "death 69");

  Tvr_GameSet next;
  next.LoadFromFiles(w.OptionsPath());
  ASSERT_EQ(next.DeathNotes.size(), 50u);
  // Loading turns the file's order round again, so the oldest note kept is back in front.
  EXPECT_EQ(next.DeathNotes.front(), "death 20");
  EXPECT_EQ(next.DeathNotes.back(), "death 69");
  EXPECT_EQ(next.KillNotes, std::vector<std::string>{"only"});

  // An empty list removes its file.
  next.KillNotes.clear();
  next.SaveToFiles(w.OptionsPath());
  EXPECT_FALSE(w.dir.Exists(w.Prl("Killer0000001234.note")));
}

TEST(NoteFiles, RoundTripByteExactAndReadWhatIsThere) {
  GameSetWorld w;
  const std::string file = vdtest::NoteFile({"newest", "middle", GBK("最旧")});
  w.dir.WriteFile(w.Prl("Killer0000001234.note"), file);
  w.Load();
  // The file names the newest first; the list in memory has it last.
  EXPECT_EQ(w.gs.KillNotes, (std::vector<std::string>{GBK("最旧"), "middle", "newest"}));
  w.Save();
  EXPECT_EQ(w.dir.ReadFile(w.Prl("Killer0000001234.note")), file);

  // A count of five over three records gives the three.
  w.dir.WriteFile(w.Prl("Die0000001234.note"), vdtest::NoteFile({"c", "b", "a"}, 5));
  w.Load();
  EXPECT_EQ(w.gs.DeathNotes, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(NoteFiles, LongLinesAreCutWithoutSplittingACharacter) {
  GameSetWorld w;
  // 254 single bytes and one double-byte character: 256 bytes.
  w.gs.DeathNotes = {std::string(254, 'x') + GBK("杀")};
  w.Save();
  Tvr_GameSet next;
  next.LoadFromFiles(w.OptionsPath());
  EXPECT_EQ(next.DeathNotes, std::vector<std::string>{std::string(254, 'x')});
}

TEST(MusicFile, RoundTripsAndAShortFileGivesItsFlagOnly) {
  {
    GameSetWorld w;
    const std::string file = vdtest::MusicFile(1, "scene2");
    w.dir.WriteFile(w.Prl("music1234.set"), file);
    w.Load();
    EXPECT_EQ(BackMusicKept, 1);
    EXPECT_EQ(BackMusicName, "scene2");
    w.Save();
    EXPECT_EQ(w.dir.ReadFile(w.Prl("music1234.set")), file);
  }
  {
    GameSetWorld w;
    // Set after the world is built, since its constructor clears the name.
    BackMusicName = "kept";
    // The file ends before any letter of the name, so the flag is taken and the name in memory
    // stays.
    w.dir.WriteFile(w.Prl("music1234.set"), std::string("\x01\x03", 2));
    w.Load();
    EXPECT_EQ(BackMusicKept, 1);
    EXPECT_EQ(BackMusicName, "kept");
  }
}

TEST(MenuFile, RestoresTheBarAsStored) {
  // The four stored bytes are the upper panel, the compact bar, the slide of the buttons and the
  // second log's state. The first is reduced to 0 or 1, so a stored 5 gives 1. logBefore is set
  // ahead of the load because the last two cases depend on it.
  struct Case {
    std::string stored;
    uint8_t upper, compact, slide;
    int logBefore, logAfter;
  } cases[] = {
      {std::string("\x00\x00\x00\x00", 4), 0, 0, 0, 1, 0},
      {std::string("\x01\x01\x01\x01", 4), 1, 1, 1, 0, 1},
      {std::string("\x01\x00\x01\x02", 4), 1, 0, 1, 0, 1},  // a shown second log comes back hidden
      {std::string("\x05\x00\x00\x03", 4), 1, 0, 0, 1, 2},  // state 3 or more: one step from where it is
      {std::string("\x01", 1), 1, 0, 0, 1, 1},              // the part that is there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.stored));
    GameSetWorld w;
    std::array<Tvr_SysButton, 6> buttons;
    for (size_t i = 0; i < 6; ++i) vr_SysButtons[i] = &buttons[i];
    w.world.controlBar.FSecondLogState = c.logBefore;
    w.dir.WriteFile(w.Prl("Menu1234.set"), c.stored);
    w.Load();
    EXPECT_EQ(w.world.controlBar.FUpperPanel, c.upper);
    EXPECT_EQ(w.world.controlBar.FCompactBar, c.compact);
    for (const Tvr_SysButton& b : buttons) EXPECT_EQ(b.FSlide, c.slide);
    EXPECT_EQ(w.world.controlBar.FSecondLogState, c.logAfter);
    // The buttons die with this pass of the loop, so the global pointers to them are cleared
    // first.
    vr_SysButtons.fill(nullptr);
  }
}

TEST(MenuFile, RoundTripsByteExact) {
  GameSetWorld w;
  std::array<Tvr_SysButton, 6> buttons;
  for (size_t i = 0; i < 6; ++i) vr_SysButtons[i] = &buttons[i];
  // The last byte is 1 because a stored 2 loads as 1 and could not come back byte for byte.
  const std::string file("\x01\x00\x01\x01", 4);
  w.dir.WriteFile(w.Prl("Menu1234.set"), file);
  w.Load();
  w.Save();
  EXPECT_EQ(w.dir.ReadFile(w.Prl("Menu1234.set")), file);
  vr_SysButtons.fill(nullptr);
}
