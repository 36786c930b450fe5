// The battle start from the scene: the request origin of a battle asked on
// the map, the map-object war with its camp records from rol\Lim.mrg, and the
// start record of the battle state after the battlefield-entry message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"
#include "features/sea/boat_manager.h"
#include "platform/range_error.h"
#include "support/archive_writer.h"
#include "support/battle_start_writers.h"
#include "support/party_messages.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/trigger_world.h"
#include "world/people/group_manager.h"
#include "world/people/hunter_manager.h"
#include "world/people/party_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

// Tests both halves of a battle start: what the scene asks the server for, and what it writes into
// the battle state once the entry values arrive. For the first half the scene fills the request
// fields of QM and w.Take() returns the packets sent, which are compared with BattleRequest. For
// the second half a TBattleEntry is filled by hand and given to SetupBattle or SetupEventBattle,
// whose results are read from the fight, the headquarters objects and the scene pack. The scene
// works through global pointers, so a BattleWorld or PartyBattleWorld must be alive around each
// call to it. PartyBattleWorld goes through the dispatcher instead and finds its fight in QMFight
// after message 209.
constexpr int32_t kOwnId = 5000;
using OwnTeam = vdtest::TriggerWorld::OwnTeam;

// The battle globals of one test: the battlefield manager, the battle state
// and the headquarters interior with its objects.
struct BattleWorld {
  // Points the battle globals at this world's own members, which are fully built by the time the
  // body runs. The boat and hunter managers are not installed here; a test that needs one sets the
  // pointer itself.
  BattleWorld() {
    QM = &qm;
    QMFight = &fight;
    vr_KDraw = &kdraw;
    vr_KBuildingNPC = &objects;
    w.SetOwn(kOwnId);
  }
  // The body runs before the members are destroyed, so the globals are cleared while their objects
  // still exist. The boat and hunter pointers are cleared too, for tests that installed their own.
  ~BattleWorld() {
    QM = nullptr;
    QMFight = nullptr;
    vr_KDraw = nullptr;
    vr_KBuildingNPC = nullptr;
    vr_BoatManager = nullptr;
    vr_HunterManager = nullptr;
  }
  // War effect Number of the loaded effect table.
  TKeld_War& War(int32_t Number) { return w.War(Number); }
  // Declared first, so it is built before the battle objects and destroyed after them.
  vdtest::TriggerWorld w;
  TQM qm;
  TQM_Fight fight;
  TKeld_KDraw kdraw;
  TKeld_KBuildingNPC objects;
};

// The objects of the headquarters' working copy as "template x y".
std::vector<std::string> WorkingObjects(const TKeld_KBuildingNPC& Store) {
  std::vector<std::string> out;
  // Template 0 marks an unused entry and is skipped; the others keep the order of the slot, so the
  // expected lists depend on that order.
  for (const RPlacedObject& o : Store.Slot(TKeld_KBuildingNPC::kWorkSlot))
    if (o.TemplateId != 0)
      out.push_back(std::to_string(o.TemplateId) + " " + std::to_string(o.CellX) + " " + std::to_string(o.CellY));
  return out;
}

// Builds the request expected for the current fields of Q. The seed is random and has to be read
// back from Q, and the option bytes come from there as well, so this proves the layout while the
// tests check the values on their own. A war sends its effect number and a target of 0: effect 44
// gives DWord 0 and Word 44, whereas target 880011 with effect 0 gives the reverse. Option B goes
// before option A. Serial is the sender's value read after the request has gone out.
std::string BattleRequest(const TQM& Q, int32_t Target, int32_t EffectNo, int32_t Serial) {
  return vdtest::P()
      .Byte(48)
      .DWord(static_cast<uint32_t>(EffectNo != 0 ? 0 : Target))
      .Byte(Q.FReqAction)
      .Byte(Q.FReqOptB)
      .Byte(Q.FReqOptA)
      .Byte(Q.FReqKind)
      .Byte(Q.FReqFlagA)
      .Byte(Q.FReqFlagB)
      .DWord(static_cast<uint32_t>(Q.FBattleMap))
      .DWord(static_cast<uint32_t>(Q.FReqSeed))
      .Word(EffectNo)
      .Word(0)
      .Serial()
      .Check()
      .Build(Serial);
}

}  // namespace

TEST(BattleOrigin, Map1801IsAlwaysTheSpecialGround) {
  for (uint8_t kind : {6, 3, 1, 4}) {
    SCOPED_TRACE(kind);
    BattleWorld b;
    b.w.scene.FSceneKind = kind;
    b.w.scene.FMapId = 1801;
    // SetBattleOrigin takes the target code by reference and may change it, so a variable is
    // needed here.
    int32_t code = 7;
    b.w.scene.SetBattleOrigin(code, 1, 2, 3, 4, 1);
    EXPECT_EQ(b.qm.FReqKind, 8);
    EXPECT_EQ(b.qm.FBattleMap, 990200);
    // Cleared so that the 8 checked next must come from SetObjectBattleOrigin and not from the
    // call before it.
    b.qm.FReqKind = 0;
    b.w.scene.SetObjectBattleOrigin(1, 1, 0, 0, 0);
    EXPECT_EQ(b.qm.FReqKind, 8);
    EXPECT_EQ(b.qm.FBattleMap, 990200);
  }
}

TEST(BattleOrigin, OptionAZeroMarksAnNpcTarget) {
  BattleWorld b;
  b.w.scene.FSceneKind = 6;
  b.w.scene.FMapId = 9603;
  int32_t code = 12345;
  // The arguments after the code are action, option B, flag A, flag B and option A. Option A 0
  // adds 100000000 to the code in place, so 12345 becomes 100012345.
  b.w.scene.SetBattleOrigin(code, 1, 5, 3, 4, 0);
  EXPECT_EQ(code, 100012345);
  EXPECT_EQ(b.qm.FReqAction, 1);
  EXPECT_EQ(b.qm.FReqOptB, 5);
  EXPECT_EQ(b.qm.FReqOptA, 0);
  EXPECT_EQ(b.qm.FReqFlagA, 3);
  EXPECT_EQ(b.qm.FReqFlagB, 4);
  EXPECT_EQ(b.qm.FReqKind, 5) << "headquarters";
  EXPECT_EQ(b.qm.FBattleMap, 9603);
  // The seed is drawn at random, so only its range can be checked: 0 up to 113465535.
  EXPECT_GE(b.qm.FReqSeed, 0);
  EXPECT_LT(b.qm.FReqSeed, 113465536);

  // The first call has changed the variable, so it is set again before the run with option A 1,
  // which must leave it alone.
  code = 12345;
  b.w.scene.SetBattleOrigin(code, 1, 5, 3, 4, 1);
  EXPECT_EQ(code, 12345);
  EXPECT_EQ(b.qm.FReqOptA, 1);

  // A target that cannot take the offset is refused, not wrapped.
  code = 2100000000;
  // With the offset the code would be 2200000000, above the 32-bit limit of 2147483647.
  EXPECT_THROW(b.w.scene.SetBattleOrigin(code, 1, 0, 0, 0, 0), vd::RangeError);
}

// Map 9852 becomes special ground only when a ship world exists, while 9853 is special ground even
// without one. State 2 of the own ship selects ground 990300; state 3, or no own ship, gives
// 990200. Map 9851 keeps its own number although the own ship is there.
TEST(BattleOrigin, HarbourMapsAndShips) {
  struct Row {
    const char* name;
    uint16_t map;
    bool boats;
    uint8_t shipState;  // 0: the own man has no ship
    uint8_t kind;
    int32_t ground;
  };
  const Row rows[] = {
      {"9851 keeps its scene's origin", 9851, true, 1, 5, 9851},
      {"9852 without a ship world", 9852, false, 0, 5, 9852},
      {"9852 with a ship world", 9852, true, 0, 8, 990200},
      {"9852 with the own ship at war", 9852, true, 2, 8, 990300},
      {"9853 with the own ship in state 3", 9853, true, 3, 8, 990200},
      {"9853 without a ship world", 9853, false, 0, 8, 990200},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    BattleWorld b;
    TMarn_BoatManager boats;
    if (r.shipState != 0) {
      // A foreign ship is added first, so the own ship is not the first in the list and has to be
      // found by its id.
      boats.AddShip(77, 1, 100, 100, 0, 0, "A");
      // AddShip returns the index that BoatAt expects, not the id of the ship.
      boats.BoatAt(boats.AddShip(kOwnId, 1, 100, 100, 0, 0, "B"))->FState = r.shipState;
    }
    // A null pointer stands for a client without a ship world, which is different from a ship
    // world in which the own man has no ship.
    vr_BoatManager = r.boats ? &boats : nullptr;
    b.w.scene.FSceneKind = 6;
    b.w.scene.FMapId = r.map;
    b.w.scene.SetObjectBattleOrigin(1, 1, 0, 0, 0);
    EXPECT_EQ(b.qm.FReqKind, r.kind);
    EXPECT_EQ(b.qm.FBattleMap, r.ground);
  }
}

TEST(ObjectBattle, WarWithCampRecordsSendsTheRequest) {
  BattleWorld b;
  b.w.scene.FSceneKind = 6;
  b.w.scene.FMapId = 9601;
  // The battle number is also the name of the archive entry, so 4501 here and "4501" in the
  // archive below must agree.
  b.War(44).BattleId = 4501;
  b.w.data.WriteFile("rol\\Lim.mrg",
                     vdtest::ArchiveWriter()
                         .Add("4501", vdtest::WarCampRecords(vdtest::CampRecord(1, 9), vdtest::CampRecord(2, 8)))
                         .Build());
  b.w.sender.SetSerial(300);
  b.w.scene.StartObjectBattle(44, 1, 2, 3, 0);
  EXPECT_EQ(b.qm.FReqKind, 3);
  EXPECT_EQ(b.qm.FBattleMap, 4501);
  EXPECT_EQ(b.qm.FReqFlagA, 1) << "the first camp's mode";
  // Flag B follows the first camp's mode as well: mode 1 gives 3 here, and mode 7 gives 1 in the
  // next test.
  EXPECT_EQ(b.qm.FReqFlagB, 3);
  EXPECT_EQ(b.qm.FReqOptA, 0);
  EXPECT_EQ(b.w.scene.FObjectBattle, 1);
  EXPECT_EQ(b.qm.FWarCamps[0].Byte(0), 9);
  EXPECT_EQ(b.qm.FWarCamps[1].Mode(), 2);
  EXPECT_EQ(b.qm.FDataRoot, b.w.data.Path());
  // The target is 0 because a war names its effect, 44, instead. Comparing the whole list also
  // shows that a single packet was sent.
  EXPECT_EQ(b.w.Take(), std::vector<std::string>{BattleRequest(b.qm, 0, 44, b.w.sender.GetSerial())});
}

TEST(ObjectBattle, WarTheArchiveLacksKeepsTheRecords) {
  BattleWorld b;
  b.w.scene.FSceneKind = 6;
  b.War(3).BattleId = 4502;
  // Mode 7 is put in before the start, so its survival shows that a failed lookup overwrites
  // nothing. The camp flags are then taken from these older records and the origin is still set.
  b.qm.FWarCamps[0].SetMode(7);
  b.w.data.WriteFile("rol\\Lim.mrg", vdtest::ArchiveWriter().Add("4501", std::string(52, '\x01')).Build());
  b.w.scene.StartObjectBattle(3, 0, 0, 0, 0);
  EXPECT_EQ(b.qm.FWarCamps[0].Mode(), 7);
  EXPECT_EQ(b.qm.FReqFlagA, 7);
  EXPECT_EQ(b.qm.FReqFlagB, 1);

  // An entry too short for two records is refused the same way.
  b.w.data.WriteFile("rol\\Lim.mrg", vdtest::ArchiveWriter().Add("4502", std::string(51, '\x01')).Build());
  b.w.scene.StartObjectBattle(3, 0, 0, 0, 0);
  EXPECT_EQ(b.qm.FWarCamps[0].Mode(), 7);
}

TEST(ObjectBattle, CreatureWithoutWarNumber) {
  BattleWorld b;
  Tvr_HunterManager hunters;
  hunters.FSelectedId = 880011;
  vr_HunterManager = &hunters;
  // Object 17 is given type 3 and passed as the last argument below; the battle is then asked
  // against the selected creature 880011.
  Keld_ObjArray->At(17)->objType = 3;
  b.w.scene.FSceneKind = 6;
  b.w.scene.FMapId = 9602;
  b.War(0).Status.UseValue = 1;
  b.w.scene.StartObjectBattle(0, 0, 0, 0, 17);
  EXPECT_EQ(b.qm.FReqOptA, 2) << "a creature's war";
  EXPECT_EQ(b.qm.FReqKind, 5);
  EXPECT_EQ(b.qm.FReqFlagA, 1);
  EXPECT_EQ(b.qm.FReqFlagB, 3);
  EXPECT_EQ(b.w.scene.FObjectBattle, 0);
  // Effect number 0 puts the creature's id into the target field. Take also empties the list of
  // sent packets, so the next check sees only what the call with 3200 adds.
  EXPECT_EQ(b.w.Take(), std::vector<std::string>{BattleRequest(b.qm, 880011, 0, b.w.sender.GetSerial())});

  // Numbers outside the event tables send nothing.
  b.w.scene.StartObjectBattle(3200, 0, 0, 0, 0);
  EXPECT_TRUE(b.w.Take().empty());
}

TEST(ObjectBattle, TheRunnersBattleEffectReachesTheRequest) {
  BattleWorld b;
  b.w.scene.FSceneKind = 6;
  // Without a battle number the request must still carry the effect number 44.
  b.War(44).BattleId = 0;
  TKeld_Effect& e = b.w.scene.AddPendingEffect(&b.w.AddNpc(39010, 1, "npc"));
  e.CopyFrom(b.w.pack->EffectTable.Items[44], 7);
  // Set after the copy, which could otherwise replace the kind with that of table item 44.
  e.Kind = 2;
  b.w.scene.RunEffect();
  const std::vector<std::string> sent = b.w.Take();
  // Stops the test on an empty list, since back() needs an element. Only the last packet is
  // compared, so others sent while the effect runs do not matter.
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), BattleRequest(b.qm, 0, 44, b.w.sender.GetSerial()));
}

TEST(BattleEntry, ReadsTheMessageValues) {
  // A list of characters keeps the zero bytes, at which a plain C string would end. Numbers are
  // little-endian: 39 30 00 00 is 0x3039 = 12345 and 3A 42 0F 00 is 0x0F423A = 999994. The fields
  // fill 24 bytes without gaps.
  const std::string payload = {0x01, 0x02, 0x39, 0x30, 0, 0, 1, 7, 2,    15, 3,    4,
                               0x3A, 0x42, 0x0F, 0,    5, 0, 0, 0, 0x2C, 0,  0x11, 0};
  const Tvr_SceneCtrl::TBattleEntry e = Tvr_SceneCtrl::ReadBattleEntry(payload);
  EXPECT_EQ(e.Serial, 0x0201);
  EXPECT_EQ(e.BattleId, 12345);
  EXPECT_EQ(e.Flag, 1);
  EXPECT_EQ(e.Byte7, 7);
  EXPECT_EQ(e.Mode, 2);
  EXPECT_EQ(e.Kind, 15);
  EXPECT_EQ(e.CampMode, 3);
  EXPECT_EQ(e.Type, 4);
  EXPECT_EQ(e.Number, 999994);
  EXPECT_EQ(e.Value, 5);
  EXPECT_EQ(e.WarEffect, 44);
  EXPECT_EQ(e.ObjectIndex, 17);
  // With 23 bytes the second byte of ObjectIndex is gone; a short message is refused and not
  // padded with zeros.
  EXPECT_THROW(Tvr_SceneCtrl::ReadBattleEntry(payload.substr(0, 23)), vd::RangeError);
}

// The last digit of an arena number selects both the map and the file: 999914 gives map 9604 and
// Bomb4 or NpcRace4, 999911 gives 9601. Where the kind does not accept the number, it reaches
// MapId unchanged, as 999914 and 999912 do for kind 12. The kind 11 row with 999911 is an arena
// whose placement file is not written here, so its object list stays empty.
TEST(SetupBattle, ArenaPlacementFiles) {
  struct Row {
    const char* name;
    uint8_t kind;
    int32_t number;
    int32_t startNumber;
    std::vector<std::string> objects;
  };
  const std::vector<Row> rows = {
      {"kind 15 reads Bomb4", 15, 999914, 9604, {"7 10 20"}},
      {"kind 11 reads NpcRace4", 11, 999914, 9604, {"9 30 40"}},
      {"kind 12 only with 999901..999903", 12, 999914, 999914, {}},
      {"kind 12 with 999912 is no arena", 12, 999912, 999912, {}},
      {"kind 11 with 999911", 11, 999911, 9601, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    BattleWorld b;
    // Entry 2 is empty (template 0) and entry 3 lies off the battle grid.
    b.w.data.WriteFile("dat\\Bomb4.dat", vdtest::PlacementFile({{7, 10, 20, 99}, {0, 5, 5, 9}, {8, 251, 3, 0}}));
    b.w.data.WriteFile("dat\\NpcRace4.dat", vdtest::PlacementFile({{9, 30, 40, 0}}));
    Tvr_SceneCtrl::TBattleEntry e;
    e.Kind = r.kind;
    e.Number = r.number;
    // An arena start ignores this id: FStartId is expected to be the own man.
    e.BattleId = 77;
    b.w.scene.SetupBattle(e);
    EXPECT_EQ(b.fight.MapId, r.startNumber);
    EXPECT_EQ(WorkingObjects(b.objects), r.objects);
    if (!r.objects.empty()) {
      EXPECT_EQ(b.fight.FStartId, kOwnId);
      // Entering redraws the stored layout and rebuilds the grounds' block grid.
      EXPECT_FALSE(b.kdraw.IsCellBlocked(88, 80));
      EXPECT_TRUE(b.kdraw.IsCellBlocked(19, 60));
      EXPECT_EQ(b.objects.Count(8), 1) << "slot of battle map 9604";
    }
  }
}

// With no flag listed by 169/25 the arena start leaves the grid and the cell
// records empty and does not ask for the cell items to be drawn.
TEST(SetupBattle, ShortPlacementFileAndNoFlagsListed) {
  // Both worlds below use this entry, so kind 15 stays in force and only the number changes.
  Tvr_SceneCtrl::TBattleEntry e;
  e.Kind = 15;
  e.Number = 999901;
  {
    // The inner block ends this world before the next one installs itself, because both use the
    // same global pointers.
    BattleWorld b;
    // Six bytes: one whole entry and a cut one.
    b.w.data.WriteFile("dat\\Bomb1.dat", vdtest::PlacementFile({{3, 1, 2, 0}, {4, 5, 6, 0}}, 6));
    b.w.scene.SetupBattle(e);
    EXPECT_EQ(b.fight.MapId, 9601);
    EXPECT_EQ(WorkingObjects(b.objects), std::vector<std::string>{"3 1 2"});
    EXPECT_EQ(b.fight.Grid(4, 3), (BattleGridCell{0, 0, 0, 0}));
    EXPECT_EQ(b.fight.CellRecord(4, 3).CellItem, 0);
    EXPECT_EQ(b.fight.GroundItemsChanged, 0);
  }

  BattleWorld other;
  // Number 999915 leads to map 9605 and Bomb5. The missing file is no error: the map is still set
  // and the object list stays empty.
  e.Number = 999915;
  other.w.scene.SetupBattle(e);
  EXPECT_EQ(other.fight.MapId, 9605);
  EXPECT_EQ(other.fight.GroundItemsChanged, 0);
  EXPECT_TRUE(WorkingObjects(other.objects).empty()) << "no Bomb5.dat";
}

TEST(SetupBattle, HeadquartersNumbersCampsAndTheEntrant) {
  Tvr_SceneCtrl::TBattleEntry e;
  {
    BattleWorld b;
    // For type 1 the battle id is an NPC number, so this record supplies the entrant's name.
    b.w.AddNpcRecord(12345, "guard");
    b.w.scene.FMapId = 9602;
    e.Kind = 13;
    e.Number = 999902;
    e.BattleId = 12345;
    e.Flag = 9;
    e.Byte7 = 7;
    e.Mode = 2;
    e.Type = 1;
    e.CampMode = 4;
    e.Value = 66;
    b.fight.FStartCamps[0] = TCampSetup{};
    // The filler 0xEE makes every byte that the setup leaves alone recognisable afterwards.
    b.fight.FStartCamps[0].Bytes.fill(0xEE);
    b.fight.FStartCamps[1].Bytes.fill(0xEE);
    b.w.scene.SetupBattle(e);
    EXPECT_EQ(b.fight.MapId, 9602);
    EXPECT_EQ(b.fight.FStartId, kOwnId);
    EXPECT_EQ(b.fight.DrivesNpcs, 1) << "any host byte but 0 makes this client run the NPCs";
    EXPECT_EQ(b.fight.FStartByte7, 7);
    EXPECT_EQ(b.fight.FStartValue, 66);
    EXPECT_FALSE(b.kdraw.IsCellBlocked(88, 80)) << "the grounds' block grid";
    EXPECT_TRUE(b.kdraw.IsCellBlocked(19, 60));
    EXPECT_TRUE(WorkingObjects(b.objects).empty()) << "no fixed objects off the own man's headquarters map";
    // Bytes 0..8, 10..11 and 12..15 cleared; 9 and 16..25 kept but for the modes.
    const TCampSetup& a = b.fight.FStartCamps[0];
    const TCampSetup& c = b.fight.FStartCamps[1];
    // Byte 0 numbers the camp and byte 1 holds the opposite one, so the two camps read 0, 1 and 1,
    // 0.
    EXPECT_EQ(a.Byte(0), 0);
    EXPECT_EQ(a.Byte(1), 1);
    EXPECT_EQ(c.Byte(0), 1);
    EXPECT_EQ(c.Byte(1), 0);
    EXPECT_EQ(a.Byte(9), 0xEE);
    EXPECT_EQ(a.Word(10), 0);
    EXPECT_EQ(a.DWord(12), 0);
    EXPECT_EQ(a.Mode(), 4);
    EXPECT_EQ(b.fight.KnockoutRule(), 4) << "the own camp's mode is the knock-out rule";
    // The entry's camp mode 4 goes to the first camp alone; the other camp still shows the filler.
    EXPECT_EQ(c.Mode(), 0xEE);
    ASSERT_EQ(b.fight.RosterEntryCount, 1);
    EXPECT_EQ(b.fight.RosterNpcCount, 1);
    // The entrant's id is the NPC number with the offset 100000000 that SetBattleOrigin also adds:
    // 12345 becomes 100012345.
    EXPECT_EQ(b.fight.FEntrants.at(0), (TQM_Fight::TEntrant{100012345, 12345, 0, "guard", 0, 1}));
  }

  // A map object names the entrant; 13600 is headquarters battle 136.
  e.Number = 13600;
  // The other fields of the entry keep their values from the first part, so type 1 and battle id
  // 12345 still apply below.
  e.ObjectIndex = 17;
  {
    BattleWorld o;
    Keld_ObjArray->At(17)->Name = "bandit";
    // Read before the setup; an equal width afterwards shows that the interior was not loaded.
    const int32_t grid = o.kdraw.GridWidth();
    o.w.scene.SetupBattle(e);
    EXPECT_EQ(o.fight.MapId, 136);
    EXPECT_EQ(o.fight.FStartId, 12345);
    EXPECT_EQ(o.fight.FEntrants.at(0).Name, "bandit");
    EXPECT_EQ(o.kdraw.GridWidth(), grid) << "no headquarters interior";
  }

  // Event types list no entrant; a battle id whose NPC number does not fit
  // 16 bits is refused.
  BattleWorld t;
  e.Type = 6;
  t.w.scene.SetupBattle(e);
  EXPECT_EQ(t.fight.RosterEntryCount, 0);
  // Back to a type that lists an entrant, since the range check on the battle id belongs to that
  // path. 70000 is above 65535.
  e.Type = 1;
  e.BattleId = 70000;
  EXPECT_THROW(t.w.scene.SetupBattle(e), vd::RangeError);
}

// The first number of each row is a tag that chooses the camp field, and the tag also decides
// which of the other values is used. Extras fill the own camp and Params the opposing one. Tag 4,
// for example, puts its last two values, 17 and 18, into bytes 7 and 8, and tag 5 stores 0x0A0B as
// a word and -5 as a signed double word.
TEST(SetupEventBattle, CampFieldsByTag) {
  BattleWorld b;
  TKeld_War& war = b.War(12);
  war.Mode = 6;
  war.Status.UseValue = 1;
  war.Status.Value = 200;
  // Tag 9 is not expected in any camp field; its row must pass without an error.
  war.Status.Extras = {{1, 0x1234, 0, 0, 0}, {2, 0, 65535, 0, 0}, {9, 1, 2, 3, 4}};
  war.Status.Params = {
      {1, 0x0102, 0, 0, 0}, {2, 0, 255, 0, 0}, {3, 0, 40000, 0, 0}, {4, 0, 0, 17, 18}, {5, 0x0A0B, -5, 0, 0}};
  b.fight.FStartCamps[0].Bytes.fill(0xEE);
  b.fight.FStartCamps[1].Bytes.fill(0xEE);
  Tvr_SceneCtrl::TBattleEntry e;
  e.WarEffect = 12;
  e.Kind = 4;
  e.Mode = 1;
  e.Flag = 2;
  // This mode goes to the own camp and becomes the knock-out rule, while the war's own mode 6 goes
  // to ScenarioByte; the two must not be mixed up.
  e.CampMode = 3;
  e.Number = 4400;
  e.BattleId = 9;
  e.Value = 5;
  b.w.scene.SetupEventBattle(e);
  const TCampSetup& own = b.fight.FStartCamps[0];
  const TCampSetup& foe = b.fight.FStartCamps[1];
  EXPECT_EQ(b.fight.DrivesNpcs, 0) << "a war's host byte counts only as 1";
  EXPECT_EQ(b.fight.FStartWar, 12);
  EXPECT_EQ(own.Byte(0), 0);
  EXPECT_EQ(own.Byte(1), 1);
  EXPECT_EQ(own.Word(2), 0x1234);
  EXPECT_EQ(own.Word(5), 65535);
  EXPECT_EQ(own.Byte(9), 0);
  EXPECT_EQ(own.Mode(), 3);
  EXPECT_EQ(b.fight.KnockoutRule(), 3);
  EXPECT_EQ(own.Byte(18), 0xEE);
  EXPECT_EQ(foe.Byte(0), 1);
  EXPECT_EQ(foe.Word(2), 0x0102);
  EXPECT_EQ(foe.Byte(4), 255);
  EXPECT_EQ(foe.Word(5), 40000);
  EXPECT_EQ(foe.Byte(7), 17);
  EXPECT_EQ(foe.Byte(8), 18);
  EXPECT_EQ(foe.Byte(9), 0xEE);
  EXPECT_EQ(foe.Word(10), 0x0A0B);
  EXPECT_EQ(foe.DWord(12), -5);
  EXPECT_EQ(foe.Mode(), 0xEE);
  EXPECT_EQ(b.fight.ScenarioByte, 6) << "the war's mode";
  EXPECT_EQ(b.fight.FStartValue, 5);

  // Values too large for their fields end the message.
  war.Status.Params = {{2, 0, 256, 0, 0}};
  EXPECT_THROW(b.w.scene.SetupEventBattle(e), vd::RangeError);
  war.Status.Params = {{3, 0, 65536, 0, 0}};
  EXPECT_THROW(b.w.scene.SetupEventBattle(e), vd::RangeError);
  e.WarEffect = 3200;
  EXPECT_THROW(b.w.scene.SetupEventBattle(e), vd::RangeError);
}

// The host byte of the entry message: a plain battle takes any value but 0,
// a map object's war only 1.
TEST(SetupBattle, TheHostByteOfAPlainBattleAndOfAWar) {
  const struct {
    uint16_t war;
    uint8_t host, drives;
  } rows[] = {{0, 0, 0}, {0, 1, 1}, {0, 2, 1}, {12, 0, 0}, {12, 1, 1}, {12, 2, 0}};
  for (const auto& r : rows) {
    BattleWorld b;
    b.War(12);
    Tvr_SceneCtrl::TBattleEntry e;
    e.Kind = 4;
    e.Number = 4400;
    e.WarEffect = r.war;
    e.Flag = r.host;
    // War number 0 means a battle without a war. The rows differ between the two paths at host
    // byte 2 alone.
    if (r.war == 0)
      b.w.scene.SetupBattle(e);
    else
      b.w.scene.SetupEventBattle(e);
    EXPECT_EQ(b.fight.DrivesNpcs, r.drives) << "war " << r.war << " host byte " << int(r.host);
  }
}

// The threshold is 500 inclusive: at 500 the roster counts are cut to one foe, at 501 they are
// full. The full sum 7 adds the last values of the foes, 3 + 4. The entrant list holds both foes
// either way, so the roster counts and its size may differ.
TEST(SetupEventBattle, FoesAndTheLowExperienceEntrant) {
  struct Row {
    const char* name;
    uint32_t exp;
    uint8_t count, sum;
  };
  const Row rows[] = {
      {"seasoned", 501, 2, 7},
      {"beginner alone", 500, 1, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    BattleWorld b;
    b.w.SetOwn(kOwnId);
    b.w.role.FCombatExp = r.exp;
    TKeld_War& war = b.War(5);
    war.Foes = {{301, "wolf", 1, 2, 3}, {302, "bear", 4, 5, 4}};
    Tvr_SceneCtrl::TBattleEntry e;
    e.WarEffect = 5;
    e.Kind = 12;
    e.Mode = 0;
    b.w.scene.SetupEventBattle(e);
    EXPECT_EQ(b.fight.RosterEntryCount, r.count);
    EXPECT_EQ(b.fight.RosterNpcCount, r.sum);
    ASSERT_EQ(b.fight.FEntrants.size(), 2u);
    EXPECT_EQ(b.fight.FEntrants[1], (TQM_Fight::TEntrant{0, 302, 0, "bear", 5, 4}));
  }
}

// The parties and groups of one battle test, made by the party messages:
// the own man 5000 and a man 6001 on the map, both known players.
struct PartyBattleWorld {
  // Installs the managers before any party message can arrive and makes both men known as players
  // and present on the map. QMFight is not set here, because message 209 creates the battle.
  PartyBattleWorld() {
    w.SeatOwnMan(kOwnId);
    QM = &qm;
    vr_PlayerManager = &players;
    vr_PartyManager = &parties;
    vr_GroupManager = &groups;
    players.AddPlayer(kOwnId);
    players.AddPlayer(kOtherId);
    w.men.AddMan(kOtherId);
  }
  // The battle is left while QM and the managers are still installed, and the groups are cleared
  // before their pointers go.
  ~PartyBattleWorld() {
    qm.LeaveBattle();
    QM = nullptr;
    groups.Clear();
    vr_GroupManager = nullptr;
    vr_PartyManager = nullptr;
    vr_PlayerManager = nullptr;
  }
  // Code 42: Leader leads party 9; code 47/1: Joiner joins him; code 43:
  // Leader's party is disbanded.
  void Lead(int32_t Leader) { vdtest::LeadParty(w.stage, Leader); }
  void Join(int32_t Joiner, int32_t Leader) { vdtest::JoinParty(w.stage, Joiner, Leader); }
  void Disband(int32_t Leader) { vdtest::DisbandParty(w.stage, Leader); }

  static constexpr int32_t kOtherId = 6001;
  vdtest::TriggerWorld w;
  TQM qm;
  Tvr_PlayerManager players;
  Tvr_PartyManager parties;
  Tvr_GroupManager groups;
};

// A beginner (combat experience 500) meets a single foe of the war unless
// he travels in a group with members.
TEST(SetupEventBattle, TheSingleFoeAsksForAGroupWithMembers) {
  using P = PartyBattleWorld;
  struct Row {
    const char* name;
    // The lambdas in the rows capture nothing, so they convert to plain function pointers and get
    // the world as an argument.
    void (*party)(P&);
    uint8_t count, sum;
  };
  const Row rows[] = {
      {"no group", [](P&) {}, 1, 1},
      {"a leader still alone", [](P& p) { p.Lead(kOwnId); }, 1, 1},
      {"a leader with a member",
       [](P& p) {
         p.Lead(kOwnId);
         p.Join(P::kOtherId, kOwnId);
       },
       2, 7},
      {"a member",
       [](P& p) {
         p.Lead(P::kOtherId);
         p.Join(kOwnId, P::kOtherId);
       },
       2, 7},
      {"a former member after his group was disbanded",
       [](P& p) {
         p.Lead(P::kOtherId);
         p.Join(kOwnId, P::kOtherId);
         // The own man had joined a group before; after it is disbanded he must count as alone
         // again, so nothing of the old membership may remain.
         p.Disband(P::kOtherId);
       },
       1, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    P p;
    // The party has to exist before message 209, since the roster is decided while that message is
    // handled.
    r.party(p);
    p.w.role.FCombatExp = 500;
    TKeld_War& war = p.w.War(5);
    war.Foes = {{301, "wolf", 1, 2, 3}, {302, "bear", 4, 5, 4}};
    // The last argument is the war effect and must match the war 5 filled above.
    p.w.stage.DispatchMessage(209, vdtest::BattleStartPayload(12, 12345, 7, 0, 5));
    // Stops the row here, because the next lines read through the pointer.
    ASSERT_NE(QMFight, nullptr);
    EXPECT_EQ(QMFight->RosterEntryCount, r.count);
    EXPECT_EQ(QMFight->RosterNpcCount, r.sum);
  }
}

TEST(SetupEventBattle, ResultEventsAndTheWaitState) {
  const std::string busy{36, 5, 2}, free{36, 5, 1};
  struct Row {
    const char* name;
    uint8_t type;
    int32_t number;
    int32_t packR1;
    OwnTeam team;
    int32_t r1, r0;
    bool wait;
    std::vector<std::string> sent;
  };
  // Ordinary types take the result events 21 and 20 from the war. Event types take them only for
  // numbers 5601 to 5708 with an event already kept, and type 6 then keeps its 9 instead. Without
  // the war's events the client sends the free report and does not wait. A group member gets the
  // events too, but neither waits nor reports; a leader behaves like a man without a group.
  const std::vector<Row> rows = {
      {"ordinary type takes the war's events", 2, 4400, -1, OwnTeam::None, 21, 20, true, {busy}},
      {"event type outside 5601..5708", 5, 4400, 9, OwnTeam::None, -1, -1, false, {free}},
      {"event type inside, nothing kept", 8, 5601, -1, OwnTeam::None, -1, -1, false, {free}},
      {"type 6 inside", 6, 5708, 9, OwnTeam::None, 9, -1, false, {free}},
      {"event type inside with a kept event", 5, 5700, 9, OwnTeam::None, 21, 20, true, {busy, busy}},
      {"a group member waits for nothing", 2, 4400, -1, OwnTeam::Member, 21, 20, false, {}},
      {"a group leader waits", 2, 4400, -1, OwnTeam::Leads, 21, 20, true, {busy}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    BattleWorld b;
    b.w.SetOwn(kOwnId, 0, r.team);
    TKeld_War& war = b.War(7);
    war.Result1Event = 21;
    war.Result0Event = 20;
    // The event kept from before differs from row to row, while the other result event starts at
    // -1 throughout, so a 20 there must have come from the war.
    b.w.pack->Result1Event = r.packR1;
    b.w.pack->Result0Event = -1;
    Tvr_SceneCtrl::TBattleEntry e;
    e.WarEffect = 7;
    e.Type = r.type;
    e.Number = r.number;
    e.Kind = 3;
    b.w.scene.SetupEventBattle(e);
    EXPECT_EQ(b.w.pack->Result1Event, r.r1);
    EXPECT_EQ(b.w.pack->Result0Event, r.r0);
    EXPECT_EQ(b.w.pack->FWaitResult, r.wait);
    EXPECT_EQ(b.w.Take(), r.sent);
  }
}
