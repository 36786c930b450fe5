// The ship world over the real ship message handlers: its creation from the
// ship tables and archives, ships added, moved, damaged, sunk, removed and
// cleared, the 100 ms movement steps on the injected clock, steering and
// its request, contact reports, the screen shake, the water gates and the
// draw-list queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/sea_polygon.h"
#include "net/msg_sender.h"
#include "support/payload_builder.h"
#include "support/sea_world.h"
#include "support/ship_writers.h"
#include "windows/control/command_form.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"

namespace ship_world_test {

// The own man and the ship he sails share this id; role.FShip is set to it as well.
constexpr int32_t kOwnId = 4711;

// The casts are needed: 0x9C does not fit a signed char, and a braced list refuses the narrowing.
std::string SeaRequest(uint8_t sub, const std::string& fields) {
  return std::string{static_cast<char>(0x9C), static_cast<char>(sub)} + fields;
}

std::string Part(uint8_t id, const std::string& name) {
  vdtest::ShipItemFields f;
  f.id = id;
  f.name = name;
  return vdtest::ShipItemBytes(f);
}

// The world is a global that does not exist until a ship message creates it, reading its tables
// and archives from w.dir. A test therefore writes its files first, then sends PutToSea or List,
// and uses World() and Ship() after that.
class ShipWorld : public ::testing::Test {
 protected:
  ShipWorld() {
    vdtest::WriteShipArchives(w.dir);
    w.PlaceOwn(kOwnId, 300, 200);
    w.scene.FMapId = 9805;
  }
  TMarn_BoatManager& World() { return *vr_BoatManager; }
  // No null check: BoatAt gives nullptr for an absent ship, so a test asks IndexOfBoat when the
  // ship may be gone.
  TMarn_Boat& Ship(int32_t id) { return *World().BoatAt(World().IndexOfBoat(id)); }
  // The own ship (hull kind Kind) at the own man's point, as putting to sea makes it.
  void PutToSea(uint8_t kind = 1) {
    // A failed ASSERT leaves only this helper, not the calling test, which then runs on.
    ASSERT_TRUE(w.Send(186, vdtest::PutToSeaPayload(kOwnId, kind, "Ark")));
    ASSERT_NE(vr_BoatManager, nullptr);
    w.Requests();
  }
  void List(const std::vector<std::string>& records) {
    // The sub-code 0x3C is followed by the records back to back, with no count before them.
    std::string payload(1, '\x3C');
    for (const std::string& r : records) payload += r;
    ASSERT_TRUE(w.Send(186, payload));
  }
  void Move(const std::string& record) { ASSERT_TRUE(w.Send(186, std::string(1, '\x1B') + record)); }

  vdtest::SeaWorld w;
};

TEST_F(ShipWorld, PuttingToSeaCreatesTheWorldWithItsTables) {
  w.dir.WriteFile("dat\\ShipItem.dat", vdtest::ShipItemFile({Part(61, "SailA"), Part(20, "Gun"), Part(61, "SailB")}));
  std::string npcs;
  // Record i has the id 100000001 + 10 * i, so index 499 is the last that fits and the id of i =
  // 500 is not found.
  for (int i = 0; i < 501; ++i) npcs += vdtest::SerShipBytes(100000001 + i * 10, "N", 100, 200);
  w.dir.WriteFile("dat\\SerShip.Dat", npcs);
  PutToSea(3);
  TMarn_BoatManager& world = World();
  EXPECT_EQ(world.FShipItems.size(), 3u);
  EXPECT_EQ(world.ShipItemIndex(61), 2) << "the last record of a duplicated id";
  EXPECT_EQ(world.ShipItemIndex(62), -1);
  EXPECT_EQ(world.FSerShipCount, 500) << "the table keeps 500 of 501";
  EXPECT_EQ(world.SerShipIndex(100000001 + 499 * 10), 499);
  EXPECT_EQ(world.SerShipIndex(100000001 + 500 * 10), -1);
  EXPECT_TRUE(world.FGlowPics[0].Pixels);
  EXPECT_EQ(world.FOwnShipId, kOwnId);
  ASSERT_NE(world.FOwnShip, nullptr);
  EXPECT_EQ(world.FOwnShip->FName, "Ark");
  EXPECT_EQ(world.FOwnShip->FHullKind, 3);
  EXPECT_EQ((std::vector<int32_t>{world.OwnShipX(), world.OwnShipY()}), (std::vector<int32_t>{300, 200}));
  EXPECT_EQ(world.FOwnShip->FBoxWidth, 220);
  EXPECT_EQ(w.role.FShip, kOwnId);

  // A second arrival of the own ship only takes its durability.
  List({vdtest::ShipListRecord(kOwnId, 5, "Other", 100, 40, 900, 900)});
  // The record differs in name, hull kind, place and durability, which shows what is kept: of
  // these just the 40 is taken, and the ship is not entered twice.
  EXPECT_EQ(world.FOwnShip->FName, "Ark");
  EXPECT_EQ(world.FOwnShip->FHullKind, 3);
  EXPECT_EQ(world.FOwnShip->FX, 300);
  EXPECT_EQ(world.FOwnShip->FDurability, 40);
  EXPECT_EQ(world.FShipCount, 1);
}

TEST_F(ShipWorld, ShortTablesAndMissingFiles) {
  // Without the files the tables stay empty.
  PutToSea();
  EXPECT_TRUE(World().FShipItems.empty());
  EXPECT_EQ(World().FSerShipCount, 0);
  EXPECT_EQ(World().SerShipIndex(0), 0) << "id 0 matches the first empty record";
  // The tables are read when the world is created, so it has to go before the new files count.
  // Clearing the pointer lets the next ship message build a new one.
  delete vr_BoatManager;
  vr_BoatManager = nullptr;

  // A partial last NPC record is read but not counted.
  w.dir.WriteFile("dat\\SerShip.Dat", vdtest::SerShipBytes(100000011, "A", 1, 2) +
                                          vdtest::SerShipBytes(100000021, "B", 3, 4) + std::string(10, '\1'));
  // A count the part file cannot hold refuses the file and the creating message.
  w.dir.WriteFile("dat\\ShipItem.dat", vdtest::ShipItemFile({Part(1, "P")}, 2));
  // The file says 2 parts and holds 1. Send returns false and no world is left behind; once the
  // file is right, the same message works.
  EXPECT_FALSE(w.Send(186, vdtest::PutToSeaPayload(kOwnId, 1, "Ark")));
  EXPECT_EQ(vr_BoatManager, nullptr);
  w.dir.WriteFile("dat\\ShipItem.dat", vdtest::ShipItemFile({Part(1, "P")}));
  PutToSea();
  EXPECT_EQ(World().FSerShipCount, 2);
  EXPECT_EQ(World().FSerShips[1].HomeY, 4);
}

TEST_F(ShipWorld, ShipListAddsShipsButNotTheMooredOnes) {
  w.scene.FMapId = 9853;
  List({vdtest::ShipListRecord(601, 2, "Moored", 100, 100, 980, 1127),
        vdtest::ShipListRecord(602, 2, "Out", 900, 800, 50, 60),
        vdtest::ShipListRecord(603, 9, "Odd", 100, 100, 70, 80)});
  TMarn_BoatManager& world = World();
  // Ship 601 lies at a mooring of map 9853 and 603 has hull kind 9. Both are skipped, yet the
  // message was accepted and 602 between them was added.
  EXPECT_EQ(world.IndexOfBoat(601), -1);
  EXPECT_EQ(world.IndexOfBoat(603), -1) << "hull kinds outside 1..8 are refused";
  ASSERT_GE(world.IndexOfBoat(602), 0);
  const TMarn_Boat& out = Ship(602);
  EXPECT_EQ((std::vector<int32_t>{out.FX, out.FY, out.FDurability, out.FMaxDurability, out.FShown}),
            (std::vector<int32_t>{50, 60, 800, 900, 1}));
  EXPECT_EQ(world.BoatAt(-1), nullptr);
  EXPECT_EQ(world.BoatAt(2400), nullptr);
}

TEST_F(ShipWorld, LooksFollowDurability) {
  PutToSea(1);
  List({vdtest::ShipListRecord(700, 5, "Big", 100, 100, 500, 500)});
  struct Row {
    int32_t id;
    uint16_t durability;
    int32_t picture;
    uint8_t alarm;
  } rows[] = {
      {kOwnId, 29, 20609, 1},  // own ship damaged: the alarm goes on
      {kOwnId, 30, 20601, 0},  // exactly 30 % counts as intact
      {700, 29, 20607, 0},
      {700, 31, 20605, 0},
  };
  World().FOwnShip->FMaxDurability = 100;
  // The order counts: the first row sets the alarm and the second clears it, so the 0 of the third
  // shows that damage to another ship leaves the alarm off.
  for (const Row& r : rows) {
    ASSERT_TRUE(w.Send(186, vdtest::PayloadBuilder().Byte(53).Int(r.id).Word(r.durability)));
    EXPECT_EQ(Ship(r.id).FPicture, r.picture) << r.id << " " << r.durability;
    EXPECT_EQ(World().FDamageAlarm, r.alarm) << r.id << " " << r.durability;
  }
  // Sinking: the wreck at the point 70 pixels lower, which no look changes again.
  ASSERT_TRUE(
      w.Send(186, vdtest::PayloadBuilder().Byte(77).Int(700).Byte(0).Byte(3).Raw("Big").Word(400).Word(300).Byte(0)));
  EXPECT_EQ(
      (std::vector<int32_t>{Ship(700).FPicture, Ship(700).FState, Ship(700).FX, Ship(700).FY, Ship(700).FFrameCount}),
      (std::vector<int32_t>{41094, 3, 400, 370, 0}));
  ASSERT_TRUE(w.Send(186, vdtest::PayloadBuilder().Byte(53).Int(700).Word(100)));
  EXPECT_EQ(Ship(700).FPicture, 41094);
  Move(vdtest::ShipMoveRecord(700, 10, 10, 1, 1, 5, 5, 2));
  EXPECT_EQ(Ship(700).FX, 400) << "a sinking ship ignores moves";
}

TEST_F(ShipWorld, MovesStepEvery100MsOnTheClock) {
  PutToSea(1);
  List({vdtest::ShipListRecord(700, 1, "B", 100, 100, 1000, 1000)});
  Move(vdtest::ShipMoveRecord(700, 50, 0, 1000, 1000, 2000, 1000, 6));
  TMarn_Boat& ship = Ship(700);
  EXPECT_EQ((std::vector<int32_t>{ship.FState, ship.FDirection, ship.FCourseX, ship.FHeading}),
            (std::vector<int32_t>{1, 6, 50, 90}));
  // A frame is 20 ms, so four make 80 ms and the fifth reaches the first step at 100 ms.
  w.Frames(4);
  World().Update();
  EXPECT_EQ(ship.FX, 1000) << "80 ms: no step yet";
  w.Frame();
  World().Update();
  EXPECT_EQ(ship.FX, 1006) << "50 x 0.1259 = 6.295 rounds to 6";
  // A gap of 350 ms: one step per frame catches up.
  w.Frame(350);
  // The clock jumps from 100 to 450 ms, with steps due at 200, 300 and 400. The frames at 450, 470
  // and 490 take one each (1012, 1018, 1024), the one at 510 takes the step due at 500, and at 530
  // none is due. Each step is rounded by itself: five steps give 1030, where 5 x 6.295 would give
  // 1031.
  World().Update();
  EXPECT_EQ(ship.FX, 1012);
  w.Frame();
  World().Update();
  EXPECT_EQ(ship.FX, 1018);
  w.Frame();
  World().Update();
  EXPECT_EQ(ship.FX, 1024);
  w.Frame();
  World().Update();
  EXPECT_EQ(ship.FX, 1030);
  w.Frame();
  World().Update();
  EXPECT_EQ(ship.FX, 1030) << "caught up: the next step is due at 600 ms";

  // A target equal to the position stops the ship on its next step, unmoved.
  Move(vdtest::ShipMoveRecord(700, 50, 0, 1500, 1000, 1500, 1000, 6));
  w.Frame(200);
  World().Update();
  EXPECT_EQ(ship.FState, 0);
  EXPECT_EQ(ship.FX, 1500);
  // Unknown ids do nothing; a cut record ends the message.
  Move(vdtest::ShipMoveRecord(999, 50, 0, 1, 1, 2, 2, 6));
  // Cut to 18 bytes the record cannot be read whole, and Send returns false; an unknown id on its
  // own is no failure.
  EXPECT_FALSE(w.Send(186, std::string(1, '\x1B') + vdtest::ShipMoveRecord(700, 1, 1, 1, 1, 2, 2, 6).substr(0, 18)));
}

TEST_F(ShipWorld, TheBowStopsAtSeaBlocksAndTheOwnManFollows) {
  PutToSea(1);
  TKeld_Draw& map = w.UseOutdoorMap(40, 40, {});
  vdtest::SeaBlockTable blocks;
  blocks.BlockPixels(1040, 990, 1060, 1010);
  std::copy(blocks.Bytes().begin(), blocks.Bytes().end(), map.SeaBlocks.begin());
  Move(vdtest::ShipMoveRecord(kOwnId, 50, 0, 1000, 1000, 2000, 1000, 6));
  w.Frame(100);
  World().Update();
  TMarn_Boat& own = *World().FOwnShip;
  EXPECT_EQ(own.FX, 1006);
  // The point tested lies 40 pixels ahead of the ship at this heading: 1006 + 40 = 1046, inside
  // the block from 1040 to 1060. The step already taken stays, and the course is cleared so that
  // no further one follows.
  EXPECT_EQ(own.FCourseX, 0) << "the bow point (1046, 1000) is blocked";
  EXPECT_EQ(w.men.MyRole->GetX(), 1006);
  EXPECT_TRUE(World().OwnShipMoving() == false);
}

TEST_F(ShipWorld, SteeringSendsTheHeadingOnlyWhenItChanges) {
  PutToSea(1);
  TMarn_BoatManager& world = World();
  world.SteerOwnShip(300, 100);  // straight up
  // The fields are the heading in degrees, the target point and the direction. Up is heading 0
  // with direction 0; to the right is heading 90 with direction 6.
  EXPECT_EQ(w.Requests(),
            std::vector<std::string>{SeaRequest(16, Tvr_MsgSender::PackWord(0) + Tvr_MsgSender::PackWord(300) +
                                                        Tvr_MsgSender::PackWord(100) + std::string(1, '\0'))});
  EXPECT_EQ(world.FOwnShip->FState, 1);
  ASSERT_NE(vr_CtrlBoat, nullptr);
  EXPECT_EQ(vr_CtrlBoat->FAnchor, 1);
  world.SteerOwnShip(300, 100);
  EXPECT_TRUE(w.Requests().empty()) << "the same target again";
  // One pixel aside over 100 pixels turns the heading by about 0.6 degrees, too little for a
  // request. The click still adds its distance of 1 to FTravelled.
  world.SteerOwnShip(301, 100);
  EXPECT_TRUE(w.Requests().empty()) << "within 2 degrees of the heading";
  world.SteerOwnShip(400, 200);
  EXPECT_EQ(w.Requests(),
            std::vector<std::string>{SeaRequest(16, Tvr_MsgSender::PackWord(90) + Tvr_MsgSender::PackWord(400) +
                                                        Tvr_MsgSender::PackWord(200) + std::string(1, '\6'))});
  // The click distances: 316.2 from (0, 0), 0, 1 and 140.7.
  EXPECT_NEAR(world.FTravelled, 457.94, 0.01);
  world.SteerOwnShip(3000, 3000);
  w.Requests();
  EXPECT_FLOAT_EQ(world.FTravelled, 800.0f) << "capped";
  // Another man's ship is not steered by this client.
  world.FOwnShip->FId = 1;
  world.SteerOwnShip(10, 10);
  EXPECT_TRUE(w.Requests().empty());
}

TEST_F(ShipWorld, ContactIsReportedOncePerShip) {
  PutToSea(8);
  List({vdtest::ShipListRecord(800, 1, "Near", 100, 100, 340, 230)});
  w.Frame();
  World().Update();
  const std::string contact =
      std::string{static_cast<char>(0x9E), 69} + Tvr_MsgSender::PackWord(300) + Tvr_MsgSender::PackWord(200);
  // The report names the own ship's point (300, 200), not that of the ship touched at (340, 230).
  // The second Update finds the ships just as near and sends nothing.
  EXPECT_EQ(w.Requests(), std::vector<std::string>{contact});
  w.Frame();
  World().Update();
  EXPECT_TRUE(w.Requests().empty());
}

TEST_F(ShipWorld, HitOnTheOwnShipOnDeckShakesTheViewElevenTimes) {
  PutToSea(1);
  World().FDeckView = 1;
  Tvr_MapCtrl& camera = w.Camera();
  camera.FViewX = 1000;
  camera.FViewY = 1000;
  ASSERT_TRUE(
      w.Send(186, vdtest::PayloadBuilder().Byte(52).Word(1).Word(30100).Word(30100).Int(kOwnId).Byte(1).Byte(0)));
  EXPECT_EQ(World().FShaking, 1);
  int moves = 0;
  // 100 frames of 20 ms outlast the shake, so FShaking must be back at 0 afterwards. Only frames
  // in which the view changed are counted, as a shake does not move it in every frame.
  for (int frame = 0; frame < 100; ++frame) {
    const int32_t x = camera.FViewX, y = camera.FViewY;
    w.Frame();
    World().Update();
    if (camera.FViewX != x || camera.FViewY != y) ++moves;
  }
  EXPECT_EQ(moves, 11);
  EXPECT_EQ(World().FShaking, 0);
}

TEST_F(ShipWorld, RemovalsStatesSidesMarksAndClearing) {
  PutToSea(1);
  List({vdtest::ShipListRecord(801, 1, "A", 100, 100, 400, 400),
        vdtest::ShipListRecord(802, 2, "B", 100, 100, 500, 500)});
  TMarn_BoatManager& world = World();
  // FShipTop is one past the highest slot in use: 3 for slots 0 to 2, 2 once ship 802 has left the
  // last slot, 1 after clearing.
  EXPECT_EQ(world.FShipTop, 3);
  ASSERT_TRUE(w.Send(186, vdtest::PayloadBuilder().Byte(75).Int(801).Byte(1)));
  EXPECT_EQ(Ship(801).FState, 1);
  ASSERT_TRUE(w.Send(186, vdtest::PayloadBuilder().Byte(75).Int(801).Byte(7)));
  // The value 7 is not stored: it sets the state to 0.
  EXPECT_EQ(Ship(801).FState, 0);
  ASSERT_TRUE(w.Send(188, vdtest::PayloadBuilder().Byte(86).Int(801).Byte(2).Int(802).Byte(1)));
  EXPECT_EQ(Ship(801).FSide, 2);
  ASSERT_TRUE(w.Send(188, vdtest::PayloadBuilder().Byte(88).Int(802).Byte(1)));
  EXPECT_EQ(Ship(802).FHidden, 1);
  ASSERT_TRUE(w.Send(186, vdtest::PayloadBuilder().Byte(62).Int(802)));
  EXPECT_EQ(world.IndexOfBoat(802), -1);
  EXPECT_EQ(world.FShipTop, 2);
  ASSERT_TRUE(w.Send(186, vdtest::PayloadBuilder().Byte(62).Int(kOwnId)));
  EXPECT_NE(world.FOwnShip, nullptr) << "the own ship is not removed by the list";
  // Clearing (a change of sea map) keeps only the own character's ship.
  world.FTravelled = 300;
  world.ClearShips();
  EXPECT_EQ(world.FShipCount, 1);
  EXPECT_EQ(world.IndexOfBoat(801), -1);
  EXPECT_EQ(world.FOwnShip, world.BoatAt(world.IndexOfBoat(kOwnId)));
  EXPECT_EQ(world.FTravelled, 0);
  EXPECT_EQ(world.FShipTop, 1);
}

TEST_F(ShipWorld, QueueTakesTheShipsInTheViewBox) {
  PutToSea(1);
  w.UseOutdoorMap(40, 40, {});
  // The ships lie in pairs one pixel apart at the edges of the box: x 850 is in and 849 out, y
  // 1739 is in and 1740 out. The own ship at (300, 200) is outside as well.
  List({vdtest::ShipListRecord(801, 1, "In", 100, 100, 1000 - 150, 1000),
        vdtest::ShipListRecord(802, 1, "Out", 100, 100, 1000 - 151, 1000),
        vdtest::ShipListRecord(803, 1, "Low", 100, 100, 1500, 1739),
        vdtest::ShipListRecord(804, 1, "Below", 100, 100, 1500, 1740)});
  Tvr_MapCtrl& camera = w.Camera();
  camera.ClearDrawList();
  World().QueueVisible(1000, 1000);
  std::vector<const void*> queued;
  for (int32_t i = 0; i < camera.FDrawCount; ++i) queued.push_back(camera.DrawEntry(i).Obj);
  EXPECT_EQ(queued, (std::vector<const void*>{&Ship(801), &Ship(803)}));
}

TEST_F(ShipWorld, WaterGatesFollowTheShipsInsideThem) {
  const TSeaPolygon gate({{5250, 5340}, {5460, 5460}, {5460, 5710}, {5160, 5550}});
  EXPECT_TRUE(gate.Contains(5350, 5500));
  EXPECT_FALSE(gate.Contains(5460, 5500)) << "the right edge's pixels lie outside";
  EXPECT_TRUE(gate.Contains(5459, 5500));
  PutToSea(1);
  w.scene.FMapId = 9857;
  // The loaded flag lives in the command form. Where none exists a local one is used, and the
  // pointer is cleared at the end because the local form dies with the test.
  Tvr_CommandForm* commands = vr_CommandForm;
  Tvr_CommandForm local;
  if (!commands) vr_CommandForm = &local;
  vr_CommandForm->FSeaZoneListLoaded = 1;
  // The gate and the facility count are set by hand, as no facility list is sent here.
  Ttolv_SeaZoneEqu& gate1 = w.PutFacility(0, 20, 5344, 5400);
  gate1.FPicture = 41195;
  World().FFacilityCount = 1;
  List({vdtest::ShipListRecord(801, 1, "In", 100, 100, 5350, 5500)});
  World().Update();
  // The ship at (5350, 5500) is inside the gate's region, so Update shows the other picture; once
  // the ship is removed, the next Update changes it back.
  EXPECT_EQ(gate1.FPicture, 41196);
  ASSERT_TRUE(w.Send(186, vdtest::PayloadBuilder().Byte(62).Int(801)));
  World().Update();
  EXPECT_EQ(gate1.FPicture, 41195);
  if (!commands) vr_CommandForm = nullptr;
}

}  // namespace ship_world_test
