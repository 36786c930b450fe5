// The siege objects of the headquarters battles: the copy of the working
// layout with its footprint costs, the building life, the enraged NPC, the
// group highlight, the see-through flags, the towers and the traps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/client/battle_receiver.h"
#include "battle/client/my_image.h"
#include "battle/engine/qm_fight.h"
#include "data/npc_table.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "platform/random.h"
#include "support/battle_event_world.h"
#include "support/battle_roster_world.h"
#include "support/battle_start_writers.h"
#include "support/checked_request.h"
#include "support/payload_builder.h"

namespace siege_objects {

using vdtest::Bytes;

// A headquarters battle of kind Kind on map 9601 over a usable 100 x 100
// grid whose own fighter (camp 2) stands at (10, 10); the layout objects go
// into the store's working copy.
struct SiegeWorld : vdtest::BattleEventWorld {
  explicit SiegeWorld(uint8_t Kind = 5) {
    stage.Commute().FGameConnected = true;
    TQM_Fight& f = Battle(Kind, 9601);
    f.GridMax = 99;
    for (int32_t r = 0; r < 100; ++r)
      for (int32_t c = 0; c < 100; ++c) f.Grid(r, c) = BattleGridCell{1, 0, 0, 1};
    Human& own = PlayerFighter(0, 4711, 100);
    own.Camp = 2;
    own.Row = own.Col = 10;
  }
  // Layout record I: kind, template, anchor, extents, state.
  void Layout(int32_t I, uint16_t Kind, uint16_t Template, uint16_t Row, uint16_t Col, int32_t Rows, int32_t Cols,
              uint8_t State = 0) {
    RPlacedObject& o = buildings.Record(TKeld_KBuildingNPC::kWorkSlot, I);
    o = RPlacedObject{Kind, Template, Row, Col, 1, State, Rows, Cols, 0};
    int32_t& n = buildings.Count(TKeld_KBuildingNPC::kWorkSlot);
    n = std::max(n, I + 1);
  }
  // The NPC definition of Kind with its movement-cost byte.
  void Definition(uint16_t Kind, uint8_t Cost) {
    Record(Kind, 0);
    NpcTable[NpcIdMap[Kind]].Bytes47[4] = Cost;
  }
  uint8_t Cost(int32_t Row, int32_t Col) { return fight->Grid(Row, Col).TerrainCost; }
};

std::string Le32(int32_t V) {
  return vdtest::PayloadBuilder().Int(V).Bytes();
}

TEST(SiegeObjectSetup, CopiesTheLayoutWithFootprintCosts) {
  SiegeWorld w;
  for (uint16_t k : {45010, 45019, 45023, 45006, 44005}) w.Definition(k, 5);
  w.Definition(46001, 7);
  w.Definition(45001, 0);
  w.Layout(0, 45010, 11, 95, 20, 1, 2);   // a gate in the safe zone
  w.Layout(1, 45010, 11, 50, 20, 1, 1);   // the same gate outside it
  w.Layout(2, 45019, 12, 20, 30, 1, 3);   // the own camp's gate of three columns
  w.Layout(3, 46001, 13, 30, 30, 1, 1);   // a trap
  w.Layout(4, 45001, 14, 40, 40, 1, 1);   // a wall whose definition costs 0
  w.Layout(5, 0, 0, 45, 45, 1, 1);        // an empty slot
  w.Layout(6, 45023, 15, 60, 50, 2, 2);   // an intact tower
  w.Layout(7, 45006, 16, 70, 50, 1, 1, 2);  // a destroyed tower
  w.Layout(8, 44005, 17, 80, 60, 2, 2);   // the building
  w.NpcFighter(0, 44005, 7000, 7000);
  TQM_Fight& f = *w.fight;
  f.PlayerTable[0].Camp = 1;
  f.BuildingObjectIndex = 8;
  f.SetupSiegeObjects();

  EXPECT_EQ(f.SiegeObjectCount, 9);
  EXPECT_EQ(f.TowerCount, 1) << "the destroyed tower does not count";
  struct Row {
    const char* name;
    int32_t row, col;
    uint8_t cost;
  };
  const std::vector<Row> rows = {
      {"gate in the safe zone", 95, 19, 1},  {"gate outside", 50, 20, 30},
      {"own gate, anchor column", 20, 30, 30}, {"own gate, next column", 20, 29, 1},
      {"own gate, last column", 20, 28, 1},  {"trap keeps its definition", 30, 30, 7},
      {"definition cost 0", 40, 40, 99},     {"empty slot", 45, 45, 1},
      {"tower", 59, 49, 30},                 {"destroyed tower", 70, 50, 1},
      {"building", 79, 59, 30},              {"past the building", 78, 60, 1},
  };
  for (const Row& r : rows) EXPECT_EQ(w.Cost(r.row, r.col), r.cost) << r.name;
  const SiegeObject& tower = f.SiegeObjects[6];
  EXPECT_EQ(tower.Present, 1);
  EXPECT_EQ(tower.ObjectId, 200000000 + 6 * 100000 + 15);
  EXPECT_EQ(tower.Height, 14);
  EXPECT_EQ(tower.Life, 35);
  EXPECT_EQ(tower.Camp, 1);
  EXPECT_EQ(tower.Variant, f.SharedRandom((15 + 60 + 2 * 50) % 256, 3));
  EXPECT_EQ(f.SiegeObjects[5].Present, 0);
  const SiegeObject& building = f.SiegeObjects[8];
  EXPECT_EQ(building.ObjectId, 200000000 + 8 * 100000 + 17);
  EXPECT_EQ(f.NpcTable[0].OwnerIndex, 8);
  EXPECT_EQ(f.NpcTable[0].OwnerId, building.ObjectId);
  EXPECT_EQ(f.BuildingNpcType, 44005);
}

TEST(SiegeObjectSetup, BuildingsKeepTheirLayoutFootprintAndCountBounds) {
  SiegeWorld w;
  w.Definition(44005, 5);
  w.Layout(0, 44005, 17, 80, 60, 2, 2);
  TQM_Fight& f = *w.fight;
  f.SetupSiegeObjects();
  // No headquarters upgrade is ever given: the footprint is the layout's.
  const SiegeObject& o = f.SiegeObjects[0];
  EXPECT_EQ(o.Row, 80);
  EXPECT_EQ(o.Col, 60);
  EXPECT_EQ(o.Rows, 2);
  EXPECT_EQ(o.Cols, 2);
  EXPECT_EQ(w.Cost(79, 59), 30);

  // A count beyond the layout is kept within it; footprints past the grid
  // are skipped.
  w.buildings.Count(TKeld_KBuildingNPC::kWorkSlot) = 4000;
  w.Layout(1, 45001, 14, 2, 2, 5, 5);
  w.Definition(45001, 5);
  f.SetupSiegeObjects();
  EXPECT_EQ(f.SiegeObjectCount, 1500);
  EXPECT_EQ(w.Cost(0, 0), 30);
}

TEST(SiegeBuildingLife, StepsOfThirtyFive) {
  struct Row {
    const char* name;
    int32_t maxLife, life;
    int32_t objectLife;
    uint8_t state;
  };
  const std::vector<Row> rows = {
      {"full life", 7000, 7000, 35, 0},
      {"a sliver is raised to 1", 7000, 199, 1, 0},
      {"half", 7000, 3500, 17, 0},
      {"below 35 the step is 1", 20, 13, 13, 0},
      {"life 0 destroys it", 7000, 0, 0, 2},
  };
  for (const Row& r : rows) {
    SiegeWorld w;
    w.Definition(44005, 5);
    w.Layout(0, 44005, 17, 80, 60, 2, 2);
    Human& npc = w.NpcFighter(0, 44005, r.maxLife, r.maxLife);
    TQM_Fight& f = *w.fight;
    f.BuildingObjectIndex = 0;
    f.SetupSiegeObjects();
    f.FightersChanged = f.EndCheckOnArrival = 0;
    npc.Life = r.life;
    f.ApplyBuildingLife(0, r.life);
    const SiegeObject& o = f.SiegeObjects[0];
    EXPECT_EQ(o.Life, r.objectLife) << r.name;
    EXPECT_EQ(o.State, r.state) << r.name;
    const bool down = r.state == 2;
    EXPECT_EQ(f.SiegeOver, down ? 1 : 0) << r.name;
    EXPECT_EQ(f.FightersChanged, down ? 1 : 0) << r.name;
    EXPECT_EQ(f.EndCheckOnArrival, down ? 1 : 0) << r.name;
    EXPECT_EQ(w.Cost(79, 59), down ? 1 : 30) << r.name;
    EXPECT_EQ(w.buildings.Record(TKeld_KBuildingNPC::kWorkSlot, 0).State, r.state) << r.name;
  }
  // A building NPC bound to no object in use is ignored.
  SiegeWorld w;
  w.Layout(0, 44005, 17, 80, 60, 2, 2);
  w.fight->SetupSiegeObjects();
  Human& npc = w.NpcFighter(0, 44005, 0, 7000);
  for (int32_t owner : {-1, 1, 1501}) {
    npc.OwnerIndex = owner;
    w.fight->ApplyBuildingLife(0, 0);
    EXPECT_EQ(w.fight->SiegeObjects[0].State, 0) << owner;
    EXPECT_EQ(w.fight->SiegeOver, 0) << owner;
  }
}

// The server's life update that brings the building to 0 destroys it: the
// commands are limited and the status line of the running countdown turns
// into the end of the siege.
TEST(SiegeBuildingLife, TheDestroyedBuildingEndsTheSiegeOnTheStatusLine) {
  platform::ScopedHeadlessHost host;
  SiegeWorld w;
  w.Definition(44005, 5);
  w.Layout(0, 44005, 17, 80, 60, 2, 2);
  const Human& npc = w.NpcFighter(0, 44005, 7000, 7000);
  TQM_Fight& f = *w.fight;
  f.BuildingObjectIndex = 0;
  f.SetupSiegeObjects();
  HandleBattleMessage(244, vdtest::PayloadBuilder().Byte(1).Bytes());
  TMyImage chip(w.qm, "Chip2", 1);
  std::vector<TBattleDrawNote> notes;
  BattleDrawProbeContext = &notes;
  BattleDrawProbe = [](const TBattleDrawNote& Note, void* Into) {
    static_cast<std::vector<TBattleDrawNote>*>(Into)->push_back(Note);
  };
  const auto statusLine = [&] {
    notes.clear();
    chip.DrawBattleOverlay();
    std::vector<std::string> out;
    for (const TBattleDrawNote& n : notes)
      if (n.Kind == TBattleDrawNote::Styled && n.X == 300 && n.Y == 5) out.push_back(n.Text);
    return out;
  };
  EXPECT_EQ(statusLine(), std::vector<std::string>{GBK("总坛攻防战再过 12 秒即将结束")});
  HandleBattleMessage(216, vdtest::PayloadBuilder().Byte(1).Int(npc.ManId).Int(0).Bytes());
  EXPECT_EQ(f.SiegeOver, 1);
  EXPECT_EQ(statusLine(), std::vector<std::string>{GBK("圣兽毁灭,总坛攻防战结束 12 秒")});
  BattleDrawProbe = nullptr;
  BattleDrawProbeContext = nullptr;
}

TEST(SiegeBuildingLife, NpcSixtyThreeNinetyThreeEnragesOnce) {
  SiegeWorld w;
  Human& n = w.NpcFighter(0, 60393, 201, 1000);
  TQM_Fight& f = *w.fight;
  f.EnrageAtLowLife(0);
  EXPECT_EQ(n.AiMode, 0) << "above a fifth";
  n.Life = 200;
  f.EnrageAtLowLife(0);
  EXPECT_EQ(n.AiMode, 7);
  EXPECT_EQ(n.Profile.Bytes, f.NpcProfiles[0].Bytes);
  n.Profile.Bytes[20] = 99;
  n.Life = 10;
  f.EnrageAtLowLife(0);
  EXPECT_EQ(n.Profile.Bytes[20], 99) << "the profile is not rebuilt again";
}

// The siege marker step of the battle frame finishes once it has found the
// building twice; a second battle start that keeps the battle state starts
// it again, and leaving the battle forgets the building's cell.
TEST(SiegeMarker, ASecondStartRunsTheMarkerStepAgain) {
  SiegeWorld w;
  w.Layout(0, 44005, 17, 40, 40, 2, 2);  // the building
  TQM_Fight& f = *w.fight;
  f.SetupSiegeObjects();
  const auto frames = [&](int N) {
    for (int i = 0; i < N; ++i) f.FrameStep();
  };
  frames(2);
  ASSERT_EQ(w.qm.MarkerDone, 1);
  ASSERT_EQ(w.qm.MarkerSightings, 2);

  w.stage.DispatchMessage(209, vdtest::BattleStartPayload(5, 9601));
  ASSERT_EQ(QMFight, &f) << "the battle state is kept";
  EXPECT_EQ(w.qm.MarkerDone, 0);
  EXPECT_EQ(w.qm.MarkerSightings, 0);
  EXPECT_EQ(w.qm.MarkerRow, 40) << "the cell stays until the battle is left";
  frames(1);
  EXPECT_EQ(w.qm.MarkerSightings, 1) << "the marker step runs again";
  EXPECT_EQ(w.qm.MarkerDone, 0);
  frames(1);
  EXPECT_EQ(w.qm.MarkerDone, 1);

  w.qm.LeaveBattle();
  EXPECT_EQ(w.qm.MarkerDone, 0);
  EXPECT_EQ(w.qm.MarkerSightings, 0);
  EXPECT_EQ(w.qm.MarkerRow, 0);
  EXPECT_EQ(w.qm.MarkerCol, 0);
}

TEST(SiegeDisplayFlags, GroupHighlightSeeThroughAndCursor) {
  SiegeWorld w;
  w.Layout(0, 44005, 17, 40, 40, 2, 2);  // the building
  w.Layout(1, 45001, 14, 43, 44, 1, 1);  // a wall of its group
  w.Layout(2, 45001, 14, 50, 50, 1, 1);  // a wall far from it
  w.Layout(3, 45023, 15, 30, 30, 2, 2);  // a tall tower
  TQM_Fight& f = *w.fight;
  f.SetupSiegeObjects();
  f.HighlightBuildingGroupStep();
  EXPECT_EQ(w.qm.MarkerDone, 0);
  f.HighlightBuildingGroupStep();
  EXPECT_EQ(w.qm.MarkerDone, 1) << "one building: two steps";
  EXPECT_EQ(f.SiegeObjects[1].GroupHighlight, 1);
  EXPECT_EQ(f.SiegeObjects[2].GroupHighlight, 0);

  // The tower hides the own fighter two rows and two columns above its
  // anchor, and a move mark straight above it.
  Human& own = f.PlayerTable[0];
  own.Row = own.Col = 28;
  f.UpdateSeeThroughObjects();
  EXPECT_EQ(f.SiegeObjects[3].SeeThrough, 1);
  own.Row = own.Col = 10;
  f.UpdateSeeThroughObjects();
  EXPECT_EQ(f.SiegeObjects[3].SeeThrough, 0);
  f.CellRecord(20, 20).ReachMark1 = 1;  // k = 10 lies within height 14
  f.UpdateSeeThroughObjects();
  EXPECT_EQ(f.SiegeObjects[3].SeeThrough, 1);
  EXPECT_EQ(f.SiegeObjects[2].SeeThrough, 0);

  f.HoverRow = 29;
  f.HoverCol = 30;
  f.FlagObjectsUnderCursor();
  EXPECT_EQ(f.SiegeObjects[3].UnderCursor, 1);
  EXPECT_EQ(f.SiegeObjects[0].UnderCursor, 0);
  f.HoverRow = 28;
  f.FlagObjectsUnderCursor();
  EXPECT_EQ(f.SiegeObjects[3].UnderCursor, 0);
}

TEST(SiegeDisplayFlags, AttackableAndAreaFlagsOfEnemyObjects) {
  SiegeWorld w;
  w.Layout(0, 45001, 14, 30, 30, 2, 2);
  w.Layout(1, 45001, 14, 95, 30, 1, 1);  // in the safe zone
  TQM_Fight& f = *w.fight;
  f.SetupSiegeObjects();
  f.Command.CommandMode = 2;
  f.CellRecord(29, 29).ReachMark2 = 1;
  f.CellRecord(29, 29).ReachMark3 = 1;
  f.CellRecord(95, 30).ReachMark2 = 1;
  f.FlagAttackableObjects(29, 29);
  f.FlagAttackableObjects(95, 30);
  f.FlagAreaObjects(29, 29);
  EXPECT_EQ(f.SiegeObjects[0].Attackable, 1);
  EXPECT_EQ(f.SiegeObjects[0].InArea, 1);
  EXPECT_TRUE(f.SiegeObjectInArea(0));
  EXPECT_EQ(f.SiegeObjects[1].Attackable, 0) << "objects in the safe zone are not attacked";
  f.ClearAreaObjectFlags();
  EXPECT_EQ(f.SiegeObjects[0].InArea, 0);
  f.Command.CommandMode = 1;
  f.FlagAttackableObjects(29, 29);
  EXPECT_EQ(f.SiegeObjects[0].Attackable, 0) << "another command clears the flags";
  EXPECT_TRUE(f.HasOwnCampObjectAt(30, 29, 1));
  EXPECT_FALSE(f.HasOwnCampObjectAt(30, 29, 2));
  EXPECT_FALSE(f.IsObjectAnchorAt(0, 30, 30)) << "a wall without a movement cost blocks its anchor (99)";
  w.Definition(45001, 5);
  f.SetupSiegeObjects();
  EXPECT_TRUE(f.IsObjectAnchorAt(0, 30, 30));
  EXPECT_FALSE(f.IsObjectAnchorAt(0, 29, 29)) << "only the anchor";
}

// The draws of the random source after seeding it with Seed.
std::vector<uint32_t> Draws(uint32_t Seed, std::initializer_list<uint32_t> Ranges) {
  vd::Random r(Seed);
  std::vector<uint32_t> out;
  for (uint32_t n : Ranges) out.push_back(r.Next(n));
  return out;
}

TEST(SiegeTowers, TheDrawFollowsTheTowerCountAndTheShotGoesOut) {
  // A seed whose first draw passes with 8 but not with 10, and whose next
  // draw takes the first candidate at once.
  uint32_t seed = 1;
  while (!(Draws(seed, {8})[0] == 0 && Draws(seed, {10})[0] != 0 && Draws(seed, {8, 3})[1] == 0)) ++seed;
  struct Row {
    const char* name;
    uint8_t drives;
    int32_t towers;
    int32_t enemyRow;
    uint8_t enemyCamp, dead;
    bool fires;
  };
  const std::vector<Row> rows = {
      {"fewer than ten towers: Random(8)", 1, 5, 53, 2, 0, true},
      {"twenty-five towers: Random(10)", 1, 25, 53, 2, 0, false},
      {"not driving the NPCs", 0, 5, 53, 2, 0, false},
      {"out of reach", 1, 5, 52, 2, 0, false},
      {"own camp", 1, 5, 53, 1, 0, false},
      {"fallen", 1, 5, 53, 2, 1, false},
  };
  for (const Row& r : rows) {
    SiegeWorld w;
    w.Layout(0, 45023, 15, 60, 50, 2, 2);
    TQM_Fight& f = *w.fight;
    f.SetupSiegeObjects();
    f.DrivesNpcs = r.drives;
    f.TowerCount = r.towers;
    f.MergedCount = 1;
    Human& e = f.MergedTable[0];
    e.Present = 1;
    e.Dead = r.dead;
    e.Camp = r.enemyCamp;
    e.ManId = 9001;
    e.Row = static_cast<uint8_t>(r.enemyRow);
    e.Col = 49;
    w.Take();
    vd::Rng().Seed(seed);
    f.TowersStep();
    const SiegeObject& t = f.SiegeObjects[0];
    const std::vector<std::string> sent = w.Take();
    if (!r.fires) {
      EXPECT_EQ(t.ShotState, 0) << r.name;
      EXPECT_TRUE(sent.empty()) << r.name;
      continue;
    }
    EXPECT_EQ(f.LastTowerTarget, 0) << r.name;
    EXPECT_EQ(t.ShotState, 2) << r.name;
    EXPECT_EQ(sent, std::vector<std::string>{"\xF3" + Le32(t.ObjectId) + Bytes({2, 53, 49})}) << r.name;
    vd::Rng().Seed(seed);
    f.TowersStep();
    EXPECT_TRUE(w.Take().empty()) << "a tower that fired waits for the end of its shot";
  }
}

TEST(SiegeTraps, AnEnemyTrapFiresOnce) {
  SiegeWorld w;
  w.Definition(46001, 7);
  w.Definition(46002, 7);
  w.Layout(0, 46001, 13, 30, 30, 1, 1);
  w.Layout(1, 46002, 13, 31, 31, 1, 1);
  TQM_Fight& f = *w.fight;
  f.SetupSiegeObjects();
  f.SiegeObjects[1].Camp = 2;  // the own camp's trap
  f.DrivesNpcs = 1;
  f.MergedCount = 1;
  Human& e = f.MergedTable[0];
  e.Present = 1;
  e.Camp = 2;
  e.ManId = 777;
  e.Row = e.Col = 30;
  w.hqDraw.FFrameCounter = 9;
  f.TriggerTrapsAt(30, 30, 2);
  const std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  // The reporter's id, the request serial and the check byte, then the id.
  const std::string serial = sent[0].substr(5, 4);
  EXPECT_EQ(sent[0], vdtest::CheckedRequest("\xF1" + Le32(f.SiegeObjects[0].ObjectId) + serial) + Le32(777));
  EXPECT_EQ(f.SiegeObjects[0].ShotState, 2);
  EXPECT_EQ(w.hqDraw.FFrameCounter, 0);
  f.TriggerTrapsAt(30, 30, 2);
  EXPECT_TRUE(w.Take().empty()) << "fired once until the server answers";
  f.TriggerTrapsAt(31, 31, 2);
  EXPECT_TRUE(w.Take().empty()) << "a trap of the stepping fighter's camp never fires";
  f.DrivesNpcs = 0;
  f.SiegeObjects[0].ShotState = 0;
  f.TriggerTrapsAt(30, 30, 2);
  EXPECT_TRUE(w.Take().empty()) << "only the driving client reports traps";
}

// The whole way in a running battle: message 235 makes this client the one
// that drives the NPCs, the battle step runs the towers and the arrivals,
// and the reports go out; with 235's byte 0 the same battle reports nothing.
TEST(SiegeTowers, TheBattleStepReportsShotsAndTrapsOnlyForTheDrivingClient) {
  for (const uint8_t host : {1, 0}) {
    SCOPED_TRACE(int(host));
    SiegeWorld w;
    w.Definition(46001, 7);
    w.Layout(0, 45023, 15, 60, 50, 2, 2);  // a tower of camp 1, reach 6 from (59, 49)
    w.Layout(1, 46001, 13, 30, 30, 1, 1);  // a trap of camp 1
    w.AddKnownMan(4712, GBK("乙"));
    TQM_Fight& f = *w.fight;
    f.SetupSiegeObjects();
    HandleBattleMessage(235, std::string(1, static_cast<char>(host)));
    // The roster puts the own fighter (camp 2) six cells from the tower and
    // another player of camp 2 beside the trap; the server walks him onto it.
    HandleBattleMessage(220,
                        vdtest::RosterPayload({{.id = SiegeWorld::kOwnId, .camp = 2, .row = 53, .col = 49, .life = 100},
                                               {.id = 4712, .camp = 2, .row = 30, .col = 28, .life = 100}}));
    HandleBattleMessage(211, Le32(4712) + Bytes({30, 30}));
    w.Take();
    vd::Rng().Seed(1);
    std::vector<std::string> shots, traps;
    for (int step = 0; step < 400; ++step) {
      f.RunStep();
      for (const std::string& r : w.Take()) {
        if (!r.empty() && r[0] == '\xF3') shots.push_back(r);
        if (!r.empty() && r[0] == '\xF1') traps.push_back(r);
      }
    }
    if (host == 0) {
      EXPECT_TRUE(shots.empty());
      EXPECT_TRUE(traps.empty());
      continue;
    }
    // One shot at the own fighter's cell; the tower then waits for its end.
    EXPECT_EQ(shots, std::vector<std::string>{"\xF3" + Le32(f.SiegeObjects[0].ObjectId) + Bytes({2, 53, 49})});
    // One trap report naming the player standing on it.
    ASSERT_EQ(traps.size(), 1u);
    EXPECT_EQ(traps[0].substr(0, 5), "\xF1" + Le32(f.SiegeObjects[1].ObjectId));
    EXPECT_EQ(traps[0].substr(traps[0].size() - 4), Le32(4712));
  }
}

TEST(SiegeNpcTargets, NearestEnemyObject) {
  SiegeWorld w;
  w.Layout(0, 45001, 14, 20, 20, 1, 1);
  w.Layout(1, 45001, 14, 22, 20, 1, 1);
  w.Layout(2, 46001, 14, 21, 20, 1, 1);  // a trap is never a target
  TQM_Fight& f = *w.fight;
  f.SetupSiegeObjects();
  Human& n = w.NpcFighter(0, 1000, 10, 10);
  n.Camp = 2;
  n.Row = 21;
  n.Col = 20;
  n.TargetIndex = -1;
  n.Profile.Bytes[NpcProfile::kSightRange] = 1;
  n.Profile.Bytes[NpcProfile::kTakesTargets] = 1;
  n.Profile.Bytes[NpcProfile::kChaseRange] = 5;
  int32_t d = 0;
  EXPECT_EQ(f.NearestEnemyObject(0, d), 1) << "equal distances: the later object";
  EXPECT_EQ(d, 1);
  EXPECT_EQ(n.TargetKind, 3);
  n.Profile.Bytes[NpcProfile::kSightRange] = 0;
  n.TargetIndex = 0;
  EXPECT_EQ(f.NearestEnemyObject(0, d), 0) << "sight 0 keeps the object it attacks";
  n.Profile.Bytes[NpcProfile::kTakesTargets] = 0;
  EXPECT_EQ(f.NearestEnemyObject(0, d), -1);
  n.Profile.Bytes[NpcProfile::kTakesTargets] = 1;
  f.SiegeObjects[0].State = 2;
  EXPECT_EQ(f.NearestEnemyObject(0, d), -1);
  EXPECT_EQ(n.TargetIndex, -1) << "a destroyed target is dropped";
}

TEST(SiegeCellItems, TheTallyCellAndTheFlags) {
  struct Row {
    const char* name;
    uint8_t kind;
    uint16_t item;
    uint8_t itemRow, flagARow, flagBRow;
  };
  const std::vector<Row> rows = {
      {"the tally of kind 5", 5, 40423, 12, 0, 0},
      {"another item of kind 5", 5, 40941, 0, 0, 0},
      {"the marker item of kind 7", 7, 24025, 12, 0, 0},
      {"flag A of kind 11", 11, 40421, 0, 12, 0},
      {"flag B of kind 13", 13, 40422, 0, 0, 12},
  };
  for (const Row& r : rows) {
    SiegeWorld w(r.kind);
    TQM_Fight& f = *w.fight;
    f.CellRecord(12, 13).CellItem = r.item;
    f.NoteCellItemPlaced(12, 13);
    EXPECT_EQ(f.ItemCellRow, r.itemRow) << r.name;
    EXPECT_EQ(f.FlagACellRow, r.flagARow) << r.name;
    EXPECT_EQ(f.FlagBCellRow, r.flagBRow) << r.name;
    f.NoteCellItemRemoved(12, 13);
    if (r.kind == 5 && r.itemRow != 0) {
      EXPECT_EQ(f.ItemCellRow, 0) << r.name;
      EXPECT_EQ(f.ItemCellCol, 0) << r.name;
      EXPECT_EQ(f.CellRecord(12, 13).CellItem, 0) << r.name;
    }
    if (r.kind >= 11) {
      EXPECT_EQ(f.CellRecord(12, 13).CellItem, 0) << r.name;
      EXPECT_EQ(r.flagARow ? f.FlagACellRow : f.FlagBCellRow, 12) << "the flag cell stays: " << r.name;
    }
  }
  SiegeWorld w(15);
  w.fight->CellRecord(5, 6) = {};
  w.fight->CellRecord(5, 6).CellItem = 40941;
  EXPECT_FALSE(w.fight->IsFlagItemInArea(5, 6));
  w.fight->CellRecord(5, 6).ReachMark3 = 1;
  EXPECT_TRUE(w.fight->IsFlagItemInArea(5, 6));
}

}  // namespace siege_objects
