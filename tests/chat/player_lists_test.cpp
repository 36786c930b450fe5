/*
 * Checks the block and friend lists from the files on disk up to the windows that use them.
 * ListFixture points the global player manager and settings at its own objects and gives the list
 * code a temporary folder. The tests then call the player_lists functions and compare results,
 * file bytes and settings, with PlayerListWriter building the expected or damaged files. The last
 * two tests reach the same code through the note window and its pop-up menu.
 */
#include "ui/player_lists.h"

#include <gtest/gtest.h>

#include "app/game_set.h"
#include "features/family/marn_name_lists.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/own_player.h"
#include "support/player_list_writer.h"
#include "support/request_world.h"
#include "support/temp_dir.h"
#include "support/ui_recording_canvas.h"
#include "ui/cursor.h"
#include "ui/note_form.h"
#include "ui/note_pop.h"
#include "world/people/player_manager.h"

namespace {

constexpr int32_t kOwn = 4321;

// A temporary data root with a "prlfile" folder, known players and the
// per-character settings.
struct ListFixture {
  vdtest::TempDir dir;
  Tvr_PlayerManager players;
  Tvr_GameSet gameSet;
  // The old globals are saved by member initialisers, which run before the constructor body
  // replaces them.
  Tvr_PlayerManager* oldPlayers = vr_PlayerManager;
  Tvr_GameSet* oldGameSet = vr_GameSet;
  ListFixture() {
    // Writing a file is what brings the "prlfile" folder into being.
    dir.WriteFile("prlfile/keep", "");
    vr_PlayerManager = &players;
    vr_GameSet = &gameSet;
  }
  ~ListFixture() {
    // The destructor body runs before the members are destroyed, so the globals stop pointing at
    // players and gameSet while those still exist.
    vr_PlayerManager = oldPlayers;
    vr_GameSet = oldGameSet;
  }
  void AddPlayer(int32_t id, const std::string& name) { vdtest::AddKnownPlayer(players, id, name); }
  std::string Stp() const { return "prlfile/zr0000004321.stp"; }
  std::string BlockTxt() const { return "prlfile/zr0000004321.txt"; }
  // Friend files pad the id to 11 digits and block files to 10. That one zero is all that
  // separates the two .txt names, so they must not be mixed up.
  std::string Frd() const { return "prlfile/zr00000004321.frd"; }
  std::string FriendTxt() const { return "prlfile/zr00000004321.txt"; }
};

TEST(PlayerLists, FirstBlockMigratesOlderTextForm) {
  ListFixture f;
  f.AddPlayer(777, "Zed");
  // The line of blanks between the two entries must be skipped, not turned into a record.
  f.dir.WriteFile(f.BlockTxt(), "501*Alpha\r\n  \r\n602*Beta\r\n");
  EXPECT_EQ(player_lists::BlockPlayer(kOwn, 777), player_lists::TListResult::Added);
  EXPECT_EQ(f.dir.ReadFile(f.Stp()),
            vdtest::PlayerListWriter().Block(501, "Alpha").Block(602, "Beta").Block(777, "Zed").Bytes());
  EXPECT_FALSE(f.dir.Exists(f.BlockTxt()));
  // The settings receive the migrated ids as well as the new one, as decimal text and in file
  // order.
  EXPECT_EQ(f.gameSet.BlockList, (std::vector<std::string>{"501", "602", "777"}));

  // Again: already listed, nothing written.
  const std::string before = f.dir.ReadFile(f.Stp());
  EXPECT_EQ(player_lists::BlockPlayer(kOwn, 777), player_lists::TListResult::AlreadyListed);
  EXPECT_EQ(f.dir.ReadFile(f.Stp()), before);
  // Unknown players are left alone.
  EXPECT_EQ(player_lists::BlockPlayer(kOwn, 9999), player_lists::TListResult::UnknownPlayer);
}

TEST(PlayerLists, LongNameIsCutTo16Bytes) {
  ListFixture f;
  const std::string name = "abcdefghijklmno" + GBK("中");  // 17 bytes: the cut halves the character
  f.AddPlayer(900, name);
  ASSERT_EQ(player_lists::BlockPlayer(kOwn, 900), player_lists::TListResult::Added);
  // The cut counts bytes, not characters: 15 letters plus the lead byte of the Chinese character
  // remain, so the stored name ends in half a character.
  EXPECT_EQ(f.dir.ReadFile(f.Stp()), vdtest::PlayerListWriter().Block(900, name.substr(0, 16)).Bytes());
}

TEST(PlayerLists, DamagedFilesAreReadOnlyAsFarAsTheyGo) {
  struct Case {
    const char* name;
    std::string bytes;
    size_t records;
  } cases[] = {
      {"count beyond file", vdtest::PlayerListWriter(9).Block(1, "a").Block(2, "b").Bytes(), 2},
      {"last record cut", vdtest::PlayerListWriter().Block(1, "a").Block(2, "b").CutLast(3).Bytes(), 1},
      {"empty", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(name_lists::ParseBlockFile(c.bytes).size(), c.records);
  }
  const auto longLength = name_lists::ParseBlockFile(vdtest::PlayerListWriter().Block(5, "abc", 200).Bytes());
  ASSERT_EQ(longLength.size(), 1u);
  // The stored length of 200 is reported as read, but the name still comes from its 16-byte field:
  // 3 letters and 13 zero bytes.
  EXPECT_EQ(longLength[0].NameLength, 200);
  EXPECT_EQ(longLength[0].Name, std::string("abc") + std::string(13, '\0'));

  const auto friends = name_lists::ParseFriendFile(
      vdtest::PlayerListWriter(3).Friend("__", "Bo", 400).Friend(GBK("“"), "Cy", 401, 99).Bytes());
  ASSERT_EQ(friends.size(), 2u);
  EXPECT_EQ(friends[1].Mark, GBK("“"));
  EXPECT_EQ(friends[1].Name.size(), 16u);
  EXPECT_EQ(friends[1].Id, 401);
}

TEST(PlayerLists, BefriendWritesFriendFileFromSettings) {
  ListFixture f;
  f.AddPlayer(250, "Npcish");
  f.AddPlayer(8000, "Dana");
  // The three settings lists run in parallel: the entries at one index supply the name, mark and
  // id of one friend record.
  f.gameSet.FriendNames = {"Old"};
  f.gameSet.FriendMarks = {GBK("“")};
  f.gameSet.FriendIds = {"345"};
  f.dir.WriteFile(f.FriendTxt(), "Old\r\n");

  // Player 250 is known, yet is refused with the same result as an unknown id, and no file may be
  // written.
  EXPECT_EQ(player_lists::BefriendPlayer(kOwn, 250), player_lists::TListResult::UnknownPlayer);
  EXPECT_FALSE(f.dir.Exists(f.Frd()));

  EXPECT_EQ(player_lists::BefriendPlayer(kOwn, 8000), player_lists::TListResult::Added);
  // The old friend's mark and id can only come from the settings, as the text file holds just a
  // name. A new friend gets the mark "__".
  EXPECT_EQ(f.dir.ReadFile(f.Frd()),
            vdtest::PlayerListWriter().Friend(GBK("“"), "Old", 345).Friend("__", "Dana", 8000).Bytes());
  EXPECT_FALSE(f.dir.Exists(f.FriendTxt()));
  EXPECT_EQ(player_lists::BefriendPlayer(kOwn, 8000), player_lists::TListResult::AlreadyListed);
}

TEST(PlayerLists, FriendOnlineNotice) {
  ListFixture f;
  f.AddPlayer(200, "Guide");
  f.AddPlayer(8000, "Dana");
  f.AddPlayer(8001, "Eve");
  // Only names are filled in, so a friend is recognised by name here. "Guide" is listed too, which
  // shows that the id rule for 200 outweighs the list.
  f.gameSet.FriendNames = {"Guide", "Dana"};
  EXPECT_EQ(player_lists::FriendOnlineText(8000, 1), GBK("好友：") + "Dana" + GBK("  上线罗！"));
  EXPECT_EQ(player_lists::FriendOnlineText(8000, 2), GBK("好友：") + "Dana" + GBK("  下线罗！"));
  EXPECT_EQ(player_lists::FriendOnlineText(200, 1), "");   // the game's own characters
  EXPECT_EQ(player_lists::FriendOnlineText(8001, 1), "");  // no friend
  EXPECT_EQ(player_lists::FriendOnlineText(9999, 1), "");  // unknown
}

TEST(NoteForm, FriendOnlineNoticeSpeaksOnlyForFriends) {
  ListFixture f;
  vdtest::RecordingCanvas canvas;
  Tvr_NoteForm log;
  f.AddPlayer(200, "Guide");
  f.AddPlayer(8000, "Dana");
  f.AddPlayer(8001, "Eve");
  f.gameSet.FriendNames = {"Guide", "Dana"};
  struct Case {
    int32_t id, online;
    std::string notice;  // empty: none
  } cases[] = {
      {8000, 1, GBK("好友：") + "Dana" + GBK("  上线罗！")},
      {8000, 2, GBK("好友：") + "Dana" + GBK("  下线罗！")},
      {200, 1, ""},   // the game's own characters
      {8001, 1, ""},  // not a friend
      {9999, 2, ""},  // not known
  };
  for (const Case& c : cases) {
    // Notices from the previous case must go, or the emptiness and count checks would see them.
    log.FNotices.clear();
    log.FriendOnlineNotice(c.id, c.online);
    if (c.notice.empty()) {
      EXPECT_TRUE(log.FNotices.empty()) << c.id;
      continue;
    }
    ASSERT_EQ(log.FNotices.size(), 1u) << c.id;
    EXPECT_EQ(log.FNotices[0].Text, c.notice);
    EXPECT_EQ(log.FNotices[0].ColourIndex, 0);
  }
}

TEST(NotePop, ItemsActOnTargetAndRespectCursorMode) {
  ListFixture f;
  platform::ScopedHeadlessHost host;
  vdtest::RecordingCanvas canvas;
  Tvr_Cursor cursor;
  Tvr_Cursor* oldCursor = vr_Cursor;
  vr_Cursor = &cursor;
  f.AddPlayer(777, "Zed");
  // The spar invitation of item 4 goes to the server.
  vdtest::RequestWorld world;
  // Drops whatever was queued during setup, so later calls to Take show only what the clicks sent.
  world.Take();
  TMarn_NotePop pop;
  pop.OwnId = kOwn;
  int colours = 0;
  pop.OnOpenColours = [&] { ++colours; };
  // The last four bytes are the id with the low byte first: 0x09 + 3 * 256 = 777. The list form
  // keeps the zero bytes, where a plain string literal would end at the first one.
  const std::string sparWith777 = {static_cast<char>(155), 20, 0x09, 0x03, 0, 0};
  auto click = [&](int32_t item) {
    // One pixel inside the top left corner is enough to hit the item, and the test follows the
    // menu's own layout.
    const TRect r = pop.ItemRect(item);
    pop.LeftButtonDown(0, r.Left + 1, r.Top + 1);
  };

  // A row without a writer: the list items do nothing.
  pop.TargetId = -1;
  click(1);
  click(2);
  EXPECT_FALSE(f.dir.Exists(f.Stp()));

  // The text is GBK already and goes to the clipboard unchanged, cut to 90 bytes.
  pop.TargetText = GBK("江湖") + std::string(100, 'x');
  click(5);
  // Two Chinese characters take 4 bytes, so 86 of the 100 x remain.
  EXPECT_EQ(host->ClipboardText(), pop.TargetText.substr(0, 90));

  // With cursor kind 3, items 3, 4 and 5 must do nothing, while item 1 still writes the block
  // file.
  cursor.Kind = 3;
  pop.TargetId = 777;
  click(3);
  click(4);
  // Empties the earlier copy, so text found afterwards could only come from this click.
  host->SetClipboardText("");
  click(5);
  EXPECT_EQ(colours, 0);
  EXPECT_TRUE(world.Take().empty());
  EXPECT_EQ(host->ClipboardText(), "");
  click(1);  // the list items still act
  EXPECT_TRUE(f.dir.Exists(f.Stp()));

  // Back at kind 0 the same clicks take effect, and the count of 1 confirms that the earlier click
  // on item 3 was ignored.
  cursor.Kind = 0;
  click(3);
  click(4);
  EXPECT_EQ(colours, 1);
  EXPECT_EQ(world.Take(), std::vector<std::string>{sparWith777});
  // The cursor is a local object, so the global must be put back before it goes out of scope.
  vr_Cursor = oldCursor;
}

}  // namespace
