// The stage controller's small queries: the name prefix, the battle effect of
// item 27173 and the command-bar items, the listed ids and the duel answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/own_msgs_world.h"
#include "support/payload_builder.h"

namespace stage_queries_test {

using vdtest::Bytes;

// The prefix holds at most five bytes and drops a double-byte character that would straddle the
// limit, so it can be only four bytes long: "ab" plus three such characters (eight bytes) gives
// "ab" plus one.
TEST(StageQueries, NamePrefixNeverEndsInHalfACharacter) {
  const std::string c = "\xB0\xA1";  // one double-byte character
  struct Row {
    std::string text, expected;
  };
  const Row rows[] = {
      {"", ""},
      {"abc", "abc"},
      {"abcde", "abcde"},
      {"abcdefg", "abcde"},
      {"abcd" + c, "abcd"} /* the fifth byte begins a character */,
      {c + c + "a" + c, c + c + "a"},
      {"a" + c + c + "b", "a" + c + c},
      {"ab" + c + c + c, "ab" + c},
      {c + c + c, c + c},
  };
  for (const Row& r : rows) {
    // The old content must be overwritten, even by an empty text.
    std::string out = "stale";
    Tvr_StageCtrl::CutNamePrefix(r.text, out);
    // Texts of up to five bytes must come back whole.
    const std::string want = r.text.size() <= 5 ? r.text : r.expected;
    EXPECT_EQ(out, want) << r.text.size();
  }
}

class EquipEffect : public ::testing::Test {
 protected:
  // GoogleTest builds the fixture anew for each test, so worn flags and saved points carry over
  // only between the rows of one test.
  vdtest::OwnMsgsWorld w;
};

TEST_F(EquipEffect, MovePointsSevenThreeSeven) {
  TQM_Fight& f = w.StartBattle();
  f.PlayerTable[0].MoveRange = 7;
  Tvr_StageCtrl::ApplyBattleEquipEffect(27173, true, 0);
  EXPECT_EQ(w.stage.HalvingItemWorn, 1);
  // Halving rounds down (7 to 3), so doubling could not restore the 7; the full value is kept
  // until the item comes off.
  EXPECT_EQ(w.stage.SavedMovePoints, 7);
  EXPECT_EQ(f.PlayerTable[0].MoveRange, 3);
  Tvr_StageCtrl::ApplyBattleEquipEffect(27173, false, 0);
  EXPECT_EQ(w.stage.HalvingItemWorn, 0);
  EXPECT_EQ(f.PlayerTable[0].MoveRange, 7);
  EXPECT_EQ(w.stage.SavedMovePoints, 0);
}

TEST_F(EquipEffect, RowsOfPointsAndBattles) {
  struct Row {
    bool battle;
    uint8_t points, halved, saved;
  };
  // One point stays 1 instead of halving to 0, and 255 covers the top of the byte. With no battle
  // nothing is saved.
  const Row rows[] = {{true, 1, 1, 1}, {true, 0, 0, 0}, {true, 2, 1, 2}, {true, 255, 127, 255}, {false, 6, 6, 0}};
  for (const Row& r : rows) {
    w.stage.SavedMovePoints = 0;
    // Drops the fight of the row before; otherwise the last row would still run in a battle.
    QMFight = nullptr;
    if (r.battle) w.StartBattle();
    Human probe;
    Human& own = r.battle ? w.fight->PlayerTable[0] : probe;
    own.MoveRange = r.points;
    Tvr_StageCtrl::ApplyBattleEquipEffect(27173, true, 0);
    EXPECT_EQ(w.stage.HalvingItemWorn, 1);
    // The cast prints the points as a number, since a uint8_t streams as a character.
    EXPECT_EQ(own.MoveRange, r.halved) << int(r.points);
    EXPECT_EQ(w.stage.SavedMovePoints, r.saved) << int(r.points);
    Tvr_StageCtrl::ApplyBattleEquipEffect(27173, false, 0);
    EXPECT_EQ(w.stage.HalvingItemWorn, 0);
  }
}

TEST_F(EquipEffect, CommandBarItemsRefillOnPutOnOnly) {
  TQM_Fight& f = w.StartBattle();
  // A rebuilt bar has its names again.
  const auto rebuilds = [&](uint16_t item, bool on) {
    // Emptied first, so a name found afterwards can only come from this call.
    f.CommandBar[1].Name.clear();
    Tvr_StageCtrl::ApplyBattleEquipEffect(item, on, 0);
    return !f.CommandBar[1].Name.empty();
  };
  for (uint16_t item : {11180, 12185, 15901, 15906, 18124}) EXPECT_TRUE(rebuilds(item, true)) << item;
  EXPECT_FALSE(rebuilds(11180, false));
  // Ids close to the accepted ones must not match: 15907 is one above 15906.
  EXPECT_FALSE(rebuilds(11185, true));
  EXPECT_FALSE(rebuilds(15907, true));
  EXPECT_EQ(w.stage.HalvingItemWorn, 0);
}

TEST_F(EquipEffect, ListedIds) {
  EXPECT_FALSE(w.stage.IsListedId(0));
  EXPECT_FALSE(w.stage.IsListedId(5));
  // Fills 1000 to 1199, so the checks below hit both ends and the first id past them.
  for (int32_t i = 0; i < 200; ++i) w.stage.FListedIds.push_back(1000 + i);
  EXPECT_TRUE(w.stage.IsListedId(1000));
  EXPECT_TRUE(w.stage.IsListedId(1199));
  EXPECT_FALSE(w.stage.IsListedId(1200));
}

TEST_F(EquipEffect, DuelAnswerRows) {
  struct Row {
    bool ok;
    uint16_t map;
    uint8_t figure;
    int32_t tag;
    uint8_t answer;
  };
  // Answer 1 accepts and 2 refuses. Maps 4103 and 17108 refuse despite ok; figures 12 and 140
  // refuse with tag 5000, yet 12 accepts with 6000.
  const Row rows[] = {
      {true, 1000, 1, 6000, 1},  {false, 1000, 1, 6000, 2},  {true, 4103, 1, 6000, 2},  {true, 17108, 1, 6000, 2},
      {true, 1000, 12, 5000, 2}, {true, 1000, 140, 5000, 2}, {true, 1000, 12, 6000, 1}, {true, 1000, 19, 5000, 1},
  };
  for (const Row& r : rows) {
    w.scene.FMapId = r.map;
    w.ownPlayer.FFigureCode = r.figure;
    // Empties the record of sent messages, so the check below sees this row's single answer.
    w.Sent();
    w.stage.AnswerDuelCard(r.ok, r.tag);
    std::string expected = Bytes({193, 7, 2});
    expected += vdtest::PayloadBuilder().Int(r.tag).Byte(r.answer).Bytes();
    EXPECT_EQ(w.Sent(), std::vector<std::string>{expected}) << r.map << " " << int(r.figure);
  }
}

}  // namespace stage_queries_test
