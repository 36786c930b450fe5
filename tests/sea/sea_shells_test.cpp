// Shells and thrown snowballs: the launch tables, the ballistic and straight
// flights on the injected clock, their ends, the landing reports with the
// ships in the box (none in a safe rectangle), the throw range table of
// dat\snowlen.dat and the snowball messages of code 184.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/sea/ammu_manager.h"
#include "features/sea/boat_manager.h"
#include "features/sea/sea_geometry.h"
#include "net/msg_sender.h"
#include "net/protocol_profile.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/sea_world.h"
#include "support/ship_writers.h"
#include "world/people/man_manager.h"

namespace sea_shells_test {

constexpr int32_t kOwnId = 4711;

std::string Landing(uint16_t id, int32_t x, int32_t y, const std::vector<int32_t>& ids = {}) {
  const uint8_t c = protocol::LandingCheckByte(id);
  std::string s = Tvr_MsgSender::PackWord(id) + Tvr_MsgSender::PackWord(x + c) + Tvr_MsgSender::PackWord(y + c) +
                  std::string(1, static_cast<char>(c));
  for (int32_t shipId : ids) s += Tvr_MsgSender::PackDWord(shipId);
  return s;
}

// The rows of the range table: 360 copies of one row.
std::string SnowLenFile(const std::vector<int>& row) {
  std::string file;
  for (int i = 0; i < 360; ++i) file += vdtest::SnowLenRow(row);
  return file;
}

std::vector<int> RisingRow() {
  std::vector<int> row;
  for (int j = 0; j < 31; ++j) row.push_back(100 + 10 * j);  // 100 .. 400
  return row;
}

class SeaShells : public ::testing::Test {
 protected:
  SeaShells() {
    vdtest::WriteSeaEffectArchives(w.dir);
    w.PlaceOwn(kOwnId, 2000, 2000);
    w.scene.FMapId = 9805;
    w.Camera().FViewX = 1500;
    w.Camera().FViewY = 1500;
  }
  TMarn_BoatManager& World() {
    if (!vr_BoatManager) {
      EXPECT_TRUE(w.Send(186, vdtest::PutToSeaPayload(kOwnId, 1, "Ark")));
      w.Requests();
    }
    return *vr_BoatManager;
  }
  // The requests of one code and sub-code, sub-code and code removed.
  std::vector<std::string> Sent(uint8_t code, uint8_t sub) {
    std::vector<std::string> out;
    for (const std::string& r : w.Requests())
      if (r.size() >= 2 && static_cast<uint8_t>(r[0]) == code && static_cast<uint8_t>(r[1]) == sub)
        out.push_back(r.substr(2));
    return out;
  }
  // Frames of the ship world until the shell in Slot is freed; its point
  // before its last step (where a flight that passed its aim point is put back).
  TPoint FlyShipShell(int32_t Slot) {
    TPoint last{};
    for (int frame = 0; frame < 1000 && World().ShellAt(Slot); ++frame) {
      last = TPoint{World().ShellAt(Slot)->FX, World().ShellAt(Slot)->FY};
      w.Frame();
      World().Update();
    }
    EXPECT_EQ(World().ShellAt(Slot), nullptr) << "the flight never ended";
    return last;
  }
  vdtest::SeaWorld w;
};

TEST_F(SeaShells, CreationTablesAsRows) {
  struct Row {
    const char* what;
    uint8_t kind, type;
    int32_t sx, sy, tx, ty, angle;
    int32_t direction, speed;
    float gravity;
    int32_t startY, targetY;
  };
  const Row rows[] = {
      {"down, band 30..34: lands short of the aim", 3, 1, 1000, 1000, 1000, 1500, 30, 4, 440, 800.0f, 1000, 1125},
      {"right, band 40..44", 1, 2, 1000, 1000, 1500, 1000, 40, 6, 520, 750.0f, 1000, 1000},
      {"up-left above the bands: the base speed", 1, 3, 1000, 1000, 500, 500, 50, 1, 640, 660.8f, 1000, 500},
      {"down-right band 15..29", 2, 2, 1000, 1000, 1400, 1400, 15, 5, 430, 900.0f, 1000, 1400},
      {"a throw upward: sector 0, from the hand, short of the aim", 11, 4, 1000, 1000, 1000, 700, 20, 0, 850, 1800.0f,
       950, 770},
      {"a throw straight down: heading 0 like straight up", 11, 4, 1000, 1000, 1000, 1300, 45, 0, 900, 1800.0f, 1010,
       696},
      {"a throw to the right: sector 3", 11, 4, 1000, 1000, 1400, 1000, 30, 3, 855, 1800.0f, 975, 1000},
  };
  for (const Row& r : rows) {
    const TMarn_Ammunition a(r.kind, r.type, r.ty, r.tx, r.sy, r.sx, r.angle);
    EXPECT_EQ(a.FDirection, r.direction) << r.what;
    EXPECT_EQ(a.FSpeed, r.speed) << r.what;
    EXPECT_EQ(a.FGravity, r.gravity) << r.what;
    EXPECT_EQ(a.FStartY, r.startY) << r.what;
    EXPECT_EQ(a.FTargetY, r.targetY) << r.what;
  }
  // A fort shell flies straight at 250 with an arc of two thirds of its length.
  const TMarn_Ammunition fort(13, 5, 400, 300, 0, 0, 45);
  EXPECT_EQ(fort.FSpeed, 250);
  EXPECT_FLOAT_EQ(fort.FDistance, 500.0f);
  EXPECT_EQ(fort.FArcHeight, 333);
}

TEST_F(SeaShells, StraightFlightRisesAndLandsOnItsTarget) {
  TMarn_AmmuManager shells;
  const int32_t slot = shells.AddShell(1, 13, 0, 5, 0, 1, 2000, 1300, 2000, 1000, 45);
  ASSERT_EQ(slot, 0);
  const TMarn_Ammunition& s = *shells.ShellAt(slot);
  EXPECT_EQ(s.FMode, 4);
  w.Frames(30);  // 600 ms: 150 of 300 pixels, the top of the arc
  shells.UpdateShells();
  ASSERT_NE(shells.ShellAt(slot), nullptr);
  EXPECT_EQ((std::vector<int32_t>{s.FX, s.FY, s.FHeight}), (std::vector<int32_t>{1150, 2000, -200}));
  w.Frames(30);
  shells.UpdateShells();
  EXPECT_EQ(shells.ShellAt(slot), nullptr) << "a finished fort shell gives its slot back";
  EXPECT_EQ(shells.FShellCount, 0);
  EXPECT_TRUE(Sent(0x9C, 32).empty()) << "straight flights report nothing";
}

TEST_F(SeaShells, LandingReportsTheShipsInTheBox) {
  TMarn_BoatManager& world = World();
  world.AddShip(801, 1, 100, 100, 2100, 2500, "Near");
  world.AddShip(802, 1, 100, 100, 2000, 3500, "Far");
  ASSERT_TRUE(
      w.Send(186, vdtest::PayloadBuilder().Byte(100).Raw(vdtest::NpcShipRecord(100000013, 100, 2300, 1900, 0))));
  // A player's shell: the other player ships and the NPC ships in the box.
  const int32_t slot = world.AddShell(7, 1, 2, 0, 1, 2000, 2400, 2000, 2000, 40);
  const TPoint end = FlyShipShell(slot);
  EXPECT_NEAR(end.X, 2400, 60);
  EXPECT_EQ(Sent(0x9C, 32), std::vector<std::string>{Landing(7, end.X, end.Y, {801, 100000013})});
  // An NPC's shell: every player ship in the box, the own ship included.
  const TPoint npcEnd = FlyShipShell(world.AddShell(8, 1, 2, 1, 1, 2000, 2400, 2000, 2000, 40));
  EXPECT_EQ(Sent(0x9C, 64), std::vector<std::string>{Landing(8, npcEnd.X, npcEnd.Y, {kOwnId, 801})});
  // A shell this client does not report lands silently.
  FlyShipShell(world.AddShell(9, 1, 2, 0, 0, 2000, 2400, 2000, 2000, 40));
  EXPECT_TRUE(w.Requests().empty());
}

TEST_F(SeaShells, LandingInASafeRectangleNamesNoShips) {
  w.scene.FMapId = 9804;  // safe from (1200, 4704) to (1487, 5072)
  TMarn_BoatManager& world = World();
  world.AddShip(801, 1, 100, 100, 4900, 1400, "Moored");
  const int32_t slot = world.AddShell(3, 1, 2, 0, 1, 4900, 1200, 4900, 1000, 40);
  const TPoint end = FlyShipShell(slot);
  ASSERT_TRUE(InSafeAreaOf(9804, end.X, end.Y)) << end.X << "," << end.Y;
  EXPECT_EQ(Sent(0x9C, 32), std::vector<std::string>{Landing(3, end.X, end.Y)});
}

TEST_F(SeaShells, NoGroundLengthEndsWithoutReportAndFreesOnTheNextStep) {
  TMarn_BoatManager& world = World();
  // Straight down and up at 90 degrees: no range, so the aim point stays the start.
  const int32_t slot = world.AddShell(4, 2, 1, 0, 1, 2000, 2000, 2000, 2000, 90);
  ASSERT_EQ(world.ShellAt(slot)->FTargetY, 2000);
  w.Frame();
  world.Update();
  ASSERT_NE(world.ShellAt(slot), nullptr);
  EXPECT_EQ(world.ShellAt(slot)->FMode, 0);
  w.Frame();
  world.Update();
  EXPECT_EQ(world.ShellAt(slot), nullptr);
  EXPECT_TRUE(Sent(0x9C, 32).empty());
}

TEST_F(SeaShells, ThrowAngleFromTheRangeTable) {
  // Without the file every throw goes at 45.
  EXPECT_EQ(TMarn_AmmuManager::Create()->ThrowAngle(1000, 1000, 1011, 1000), 45);
  w.dir.WriteFile("dat\\snowlen.dat", SnowLenFile(RisingRow()));
  std::unique_ptr<TMarn_AmmuManager> shells = TMarn_AmmuManager::Create();
  // Straight down from (1000, 1000): the hand at (1000, 1010), distances 10 more.
  struct Row {
    int32_t distance, angle;
  };
  for (const Row& r : {Row{99, 15}, Row{100, 15}, Row{109, 15}, Row{110, 16}, Row{399, 44}, Row{400, 45}, Row{900, 45}})
    EXPECT_EQ(shells->ThrowAngle(1000, 1000, 1010 + r.distance, 1000), r.angle) << r.distance;
}

TEST_F(SeaShells, ARangeFieldThatIsNoNumberDropsTheMessage) {
  std::vector<std::string> fields(31, "100");
  fields[7] = "1x0";
  std::string file = SnowLenFile(RisingRow());
  file.replace(124, 124, vdtest::SnowLenRow(fields));
  w.dir.WriteFile("dat\\snowlen.dat", file);
  EXPECT_FALSE(w.Send(184, vdtest::PayloadBuilder().Byte(160).Int(kOwnId).Word(5).Word(2000).Word(1700)));
  EXPECT_EQ(vr_AmmuManager, nullptr);
}

TEST_F(SeaShells, SnowballThrownLandsAndNamesTheManNearIt) {
  w.dir.WriteFile("dat\\snowlen.dat", SnowLenFile(RisingRow()));
  // The snowball as the server's bag list (code 36) gives it: byte 200.
  vdtest::ReceiveBagList({{58107, 0, 200}});
  ASSERT_EQ(w.role.CountItemEntries(58107), 1);
  // One throw of the own man up the screen; the landing report's payload.
  const auto throwOnce = [&]() -> std::string {
    EXPECT_TRUE(w.Send(184, vdtest::PayloadBuilder().Byte(160).Int(kOwnId).Word(5).Word(2000).Word(1700)));
    const TMarn_Ammunition* s = vr_AmmuManager ? vr_AmmuManager->ShellAt(0) : nullptr;
    if (!s) return "<no shell>";
    EXPECT_EQ((std::vector<int32_t>{s->FKind, s->FMode, s->FThrowReport, s->FStartX, s->FStartY, s->FDirection}),
              (std::vector<int32_t>{11, 1, 1, 1995, 1910, 0}));
    for (int frame = 0; frame < 500 && vr_AmmuManager->ShellAt(0); ++frame) {
      w.Frame();
      vr_AmmuManager->UpdateShells();
    }
    EXPECT_EQ(vr_AmmuManager->ShellAt(0), nullptr);
    const std::vector<std::string> sent = Sent(0x98, 161);
    return sent.size() == 1 ? sent[0] : "<" + std::to_string(sent.size()) + " reports>";
  };
  const std::string first = throwOnce();
  EXPECT_EQ(w.role.CountItemEntries(58107), 0) << "the snowball left the bag";
  EXPECT_EQ(w.men.MyRole->FOneShot, 1) << "the throwing pose";
  ASSERT_EQ(first.size(), 11u);
  const uint8_t c = protocol::LandingCheckByte(5);
  const int32_t x = ReadWord(first.substr(2, 2)) - c, y = ReadWord(first.substr(4, 2)) - c;
  EXPECT_EQ(first, Landing(5, x, y) + Tvr_MsgSender::PackDWord(0)) << "every man more than 100 pixels away";
  EXPECT_LT(y, 1910) << "it flew up the screen";
  // The same throw again, a man's aim point (x + 5, y - 40) 30 pixels from the landing.
  w.AddManAt(77, x - 5 + 30, y + 40, w.men.MyRole->NowMap);
  EXPECT_EQ(throwOnce(), Landing(5, x, y) + Tvr_MsgSender::PackDWord(77));
}

TEST_F(SeaShells, SnowHitsSplashOnAManOrOnTheGround) {
  Tvr_Man& other = w.AddManAt(77, 1500, 1400, w.men.MyRole->NowMap);
  ASSERT_TRUE(w.Send(184, vdtest::PayloadBuilder().Byte(161).Word(3).Word(31000).Word(31200).Int(77)));
  ASSERT_TRUE(w.Send(184, vdtest::PayloadBuilder().Byte(161).Word(4).Word(31000).Word(31200).Int(0)));
  TMarn_AmmuManager& m = *vr_AmmuManager;
  const TMarn_AmmuFire& onMan = *m.BurstAt(0);
  const TMarn_AmmuFire& onGround = *m.BurstAt(1);
  EXPECT_EQ(
      (std::vector<int32_t>{onMan.FKind, onMan.FX, onMan.FY, onMan.FAttachedSlot, onMan.FOffsetX, onMan.FOffsetY}),
      (std::vector<int32_t>{12, 970, 1170, w.men.IndexOfId(77), other.FX - 970, other.FY - 1170}));
  EXPECT_EQ((std::vector<int32_t>{onGround.FKind, onGround.FX, onGround.FY, onGround.FAttachedSlot}),
            (std::vector<int32_t>{11, 950, 1150, -1}));
  EXPECT_FALSE(w.Send(184, vdtest::PayloadBuilder().Byte(161).Word(3).Word(31000)));
}

}  // namespace sea_shells_test
