// A whole short battle in the running client over the loopback gateway: the
// server makes this client drive its NPC; the NPC closes in (212) and
// strikes (215), the own fighter rests (222); the server's life update kills
// the NPC, the win is reported as a solo battle (229) after 15 s, and the
// server's leave message ends the battle view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "net/msg_sender.h"
#include "net/protocol_profile.h"
#include "platform/random.h"
#include "support/battle_roster_world.h"
#include "support/handler_messages.h"
#include "support/shell_fixture.h"
#include "world/scene/scene_ctrl.h"

namespace npc_battle_gateway {

class NpcBattleGateway : public vdtest::ShellFixture {
 protected:
  static std::string Le32(int32_t V) {
    std::string s;
    for (int k = 0; k < 4; ++k) s.push_back(static_cast<char>((static_cast<uint32_t>(V) >> (8 * k)) & 0xFF));
    return s;
  }
  static char CheckOf(const std::string& CodeAndBody) {
    return static_cast<char>(protocol::RequestCheckByte(CodeAndBody));
  }
  // What the battle map and the server's roster give the battle: open ground
  // around the own fighter on (40, 40), an enemy NPC four cells away, and the
  // rule that the battle is won once the enemy camp is wiped out.
  static Human& PlaceEnemyNpcNearby(TQM_Fight& fight) {
    vdtest::PlaceOwnOnOpenGround(fight, 40, 40, 10);
    Human& own = fight.PlayerTable[0];
    EXPECT_EQ(own.Camp, 1) << "the roster's camp";
    own.SpeedDivisor = 10;
    Human& npc = fight.NpcTable[0];
    npc.Present = 1;
    npc.TypeId = 20001;
    npc.ManId = 100000000 + 20001;
    npc.Camp = 2;
    npc.Life = npc.MaxLife = 100;
    npc.Row = 40;
    npc.Col = 44;
    npc.AtRest = 1;
    npc.MoveRange = 3;
    npc.SpeedDivisor = 10;
    npc.TargetIndex = -1;
    npc.OwnerIndex = -1;
    const BattleCellRecord& nat = fight.CellRecord(40, 44);
    npc.DrawX = npc.StandDrawX = npc.DestDrawX = nat.ScreenX - 81;
    npc.DrawY = npc.StandDrawY = npc.DestDrawY = nat.ScreenY - 91;
    fight.MarkFootprint(1, 40, 44, 2, 0);
    fight.SetNpcAiProfile(0);
    npc.Profile = fight.NpcProfiles[0];
    fight.RecountFighters();
    fight.CountPlayersByCamp();
    EXPECT_EQ(fight.EndRule.CampWipe, 1) << "the battle map's own rule";
    // The AI's draws from this seed choose the plain attack over the art of
    // the NPC's record.
    vd::Rng().Seed(2);
    return npc;
  }
  static int32_t SerialIn(const std::string& R, size_t At) {
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) v |= static_cast<uint32_t>(static_cast<uint8_t>(R[At + k])) << (8 * k);
    return static_cast<int32_t>(v);
  }
};

TEST_F(NpcBattleGateway, TheNpcActsTheOwnFighterRestsTheWinIsReportedAndTheBattleEnds) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  StartBattle(gw);
  ASSERT_FALSE(HasFatalFailure());
  TQM_Fight& fight = *QMFight;
  Human& own = fight.PlayerTable[0];
  AwaitRequests(gw, 227, 1, 20);

  Human& npc = PlaceEnemyNpcNearby(fight);

  // The server hands this client the NPCs.
  gw.SendMessage(235, std::string(1, '\x01'));
  ASSERT_TRUE(FramesUntil([&] { return fight.DrivesNpcs == 1; }));

  // The NPC walks toward the own fighter and reports its move.
  const std::vector<std::string> moves = AwaitRequests(gw, 212, 1, 2000);
  ASSERT_EQ(moves.size(), 1u);
  ASSERT_EQ(moves[0].size(), 12u) << "a walk: no flight byte";
  const auto toRow = static_cast<uint8_t>(moves[0][5]), toCol = static_cast<uint8_t>(moves[0][6]);
  std::string head = std::string(1, '\xD4') + Le32(npc.ManId);
  head += {static_cast<char>(toRow), static_cast<char>(toCol)};
  head.push_back(CheckOf(head));
  EXPECT_EQ(moves[0].substr(0, 8), head);
  EXPECT_LE(CellDistance(toRow, toCol, 40, 44), 3) << "within its move range";
  EXPECT_LT(CellDistance(toRow, toCol, 40, 40), 4) << "toward the own fighter";

  // In reach, it strikes with its plain attack.
  const std::vector<std::string> acts = AwaitRequests(gw, 215, 1, 4000);
  ASSERT_EQ(acts.size(), 1u);
  // A plain attack (no attribute of its record above the others) aimed at
  // the own fighter's cell; shape, facing, serial and level as the fighter
  // prepared them.
  ASSERT_EQ(acts[0].size(), 29u);
  std::string act = std::string(1, '\xD7') + Le32(npc.ManId) + "\x02\x01" + Le32(801201);
  act += {acts[0][11], 40, 40, 40, 40, acts[0][16], 0, 0, 0, 0, 0};
  act += acts[0].substr(22, 6);
  act.push_back(CheckOf(act));
  EXPECT_EQ(acts[0], act);

  // The own fighter's turn: it rests.
  ASSERT_TRUE(FramesUntil([&] { return fight.OwnFighterReady(); }, 200));
  fight.Command.CommandBarShown = 1;
  fight.Command.CommandBarLevel = 1;
  fight.Command.PointedCommand = 9;
  fight.RunSelectedCommand(true);
  const int32_t restSerial = vr_MsgSender->GetSerial();
  std::string rest = std::string(1, '\xDE') + Le32(own.ManId) + '\x09' + Le32(restSerial);
  rest.push_back(CheckOf(rest));
  EXPECT_EQ(AwaitRequests(gw, 222, 1), std::vector<std::string>{rest});

  // The server's life update kills the last enemy: after 15 s the solo win
  // goes out, once.
  gw.SendMessage(216, std::string(1, '\0') + Le32(npc.ManId) + Le32(0));
  ASSERT_TRUE(FramesUntil([&] { return npc.Dead == 1; }));
  ASSERT_TRUE(FramesUntil([&] { return fight.EndCode == 22; }));
  EXPECT_TRUE(AwaitRequests(gw, 229, 1, 20).empty()) << "not before 15 s";
  host->Advance(15001);
  const std::vector<std::string> wins = AwaitRequests(gw, 229, 1);
  ASSERT_EQ(wins.size(), 1u);
  std::string win = std::string(1, '\xE5') + '\x01' + Le32(SerialIn(wins[0], 2));
  win.push_back(CheckOf(win));
  EXPECT_EQ(wins[0], win);
  EXPECT_EQ(fight.EndCode, 1022);

  // The server lets the own fighter leave: the battle view ends.
  gw.SendMessage(230, Le32(own.ManId));
  ASSERT_TRUE(FramesUntil([] { return QMFight == nullptr; }));
  EXPECT_NE(vr_SceneCtrl->FSceneKind, 2);
}

// The start message alone names this client the NPCs' host (no 235 comes):
// the opening reports go out and the NPC walks; without the host byte
// neither, for as long as the host's NPC took to walk and many frames more.
class NpcHostFromTheStart : public NpcBattleGateway {
 protected:
  // The opening reports (217, 210, 218, 219) received in the battle's first
  // 50 frames; then the frames until the NPC's first move (212), at most
  // Frames; -1 when none came.
  int StartAndAwaitTheNpcMove(uint8_t Host, std::vector<int>& Opening, int Frames) {
    vdtest::TestGateway gw;
    EnterWorldOnMap1000(gw);
    StartBattle(gw, 1, 1, Host);
    if (HasFatalFailure()) return -1;
    for (int k = 0; k < 50; ++k) {
      Frame(true);
      for (const auto& r : gw.TakeReceived())
        if (r.code == 217 || r.code == 210 || r.code == 218 || r.code == 219) Opening.push_back(r.code);
    }
    EXPECT_EQ(QMFight->DrivesNpcs, Host);
    PlaceEnemyNpcNearby(*QMFight);
    int frames = 0;
    bool moved = false;
    FramesUntil(
        [&] {
          for (const auto& r : gw.TakeReceived()) moved = moved || r.code == 212;
          if (!moved) ++frames;
          return moved;
        },
        Frames);
    return moved ? frames : -1;
  }
  static constexpr int kHostMoveFrames = 200;
};

TEST_F(NpcHostFromTheStart, TheHostByteOpensTheBattleAndMovesTheNpc) {
  std::vector<int> opening;
  const int frames = StartAndAwaitTheNpcMove(1, opening, kHostMoveFrames);
  EXPECT_EQ(opening, (std::vector<int>{217, 210, 218, 219}));
  EXPECT_GE(frames, 0) << "the NPC walks within " << kHostMoveFrames << " frames";
}

TEST_F(NpcHostFromTheStart, WithoutTheHostByteNothingOpensNorMoves) {
  std::vector<int> opening;
  EXPECT_EQ(StartAndAwaitTheNpcMove(0, opening, 2 * kHostMoveFrames), -1);
  EXPECT_TRUE(opening.empty());
}

}  // namespace npc_battle_gateway
