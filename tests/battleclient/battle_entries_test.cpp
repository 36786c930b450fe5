// The battle entries of the headquarters siege and the campaign battle of
// map 6111 as the request builder sends them, the siege arrival points, and
// the two services of a running battle (the companion's mode, the battle
// map's scene elements).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "features/events/sivo_pop_5.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "support/scene_writer.h"
#include "support/trigger_world.h"
#include "ui/menu_handler.h"
#include "world/own/role.h"
#include "world/scene/elm_handle.h"
#include "world/scene/scene_handle.h"

namespace battle_entries_test {

// Reads two bytes, low byte first. The casts keep a byte of 0x80 or more from being widened as a
// negative number where char is signed. The caller makes sure that At + 1 lies inside the string.
int32_t Le16At(const std::string& S, size_t At) {
  return static_cast<uint8_t>(S[At]) | (static_cast<uint8_t>(S[At + 1]) << 8);
}
// Joins two halves, the low one first. The battle map 611100 is 0x9531C and does not fit in 16
// bits: the halves are 0x531C and 9.
int32_t Le32At(const std::string& S, size_t At) {
  return Le16At(S, At) | (Le16At(S, At + 2) << 16);
}

class BattleEntries : public ::testing::Test {
 protected:
  // The manager is made the global one, and the host reports 4 GiB of memory so that the entries
  // are not stopped by the low-memory notice.
  BattleEntries() {
    w.SetOwn(5000);
    QM = &qm;
    w.ui.host().SetAvailableMemory(1ull << 32);
  }
  ~BattleEntries() override {
    // A test may have opened the tournament pop-up. It is taken out of the menus before it is
    // deleted, so they keep no pointer to a dead form.
    if (vr_SivoPop5) {
      w.ui.menus().UnregisterForm(vr_SivoPop5);
      delete vr_SivoPop5;
      vr_SivoPop5 = nullptr;
    }
    qm.LeaveBattle();
    QM = nullptr;
  }
  // The scene change (request 8) and the battle request (48) an entry sent:
  // the arrival point and direction, and the battle request's six bytes
  // and battle map.
  struct TEntry {
    int32_t map = 0, x = 0, y = 0, dir = 0;
    std::vector<int> bytes;
    int32_t battleMap = 0, seed = 0;
  };
  // A function that returns a value cannot use ASSERT, so a wrong number of requests is reported
  // and an empty entry returned before anything is indexed. The order matters too: the scene
  // change comes first, then the battle request.
  TEntry Sent() {
    const std::vector<std::string> sent = w.Take();
    TEntry e;
    EXPECT_EQ(sent.size(), 2u);
    if (sent.size() != 2) return e;
    const std::string& change = sent[0];
    const std::string& battle = sent[1];
    EXPECT_EQ(static_cast<uint8_t>(change[0]), 8);
    EXPECT_EQ(static_cast<uint8_t>(battle[0]), 48);
    e.map = Le16At(change, 5);
    e.x = Le16At(change, 7);
    e.y = Le16At(change, 9);
    e.dir = static_cast<uint8_t>(change[11]);
    for (size_t i = 5; i <= 10; ++i) e.bytes.push_back(static_cast<uint8_t>(battle[i]));
    EXPECT_EQ(Le32At(battle, 1), 0) << "no target";
    e.battleMap = Le32At(battle, 11);
    e.seed = Le32At(battle, 15);
    return e;
  }

  vdtest::TriggerWorld w;
  TQM qm;
};

TEST_F(BattleEntries, TheSiegeEntriesAndTheCampaignBattle) {
  MenuHandler->SiegeMap = 9600;
  qm.JoinSiegeDefence();
  qm.WatchSiege();
  qm.JoinSiegeAttack();
  EXPECT_TRUE(w.Take().empty()) << "not a siege map";

  MenuHandler->SiegeMap = 9603;
  struct Row {
    void (TQM::*join)();
    std::vector<int> bytes;
    int32_t map, battleMap;
  };
  const Row rows[] = {{&TQM::JoinSiegeAttack, {1, 2, 1, 5, 0, 5}, 9603, 9603},
                      {&TQM::JoinSiegeDefence, {1, 1, 1, 5, 0, 5}, 9603, 9603},
                      {&TQM::WatchSiege, {1, 1, 1, 5, 0, 6}, 9603, 9603},
                      {&TQM::JoinMap6111Battle, {1, 1, 1, 7, 0, 8}, 6111, 611100},
                      {&TQM::WatchMap6111Battle, {1, 1, 1, 7, 0, 6}, 6111, 611100}};
  for (const Row& r : rows) {
    // Each entry sets this mark, so it is cleared first; otherwise the check below would pass on
    // the mark of the row before.
    w.scene.FBattleSent = 0;
    (qm.*r.join)();
    const TEntry e = Sent();
    EXPECT_EQ(e.map, r.map);
    EXPECT_EQ(e.dir, 7);
    EXPECT_EQ(e.bytes, r.bytes);
    EXPECT_EQ(e.battleMap, r.battleMap);
    EXPECT_GE(e.seed, 0);
    EXPECT_LE(e.seed, 65534);
    EXPECT_EQ(w.scene.FBattleSent, 1) << "may stay on the headquarters map";
    if (r.map == 6111) {
      // On map 6111 the point falls in a square of 200 by 200 pixels from (820,2600); the siege
      // points are multiples of 48 instead.
      EXPECT_GE(e.x, 820);
      EXPECT_LE(e.x, 1019);
      EXPECT_GE(e.y, 2600);
      EXPECT_LE(e.y, 2799);
    } else {
      EXPECT_EQ(e.x % 48, 0);
      EXPECT_EQ(e.y % 48, 0);
    }
  }
  EXPECT_EQ(qm.FReqKind, 0) << "the start record of the manager stays";

  // Low memory: nothing but the notice.
  w.ui.host().SetAvailableMemory(0);
  qm.JoinMap6111Battle();
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK(" 所剩记忆体不足")});
}

TEST_F(BattleEntries, AnEntryItemOpensTheTournamentPopUpInstead) {
  MenuHandler->SiegeMap = 9605;
  // With item 48039 alone the pop-up gets kind 13 and count 2. Once 48038 is worn as well, the
  // second call changes the same pop-up to kind 11 and count 3.
  w.role.FEquip[0] = {48039, 0, 3, 0};
  qm.JoinSiegeAttack();
  EXPECT_TRUE(w.Take().empty()) << "the pop-up sends the entry itself";
  ASSERT_NE(vr_SivoPop5, nullptr);
  EXPECT_EQ(vr_SivoPop5->FKind, 13);
  EXPECT_EQ(vr_SivoPop5->FCount, 2);
  Tsivo_Pop_5* first = vr_SivoPop5;
  w.role.FEquip[1] = {48038, 0, 3, 0};
  qm.JoinSiegeAttack();
  EXPECT_EQ(vr_SivoPop5, first) << "the open pop-up is reused";
  EXPECT_EQ(vr_SivoPop5->FKind, 11);
  EXPECT_EQ(vr_SivoPop5->FCount, 3);
}

TEST_F(BattleEntries, SiegeArrivalPoints) {
  // The fixed seed makes the 200 draws of each row the same in every run.
  vd::Rng().Seed(11);
  struct Row {
    int32_t map;
    uint8_t side;
    int32_t minX, maxX, minY, maxY;  // the cells (pixels div 20) of X0 and Y0
  };
  // The y follows the x by a third: side 2 on map 9603 has X0 from 150 to 699, which adds up to
  // 549 / 3 = 183, and up to 79 more comes on top of 1185. The largest y cell is therefore 1447 /
  // 20 = 72. The bounds form a box around the slope and do not check the slope itself.
  const Row rows[] = {
      {9603, 2, 150 / 20, 699 / 20, 1185 / 20, (79 + 183 + 1185) / 20},
      {9603, 1, 1200 / 20, 1749 / 20, (1050 / 3 + 1185) / 20, (79 + 1599 / 3 + 1185) / 20},
      {9603, 0, 700 / 20, 1199 / 20, (550 / 3 + 1185) / 20, (79 + 1049 / 3 + 1185) / 20},
      // X0 = 90 gives (X0 - 150) div 3 = -20: truncated toward zero.
      {9610, 2, 90 / 20, 439 / 20, 2680 / 20, (79 + 289 / 3 + 2700) / 20},
      {9610, 1, 3800 / 20, 4149 / 20, 1250 / 20, 1329 / 20},
      {9610, 0, 700 / 20, 1199 / 20, 1250 / 20, 2875 / 20},
  };
  for (const Row& r : rows) {
    MenuHandler->SiegeMap = r.map;
    for (int i = 0; i < 200; ++i) {
      uint16_t x = 0, y = 0;
      qm.SiegeStartPoint(r.side, x, y);
      // A point is the cell times 48: the smallest X0 of 150 lies in cell 7 and gives x 336.
      ASSERT_EQ(x % 48, 0);
      ASSERT_EQ(y % 48, 0);
      EXPECT_GE(x / 48, r.minX) << r.map << " side " << int(r.side);
      EXPECT_LE(x / 48, r.maxX) << r.map << " side " << int(r.side);
      EXPECT_GE(y / 48, r.minY) << r.map << " side " << int(r.side);
      EXPECT_LE(y / 48, r.maxY) << r.map << " side " << int(r.side);
    }
  }
}

TEST_F(BattleEntries, TheCompanionModeAndTheSceneElements) {
  qm.SetCompanionMode(3);  // no battle: nothing happens
  vdtest::SceneEntryBuilder ground(800, 600, 30, 40);
  ground.Element(3, {.name = "1105", .x = 500, .y = 400}).Element(3, {.name = "", .x = 20, .y = 30});
  // The scene file has to be written before LoadScene reads it.
  vdtest::SceneFiles().Scene("1802", ground).WriteTo(w.data);
  TVQ_SceneHandle scene;
  vr_SceneHandle = &scene;
  scene.LoadScene("1802");

  qm.FFight = TQM_Fight::Create();
  // The manager owns the fight and QMFight only points to it.
  QMFight = qm.FFight.get();
  TQM_Fight& f = *QMFight;
  f.PlayerTable[0].ManId = 5000;
  f.NpcCount = 4;
  // Both companions are present and owned by the own character, so the choice between slots 1 and
  // 3 rests on their order alone.
  for (size_t i : {1, 3}) {
    f.NpcTable[i].Present = 1;
    f.NpcTable[i].OwnerId = 5000;
  }
  // Byte 20 is a marker: finding it in the companion afterwards shows that the stored profile of
  // slot 1 was taken over, with the sight range set by the mode.
  f.NpcProfiles[1].Bytes[20] = 42;
  qm.SetCompanionMode(6);
  EXPECT_EQ(f.NpcTable[1].AiMode, 6);
  EXPECT_EQ(f.NpcTable[1].Profile.Bytes[NpcProfile::kSightRange], 2) << "the mode-6 profile";
  EXPECT_EQ(f.NpcTable[1].Profile.Bytes[20], 42);
  EXPECT_EQ(f.NpcTable[3].AiMode, 0) << "only the first companion";

  f.ViewX = 10;
  f.ViewY = -20;
  f.MapOffsetX = -100;
  f.MapOffsetY = -50;
  int32_t x = 0, y = 0, kind = -1, count = 0;
  // The view and the map offset are added to the element's place, giving (410,330). The count of 2
  // includes the element without a name.
  qm.SceneElementInfo(0, x, y, kind, count);
  EXPECT_EQ(x, 500 + 10 - 100);
  EXPECT_EQ(y, 400 - 20 - 50);
  EXPECT_EQ(kind, 105);
  EXPECT_EQ(count, 2);
  qm.SceneElementInfo(1, x, y, kind, count);
  EXPECT_EQ(kind, 0) << "an element without a name";
  // The scene is a local object, so the global pointer is cleared before it goes.
  vr_SceneHandle = nullptr;
  CloseScenePicFile();
}

}  // namespace battle_entries_test
