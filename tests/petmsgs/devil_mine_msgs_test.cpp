// Message 183, sub-codes 50..55 and the dispatch: the little devil's window
// and the poison mines of a running battle.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/mercenary_world.h"
#include "support/payload_builder.h"
#include "support/pet_message_world.h"
#include "windows/social/b_devil_form.h"

namespace devil_mine_msgs_test {

using vdtest::PayloadBuilder;
using Notices = std::vector<std::pair<std::string, int32_t>>;

// Packs one record of the kind that 52, 53 and 54 take: item word, row byte, column byte, four
// bytes in all. Records are simply joined with + to put several into one message.
std::string Mine(uint16_t item, uint8_t row, uint8_t col) {
  return PayloadBuilder().Word(item).Byte(row).Byte(col);
}

// Send gets the sub-code as its own argument, so the leading byte of the built values is cut off
// with substr(1). 51 has to follow 50, because the name is read back from the window that 50
// opened.
TEST(DevilPet, AnyKindOpensTheWindow) {
  vdtest::PetMessageWorld w;
  ASSERT_TRUE(w.Send(50, vdtest::DevilValue(7, 1).substr(1)));
  ASSERT_NE(vr_DevilForm, nullptr) << "kind 7 still opens the window";
  ASSERT_TRUE(w.Send(50, vdtest::DevilValue(6, 300).substr(1)));
  ASSERT_TRUE(w.Send(51, vdtest::DevilName("Gui").substr(1)));
  EXPECT_EQ(vr_DevilForm->FName, "Gui");
}

TEST(PoisonMines, LaidOnTheOwnCampAndClearedOnce) {
  vdtest::PetMessageWorld w;
  ASSERT_TRUE(w.Send(52, Mine(46100, 3, 4))) << "no battle: nothing";
  w.SetBattle(true);
  TQM_Fight& f = w.fight;
  const std::vector<std::array<uint8_t, 6>>& list = f.MineList;
  // The mine sent before the battle was accepted as a message but left no entry behind.
  EXPECT_TRUE(list.empty());
  w.fight.PlayerTable[0].Camp = 2;
  // Both mines name row 3, column 4. The cell has room for one item and keeps the later one, while
  // the list gets an entry for each.
  ASSERT_TRUE(w.Send(52, Mine(46100, 3, 4) + Mine(46101, 3, 4)));
  EXPECT_EQ(f.CellRecord(3, 4).CellItem, 46101) << "the second mine on the cell";
  EXPECT_EQ(f.CellRecord(3, 4).CellItemCamp, 2);
  ASSERT_EQ(list.size(), 2u);
  // List entries hold the column first and the row second, the reverse of the message order.
  EXPECT_EQ(list[0][0], 4);
  EXPECT_EQ(list[0][1], 3);
  EXPECT_EQ(f.GroundItemsChanged, 1);
  ASSERT_TRUE(w.Send(53, Mine(46102, 250, 0)));
  EXPECT_EQ(f.CellRecord(250, 0).CellItem, 46102);
  // One clearing record empties the cell but zeroes just one of its two list entries. The entry is
  // zeroed in place, so the later ones keep their index.
  ASSERT_TRUE(w.Send(54, Mine(0, 3, 4)));
  EXPECT_EQ(f.CellRecord(3, 4).CellItem, 0);
  EXPECT_EQ(f.CellRecord(3, 4).CellItemCamp, 0);
  EXPECT_EQ(list[0][0], 0) << "the first matching entry cleared";
  EXPECT_EQ(list[0][1], 0);
  EXPECT_EQ(list[1][0], 4) << "the second stays";
  EXPECT_EQ(list[1][1], 3);

  // Reset so that a refresh caused by the next message would show.
  f.GroundItemsChanged = 0;
  // Records are applied one by one without rollback: 5,5 is laid before row 251 is refused. Row
  // 250 was accepted above, so 250 is the last valid one.
  EXPECT_FALSE(w.Send(52, Mine(46103, 5, 5) + Mine(46104, 251, 1)));
  EXPECT_EQ(f.CellRecord(5, 5).CellItem, 46103) << "the entries before stay";
  EXPECT_EQ(list.size(), 4u);
  EXPECT_EQ(f.GroundItemsChanged, 0) << "no refresh after a refused entry";
  EXPECT_FALSE(w.Send(54, Mine(0, 0, 251)));
  // Three bytes do not make a full four-byte record.
  EXPECT_FALSE(w.Send(52, PayloadBuilder().Word(46105).Byte(1)));
}

TEST(PoisonMines, StruckNoticeAndFighterFlag) {
  struct Row {
    const char* what;
    bool battle;
    int32_t id;
    Notices notices;
    // The expected MineStruck of PlayerTable[1], the first entry that carries id 61.
    uint8_t struckSecond;
  };
  // The notice depends on the player being known, the flag on a running battle and a place among
  // the counted fighters. That is why the row without a battle still has its notice.
  const std::vector<Row> rows = {
      {"a fighter", true, 61, {{"Tao" + GBK("踩到蛊毒地雷"), 2}}, 1},
      {"a known player who is not a fighter", true, 62, {{"Ren" + GBK("踩到蛊毒地雷"), 2}}, 0},
      {"an unknown player", true, 63, {}, 0},
      {"no battle", false, 61, {{"Tao" + GBK("踩到蛊毒地雷"), 2}}, 0},
  };
  for (const Row& row : rows) {
    vdtest::PetMessageWorld w;
    w.AddPlayer(61, "Tao");
    w.AddPlayer(62, "Ren");
    // Entries 0 to 2 count as fighters. Entry 2 repeats id 61 to show that the search ends at the
    // first match.
    w.fight.PlayerCount = 3;
    w.fight.PlayerTable[0].ManId = 5;
    w.fight.PlayerTable[1].ManId = 61;
    w.fight.PlayerTable[2].ManId = 61;
    w.fight.PlayerTable[3].ManId = 62;  // beyond the count
    w.SetBattle(row.battle);
    w.TakeNotices();
    ASSERT_TRUE(w.Send(55, PayloadBuilder().Int(row.id))) << row.what;
    EXPECT_EQ(w.TakeNotices(), row.notices) << row.what;
    EXPECT_EQ(w.fight.PlayerTable[1].MineStruck, row.struckSecond) << row.what;
    EXPECT_EQ(w.fight.PlayerTable[2].MineStruck, 0) << row.what << ": the first fighter only";
    EXPECT_EQ(w.fight.PlayerTable[3].MineStruck, 0) << row.what;
  }
}

TEST(PetDispatch, IgnoredSubCodesAndAnEmptyMessage) {
  vdtest::PetMessageWorld w;
  // A non-zero value, so that an ignored sub-code that touched it would be noticed.
  w.role.FCurMercenary = 1;
  for (uint8_t sub : {0, 45, 46, 49, 56, 200, 255}) {
    w.TakeNotices();
    ASSERT_TRUE(w.Send(sub, PayloadBuilder().Byte(1).Byte(1).Int(5))) << int(sub);
    EXPECT_TRUE(w.TakeNotices().empty()) << int(sub);
    EXPECT_TRUE(w.TakeMessages().empty()) << int(sub);
  }
  EXPECT_EQ(w.role.FCurMercenary, 1);
  // Without a sub-code byte there is nothing to dispatch on, and this ends in an exception instead
  // of a false result.
  EXPECT_THROW(w.stage.DispatchMessage(183, std::string()), vd::RangeError);
}

}  // namespace devil_mine_msgs_test
