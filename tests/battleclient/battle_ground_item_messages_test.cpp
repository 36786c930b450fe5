// Items put on battle cells (228) and picked up by a player fighter (232):
// the cells, the item's class byte, the special-item bookkeeping and the
// pick-up lines of the message log.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "battle/client/battle_receiver.h"
#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "platform/code_page.h"
#include "support/battle_structure_world.h"
#include "support/data_writers.h"
#include "support/payload_builder.h"

namespace battle_ground_item_messages_test {

using vdtest::BattleStructureWorld;
using vdtest::PayloadBuilder;

// The first three ids get records from Items(), while kUnknown is left out on purpose so that
// lookups for it find no record.
constexpr uint16_t kSword = 12001, kGuardian = 40421, kGuardian3 = 40423, kUnknown = 9999;

// The last argument of each record is the class byte expected back in GroundItemClass: 3 for
// kSword and 7 for kGuardian.
std::vector<Item3Record> Items() {
  return {vdtest::MakeKindItem(kSword, 1, 0, 3), vdtest::MakeKindItem(kGuardian, 7, 0, 7),
          vdtest::MakeKindItem(kGuardian3, 7, 0, 8)};
}

// Packs each entry into four bytes, row, column and a 16-bit item id, with no count in front, so
// the message length alone tells how many records follow. Rows and columns must fit a byte; 251
// does, which lets a test send a row outside the grid.
std::string Placed(const std::vector<std::array<int, 3>>& Records) {
  PayloadBuilder p;
  for (const auto& [row, col, item] : Records)
    p.Byte(static_cast<uint8_t>(row)).Byte(static_cast<uint8_t>(col)).Word(static_cast<uint16_t>(item));
  return p.Bytes();
}

// Carries no item id, so the pick-up line can only name the item that an earlier 228 left on the
// cell.
std::string Taken(int32_t Id, uint8_t Row, uint8_t Col) {
  return PayloadBuilder().Int(Id).Byte(Row).Byte(Col).Bytes();
}

TEST(BattleGroundItemMessages, ItemsPlacedOnCells) {
  vdtest::ScopedItemRecords items(Items());
  BattleStructureWorld w(5, 100);
  TQM_Fight& f = *w.fight;
  HandleBattleMessage(228, Placed({{10, 11, kSword}, {20, 21, kGuardian}, {30, 31, kUnknown}}));
  EXPECT_EQ(f.CellRecord(10, 11).CellItem, kSword);
  EXPECT_EQ(f.CellRecord(10, 11).GroundItemClass, 3);
  EXPECT_EQ(f.CellRecord(20, 21).GroundItemClass, 7);
  EXPECT_EQ(f.CellRecord(30, 31).CellItem, kUnknown);
  EXPECT_EQ(f.CellRecord(30, 31).GroundItemClass, 0) << "an unknown item reads the empty record";
  EXPECT_EQ(f.ItemCellRow, 20) << "the guardian's cell is kept";
  EXPECT_EQ(f.ItemCellCol, 21);
  EXPECT_EQ(f.GroundItemsChanged, 1);

  // A row beyond the grid ends the message at its record.
  f.GroundItemsChanged = 0;
  // The record before the bad row is still applied and the one after it is not. GroundItemsChanged
  // stays 0 because a message cut short does not reach the point where it is raised.
  HandleBattleMessage(228, Placed({{5, 5, kSword}, {251, 0, kSword}, {6, 6, kSword}}));
  EXPECT_EQ(f.CellRecord(5, 5).CellItem, kSword);
  EXPECT_EQ(f.CellRecord(6, 6).CellItem, 0);
  EXPECT_EQ(f.GroundItemsChanged, 0);

  // So does an item whose record index lies beyond the table.
  ItemIdMap[kUnknown] = 30001;
  HandleBattleMessage(228, Placed({{7, 7, kUnknown}}));
  EXPECT_EQ(f.CellRecord(7, 7).GroundItemClass, 0);
  EXPECT_EQ(f.GroundItemsChanged, 0);
}

TEST(BattleGroundItemMessages, PickUpNoticesAndEmptiedCells) {
  const std::string took = GBK("捡到");
  const std::string twenty(20, 'N');
  struct Row {
    const char* name;
    uint8_t kind;
    int32_t picker;  // 0 own, 1 the other player, else an id no player has
    std::string pickerName;
    uint16_t item;
    std::string text;  // empty: none
    bool emptied;
  };
  // The wording depends on kind, picker and item together. In the full-name row the GBK text takes
  // 20 + 1 + 4 + 7 = 32 bytes, well under the 68 checked below.
  const Row rows[] = {
      {"guardian in kind 13", 13, 1, "Rival", kGuardian3, "Rival " + took + GBK(" 守护神"), true},
      {"a full name fits", 13, 1, twenty, kGuardian3, twenty + " " + took + GBK(" 守护神"), true},
      {"other item in kind 11", 11, 1, "Rival", kSword, took + "item12001", true},
      {"another player elsewhere", 3, 1, "Rival", kGuardian3, "", true},
      {"own pick-up elsewhere", 3, 0, "", kSword, took + "item12001", true},
      {"own guardian in kind 5", 5, 0, "", kGuardian, took + "item40421", true},
      {"an NPC id", 3, 100'000'001, "", kSword, "", false},
  };
  for (const Row& r : rows) {
    // Records and world are rebuilt for each row, so notices and cell contents cannot carry over
    // from the previous case.
    vdtest::ScopedItemRecords items(Items());
    BattleStructureWorld w(r.kind, 100);
    TQM_Fight& f = *w.fight;
    Human& other = w.PlayerFighter(1, 6001, 100);
    other.Name = r.pickerName;
    HandleBattleMessage(228, Placed({{12, 13, r.item}}));
    // Any value other than 0 or 1 is sent as the id itself, which is how 100'000'001 reaches the
    // handler.
    const int32_t id = r.picker == 0 ? BattleStructureWorld::kOwnId : r.picker == 1 ? 6001 : r.picker;
    HandleBattleMessage(232, Taken(id, 12, 13));
    const auto notices = w.ColouredNotices();
    if (r.text.empty()) {
      EXPECT_TRUE(notices.empty()) << r.name;
    } else {
      // Stops the test before notices[0] is read from an empty list.
      ASSERT_EQ(notices.size(), 1u) << r.name;
      EXPECT_EQ(notices[0].first, r.text) << r.name;
      EXPECT_EQ(notices[0].second, 0) << r.name;
      EXPECT_LE(notices[0].first.size(), 68u) << r.name;
    }
    // For the NPC id this demands that the item is still lying on the cell.
    EXPECT_EQ(f.CellRecord(12, 13).CellItem == 0, r.emptied) << r.name;
    if (r.kind == 5) {
      EXPECT_EQ(f.ItemCellRow, 0) << "the guardian's cell is forgotten";
    }
  }
}

}  // namespace battle_ground_item_messages_test
