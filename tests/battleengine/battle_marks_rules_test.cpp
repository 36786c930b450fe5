// Zones, scenario cells, reach marks, weapon rules and move timing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/form1.h"
#include "battle/engine/move_timing.h"
#include "battle/engine/qm_fight.h"
#include "data/kf_manager.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/bag_item_use.h"
#include "support/battle_command_world.h"
#include "support/battle_state_builder.h"
#include "support/grid_fixtures.h"
#include "ui/note_form.h"
#include "world/own/role.h"

namespace {

using vdtest::BattleStateBuilder;

std::vector<std::string> Field(int Rows, int Cols) {
  return std::vector<std::string>(static_cast<size_t>(Rows), std::string(static_cast<size_t>(Cols), '.'));
}

// Expected times are written out as frames times milliseconds: at a frame rate of 50 a frame
// counts 19 ms, so the last row's 13 frames give 247. Pairs with the same move at steps 0 and 10
// show whether the step slows that move: 100703 goes from 456 to 1476, while 100600 stays at 300.
TEST(BattleMoveTiming, TableStepsAndCustomArts) {
  platform::ScopedHeadlessHost host;
  TForm1 form{""};
  // Form1 is a global pointing at a local object, so it has to be set back to null before the test
  // returns, or later tests would read a destroyed form.
  Form1 = &form;
  form.FrameRate = 50;
  struct Row {
    int32_t move, step, ms;
  };
  for (const Row& r : {Row{100703, 10, 1476}, Row{100703, 0, 456}, Row{100600, 0, 300}, Row{100600, 10, 300},
                       Row{110807, 10, 0}, Row{383302, 5, 300}, Row{1000000, 10, 300}, Row{1000100, 10, 0},
                       Row{900005, 0, 13 * 19}})
    EXPECT_EQ(MoveTime(r.move, r.step), r.ms) << r.move << " at step " << r.step;
  // The outputs start at 1 so that the zero sum below proves a failed lookup writes zeros to them
  // and does not just leave them alone.
  int32_t frames = 1, tempo = 1, steady = 1;
  EXPECT_FALSE(MoveTimingTable(100600, frames, tempo, steady));
  EXPECT_EQ(frames + tempo + steady, 0);
  EXPECT_TRUE(MoveTimingTable(230508, frames, tempo, steady));
  EXPECT_EQ(steady, 51);

  // Custom arts: 6 frames per move value up to 80, 12 above.
  TVQ_KFManager kf;
  vr_KFManager = &kf;
  TKFCustomSkill slow, quick;
  slow.SkillId = 12000;
  // Four values of at most 80 give 4 * 6 = 24 frames. In the second art 81 is just over the limit,
  // so the sum is 12 + 6 + 6 + 6 = 30.
  slow.EffectParts = {10, 20, 80, 5};
  quick.SkillId = 12001;
  quick.EffectParts = {81, 20, 80, 5};
  kf.SetCustomSkills({slow, quick}, 2);
  EXPECT_EQ(CustomArtFrames(12000), 24);
  EXPECT_EQ(CustomArtFrames(12001), 30);
  EXPECT_EQ(CustomArtFrames(12002), 0);
  // The move number is the art id times 100 plus a level, so 1200001 is art 12000 at level 1. Step
  // 10 adds 30 ms to each of its 24 frames, 1176 in all; art 12001 gets no such addition and stays
  // at 30 * 19 = 570.
  EXPECT_EQ(MoveTime(1200001, 10), 24 * (19 + 30));
  EXPECT_EQ(MoveTime(1200101, 10), 30 * 19);
  vr_KFManager = nullptr;

  // No frame counted yet: a frame is a whole second, and the cap holds.
  form.FrameRate = 0;
  EXPECT_EQ(MoveTime(230508, 10), 65500);
  Form1 = nullptr;

  struct Level {
    int32_t level, step;
  };
  // The rows sit on the edges: 19 and 20 part step 10 from step 9, and 600 and 601 part step 0
  // from the return to 10.
  for (Level l : {Level{19, 10}, Level{20, 9}, Level{99, 4}, Level{300, 0}, Level{600, 0}, Level{601, 10}})
    EXPECT_EQ(SpeedStepByLevel(l.level), l.step) << l.level;
  EXPECT_TRUE(IsUnslowedArt(552901));
  EXPECT_TRUE(IsUnslowedArt(361601));
  EXPECT_FALSE(IsUnslowedArt(361701));
}

// A headquarters field of 100 rows with the own fighter on it.
struct ZoneBattle {
  platform::ScopedHeadlessHost host;
  Tvr_NoteForm note;
  // Declared after the host and the note form, so it is destroyed before them; keep this order,
  // since the battle is built while both are in place.
  std::unique_ptr<TQM_Fight> f;

  // The note form is published before the battle is built. The fighter is put at rest with command
  // mode 1, the state in which the tests here get move marks; a move range of 13 lets rows up to
  // 13 away be reached in column 10.
  ZoneBattle(uint8_t kind, int32_t map, uint8_t camp, int ownRow, uint8_t tally) {
    vr_NoteForm = &note;
    BattleStateBuilder b;
    b.Kind(kind).Map(map).Grid(Field(100, 20)).Player(0, ownRow, 10, camp);
    f = b.Build();
    Human& own = f->PlayerTable[0];
    own.MoveRange = 13;
    own.AtRest = 1;
    own.HoldsTally = tally;
    f->Command.CommandMode = 1;
  }
  ~ZoneBattle() { vr_NoteForm = nullptr; }
  // The cost field is built from the fighter's present cell first, because the marking pass works
  // on the costs left by the last build. The radius equals the fighter's move range.
  void MarkMoves() {
    f->BuildMoveCostField(f->PlayerTable[0].Row, 10, f->PlayerTable[0].Camp, 13, 0);
    f->MarkReach(1, 0);
  }
  // Column 10 is the fighter's own column, so on this open field the difference in rows is the
  // number of steps.
  bool Marked(int row) const { return f->CellRecord(row, 10).ReachMark1 != 0; }
  // Texts are copied in the order they were added, so comparing the whole vector checks order and
  // number together, and a repeated notice fails the test.
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const auto& n : note.FNotices) out.push_back(n.Text);
    return out;
  }
};

TEST(BattleZones, RowsOfTheZonesByMapAndKind) {
  platform::ScopedHeadlessHost host;
  BattleStateBuilder b;
  auto f = b.Grid(Field(4, 4)).Build();
  struct Row {
    uint8_t kind;
    int32_t map;
    int row;
    bool safe, buffer;
  };
  // On map 100 row 87 is in neither zone, rows 88 and 89 are buffer alone, and row 90 counts as
  // both, so the safe rows are also buffer rows. Map 9607 moves the safe edge to 153. Kind 15
  // answers like kind 5 at row 90, kinds 4 and 11 have no zone in these rows.
  for (const Row& r : {Row{5, 100, 89, false, true}, Row{5, 100, 90, true, true}, Row{5, 100, 87, false, false},
                       Row{5, 100, 88, false, true}, Row{5, 9607, 153, true, true}, Row{5, 9607, 152, false, true},
                       Row{5, 9607, 150, false, false}, Row{11, 9607, 200, false, false}, Row{15, 100, 90, true, true},
                       Row{4, 100, 200, false, false}}) {
    // One 4 by 4 battle serves the whole table: the zone queries take kind and map from the fields
    // at the time of the call and accept rows far beyond the grid.
    f->BattleKind = r.kind;
    f->MapId = r.map;
    EXPECT_EQ(f->InSafeZone(r.row), r.safe) << int(r.kind) << " " << r.map << " row " << r.row;
    EXPECT_EQ(f->InBufferZone(r.row), r.buffer) << int(r.kind) << " " << r.map << " row " << r.row;
  }
}

TEST(BattleZones, MoveMarksStopAtTheZoneAndEachRefusalIsToldOnce) {
  {
    // From row 80 a range of 13 ends exactly at row 93, so the missing marks at 90 and 93 come
    // from the zone and not from the distance.
    ZoneBattle z(5, 100, 2, 80, 0);
    z.MarkMoves();
    EXPECT_TRUE(z.Marked(88));
    EXPECT_TRUE(z.Marked(89));
    EXPECT_FALSE(z.Marked(90));
    EXPECT_FALSE(z.Marked(93));
  }
  {
    // The same place and range with camp 1: marks already end at row 87, before the buffer band,
    // where camp 2 could go on to 89.
    ZoneBattle z(5, 100, 1, 80, 0);
    z.MarkMoves();
    EXPECT_TRUE(z.Marked(87));
    EXPECT_FALSE(z.Marked(88));
  }
  {
    // A tally holder of camp 2 is held out of the buffer band too.
    ZoneBattle z(5, 100, 2, 80, 1);
    z.MarkMoves();
    EXPECT_FALSE(z.Marked(88));
    z.f->NoteZoneOnMove(88, 10);
    z.f->NoteZoneOnMove(88, 10);
    z.MarkMoves();
    z.f->NoteZoneOnMove(92, 10);
    EXPECT_EQ(z.Notices(), (std::vector<std::string>{GBK("持有虎符者无法进入缓冲区域"), GBK("无法进入安全区域")}));
  }
  {
    // Inside, every mark stays; leaving is told.
    ZoneBattle z(5, 100, 2, 95, 0);
    z.MarkMoves();
    EXPECT_TRUE(z.Marked(99));
    EXPECT_TRUE(z.Marked(85));
    z.f->NoteZoneOnMove(85, 10);
    EXPECT_EQ(z.Notices(), (std::vector<std::string>{GBK("你已离开安全区域,将不再受到保护")}));
  }
  {
    // Kind 15 filters no move mark but tells the departure.
    ZoneBattle z(15, 100, 2, 80, 0);
    z.MarkMoves();
    EXPECT_TRUE(z.Marked(92));
  }
  {
    // An attack aimed into the zone from outside.
    ZoneBattle z(11, 100, 2, 85, 0);
    Human& own = z.f->PlayerTable[0];
    own.RangeSize = 8;
    z.f->Command.CommandMode = 4;
    z.f->BuildReachField(85, 10, 2, 8, 0);
    z.f->MarkReach(2, 0);
    EXPECT_TRUE(z.f->CellRecord(89, 10).ReachMark2);
    EXPECT_FALSE(z.f->CellRecord(90, 10).ReachMark2);
    z.f->NoteSafeZoneAttack(91);
    z.f->NoteSafeZoneAttack(91);
    EXPECT_EQ(z.Notices(), (std::vector<std::string>{GBK("安全区域范围攻击无效")}));
  }
}

TEST(BattleScenarioCells, ListedCellsOnly) {
  platform::ScopedHeadlessHost host;
  BattleStateBuilder b;
  auto f = b.Kind(5).Map(9606).Grid(Field(4, 4)).Build();
  struct Row {
    int row, col;
    bool keep;
  };
  // The refused cells (82, 101) to (83, 102) lie between the keep cells (81, 100) and (84, 103),
  // so a plain bounding box would fail these rows.
  for (const Row& r : {Row{84, 103, true}, Row{81, 100, true}, Row{88, 106, true}, Row{82, 101, false},
                       Row{82, 102, false}, Row{83, 101, false}, Row{83, 102, false}, Row{80, 103, false},
                       Row{84, 107, false}})
    EXPECT_EQ(f->IsKeepCell(r.row, r.col), r.keep) << r.row << "," << r.col;
  f->MapId = 9612;
  EXPECT_TRUE(f->IsKeepCell(119, 93));
  f->MapId = 9606;
  f->BattleKind = 11;
  EXPECT_FALSE(f->IsKeepCell(84, 103));

  f->BattleKind = 26;
  f->MapId = 1733400;
  // Row is reused here; its keep field now holds the expected barrier answer. The neighbours (80,
  // 35) and (80, 36), and (81, 86) and (81, 87), pin both ends.
  for (const Row& r : {Row{79, 87, true}, Row{80, 36, true}, Row{81, 86, true}, Row{81, 87, false}, Row{82, 50, false},
                       Row{80, 35, false}})
    EXPECT_EQ(f->IsLineBarrierCell(r.row, r.col), r.keep) << r.row << "," << r.col;
  f->BattleKind = 14;
  EXPECT_FALSE(f->IsLineBarrierCell(80, 40));

  BattleStateBuilder big;
  // Two unrelated map numbers give the same blocked cells, so kind 20 does not depend on the map.
  // Blocking is seen as a terrain cost of 99, against 1 on open ground.
  for (int32_t map : {100, 777}) {
    auto g = big.Kind(20).Map(map).Grid(Field(90, 90)).Build();
    g->BlockScenarioCells();
    EXPECT_EQ(g->Grid(32, 70).TerrainCost, 99);
    EXPECT_EQ(g->Grid(75, 62).TerrainCost, 99);
    EXPECT_EQ(g->Grid(73, 52).TerrainCost, 1);  // a cell of battle kind 13
  }
  auto k13 = big.Kind(13).Map(9606).Grid(Field(90, 90)).Build();
  k13->BlockScenarioCells();
  EXPECT_EQ(k13->Grid(73, 52).TerrainCost, 1);
  // Blocking is written into the terrain when BlockScenarioCells runs, so a changed map number
  // takes effect after another call. For kind 13 the cell is left open on map 9606 and blocked on
  // 9603.
  k13->MapId = 9603;
  k13->BlockScenarioCells();
  EXPECT_EQ(k13->Grid(73, 52).TerrainCost, 99);
}

TEST(BattleReachMarks, MoveMarksOverAWallAndTheHoveredCell) {
  platform::ScopedHeadlessHost host;
  BattleStateBuilder b;
  b.Grid({"..........",
          "..........",
          "....X.....",
          "....X.....",
          "....X.....",
          "..........",
          "..........",
          "..........",
          "..........",
          ".........."})
      .Player(0, 3, 2, 1)
      .Player(1, 6, 2, 1);
  auto f = b.Build();
  Human& own = f->PlayerTable[0];
  own.MoveRange = 5;
  own.AtRest = 1;
  f->Command.CommandMode = 1;
  f->BuildMoveCostField(3, 2, 1, 13, 0);
  f->MarkReach(1, 0);
  auto mark = [&](int r, int c) { return f->CellRecord(r, c).ReachMark1; };
  // From (3, 2) the way goes two rows up to row 1, which the wall leaves free, and three columns
  // right: 2 + 3 = 5, just within the move range.
  EXPECT_EQ(mark(1, 5), 1);  // over the wall's end: 5 steps
  EXPECT_EQ(f->MoveCost(1, 5), 5);
  EXPECT_EQ(mark(1, 6), 0);  // 6 steps
  EXPECT_EQ(mark(3, 5), 0);  // 3 cells away, 7 steps around the wall
  EXPECT_EQ(mark(3, 4), 0);  // the wall
  EXPECT_EQ(mark(6, 2), 0);  // an ally stands there
  EXPECT_EQ(mark(8, 2), 1);  // past the ally
  EXPECT_EQ(mark(9, 2), 0);  // out of the square

  // With the command bar shown, the same pass clears what it visits.
  f->Command.CommandBarShown = 1;
  f->MarkReach(1, 0);
  EXPECT_EQ(mark(1, 5), 0);
  f->Command.CommandBarShown = 0;
  f->MarkReach(1, 0);
  EXPECT_EQ(mark(1, 5), 1);
  // Battle kind 6 changes no mark.
  f->BattleKind = 6;
  // Without a command MarkReach clears old marks, as the next test shows for another kind. Here
  // the mark set before must survive that same state.
  f->Command.CommandMode = 0;
  f->MarkReach(1, 0);
  EXPECT_EQ(mark(1, 5), 1);

  // The hovered cell follows the mouse, past the grid's last row and column
  // too, where no mark reaches.
  f->BattleKind = 1;
  const BattleCellRecord& cell = f->CellRecord(4, 6);
  f->MouseX = cell.ScreenX + 48;
  f->MouseY = cell.ScreenY + 16;
  f->MarkReach(0, 0);
  EXPECT_EQ((std::pair{f->HoverRow, f->HoverCol}), (std::pair<uint8_t, uint8_t>{4, 6}));
  // Going down one row and one column moves a cell 32 pixels down the screen, so 64 pixels below
  // the middle of (9, 9) is (11, 11), two past the last index.
  f->MouseX = f->CellRecord(9, 9).ScreenX + 48;
  f->MouseY = f->CellRecord(9, 9).ScreenY + 16 + 64;
  f->MarkReach(0, 0);
  EXPECT_EQ((std::pair{f->HoverRow, f->HoverCol}), (std::pair<uint8_t, uint8_t>{11, 11}));
  EXPECT_EQ((std::pair{f->PrevHoverRow, f->PrevHoverCol}), (std::pair{4, 6}));
  EXPECT_EQ(f->CellRecord(11, 11).ReachMark1, 0);
}

TEST(BattleReachMarks, AttackMarksKeptWhileAnActionIsPendingAndAreaFollowsTheHover) {
  platform::ScopedHeadlessHost host;
  BattleStateBuilder b;
  auto f = b.Grid(Field(12, 12)).Player(0, 5, 5, 1).Build();
  Human& own = f->PlayerTable[0];
  own.AtRest = 1;
  own.RangeSize = 3;
  own.AreaReach = 1;
  f->Command.CommandMode = 4;
  f->BuildReachField(5, 5, 1, 3, 0);
  f->MarkReach(2, 0);
  EXPECT_EQ(f->CellRecord(5, 8).ReachMark2, 1);
  EXPECT_EQ(f->CellRecord(5, 9).ReachMark2, 0);
  // The hovered cell is set by hand. An area mark needs both a distance of at most 1 from (5, 8)
  // and a place within the attack reach of 3: (5, 7) meets both, (4, 8) is 4 steps from the
  // fighter, and (5, 6) is 2 from the hover.
  f->HoverRow = 5;
  f->HoverCol = 8;
  f->MarkReach(5, 0);
  EXPECT_EQ(f->CellRecord(5, 7).ReachMark3, 1);
  EXPECT_EQ(f->CellRecord(4, 8).ReachMark3, 0);  // in the area, out of reach
  EXPECT_EQ(f->CellRecord(5, 6).ReachMark3, 0);
  // Pending: the attack marks stay as they were even with another command.
  own.PendingAction = 2;
  f->Command.CommandMode = 0;
  f->MarkReach(3, 0);
  EXPECT_EQ(f->CellRecord(5, 8).ReachMark2, 1);
  EXPECT_EQ(f->CellRecord(5, 7).ReachMark3, 0);
  // Not pending, no command: everything in the square is cleared.
  own.PendingAction = 0;
  f->MarkReach(3, 0);
  EXPECT_EQ(f->CellRecord(5, 8).ReachMark2, 0);
}

TEST(BattleWeaponRules, KindsAttacksIconsAndBands) {
  platform::ScopedHeadlessHost host;
  // Pairs of item id and item kind. Kinds 1 and 5 become weapon kinds 11 and 15 below, while kind
  // 6 gives 0, no weapon kind.
  vdtest::ScopedItemKinds items({{1001, 1}, {1002, 2}, {1004, 4}, {1005, 5}, {1006, 6}, {15903, 3}});
  BattleStateBuilder b;
  auto f = b.Grid(Field(4, 4)).Build();
  EXPECT_EQ(WeaponKindOfItem(1001), 11);
  EXPECT_EQ(WeaponKindOfItem(1005), 15);
  EXPECT_EQ(WeaponKindOfItem(1006), 0);
  EXPECT_EQ(f->PlainAttackId(false, 1002), 800301);
  EXPECT_EQ(f->PlainAttackId(false, 1004), 800201);
  EXPECT_EQ(f->PlainAttackId(false, 1006), 801201);
  EXPECT_EQ(f->PlainAttackId(true, 6), 800701);
  EXPECT_EQ(f->PlainAttackId(true, 0), 801201);
  EXPECT_EQ(f->WeaponIconIndex(15901), 11);
  EXPECT_EQ(f->WeaponIconIndex(15903), 1);
  EXPECT_EQ(f->WeaponIconIndex(1005), 3);
  EXPECT_EQ(f->WeaponIconIndex(1006), 11);
  struct Band {
    int32_t level, scheme, band;
  };
  // Neighbouring levels test the band edges. Under scheme 1 band 3 begins at 70 and band 8 at 180;
  // under scheme 0 band 2 begins at 3 and band 8 at 129.
  for (Band r : {Band{0, 1, 1}, Band{69, 1, 2}, Band{70, 1, 3}, Band{179, 1, 7}, Band{180, 1, 8}, Band{2, 0, 1},
                 Band{3, 0, 2}, Band{16, 0, 4}, Band{128, 0, 7}, Band{129, 0, 8}})
    EXPECT_EQ(LevelBand(r.level, r.scheme), r.band) << r.level << " scheme " << r.scheme;

  Tvr_Role role;
  vr_Role1 = &role;
  // The fit checks read the own weapon from equipment slot 5 of the global role at the time of the
  // call, so changing the slot is enough to test another weapon.
  role.FEquip[5].ItemId = 1002;  // kind 12
  EXPECT_TRUE(f->ArtFitsOwnWeapon(5501));
  EXPECT_FALSE(f->ArtFitsOwnWeapon(5507));
  EXPECT_FALSE(f->ArtFitsOwnWeapon(5506));
  EXPECT_FALSE(f->ArtFitsOwnWeapon(5500));
  EXPECT_TRUE(f->ArtFitsOwnWeapon(1007));
  EXPECT_TRUE(f->ItemFitsOwnWeapon(58612));
  EXPECT_FALSE(f->ItemFitsOwnWeapon(58603));
  EXPECT_FALSE(f->ItemFitsOwnWeapon(58700));
  role.FEquip[5].ItemId = 15902;  // a training weapon of kind 11
  EXPECT_TRUE(f->ArtFitsOwnWeapon(5517));
  // An empty slot has its own arts: 5500 was refused with a kind 12 weapon and now fits.
  role.FEquip[5].ItemId = 0;
  EXPECT_TRUE(f->ArtFitsOwnWeapon(5500));
  EXPECT_TRUE(f->ItemFitsOwnWeapon(58631));
  // The result is the skill id itself, or 0 when the skill in that slot does not fit the empty
  // hand, so callers can use it as an id as well as a condition.
  role.FSkills[7].SkillId = 5510;
  EXPECT_EQ(f->HotkeySkillFits(7), 0);
  role.FSkills[7].SkillId = 5511;
  EXPECT_EQ(f->HotkeySkillFits(7), 5511);
  EXPECT_TRUE(f->OwnHasUniqueArt());
  // Skill 5511 is still in its slot, so the changed answer comes from the stage alone.
  f->PlayerTable[0].Kind5Stage = 2;
  EXPECT_FALSE(f->OwnHasUniqueArt());
  EXPECT_FALSE(f->SectSkillUsable());
  vr_Role1 = nullptr;
}

TEST(BattleWeaponRules, PreparedActionShapes) {
  platform::ScopedHeadlessHost host;
  BattleStateBuilder b;
  auto f = b.Grid(Field(4, 4)).Build();
  Human& own = f->PlayerTable[0];
  // A firearm shot: the weapon's shot at level 1 and the firearm's reach.
  own.WeaponId = 14906;
  f->Command.CommandMode = 3;
  f->PrepareActionReach(0, 0, 0);
  EXPECT_EQ(own.ActionId, 397901);
  EXPECT_EQ(own.ActionLevel, 1);
  EXPECT_EQ(own.RangeSize, 12);
  // The weapon is taken away so that the next call keeps the art set below and does not turn it
  // into the firearm's shot again.
  own.WeaponId = 0;
  // An art whose area grows with the reach, doubled and capped at 10.
  own.ActionId = 101901;
  own.ActionLevel = 200;
  f->Command.CommandMode = 3;
  f->PrepareActionReach(0, 0, 0);
  EXPECT_EQ(own.RangeSize, 10);
  EXPECT_EQ(own.AreaReach, 4);
  // An NPC of type 44008 strikes with 380601 at level 1.
  Human& npc = f->NpcTable[2];
  npc.TypeId = 44008;
  npc.PendingAction = 3;
  // The last two arguments choose the NPC table and entry 2; with 0 and 0 the earlier calls worked
  // on the own fighter.
  f->PrepareActionReach(0, 1, 2);
  EXPECT_EQ(npc.ActionId, 380601);
  EXPECT_EQ(npc.RangeSize, 1);
  EXPECT_EQ(npc.AreaReach, 1);
}

// The clay figure used from the bag is the item armed for the own action:
// the art of its group, shape 0, reach 8. A bag item armed for a throw with
// the same id makes no figure's art.
TEST(BattleWeaponRules, TheClayFigureFromTheBagShapesTheOwnAction) {
  vdtest::BattleCommandWorld s;
  s.Item(58609, 14, 20);
  s.Own().InnerForce = 400;
  s.w.role.FKillingAura = 20000;
  Human& own = s.Own();
  own.ArmedItem = 58609;
  s.f->Command.CommandMode = 3;
  s.f->PrepareActionReach(0, 0, 0);
  EXPECT_NE(own.ActionId, 550401) << "no figure used yet";
  own.ArmedItem = 0;
  vdtest::UseItemFromBag(58609);
  // An assertion that ends the test here, because the results below mean nothing unless using the
  // item has made the figure active.
  ASSERT_EQ(s.f->ClayFigureActive, 58609);
  s.f->PrepareActionReach(0, 0, 0);
  EXPECT_EQ(own.ActionId, 550401);
  EXPECT_EQ(own.ActionLevel, 1);
  EXPECT_EQ(own.EffectKind, 0);
  EXPECT_EQ(own.RangeSize, 8);
  EXPECT_EQ(own.AreaReach, 8) << "a special attack of shape 0 covers its reach";
}

}  // namespace
