// Message 169's headquarters: holy-beast figures, growth and feeding, and
// the battle objects of a headquarters battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/growth/sivo_new_holy.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/battle_event_world.h"
#include "support/payload_builder.h"

namespace battlemsgs_hq {

using vdtest::BattleEventWorld;
using vdtest::PayloadBuilder;

TEST(HolyBeastFigure, ByLevelStageAndSlot) {
  struct Row {
    int32_t slot;
    uint8_t level, stage;
    int32_t figure;
  };
  // The last row has no figure for its level and stage, so the value put in beforehand, 12345,
  // must survive. Slot 7 at level 3 and stage 2 does change, to 41395.
  const std::vector<Row> rows = {
      {3, 2, 4, 44039}, {1, 0, 9, 41051}, {8, 0, 0, 41393}, {5, 1, 0, 44060},
      {6, 1, 1, 41391}, {7, 3, 2, 41395}, {8, 5, 5, 41399}, {7, 1, 6, 12345},
  };
  for (const Row& row : rows) {
    BattleEventWorld w;
    // Slots are numbered from 1 and the array from 0, so slot 8 is element 7 and slot 9 is refused
    // below.
    auto& s = w.stage.HolyBeastSlots[static_cast<size_t>(row.slot - 1)];
    s = {row.level, row.stage, 0, 12345};
    w.stage.UpdateHolyBeastFigure(row.slot);
    EXPECT_EQ(s.Figure, row.figure) << row.slot << " " << int(row.level) << " " << int(row.stage);
  }
  BattleEventWorld w;
  EXPECT_THROW(w.stage.UpdateHolyBeastFigure(9), vd::RangeError);
  // Level 52 and stage 1 each fit in a byte; it is the number made from both that does not, and it
  // must not wrap round to the figure of another level.
  w.stage.HolyBeastSlots[0] = {52, 1, 0, 0};
  EXPECT_THROW(w.stage.UpdateHolyBeastFigure(1), vd::RangeError) << "stage and level beyond 255";
}

TEST(HolyBeasts, GrowthEntriesAndFeedingByTheOwnMap) {
  BattleEventWorld w;
  // Entries of three bytes: slot, level and stage. The first repeats the row {3, 2, 4} of the test
  // above and must give the same figure, 44039.
  w.Send(PayloadBuilder().Byte(51).Byte(3).Byte(2).Byte(4).Byte(6).Byte(1).Byte(2));
  EXPECT_EQ(w.stage.HolyBeastSlots[2].Figure, 44039);
  EXPECT_EQ(w.stage.HolyBeastSlots[5].Figure, 41394);
  EXPECT_THROW(w.Send(PayloadBuilder().Byte(51).Byte(9).Byte(1).Byte(1)), vd::RangeError);

  Tsivo_NewHoly holy;
  vr_NewHoly = &holy;
  w.PlaceOwnMan(10, 10, 9607);
  // The first number is the own contribution and the second the new total. The total goes both to
  // the slot that belongs to the map and to the open window.
  w.Send(PayloadBuilder().Byte(53).Int(15).Int(4000));
  EXPECT_EQ(w.stage.LastFeedingContribution, 15);
  EXPECT_EQ(w.stage.HolyBeastSlots[1].TotalFeeding, 4000) << "map 9607 is slot 2";
  EXPECT_EQ(holy.FTotalFeeding, 4000);
  EXPECT_TRUE(w.Notices().empty());
  w.PlaceOwnMan(10, 10, 9614);
  // The total of 5000 appears in a notice, while the window keeps 4000 from the message before.
  w.Send(PayloadBuilder().Byte(54).Int(16).Int(5000));
  EXPECT_EQ(w.stage.LastFeedingContribution, 16);
  EXPECT_EQ(holy.FTotalFeeding, 4000) << "map 9614 only stores the contribution";
  EXPECT_EQ(w.ColouredNotices(), (std::vector<std::pair<std::string, int32_t>>{
                                     {GBK("此次贡献喂养值:16"), 2}, {GBK("圣兽累计喂养值:5000"), 2}}));
  // The window is a local object, so the global has to be cleared before it goes out of scope, or
  // later tests would follow a dangling pointer.
  vr_NewHoly = nullptr;
}

// Packs an object's index and template into one id: Key(12, 7) is 200000000 + 1200000 + 7 =
// 201200007. Two keys with the same index but different templates therefore differ.
int32_t Key(int32_t index, int32_t templ) {
  return 200000000 + index * 100000 + templ;
}

// A headquarters battle with 14 stored objects: walls of item 45001, except for a tower at index
// 12 and a trap at index 13. The loop fills all 14 first, so these two must be stored after it.
struct ObjectBattle : BattleEventWorld {
  ObjectBattle() {
    // The stored layout of 9603 (slot 6); the working copy keeps its count.
    for (int32_t i = 0; i < 14; ++i) Stored(i, 45001, 3);
    Stored(12, 45006, 7);
    Stored(13, 46005, 8);
    buildings.Count(TKeld_KBuildingNPC::kWorkSlot) = 14;
    Battle(5, 9603);
  }
  void Stored(int32_t I, uint16_t ItemId, uint16_t Template) {
    // For map 9603 this is (9603 % 100) * 2 = 3 * 2 = 6, the slot that the battle's layout is read
    // from.
    RPlacedObject& o = buildings.Record((9603 % 100) * 2, I);
    o.ItemId = ItemId;
    o.TemplateId = Template;
  }
};

TEST(BattleObjects, SetUpFromTheLayoutWithExactKeys) {
  ObjectBattle w;
  // The byte is the camp, followed by pairs of key and life. Object 12 is stored with template 7,
  // so Key(12, 8) does not match and its life of 0 is ignored; Key(1, 3) matches and sets 90.
  w.Send(PayloadBuilder().Byte(72).Byte(2).Int(Key(12, 8)).Int(0).Int(Key(1, 3)).Int(90));
  TQM_Fight& f = *w.fight;
  EXPECT_EQ(w.buildings.Record(TKeld_KBuildingNPC::kWorkSlot, 13).ItemId, 46005) << "slot 6 loaded";
  EXPECT_EQ(f.SiegeObjectCount, 14);
  const SiegeObject& twelve = f.SiegeObjects[12];
  EXPECT_EQ(twelve.ObjectId, Key(12, 7));
  EXPECT_EQ(twelve.Life, 35) << "a key whose template differs changes no life";
  EXPECT_EQ(twelve.Camp, 2);
  EXPECT_EQ(f.SiegeObjects[1].Life, 90);
  EXPECT_EQ(f.FightersChanged, 1);
}

TEST(BattleObjects, TrapsAreNeverDestroyedTowersCountDown) {
  ObjectBattle w;
  // The camp alone, without any pair, is enough to set up the objects.
  w.Send(PayloadBuilder().Byte(72).Byte(1));
  TQM_Fight& f = *w.fight;
  // The set-up raised this mark; clearing it lets the checks below see only what sub-code 73 does.
  f.FightersChanged = 0;
  SiegeObject& tower = f.SiegeObjects[12];
  tower.Row = 10;
  tower.Col = 20;
  tower.Rows = 2;
  tower.Cols = 1;
  // Object 13 is a trap. Life 0 starts its shot but does not put it in the destroyed state 2, and
  // the fighters are not marked as changed.
  w.Send(PayloadBuilder().Byte(73).Int(Key(13, 8)).Int(0));
  const SiegeObject& gate = f.SiegeObjects[13];
  EXPECT_NE(gate.State, 2);
  EXPECT_EQ(gate.ShotState, 2);
  EXPECT_EQ(w.hqDraw.FFrameCounter, 0) << "the drawer's shot frame starts again";
  EXPECT_EQ(f.FightersChanged, 0);
  w.Send(PayloadBuilder().Byte(73).Int(Key(12, 7)).Int(0));
  EXPECT_EQ(tower.State, 2);
  EXPECT_EQ(f.TowerCount, 0) << "a counter at 0 stays";
  // The tower covers two rows counted upwards from its own, 10 and 9, in one column. Both cells
  // become passable at cost 1, and row 8 must stay untouched.
  EXPECT_EQ(f.Grid(10, 20).TerrainCost, 1);
  EXPECT_EQ(f.Grid(9, 20).TerrainCost, 1);
  EXPECT_EQ(f.Grid(8, 20), BattleGridCell{});
  EXPECT_EQ(w.buildings.Record(TKeld_KBuildingNPC::kWorkSlot, 12).State, 2);
  EXPECT_EQ(f.FightersChanged, 1);
  f.TowerCount = 3;
  // A life below zero counts as fallen just as 0 does, so the counter goes from 3 to 2.
  w.Send(PayloadBuilder().Byte(73).Int(Key(12, 7)).Int(-5));
  EXPECT_EQ(f.TowerCount, 2);
  EXPECT_THROW(w.Send(PayloadBuilder().Byte(73).Int(Key(1501, 1)).Int(0)), vd::RangeError);
}

// The battle map's set-up counts the towers of every tower kind; each that
// the server reports fallen stops counting, whatever its kind, and a wall
// does not count.
TEST(BattleObjects, EveryFallenTowerKindLeavesTheCountOfTheSetUp) {
  ObjectBattle w;
  // These two replace walls in the stored layout before sub-code 72 is sent, so the set-up finds
  // three towers: at 2, 3 and 12.
  w.Stored(2, 45023, 4);
  w.Stored(3, 45027, 5);
  w.Send(PayloadBuilder().Byte(72).Byte(1));
  TQM_Fight& f = *w.fight;
  f.SetupSiegeObjects();
  ASSERT_EQ(f.TowerCount, 3) << "45006, 45023 and 45027";
  struct Row {
    const char* what;
    int32_t key;
    int32_t standing;
  } rows[] = {{"a tower of kind 45023", Key(2, 4), 2},
              {"a tower of kind 45027", Key(3, 5), 1},
              {"a wall", Key(1, 3), 1},
              {"a tower of kind 45006", Key(12, 7), 0}};
  // The order of the rows matters, as they share one battle: the count goes from 3 to 2 and 1,
  // stays at 1 for the wall and ends at 0.
  for (const Row& r : rows) {
    w.Send(PayloadBuilder().Byte(73).Int(r.key).Int(0));
    EXPECT_EQ(f.TowerCount, r.standing) << r.what;
  }
}

TEST(BattleObjects, NothingWithoutABattle) {
  BattleEventWorld w;
  EXPECT_NO_THROW(w.Send(PayloadBuilder().Byte(72).Byte(1).Int(Key(1, 1)).Int(0)));
  EXPECT_NO_THROW(w.Send(PayloadBuilder().Byte(73).Int(Key(1, 1)).Int(0)));
  // Besides not failing, neither message may load or mark the working copy of the layout.
  EXPECT_EQ(w.buildings.Record(TKeld_KBuildingNPC::kWorkSlot, 1).State, 0);
  EXPECT_EQ(w.buildings.Record(TKeld_KBuildingNPC::kWorkSlot, 1).TemplateId, 0);
}

}  // namespace battlemsgs_hq
