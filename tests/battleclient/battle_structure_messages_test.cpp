// The structure messages of the siege battles: the siege objects built from
// the stored headquarters layout (240) and bound by the side number (241),
// their durability and marks (242, 243), and the placed multi-cell objects
// (250, 251).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/client/battle_receiver.h"
#include "battle/engine/qm_fight.h"
#include "support/battle_state_builder.h"
#include "support/battle_structure_world.h"
#include "support/log_capture.h"
#include "support/payload_builder.h"

namespace battle_structure_messages_test {

using vdtest::BattleStructureWorld;
using vdtest::ObjectByteRecords;
using vdtest::PayloadBuilder;

// Feeds structure messages to HandleBattleMessage over a BattleStructureWorld and reads back the
// battle's object tables, the stored layout and the cell costs. An object id is 200,000,000 plus
// the table index times 100,000 plus a low part, and the handlers find the entry through that
// index; 242 and 251 also want the whole id to match, while 243 and 250 do not. In the build test
// 241 comes before 240, because the building's id is made from the side number. An object that
// falls may open the cells of its footprint, which shows as a cost of 1.
TEST(BattleStructureMessages, ObjectsBuiltFromTheStoredLayoutAndBoundBySideNumber) {
  BattleStructureWorld w(13, 9601);
  w.StoredObject(0, 45023, 15, 40, 40, 2, 2);
  w.StoredObject(1, 44005, 20, 50, 50, 1, 1);
  w.StoredObject(2, 46001, 13, 30, 31, 2, 1);
  Human& npc = w.NpcFighter(0, 44005, 900, 900);
  TQM_Fight& f = *w.fight;
  // The footprints come with the engine's set-up of the siege objects.
  SiegeObject& laid = f.SiegeObjects[2];
  laid.Row = 30;
  laid.Col = 31;
  laid.Rows = 2;
  laid.Cols = 1;

  HandleBattleMessage(241, PayloadBuilder().Word(7).Bytes());
  EXPECT_EQ(f.BuildingObjectIndex, 7);
  EXPECT_EQ(f.RebuildWanted, 0) << "the side number asks for no rebuild";

  // The trailing 1 is the side byte. Only objects 0 and 2 have a record; the building at index 1
  // is left out, so its life of 35 below is what it holds without a report.
  HandleBattleMessage(240, ObjectByteRecords({{w.ZoneId(0, 15), 12}, {w.ZoneId(2, 13), 0}}, 1));
  ASSERT_EQ(f.SiegeObjectCount, 3);
  const SiegeObject& hall = f.SiegeObjects[0];
  EXPECT_EQ(hall.Present, 1);
  EXPECT_EQ(hall.Kind, 45023);
  EXPECT_EQ(hall.Template, 15);
  EXPECT_EQ(hall.ObjectId, w.ZoneId(0, 15));
  EXPECT_EQ(hall.Camp, 1) << "every object takes the side byte";
  EXPECT_EQ(hall.Life, 12);
  EXPECT_EQ(w.StoredState(0), 4) << "durability 12 shows the heavy damage";

  const SiegeObject& building = f.SiegeObjects[1];
  EXPECT_EQ(building.ObjectId, 200'000'000 + 7 * 100'000 + 20) << "bound by the side number";
  EXPECT_EQ(building.Life, 35);
  // The NPC has the building's type, 44005, and takes the building's new id and index 7 as its
  // owner.
  EXPECT_EQ(npc.OwnerId, building.ObjectId);
  EXPECT_EQ(npc.OwnerIndex, 7);
  EXPECT_EQ(f.BuildingNpcType, 44005);

  const SiegeObject& trap = f.SiegeObjects[2];
  EXPECT_EQ(trap.State, 2) << "reported at durability 0";
  EXPECT_EQ(w.StoredState(2), 2);
  // Two rows counted upward from row 30 are 30 and 29, so both open and row 28 keeps its cost of
  // 30.
  EXPECT_EQ(w.Cost(30, 31), 1);
  EXPECT_EQ(w.Cost(29, 31), 1);
  EXPECT_EQ(w.Cost(28, 31), 30) << "outside the footprint";
  EXPECT_EQ(f.FightersChanged, 1);
}

TEST(BattleStructureMessages, ObjectsOnlyOnHeadquartersMaps) {
  // Both ranges are tried at their ends: 9601 to 9613 and 9701 to 9705 build, while 9614 and 9706,
  // one past each, do not. The message carries no records, so the count of 1 comes from the stored
  // object alone.
  const std::pair<int32_t, int32_t> maps[] = {{9601, 1}, {9613, 1}, {9614, 0}, {9701, 1}, {9705, 1}, {9706, 0}};
  for (const auto& [map, built] : maps) {
    BattleStructureWorld w(13, map);
    w.StoredObject(0, 45001, 15, 40, 40, 1, 1);
    HandleBattleMessage(240, ObjectByteRecords({}, 1));
    EXPECT_EQ(w.fight->SiegeObjectCount, built) << map;
  }
}

TEST(BattleStructureMessages, DurabilityDamagesAndFells) {
  struct Row {
    const char* name;
    uint16_t type;
    uint8_t durability;
    int32_t standing;
    // The battle's own state and the picture state in the stored layout differ: a damaged tower
    // stays at state 0 while its layout entry shows 3 or 4.
    uint8_t state, stored;
    int32_t standingAfter;
    bool opened;
  };
  // For type 45023 the picture changes between 12 (heavy, 4) and 13 (light, 3), and 26 shows none.
  // A fallen tower lowers TowerCount, which stops at 0; a fallen wall opens its cells without
  // being counted. A trap reported at 0 by this message stays standing, unlike one reported at 0
  // when 240 builds the objects.
  const Row rows[] = {
      {"heavy damage", 45023, 12, 3, 0, 4, 3, false},
      {"light damage", 45023, 13, 3, 0, 3, 3, false},
      {"no damage picture", 45023, 26, 3, 0, 0, 3, false},
      {"tower falls", 45023, 0, 3, 2, 2, 2, true},
      {"never below 0", 45023, 0, 0, 2, 2, 0, true},
      {"gate damaged", 45029, 15, 3, 0, 3, 3, false},
      {"wall falls, not counted", 45001, 0, 3, 2, 2, 3, true},
      {"trap answers, never falls", 46001, 0, 3, 0, 0, 3, false},
  };
  for (const Row& r : rows) {
    BattleStructureWorld w(5, 9601);
    TQM_Fight& f = *w.fight;
    SiegeObject& o = w.ZoneObject(4, r.type, 21, 60, 60);
    o.Rows = o.Cols = 2;
    // Both frame counters start above 0 so that the trap's reset to 0 can be seen.
    o.ShotFrame = 7;
    w.hqDraw.FFrameCounter = 9;
    f.TowerCount = r.standing;
    // The first record has index 4 but another object's low part, so the expected values are those
    // of the second record alone.
    HandleBattleMessage(242, ObjectByteRecords({{w.ZoneId(4, 99), 5}, {o.ObjectId, r.durability}}));
    EXPECT_EQ(o.Life, r.durability) << r.name;
    EXPECT_EQ(o.State, r.state) << r.name;
    EXPECT_EQ(w.StoredState(4), r.stored) << r.name;
    EXPECT_EQ(f.TowerCount, r.standingAfter) << r.name;
    // A 2 x 2 footprint anchored at (60, 60) covers rows and columns 59 and 60, so (59, 59) is its
    // far corner.
    EXPECT_EQ(w.Cost(59, 59) == 1, r.opened) << r.name;
    EXPECT_EQ(f.FightersChanged, r.opened ? 1 : 0) << r.name;
    if (r.type == 46001) {
      EXPECT_EQ(o.ShotState, 2) << r.name;
      EXPECT_EQ(o.ShotFrame, 0) << r.name;
      EXPECT_EQ(w.hqDraw.FFrameCounter, 0) << "the trap's animation starts again";
    }
  }

  // An index beyond the table ends the message; the records before it stay.
  BattleStructureWorld w(5, 9601);
  SiegeObject& o = w.ZoneObject(0, 45001, 3, 20, 20);
  HandleBattleMessage(242, ObjectByteRecords({{o.ObjectId, 9}, {200'000'000 + 1501 * 100'000, 0}, {o.ObjectId, 1}}));
  // Had the third record been read, the life would be 1.
  EXPECT_EQ(o.Life, 9);
}

TEST(BattleStructureMessages, MarksOfAPresentObject) {
  BattleStructureWorld w(5, 9601);
  SiegeObject& o = w.ZoneObject(2, 46001, 8, 20, 20);
  // The id is not compared: any id of the index names the object.
  HandleBattleMessage(243, PayloadBuilder().Int(w.ZoneId(2, 1)).Byte(3).Byte(44).Byte(45).Bytes());
  EXPECT_EQ(o.ShotState, 3);
  EXPECT_EQ(o.TargetRow, 44);
  EXPECT_EQ(o.TargetCol, 45);
  HandleBattleMessage(243, PayloadBuilder().Int(o.ObjectId).Byte(5).Bytes());
  EXPECT_EQ(o.ShotState, 5) << "a cut payload keeps what came before the cut";
  EXPECT_EQ(o.TargetRow, 44);
  SiegeObject& absent = w.fight->SiegeObjects[3];
  // The payload is complete, but nothing has made entry 3 present, so its shot state must stay 0.
  HandleBattleMessage(243, PayloadBuilder().Int(w.ZoneId(3, 8)).Byte(3).Byte(1).Byte(1).Bytes());
  EXPECT_EQ(absent.ShotState, 0);
}

TEST(BattleStructureMessages, BigObjectsDamagedAndDestroyed) {
  struct Row {
    const char* name;
    int32_t kind;
    uint8_t durability;
    uint8_t state;
    bool opened, kind107;
  };
  // The definition sets a ceiling of 40, so 20 is exactly half and gives state 1, while 21 gives
  // 0. Kind 107 lies within 100 to 199, so it keeps its cells closed although it sets its own
  // flag.
  const Row rows[] = {
      {"at half the ceiling", 101, 20, 1, false, false},
      {"above half", 101, 21, 0, false, false},
      {"kind 107", 107, 0, 2, false, true},
      {"kinds 100..199 keep their cells", 150, 0, 2, false, false},
      {"other kinds open", 205, 0, 2, true, false},
  };
  for (const Row& r : rows) {
    BattleStructureWorld w(8, 990300);
    w.Definition(50120, 40);
    PlacedObject& v = w.BigObject(5, r.kind, 50120, 1, 30, 3, 2);
    v.Present = 1;
    HandleBattleMessage(251, ObjectByteRecords({{v.ObjectId, r.durability}}));
    EXPECT_EQ(v.Life, r.durability) << r.name;
    EXPECT_EQ(v.State, r.state) << r.name;
    EXPECT_EQ(w.fight->Kind107Destroyed, r.kind107 ? 1 : 0) << r.name;
    // The footprint reaches rows 1, 0 and -1: the row before the grid is
    // left alone.
    EXPECT_EQ(w.Cost(1, 30) == 1 && w.Cost(0, 29) == 1, r.opened) << r.name;
    EXPECT_EQ(w.Cost(2, 30), 30) << r.name;
  }
}

TEST(BattleStructureMessages, BigObjectsMadePresent) {
  BattleStructureWorld w(8, 990300);
  TQM_Fight& f = *w.fight;
  // Code 250 on an empty entry makes it present without storing the id.
  HandleBattleMessage(250,
                      PayloadBuilder().Int(w.ZoneId(3, 1)).Byte(2).Byte(9).Int(w.ZoneId(4, 1)).Byte(1).Byte(0).Bytes());
  EXPECT_EQ(f.PlacedObjects[3].Present, 1);
  EXPECT_EQ(f.PlacedObjects[3].Camp, 2);
  EXPECT_EQ(f.PlacedObjects[3].Life, 9);
  EXPECT_EQ(f.PlacedObjects[3].State, 0);
  EXPECT_EQ(f.PlacedObjects[3].ObjectId, 0);
  // Its record carries durability 0, so the entry appears already destroyed.
  EXPECT_EQ(f.PlacedObjects[4].State, 2);
  EXPECT_EQ(f.FightersChanged, 1);
  HandleBattleMessage(251, ObjectByteRecords({{w.ZoneId(3, 1), 1}}));
  EXPECT_EQ(f.PlacedObjects[3].Life, 9) << "without the engine's id it is not matched";

  // An index beyond the big objects' table ends the message.
  w.Definition(50120, 40);
  w.BigObject(0, 101, 50120, 10, 10, 1, 1).Present = 1;
  const int32_t id0 = f.PlacedObjects[0].ObjectId;
  // Index 256 stops the reading, so the life stays at 30 and never becomes 3.
  HandleBattleMessage(251, ObjectByteRecords({{id0, 30}, {200'000'000 + 256 * 100'000, 0}, {id0, 3}}));
  EXPECT_EQ(f.PlacedObjects[0].Life, 30);
}

// An act (215) or a trap's shot (243) aimed at a cell beyond the grid (row
// 251, or row 41 of a grid laid with rows 0..40) is refused with one log
// line: nothing is armed, 600 frames of the battle step log nothing more,
// and the next message is taken.
TEST(BattleStructureMessages, TargetsBeyondTheGridAreRefusedOnce) {
  const auto act = [](uint8_t Row, uint8_t Col) {
    return PayloadBuilder()
        .Int(BattleStructureWorld::kOwnId)
        .Byte(2)
        .Byte(2)
        .Int(120101)
        .Byte(1)
        .Byte(10)
        .Byte(10)
        .Byte(Row)
        .Byte(Col)
        .Byte(2)
        .Bytes();
  };
  struct Row {
    bool trap;
    int32_t laidRows;  // 0: the world's grid of rows 0..99
    uint8_t row, col;
  };
  const Row rows[] = {{false, 0, 251, 10}, {true, 0, 251, 10}, {false, 40, 41, 41}, {true, 40, 41, 41}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.trap ? "243" : "215") + " toward row " + std::to_string(r.row));
    BattleStructureWorld w(5, 9601);
    TQM_Fight& f = *w.fight;
    if (r.laidRows != 0) {
      // A row is 16 units high, so 40 rows need an extent of 640. LayoutCells works GridMax out
      // from it and has to run after the change.
      f.AreaExtentY = 16 * r.laidRows;
      f.LayoutCells();
      ASSERT_EQ(f.GridMax, r.laidRows);
    }
    SiegeObject& o = w.ZoneObject(2, 45006, 8, 20, 20);
    Human& own = f.PlayerTable[0];
    f.RecountFighters();
    const auto shot = [&](uint8_t Row, uint8_t Col) {
      return PayloadBuilder().Int(o.ObjectId).Byte(1).Byte(Row).Byte(Col).Bytes();
    };
    // Capture starts after the set-up, so only lines logged from the message onward are counted.
    vdtest::LogCapture log;
    HandleBattleMessage(r.trap ? 243 : 215, r.trap ? shot(r.row, r.col) : act(r.row, r.col));
    EXPECT_EQ(log.ErrorLineCount(), 1u) << log.ErrorText();
    vdtest::RunActionFrames(w.ui, 600);
    EXPECT_EQ(log.ErrorLineCount(), 1u) << log.ErrorText();
    EXPECT_EQ(o.ShotState, 0) << "no shot pending";
    EXPECT_EQ(own.ActionArmed, 0) << "no act pending";
    EXPECT_EQ(own.PendingAction, 0);
    // The same world now gets a target inside both grids, rows 21 and 12, which shows that the
    // refusal left nothing behind to block the next message.
    HandleBattleMessage(r.trap ? 243 : 215, r.trap ? shot(21, 10) : act(12, 10));
    if (r.trap) {
      EXPECT_EQ(o.ShotState, 1);
      EXPECT_EQ(o.TargetRow, 21);
    } else {
      EXPECT_EQ(own.ActionArmed, 2);
      EXPECT_EQ(own.TargetRow, 12);
    }
  }
}

}  // namespace battle_structure_messages_test
