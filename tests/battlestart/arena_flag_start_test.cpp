// The flags that 169/25 lists outside a battle, placed by the arena battle
// start of message 209 over the real dispatcher: on the cell records as the
// message itself places them in battle, never in the terrain grid.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "support/battle_start_writers.h"
#include "support/payload_builder.h"
#include "support/trigger_world.h"

namespace arena_flag_start {

// Message 169 sub-code 25: the flag cells as (column, row).
std::string Flags(const std::vector<std::pair<uint16_t, uint16_t>>& colRows) {
  vdtest::PayloadBuilder p;
  p.Byte(25);
  for (auto [col, row] : colRows) p.Word(col).Word(row);
  return p;
}

struct ArenaWorld {
  ArenaWorld() {
    w.SetOwn(5000);
    QM = &qm;
  }
  ~ArenaWorld() {
    qm.LeaveBattle();
    QM = nullptr;
  }
  vdtest::TriggerWorld w;
  TQM qm;
};

TEST(ArenaFlagStart, FlagsListedBeforeTheBattleLieOnTheirCells) {
  struct Row {
    const char* name;
    uint8_t kind;
    int32_t number;
    bool placed;
  };
  const Row rows[] = {
      {"kind 15", 15, 999901, true},
      {"kind 11", 11, 999914, true},
      {"kind 12 on a headquarters number", 12, 999902, true},
      {"kind 12 on another number is no arena", 12, 999914, false},
      {"kind 13 is no arena start", 13, 999901, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ArenaWorld a;
    a.w.stage.DispatchMessage(169, Flags({{7, 9}, {30, 40}}));
    ASSERT_EQ(QMFight, nullptr) << "no battle runs yet";
    a.w.stage.DispatchMessage(209, vdtest::BattleStartPayload(r.kind, r.number));
    ASSERT_NE(QMFight, nullptr);
    TQM_Fight& f = *QMFight;
    for (auto [row, col] : {std::pair{9, 7}, std::pair{40, 30}}) {
      const BattleCellRecord& c = f.CellRecord(row, col);
      EXPECT_EQ(c.CellItem, r.placed ? 40941 : 0) << row;
      EXPECT_EQ(c.CellItemRow, r.placed ? row : 0) << row;
      EXPECT_EQ(c.CellItemCol, r.placed ? col : 0) << row;
      EXPECT_EQ(f.Grid(row, col), (BattleGridCell{0, 0, 0, 0})) << "the terrain cell is the battle map's";
    }
    EXPECT_EQ(f.GroundItemsChanged, r.placed ? 1 : 0) << "the second flag asks for the cell items to be drawn";
    // The cell lies in the area of the own fighter's aimed action: the flag
    // test of the arena kinds finds the flag there.
    f.CellRecord(40, 30).ReachMark3 = 1;
    EXPECT_EQ(f.IsFlagItemInArea(40, 30), r.placed);
  }
}

// One flag alone is placed without asking for the cell items, as 169/25
// places it in battle; a second battle start puts the flags back where a
// message of the battle had moved them.
TEST(ArenaFlagStart, OneFlagAndASecondStart) {
  ArenaWorld a;
  a.w.stage.DispatchMessage(169, Flags({{12, 13}}));
  a.w.stage.DispatchMessage(209, vdtest::BattleStartPayload(15, 999903));
  ASSERT_NE(QMFight, nullptr);
  TQM_Fight& f = *QMFight;
  EXPECT_EQ(f.CellRecord(13, 12).CellItem, 40941);
  EXPECT_EQ(f.GroundItemsChanged, 0);

  // In battle a flag cell is emptied and another one set (169/26).
  a.w.stage.DispatchMessage(169, vdtest::PayloadBuilder().Byte(26).Byte(0).Word(12).Word(13));
  a.w.stage.DispatchMessage(169, vdtest::PayloadBuilder().Byte(26).Byte(1).Word(50).Word(60));
  EXPECT_EQ(f.CellRecord(13, 12).CellItem, 0);
  EXPECT_EQ(f.CellRecord(60, 50).CellItem, 40941);
  a.w.stage.DispatchMessage(209, vdtest::BattleStartPayload(15, 999903));
  EXPECT_EQ(f.CellRecord(13, 12).CellItem, 40941);
  EXPECT_EQ(f.CellRecord(60, 50).CellItem, 0) << "a flag the table does not list leaves";
}

// A flag placed beyond row or column 150 (169/25 places up to 250) leaves
// its cell when a new table moves it, and the flag test no longer finds it
// there.
TEST(ArenaFlagStart, AFlagMovedFromFarCellsLeavesThem) {
  struct Row {
    const char* name;
    uint16_t col, row;
  };
  for (const Row& r : {Row{"column 200", 200, 10}, Row{"row 200", 10, 200}, Row{"cell 250, 250", 250, 250}}) {
    SCOPED_TRACE(r.name);
    ArenaWorld a;
    a.w.stage.DispatchMessage(209, vdtest::BattleStartPayload(15, 999901));
    ASSERT_NE(QMFight, nullptr);
    TQM_Fight& f = *QMFight;
    a.w.stage.DispatchMessage(169, Flags({{r.col, r.row}}));
    BattleCellRecord& far = f.CellRecord(r.row, r.col);
    EXPECT_EQ(far.CellItem, 40941);
    far.ReachMark3 = 1;
    EXPECT_TRUE(f.IsFlagItemInArea(r.row, r.col));

    a.w.stage.DispatchMessage(169, Flags({{20, 10}}));
    EXPECT_EQ(far.CellItem, 0);
    EXPECT_EQ(far.CellItemRow, 0);
    EXPECT_EQ(far.CellItemCol, 0);
    EXPECT_FALSE(f.IsFlagItemInArea(r.row, r.col));
    EXPECT_EQ(f.CellRecord(10, 20).CellItem, 40941);
  }
}

}  // namespace arena_flag_start
