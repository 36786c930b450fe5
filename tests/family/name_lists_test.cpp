// The per-character name list files: record files and their older text
// forms, the reading filters, writing through a temporary file and the
// option object's lists after a write.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/game_set.h"
#include "features/family/marn_name_lists.h"
#include "platform/code_page.h"
#include "support/name_list_world.h"
#include "support/own_player.h"
#include "support/player_list_writer.h"

namespace {

// Runs the block and friend list functions against a temporary data folder and compares both the
// raw file bytes and the values read back. A write goes out through name_lists, is checked against
// bytes built by PlayerListWriter, then read again, and the option object in the same world must
// hold the same lists. A table of prepared record and text files covers the reading filters. The
// tests share no files: the fixture gives each its own world, and the table removes its files
// after every row.
std::string Times(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

using vdtest::PlayerListWriter;

class NameListFiles : public ::testing::Test {
 protected:
  // ListFolder() is asked again at each read, so a read looks in the same place as the write calls
  // in the tests.
  name_lists::TBlockList ReadBlocks() { return name_lists::ReadBlockList(name_lists::ListFolder(), kOwn); }
  name_lists::TFriendList ReadFriends() { return name_lists::ReadFriendList(name_lists::ListFolder(), kOwn); }
  // Hands over the notices gathered since the last call; the reading table relies on this, as a
  // row after the incomplete one must find none.
  std::vector<std::string> Notices() { return w.social.Notices(); }

  static constexpr int32_t kOwn = vdtest::NameListWorld::kOwnId;
  vdtest::NameListWorld w;
};

TEST_F(NameListFiles, RoundTripAndTheOptionObjectsLists) {
  // The vectors run in parallel: id "501" belongs to "Alpha", "602" to the name of 16 bytes, the
  // longest a record keeps.
  const name_lists::TBlockList blocks{{"501", "602"}, {"Alpha", std::string(16, 'b')}};
  // Order is names, marks, ids. Both marks are two bytes long, one plain and one a single
  // double-byte character.
  const name_lists::TFriendList friends{{"Bo", "Cy"}, {"__", GBK("“")}, {"0", "4711"}};
  // Older text files are laid down first so that the writes have something to remove.
  w.dir.WriteFile(w.BlockTextFile(), "9*Old\r\n");
  w.dir.WriteFile(w.FriendTextFile(), "Old\r\n");
  ASSERT_TRUE(name_lists::WriteBlockList(name_lists::ListFolder(), kOwn, blocks));
  ASSERT_TRUE(name_lists::WriteFriendList(name_lists::ListFolder(), kOwn, friends));
  EXPECT_EQ(w.dir.ReadFile(w.BlockFile()), PlayerListWriter().Block(501, "Alpha").Block(602, blocks.Names[1]).Bytes());
  EXPECT_EQ(w.dir.ReadFile(w.FriendFile()),
            PlayerListWriter().Friend("__", "Bo", 0).Friend(GBK("“"), "Cy", 4711).Bytes());
  EXPECT_FALSE(w.dir.Exists(w.BlockTextFile()));
  EXPECT_FALSE(w.dir.Exists(w.FriendTextFile()));

  const auto b = ReadBlocks();
  EXPECT_EQ(b.Ids, blocks.Ids);
  EXPECT_EQ(b.Names, blocks.Names);
  const auto f = ReadFriends();
  EXPECT_EQ(f.Names, friends.Names);
  EXPECT_EQ(f.Marks, friends.Marks);
  EXPECT_EQ(f.Ids, friends.Ids);

  // The option object keeps only the ids of blocked players, but names, marks and ids of friends.
  EXPECT_EQ(w.gameSet.BlockList, blocks.Ids);
  EXPECT_EQ(w.gameSet.FriendNames, friends.Names);
  EXPECT_EQ(w.gameSet.FriendMarks, friends.Marks);
  EXPECT_EQ(w.gameSet.FriendIds, friends.Ids);

  // An empty list is a file of two zero bytes; a long name is cut to 16 bytes.
  ASSERT_TRUE(name_lists::WriteBlockList(name_lists::ListFolder(), kOwn, {}));
  EXPECT_EQ(w.dir.ReadFile(w.BlockFile()), std::string(2, '\0'));
  ASSERT_TRUE(name_lists::WriteFriendList(name_lists::ListFolder(), kOwn, {{std::string(20, 'n')}, {"__"}, {"7"}}));
  EXPECT_EQ(ReadFriends().Names, std::vector<std::string>{std::string(16, 'n')});
  // A double-byte character across the 16th byte is left out whole.
  const std::string straddling = std::string(15, 'n') + GBK("中") + "x";
  // The name has 15 single bytes, then a character on bytes 16 and 17. Cutting at 16 would keep
  // half of it, so 15 bytes remain, and the "x" behind it does not move up.
  ASSERT_TRUE(name_lists::WriteFriendList(name_lists::ListFolder(), kOwn, {{straddling}, {"__"}, {"7"}}));
  EXPECT_EQ(ReadFriends().Names, std::vector<std::string>{std::string(15, 'n')});
}

TEST_F(NameListFiles, ReadingTable) {
  // These two players drive the name lookups: "Guide" is filtered out of friend lists even when
  // written "guide", while "Dana" gives a text line, which has no id, the id 4711. A record's own
  // id 0 for Dana is left alone.
  w.social.AddPlayer(200, "Guide");
  w.social.AddPlayer(4711, "Dana");
  struct Row {
    const char* what;
    // File contents by kind; an empty string means the file is not created.
    std::string blockFile, blockText, friendFile, friendText;
    std::vector<std::string> ids, names, friendNames, friendIds;
    // True when a file's count promises more than it holds, as with count 3 over one whole record
    // and a cut one.
    bool incomplete;
  } rows[] = {
      {"record file wins over text",
       PlayerListWriter().Block(1, "a").Bytes(),
       "2*b\r\n",
       PlayerListWriter().Friend("__", "Bo", 9).Bytes(),
       "Cy\r\n",
       {"1"},
       {"a"},
       {"Bo"},
       {"9"},
       false},
      {"count 0", PlayerListWriter().Bytes(), "", PlayerListWriter().Bytes(), "", {}, {}, {}, {}, false},
      {"short file keeps whole records",
       PlayerListWriter(3).Block(1, "a").Block(2, "b").CutLast(1).Bytes(),
       "",
       PlayerListWriter(2).Friend("__", "Bo", 9).Bytes(),
       "",
       {"1"},
       {"a"},
       {"Bo"},
       {"9"},
       true},
      {"name length 17 skipped",
       PlayerListWriter().Block(1, "a", 17).Block(2, "b").Bytes(),
       "",
       PlayerListWriter().Friend("__", "Bo", 9, 17).Friend("__", "  ", 3).Friend("__", "Cy", 4).Bytes(),
       "",
       {"2"},
       {"b"},
       {"Cy"},
       {"4"},
       false},
      {"own characters are no friends; the stored id stays",
       "",
       "",
       PlayerListWriter().Friend("__", "guide", 5).Friend("__", "Dana", 0).Bytes(),
       "",
       {},
       {},
       {"Dana"},
       {"0"},
       false},
      {"text forms",
       "",
       "123*\r\nabc\r\n  \r\n7*Seven*x\r\n",
       "",
       // A line of 17 bytes with 14 after trimming: its first 16 bytes end
       // inside a double-byte character, which is left out whole.
       "Dana\r\nGuide\r\n New \r\n" + std::string(17, 'x') + "\r\n   " + Times(GBK("中"), 7),
       {"123", "7"},
       {"", "Seven*x"},
       {"Dana", "New", Times(GBK("中"), 6)},
       {"4711", "0", "0"},
       false},
  };
  // Blocks are written and read before the friend files appear, and the notices are fetched after
  // both reads, so either file may cause the notice.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    for (const auto& [name, bytes] : {std::pair{w.BlockFile(), r.blockFile}, {w.BlockTextFile(), r.blockText}})
      if (!bytes.empty()) w.dir.WriteFile(name, bytes);
    const auto b = ReadBlocks();
    EXPECT_EQ(b.Ids, r.ids);
    EXPECT_EQ(b.Names, r.names);
    for (const auto& [name, bytes] : {std::pair{w.FriendFile(), r.friendFile}, {w.FriendTextFile(), r.friendText}})
      if (!bytes.empty()) w.dir.WriteFile(name, bytes);
    const auto f = ReadFriends();
    EXPECT_EQ(f.Names, r.friendNames);
    EXPECT_EQ(f.Ids, r.friendIds);
    const auto notices = Notices();
    EXPECT_EQ(!notices.empty(), r.incomplete);
    if (r.incomplete) {
      EXPECT_EQ(notices[0], GBK("读档不完整"));
    }
    // Without this clean-up a record file left by one row would win over the text file of a later
    // one.
    for (const std::string& name : {w.BlockFile(), w.BlockTextFile(), w.FriendFile(), w.FriendTextFile()})
      if (w.dir.Exists(name)) std::remove((w.dir.Path() + name).c_str());
  }
}

TEST_F(NameListFiles, AFailedWriteKeepsTheOlderTextFile) {
  w.dir.WriteFile(w.BlockTextFile(), "9*Old\r\n");
  // A folder in the record file's place: the write fails.
  w.dir.WriteFile(w.BlockFile() + "/keep", "");
  // The text file may go only after the record file is in place, so a failed write must leave it
  // as the last stored copy.
  EXPECT_FALSE(name_lists::WriteBlockList(name_lists::ListFolder(), kOwn, {{"1"}, {"a"}}));
  EXPECT_TRUE(w.dir.Exists(w.BlockTextFile()));
  // The running client still takes over the new list, although nothing reached the disk.
  EXPECT_EQ(w.gameSet.BlockList, std::vector<std::string>{"1"});
}

// Builds its own world with false instead of using the fixture, whose world is made with the
// default setting. Writing, removing the text file and reading back must then agree on the same
// place.
TEST(NameListFilesWithoutFolder, NamesLieInTheDataRoot) {
  vdtest::NameListWorld w(false);
  w.dir.WriteFile(w.FriendTextFile(), "Bo\r\n");
  ASSERT_TRUE(name_lists::WriteFriendList(name_lists::ListFolder(), w.kOwnId, {{"Bo"}, {"__"}, {"0"}}));
  EXPECT_TRUE(w.dir.Exists(w.FriendFile()));
  EXPECT_FALSE(w.dir.Exists(w.FriendTextFile()));
  EXPECT_EQ(name_lists::ReadFriendList(name_lists::ListFolder(), w.kOwnId).Names, std::vector<std::string>{"Bo"});
}

}  // namespace
