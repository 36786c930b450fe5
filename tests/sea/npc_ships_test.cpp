// NPC ships: their records, home points and watchers (code 186 subs 100..102),
// hull kinds by the last digit, the watch and patrol boxes and areas, the
// chase and patrol destinations, the launch angle table, and the decisions
// and volleys that only the watching captain's client sends, on the injected
// clock with a seeded random source; sinking and removal.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "features/sea/boat_manager.h"
#include "net/msg_sender.h"
#include "platform/random.h"
#include "support/payload_builder.h"
#include "support/sea_world.h"
#include "support/ship_writers.h"
#include "ui/now_time.h"

namespace npc_ships_test {

using vdtest::PayloadBuilder;

constexpr int32_t kOwnId = 4711;

class NpcShips : public ::testing::Test {
 protected:
  NpcShips() {
    vdtest::WriteShipArchives(w.dir);
    w.PlaceOwn(kOwnId, 5400, 5000);
    w.scene.FMapId = 9805;
    vd::Rng().Seed(7);
  }
  TMarn_BoatManager& World() { return *vr_BoatManager; }
  void Add(const std::vector<std::string>& records) {
    std::string payload(1, '\x64');
    for (const std::string& r : records) payload += r;
    ASSERT_TRUE(w.Send(186, payload));
  }
  TMarn_NpcBoat& Npc(int32_t id) { return *World().NpcShipAt(World().IndexOfNpcShip(id)); }
  void PutToSea() {
    ASSERT_TRUE(w.Send(186, vdtest::PutToSeaPayload(kOwnId, 1, "Ark")));
    w.Requests();
  }
  vdtest::SeaWorld w;
};

TEST_F(NpcShips, RecordsHomePointsAndWatchers) {
  w.dir.WriteFile("dat\\SerShip.Dat", vdtest::SerShipBytes(100000013, "Pirate", 3000, 2000) +
                                          vdtest::SerShipBytes(100000021, "North", 800, 9100));
  Add({vdtest::NpcShipRecord(100000013, 700, 2500, 2100, 0), vdtest::NpcShipRecord(100000026, 100, 100, 50, 0),
       vdtest::NpcShipRecord(100000019, 100, 100, 50, 0)});
  TMarn_BoatManager& world = World();
  EXPECT_EQ(world.FNpcCount, 2) << "a last digit 9 names no NPC hull";
  const TMarn_NpcBoat& a = Npc(100000013);
  EXPECT_EQ((std::vector<int32_t>{a.FHullKind, a.FClass, a.FMaxDurability, a.FPicture, a.FState, a.FFrameInterval}),
            (std::vector<int32_t>{3, 2, 1500, 20603, 0, 500}));
  EXPECT_EQ(a.FName, "Pirate");
  EXPECT_EQ(a.FWatchBox, (TRect{2150, 1400, 3850, 2600})) << "round the home point";
  EXPECT_EQ(a.FPatrolBox, (TRect{2250, 1900, 2750, 2300}));
  EXPECT_EQ(a.FPatrolAreas[0], (TRect{2250, 1900, 2375, 2000}));
  EXPECT_EQ(a.FPatrolAreas[5], (TRect{2625, 2000, 2750, 2100}));
  EXPECT_EQ(a.FPatrolAreas[11], (TRect{2625, 2200, 2750, 2300}));
  const TMarn_NpcBoat& b = Npc(100000026);
  EXPECT_EQ((std::vector<int32_t>{b.FHullKind, b.FClass, b.FMaxDurability, b.FPicture}),
            (std::vector<int32_t>{6, 3, 3000, 20607}));
  EXPECT_EQ(b.FWatchBox, (TRect{0, 0, 950, 650})) << "round its own point without a record";
  EXPECT_EQ(b.FPatrolBox, (TRect{0, 0, 350, 250}));

  // At home: whole, idle, at the record's point, the box clamped at the map's edge.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(101).Int(100000021)));
  const TMarn_NpcBoat& c = Npc(100000021);
  EXPECT_EQ((std::vector<int32_t>{c.FX, c.FY, c.FDurability, c.FState, c.FWatcher}),
            (std::vector<int32_t>{800, 9100, 500, 0, 0}));
  EXPECT_EQ(c.FWatchBox, (TRect{0, 8500, 1650, 9550}));
  // A watcher sets the ship sailing; unknown ids and sinking ships are left alone.
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(102).Int(100000021).Int(kOwnId)));
  EXPECT_EQ((std::vector<int32_t>{c.FWatcher, c.FState}), (std::vector<int32_t>{kOwnId, 1}));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(102).Int(100000099).Int(5)));
  ASSERT_TRUE(
      w.Send(186, PayloadBuilder().Byte(77).Int(100000021).Byte(0).Byte(1).Raw("N").Word(900).Word(9000).Byte(0)));
  ASSERT_TRUE(w.Send(186, PayloadBuilder().Byte(102).Int(100000021).Int(77)));
  EXPECT_EQ((std::vector<int32_t>{c.FWatcher, c.FState, c.FX, c.FY, c.FPicture}),
            (std::vector<int32_t>{kOwnId, 3, 900, 9070, 41095}));
  EXPECT_FALSE(w.Send(186, PayloadBuilder().Byte(100).Int(100000011).Word(1)));

  // Fifty at most.
  std::vector<std::string> many;
  for (int i = 0; i < 60; ++i) many.push_back(vdtest::NpcShipRecord(100000101 + 10 * i, 100, 10, 10, 0));
  Add(many);
  EXPECT_EQ(world.FNpcCount, 50);
}

TEST_F(NpcShips, ChaseAndPatrolDestinations) {
  PutToSea();
  Add({vdtest::NpcShipRecord(100000013, 700, 5000, 5000, 801)});
  TMarn_BoatManager& world = World();
  TMarn_NpcBoat& npc = Npc(100000013);
  npc.FChase = 1;
  int32_t x = 0, y = 0;
  EXPECT_FALSE(npc.ChooseTarget(x, y)) << "the watcher's ship is not in the world";
  world.AddShip(801, 1, 100, 100, 5050, 5080, "Prey");
  TMarn_Boat& prey = *world.BoatAt(world.IndexOfBoat(801));
  struct Row {
    int32_t px, py, tx, ty;
  };
  for (const Row& r : {Row{5080, 5050, 5180, 5150}, Row{5150, 5000, 5150, 5000}, Row{4950, 4950, 4850, 4850},
                       Row{5000, 5099, 5100, 5199}}) {
    prey.FX = r.px;
    prey.FY = r.py;
    ASSERT_TRUE(npc.ChooseTarget(x, y));
    EXPECT_EQ((std::vector<int32_t>{x, y}), (std::vector<int32_t>{r.tx, r.ty})) << r.px << "," << r.py;
  }
  // Patrol: a point strictly inside one of the areas the current area leads to.
  npc.FChase = 0;
  const std::set<int> fromTwelve{1, 2, 3, 5, 7};
  for (int round = 0; round < 20; ++round) {
    npc.FArea = 12;
    ASSERT_TRUE(npc.ChooseTarget(x, y));
    EXPECT_TRUE(fromTwelve.count(npc.FArea)) << int{npc.FArea};
    const TRect& area = npc.FPatrolAreas[npc.FArea - 1u];
    EXPECT_TRUE(x > area.Left && x < area.Right && y > area.Top && y < area.Bottom) << x << "," << y;
  }
  // Areas one pixel wide take their left edge.
  Add({vdtest::NpcShipRecord(100000023, 700, 12996, 5000, 0)});
  TMarn_NpcBoat& edge = Npc(100000023);
  EXPECT_EQ(edge.FPatrolBox, (TRect{12746, 4800, 12750, 5200}));
  ASSERT_TRUE(edge.ChooseTarget(x, y));
  EXPECT_EQ(x, edge.FPatrolAreas[edge.FArea - 1u].Left);
}

TEST_F(NpcShips, LaunchAngleBandsAndSpread) {
  PutToSea();
  Add({vdtest::NpcShipRecord(100000013, 700, 5000, 5000, 0)});
  const TMarn_NpcBoat& npc = Npc(100000013);
  // Straight up 95 pixels: 91 <= 95 < 98 is band 5, angle 20; the spread gives 15 (10 clamped) or 30.
  std::set<int32_t> seen;
  for (uint32_t seed = 0; seed < 60; ++seed) {
    vd::Rng().Seed(seed);
    seen.insert(npc.LaunchAngle(5000, 4905));
  }
  EXPECT_EQ(seen, (std::set<int32_t>{15, 20, 30}));
  EXPECT_EQ(npc.LaunchAngle(5000, 4940), -1) << "below every range of the row";
  EXPECT_EQ(npc.LaunchAngle(5000, 4604), -1) << "at the last range";
  EXPECT_NE(npc.LaunchAngle(5000, 4605), -1);
}

TEST_F(NpcShips, OnlyTheWatchersClientSailsAndFiresOnItsClock) {
  PutToSea();  // the own ship at (5400, 5000)
  TMarn_BoatManager& world = World();
  world.AddShip(802, 1, 100, 100, 5300, 5000, "Other");  // (5000, 5300)
  Add({vdtest::NpcShipRecord(100000013, 700, 5000, 5000, kOwnId),
       vdtest::NpcShipRecord(100000033, 700, 5600, 5000, 999)});
  struct Sent {
    uint32_t at;
    std::string request;
  };
  std::vector<Sent> sails, shots;
  for (int frame = 0; frame < 1000; ++frame) {  // 20 s
    w.Frame();
    world.Update();
    for (const std::string& r : w.Requests()) {
      if (r.size() < 6 || static_cast<uint8_t>(r[0]) != 0x9C) continue;
      if (static_cast<uint8_t>(r[1]) == 60) sails.push_back({vr_NowTime, r});
      if (static_cast<uint8_t>(r[1]) == 62) shots.push_back({vr_NowTime, r});
      if (static_cast<uint8_t>(r[1]) == 60 || static_cast<uint8_t>(r[1]) == 62) {
        EXPECT_EQ(r.substr(2, 4), Tvr_MsgSender::PackDWord(100000013)) << "only the NPC this client watches";
      }
    }
  }
  // Sailing orders every 4 s: a patrol point, then, once the proximity report
  // has found the own ship in the watch box, its chase.
  ASSERT_GE(sails.size(), 4u);
  for (size_t i = 1; i < sails.size(); ++i) EXPECT_EQ(sails[i].at - sails[i - 1].at, 4020u);
  EXPECT_EQ(sails[1].request.substr(6), Tvr_MsgSender::PackWord(90) + Tvr_MsgSender::PackWord(5400) +
                                            Tvr_MsgSender::PackWord(5000) + std::string(1, '\x06'));
  // Volleys of class 2: two a round, 1 s apart, both ships aimed at; rounds 8 s apart.
  ASSERT_GE(shots.size(), 8u);
  const uint32_t t0 = shots[0].at;
  std::vector<uint32_t> offsets;
  std::set<std::string> targets;
  for (const Sent& s : shots) {
    offsets.push_back(s.at - t0);
    targets.insert(s.request.substr(6, 4));
    EXPECT_EQ(s.request.size(), 12u);
    EXPECT_EQ(s.request.back(), '\x03');
  }
  EXPECT_EQ(std::vector<uint32_t>(offsets.begin(), offsets.begin() + 8),
            (std::vector<uint32_t>{0, 0, 1020, 1020, 8020, 8020, 9040, 9040}));
  EXPECT_EQ(targets, (std::set<std::string>{Tvr_MsgSender::PackWord(5400) + Tvr_MsgSender::PackWord(5000),
                                            Tvr_MsgSender::PackWord(5000) + Tvr_MsgSender::PackWord(5300)}));
}

TEST_F(NpcShips, ASunkShipIsGoneFourSecondsLater) {
  PutToSea();
  Add({vdtest::NpcShipRecord(100000015, 700, 5000, 5000, 0)});
  ASSERT_TRUE(
      w.Send(186, PayloadBuilder().Byte(77).Int(100000015).Byte(0).Byte(1).Raw("N").Word(5000).Word(5000).Byte(0)));
  TMarn_NpcBoat& npc = Npc(100000015);
  EXPECT_EQ(npc.FPicture, 41094);
  w.Frames(200);  // 4000 ms
  npc.Draw(0, 0);
  World().Update();
  ASSERT_EQ(World().FNpcCount, 1);
  w.Frame();
  npc.Draw(0, 0);
  EXPECT_EQ(npc.FGone, 1);
  World().Update();
  EXPECT_EQ(World().FNpcCount, 0);
}

}  // namespace npc_ships_test
