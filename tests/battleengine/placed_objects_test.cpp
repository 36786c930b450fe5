// Battle kind 8: the placed objects taken from the battle map's object list,
// their footprints and flags, the NPC target choice among them, and the
// boats' bodies, fixed starts and steering.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "platform/random.h"
#include "support/battle_state_builder.h"
#include "support/battle_command_world.h"
#include "world/scene/elm_handle.h"
#include "world/scene/scene_handle.h"

namespace placed_objects {

// A kind-8 battle on Map over a usable 70 x 70 grid with the map's object
// list in the scene (picture points, names, picture sizes).
struct PlacedWorld : vdtest::BattleCommandWorld {
  // The constructor subtracts this shift through the map offsets and MapObject adds it to the
  // element's point, so the two cancel out. Both must use the same value, or objects would land on
  // other cells than the tests name.
  static constexpr int32_t kMapShift = 1000;
  explicit PlacedWorld(int32_t Map = 990000) : vdtest::BattleCommandWorld(8, Map) {
    f = vdtest::BattleStateBuilder().Kind(8).Map(Map).Grid(std::vector<std::string>(70, std::string(70, '.'))).Build();
    QMFight = f.get();
    f->PlayerTable[0].Present = 1;
    f->PlayerTable[0].Camp = 1;
    // The map lies 1000 pixels up and left of the battle picture, so that
    // every element's scene point is positive.
    f->MapOffsetX = f->MapOffsetY = -kMapShift;
    vr_SceneHandle = &scene;
  }
  // The global handle points at the scene member, so it is cleared before that member is destroyed
  // and cannot dangle into the next test.
  ~PlacedWorld() { vr_SceneHandle = nullptr; }
  // Map object I named Name with a W x H picture whose reference point lies
  // on the centre of cell (Row, Col).
  void MapObject(int32_t I, const std::string& Name, int32_t Row, int32_t Col, int32_t W = 100, int32_t H = 80) {
    TElmHandle& e = scene.Element(3, I);
    e.SetName(Name);
    e.FrameWidth = static_cast<uint16_t>(W);
    e.FrameHeight = static_cast<uint16_t>(H);
    // Only the last three digits give the kind: "1107" is a 107 and "3205" is a 205.
    const int32_t kind = std::stoi(Name) % 1000;
    // The reference point inside the picture depends on the kind. For the default 100 x 80
    // picture, 201 has it at (50, 57), 107 at (40, 37), 205 at (44, 45) and the others at (44,
    // 65). These must agree with what PlaceBattleObjects works out, or the object resolves to a
    // neighbouring cell.
    const int32_t ox = kind == 201 ? W / 2 : kind == 107 ? W / 2 - 10 : (W - 12) / 2;
    const int32_t oy = kind == 201 ? H - 23 : kind == 205 ? H - 35 : kind == 107 ? H - 43 : H - 15;
    const BattleCellRecord& c = f->CellRecord(Row, Col);
    // The cell centre lies at (48, 16) from its base point. A 107 of default size therefore gets X
    // = BaseX + 48 - 40 + 1000 = BaseX + 1008. The field is an unsigned 16-bit value, so a
    // negative point would wrap.
    e.X = static_cast<uint16_t>(c.BaseX + 48 - ox + kMapShift);
    e.Y = static_cast<uint16_t>(c.BaseY + 16 - oy + kMapShift);
    // The count only grows, so objects may be added in any index order.
    scene.LayerCountOf(3) = static_cast<uint16_t>(std::max<int32_t>(scene.LayerCountOf(3), I + 1));
  }
  TVQ_SceneHandle scene;
};

// The anchor (row, col) is the corner with the highest row and column, and the extents run back
// from it. {20, 32, 2, 3} covers rows 18 to 20 and columns 31 to 32. Note that cols comes before
// rows.
struct Footprint {
  int32_t row, col, cols, rows;
};

TEST(PlacedObjects, KindsOffsetsAndFixedLayouts) {
  struct Row {
    const char* name;
    int32_t map;
    std::string objectName;
    int32_t refRow, refCol;
    bool present;
    Footprint fp;
  };
  // A fixed layout ignores the object's own cell, except that 107 on 990000 uses its row to choose
  // between two places: row 26 gives anchor row 20, row 27 gives 40. A footprint of zeros stands
  // for an object that is present at its own cell without extents.
  const std::vector<Row> rows = {
      {"107 above row 27 on 990000", 990000, "107", 26, 31, true, {20, 32, 2, 3}},
      {"107 from row 27 on 990000", 990000, "107", 27, 31, true, {40, 32, 2, 3}},
      {"107 on 990200 at its cell", 990200, "1107", 30, 30, true, {30, 30, 2, 3}},
      {"101 on 990000", 990000, "101", 10, 10, true, {33, 31, 3, 2}},
      {"106 on 990100", 990100, "106", 10, 10, true, {25, 37, 2, 2}},
      {"101 has no layout on 990100", 990100, "101", 10, 10, true, {0, 0, 0, 0}},
      {"150 has no layout", 990000, "150", 10, 10, true, {0, 0, 0, 0}},
      {"204 blocks its cell", 990000, "204", 12, 14, true, {12, 14, 1, 1}},
      {"205 blocks its cell", 990200, "3205", 15, 16, true, {15, 16, 1, 1}},
      {"a scenery element", 990000, "42", 10, 10, false, {0, 0, 0, 0}},
  };
  for (const Row& r : rows) {
    // A fresh world per row keeps the blocked cells of one case out of the count of the next.
    PlacedWorld w(r.map);
    w.MapObject(0, r.objectName, r.refRow, r.refCol);
    w.f->PlaceBattleObjects();
    const PlacedObject& o = w.f->PlacedObjects[0];
    // Scenery is counted too, with Present 0, so an object's index stays its index in the map's
    // list.
    EXPECT_EQ(w.f->PlacedObjectCount, 1) << r.name;
    EXPECT_EQ(o.Present, r.present ? 1 : 0) << r.name;
    if (!r.present) continue;
    EXPECT_EQ(o.Kind, std::stoi(r.objectName) % 1000) << r.name;
    if (r.fp.cols == 0) {
      EXPECT_EQ(o.Row, r.refRow) << r.name;
      EXPECT_EQ(o.Col, r.refCol) << r.name;
      EXPECT_EQ(o.Cols, 0) << r.name;
      continue;
    }
    EXPECT_EQ(o.Row, r.fp.row) << r.name;
    EXPECT_EQ(o.Col, r.fp.col) << r.name;
    EXPECT_EQ(o.Cols, r.fp.cols) << r.name;
    EXPECT_EQ(o.Rows, r.fp.rows) << r.name;
    // The count over the whole grid catches cells blocked outside the footprint, and the corner
    // check after it shows that the footprint extends towards lower rows and columns.
    int32_t blocked = 0;
    for (int32_t i = 0; i < 70; ++i)
      for (int32_t j = 0; j < 70; ++j) blocked += w.f->Grid(i, j).TerrainCost == 99 ? 1 : 0;
    EXPECT_EQ(blocked, r.fp.cols * r.fp.rows) << r.name;
    EXPECT_EQ(w.f->Grid(r.fp.row - r.fp.rows + 1, r.fp.col - r.fp.cols + 1).TerrainCost, 99) << r.name;
  }

  PlacedWorld w;
  w.MapObject(0, "201", 5, 5);
  w.MapObject(1, "203", 6, 6);
  w.f->PlaceBattleObjects();
  EXPECT_EQ(w.f->PlacedObjects[0].Template, 50023);
  EXPECT_EQ(w.f->PlacedObjects[0].OffsetX, 50);
  EXPECT_EQ(w.f->PlacedObjects[0].OffsetY, 57);
  // The id is 200000000 plus index 1 times 100000 plus 50022, which makes 200150022.
  EXPECT_EQ(w.f->PlacedObjects[1].ObjectId, 200000000 + 100000 + 50022);
}

TEST(PlacedObjects, AtMostTheScenesPictureList) {
  PlacedWorld w;
  w.MapObject(0, "204", 5, 5);
  // Only element 0 was filled in; the count still follows the scene's number and not the number of
  // usable objects.
  w.scene.LayerCountOf(3) = 150;
  w.f->PlaceBattleObjects();
  EXPECT_EQ(w.f->PlacedObjectCount, 150);
  w.scene.LayerCountOf(3) = 600;
  w.f->PlaceBattleObjects();
  EXPECT_EQ(w.f->PlacedObjectCount, TVQ_SceneHandle::kLayerSlots) << "kept within the picture list";
}

TEST(PlacedObjects, OverlapsDestroyedObjectsAndFlags) {
  PlacedWorld w;
  TQM_Fight& f = *w.f;
  f.PlacedObjectCount = 3;
  for (auto& o : f.PlacedObjects) o.Present = 1;
  // State 2 has to be set before SetObjectFootprint runs, because that call decides whether the
  // costs are written.
  f.PlacedObjects[2].State = 2;
  // Object 0 covers rows and columns 8 to 10 and object 1 covers 10 to 11, so they share just cell
  // (10, 10), and (12, 12) lies outside both.
  f.SetObjectFootprint(0, 10, 10, 3, 3);
  f.SetObjectFootprint(1, 11, 11, 2, 2);
  f.SetObjectFootprint(2, 30, 30, 1, 1);
  EXPECT_EQ(f.ObjectAtCell(10, 10), 1) << "the higher index wins";
  EXPECT_EQ(f.ObjectAtCell(8, 8), 0);
  EXPECT_EQ(f.ObjectAtCell(12, 12), -1);
  EXPECT_EQ(f.Grid(30, 30).TerrainCost, 1) << "a destroyed object writes no cost";
  EXPECT_EQ(f.Grid(8, 8).TerrainCost, 99);

  f.PlacedObjects[1].Camp = 2;
  f.Command.CommandMode = 2;
  // ReachMark2 feeds the attackable flag and ReachMark3 the area flag. The marks sit on the shared
  // cell, so they go to object 1.
  f.CellRecord(10, 10).ReachMark2 = 1;
  f.CellRecord(10, 10).ReachMark3 = 1;
  f.MarkAttackableObject(10, 10);
  f.MarkObjectInArea(10, 10);
  EXPECT_EQ(f.PlacedObjects[1].Attackable, 1);
  EXPECT_EQ(f.PlacedObjects[1].InArea, 1);
  EXPECT_EQ(w.qm.PlacedObjectLook(1).FlagA, 1);
  EXPECT_EQ(w.qm.PlacedObjectLook(1).FlagB, 1);
  EXPECT_EQ(w.qm.PlacedObjectLook(2).State, 2);
  f.ClearObjectAreaMarks();
  EXPECT_EQ(f.PlacedObjects[1].InArea, 0);
  f.Command.CommandMode = 1;
  // Cell (0, 0) holds no object, yet the flag of object 1 is cleared: under another command mode
  // the call resets flags whatever cell it is given.
  f.MarkAttackableObject(0, 0);
  EXPECT_EQ(f.PlacedObjects[1].Attackable, 0);
  // Cell (9, 9) belongs to object 0 alone.
  f.HoverRow = f.HoverCol = 9;
  f.MarkHoveredObjects();
  EXPECT_EQ(f.PlacedObjects[0].UnderCursor, 1);
  EXPECT_EQ(f.PlacedObjects[1].UnderCursor, 0);

  f.BattleKind = 1;
  EXPECT_EQ(f.ObjectAtCell(10, 10), -1) << "no placed objects outside battle kind 8";
}

TEST(PlacedObjects, NearestObjectTarget) {
  PlacedWorld w;
  TQM_Fight& f = *w.f;
  f.PlacedObjectCount = 2;
  for (int32_t i : {0, 1}) {
    PlacedObject& o = f.PlacedObjects[static_cast<size_t>(i)];
    o.Present = 1;
    o.Camp = 1;
    o.Row = 20;
    // Both objects stand five columns from the NPC at (20, 20), which makes the tie and puts them
    // exactly at sight range 5.
    o.Col = i == 0 ? 15 : 25;
  }
  Human& n = f.NpcTable[0];
  n.Present = 1;
  n.Camp = 2;
  n.Row = n.Col = 20;
  n.TargetIndex = -1;
  n.Profile.Bytes[NpcProfile::kSightRange] = 5;
  n.Profile.Bytes[NpcProfile::kTakesTargets] = 1;
  n.Profile.Bytes[NpcProfile::kChaseRange] = 9;
  int32_t d = 0;
  EXPECT_EQ(f.NearestObjectTarget(0, d), 1) << "equal distances: the later object";
  EXPECT_EQ(d, 5);
  EXPECT_EQ(n.TargetKind, 4);
  n.Profile.Bytes[NpcProfile::kSightRange] = 4;
  n.TargetIndex = -1;
  EXPECT_EQ(f.NearestObjectTarget(0, d), -1) << "sight 4 sees neither";
  // At distance 5 object 0 is beyond sight 4 but within chase range 9, so keeping it depends on a
  // draw. The index is set once before the loop, so a lost draw must return -1 without clearing
  // TargetIndex.
  n.TargetIndex = 0;
  int32_t kept = 0;
  for (uint32_t seed = 1; seed <= 90; ++seed) {
    vd::Rng().Seed(seed);
    // A second generator with the same seed predicts the engine's draw. This holds only while
    // NearestObjectTarget makes this draw first and with range 9; 0 loses the target, 1 to 8 keep
    // it.
    const uint32_t draw = vd::Random(seed).Next(9);
    const int32_t e = f.NearestObjectTarget(0, d);
    EXPECT_EQ(e, draw > 0 ? 0 : -1) << seed;
    kept += e == 0 ? 1 : 0;
  }
  EXPECT_GT(kept, 0);
  f.PlacedObjects[0].State = 2;
  EXPECT_EQ(f.NearestObjectTarget(0, d), -1);
  EXPECT_EQ(n.TargetIndex, -1) << "a destroyed target is dropped";
}

// Before its first drawing a boat shows frame 0; the other frames' bodies
// are tested through the drawing (battle_scene_draw_test).
TEST(Boats, BodiesOfTwentyOneByTwentyOne) {
  PlacedWorld w(990200);
  TQM_Fight& f = *w.f;
  struct Row {
    const char* name;
    int32_t type, index;
    int32_t cells;
  };
  const std::vector<Row> rows = {
      {"50004 is every cell", 50004, 4, 21 * 21}, {"50001 of frame 0 has none", 50001, 4, 0},
      {"50003 of frame 0", 50003, 4, 5 + 4 * 7},  {"50002 at index 2", 50002, 2, 3 + 4 + 5 + 5},
      {"50002 at index 9", 50002, 9, 0},
  };
  for (const Row& r : rows) {
    Human& n = f.NpcTable[static_cast<size_t>(r.index)];
    n.TypeId = r.type;
    n.Row = n.Col = 40;
    int32_t cells = 0;
    // The 21 x 21 square ends at the boat's cell, so rows and columns 20 to 40 are scanned.
    for (int32_t dr = -20; dr <= 0; ++dr)
      for (int32_t dc = -20; dc <= 0; ++dc) cells += f.InBoatFootprint(r.index, 40 + dr, 40 + dc) ? 1 : 0;
    EXPECT_EQ(cells, r.cells) << r.name;
  }
}

TEST(Boats, FixedStartsAndSteering) {
  struct Start {
    const char* name;
    int32_t map, type, index;
    int32_t row, col, destCol;
  };
  // On 990200 the columns for 50002 fit 37 + 2 x index: 37 for index 0 and 43 for index 3. Index
  // 210 on 990300 shows the destination column wrapping in a byte: 260 becomes 4, while the boat's
  // own column stays 0.
  const std::vector<Start> starts = {
      {"990200 type 50001", 990200, 50001, 2, 68, 51, 51},
      {"990200 type 50002 index 0", 990200, 50002, 0, 35, 37, 37},
      {"990200 type 50002 index 3", 990200, 50002, 3, 35, 43, 43},
      {"990200 type 50002 index 9 stays", 990200, 50002, 9, 0, 0, 0},
      {"990300 type 50002 index 6", 990300, 50002, 6, 53, 52, 52},
      {"990300 type 50003 index 210 keeps its column", 990300, 50003, 210, 53, 0, (210 + 50) & 0xFF},
      {"another map", 990000, 50001, 2, 0, 0, 0},
  };
  for (const Start& s : starts) {
    PlacedWorld w(s.map);
    Human& n = w.f->NpcTable[static_cast<size_t>(s.index)];
    // Zeros beforehand let the cases without a fixed start show up as unchanged.
    n.Row = n.Col = n.MoveDestRow = n.MoveDestCol = 0;
    n.TypeId = s.type;
    w.f->PlaceBoat(s.index);
    EXPECT_EQ(n.Row, s.row) << s.name;
    EXPECT_EQ(n.Col, s.col) << s.name;
    EXPECT_EQ(n.MoveDestRow, s.row) << s.name;
    EXPECT_EQ(n.MoveDestCol, s.destCol) << s.name;
  }

  struct Steer {
    const char* name;
    int32_t type;
    uint8_t row;
    uint8_t targetKind;
    int32_t targetCol;
    uint8_t col;
  };
  // The boat aims beside the target's column: 20 + 8 = 28, 20 + 3 = 23 for the 50003 case, or 20 -
  // 8 = 12 for a 50002 above row 37 facing a fighter. With the target at column 6 that last rule
  // would give -2, so no column is chosen.
  const std::vector<Steer> steers = {
      {"50001 beside a fighter", 50001, 40, 1, 20, 28},
      {"50003 beside an object", 50003, 40, 4, 20, 23},
      {"50002 from row 38", 50002, 38, 2, 20, 28},
      {"50002 above row 37, a fighter", 50002, 30, 1, 20, 12},
      {"50002 above row 37, a fighter near the edge", 50002, 30, 1, 6, 99},
      {"50002 above row 37, an object", 50002, 30, 4, 20, 28},
      {"50002 on row 37", 50002, 37, 1, 20, 99},
      {"no target", 50001, 40, 0, 0, 99},
  };
  for (const Steer& s : steers) {
    PlacedWorld w(990200);
    TQM_Fight& f = *w.f;
    Human& n = f.NpcTable[0];
    n.TypeId = s.type;
    n.Row = s.row;
    n.Col = 50;
    n.TargetKind = s.targetKind;
    n.TargetIndex = s.targetKind == 0 ? -1 : 3;
    // Both tables get the same column at index 3, so the expected result does not depend on which
    // one the target kind selects.
    f.MergedTable[3].Col = static_cast<uint8_t>(s.targetCol);
    f.PlacedObjects[3].Col = s.targetCol;
    // 99 marks a column that BoatMoveTarget left alone. The row is written even then.
    uint8_t row = 0, col = 99;
    f.BoatMoveTarget(0, row, col);
    EXPECT_EQ(row, s.row) << s.name;
    EXPECT_EQ(col, s.col) << s.name;
    EXPECT_EQ(n.MoveDestRow, s.row) << s.name;
    // With a target, MoveDestCol takes the column as it stands after the call, including an
    // untouched 99. Without one it is not checked.
    if (s.targetKind != 0) {
      EXPECT_EQ(n.MoveDestCol, s.col) << s.name;
    }
  }
}

}  // namespace placed_objects
