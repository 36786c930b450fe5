// A short battle with the real client over TCP (loopback test gateway,
// headless host): the server starts a battle on a scene with a battle grid,
// sends the roster and the speeds; the battle map is entered and the frame
// draws the fighters, their labels and the command bar. The player presses
// the attack button and the enemy's cell, the attack goes out, the server's
// action and life update play back and the hit report comes in. The enemy
// falls, the server's countdown starts, the won battle's results are shown,
// the outcome is reported and the client leaves the battle for its map.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "support/battle_figure_recorder.h"
#include "support/battle_roster_world.h"
#include "support/battle_state_builder.h"
#include "support/handler_messages.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/scene_writer.h"
#include "support/shell_fixture.h"
#include "support/state_block_writer.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace short_battle_test {

using vdtest::PayloadBuilder;

constexpr int32_t kOwnId = 4711;
constexpr int32_t kEnemyId = 100'100'001;  // NPC slot 1, type 1
constexpr uint8_t kRow = 20, kOwnCol = 20, kEnemyCol = 21;

class ShortBattle : public vdtest::ShellFixture {
 protected:
  void SetUp() override {
    // Battle map 100 of battle kind 1 is battle block 0 of scene 1.
    WriteOpenBattleGround();
    ShellFixture::SetUp();
    BattleDrawProbeContext = &notes;
    BattleDrawProbe = [](const TBattleDrawNote& Note, void* Into) {
      static_cast<std::vector<TBattleDrawNote>*>(Into)->push_back(Note);
    };
  }
  void TearDown() override {
    BattleDrawProbe = nullptr;
    BattleDrawProbeContext = nullptr;
    ShellFixture::TearDown();
  }

  bool Drawn(const std::string& Text, bool Prefix = false) const {
    for (const TBattleDrawNote& n : notes)
      if (n.Kind == TBattleDrawNote::Styled && (Prefix ? n.Text.rfind(Text, 0) == 0 : n.Text == Text)) return true;
    return false;
  }
  // The centre of a cell on the screen.
  static std::array<int32_t, 2> CellPoint(const TQM_Fight& F, uint8_t Row, uint8_t Col) {
    const BattleCellRecord& c = F.CellRecord(Row, Col);
    return {c.BaseX + F.ViewX + 48, c.BaseY + F.ViewY + 16};
  }

  std::vector<TBattleDrawNote> notes;
  vdtest::BattleFigureRecorder figures;
};

TEST_F(ShortBattle, EnterFightWinAndLeave) {
  vdtest::TestGateway gw;
  // The own man's look (figure 3) comes with his state.
  EnterWorldOnMap1000(gw, vdtest::FullStateTail{}, vdtest::StatusBlockWriter().Byte(518, 3));
  ASSERT_FALSE(HasFatalFailure());

  // -- The battle starts: the roster and the speeds -----------------------------
  // The first roster holds the own fighter; the tick then enters the battle
  // map, and the full roster places both fighters on it.
  EnterBattleField(gw);
  ASSERT_FALSE(HasFatalFailure());
  TQM_Fight& fight = *QMFight;
  EXPECT_EQ(vr_SceneCtrl->FSceneKind, 2);
  EXPECT_EQ(fight.GridMax, 62);
  // The own man's look (his state's figure), which the roster gives the own
  // fighter.
  ASSERT_NE(vr_Mans->MyRole->FPlayer, nullptr);
  EXPECT_EQ(vr_Mans->MyRole->FPlayer->FFigureCode, 3);
  gw.SendMessage(
      220,
      vdtest::RosterPayload(
          {{.id = kOwnId, .camp = 1, .row = kRow, .col = kOwnCol, .life = 100},
           {.id = kEnemyId, .camp = 2, .row = kRow, .col = kEnemyCol, .life = 100, .maxLifeFlag = 1, .maxLife = 100}}));
  gw.SendMessage(213, PayloadBuilder().Word(2).Int(kOwnId).Byte(10).Byte(3).Int(kEnemyId).Byte(60).Byte(2).Bytes());
  Human& own = fight.PlayerTable[0];
  Human& enemy = fight.NpcTable[1];
  ASSERT_TRUE(FramesUntil([&] { return own.SpeedDivisor == 10 && enemy.MoveRange == 2 && own.Col == kOwnCol; }));
  EXPECT_NE(own.FighterImage, nullptr);
  EXPECT_EQ(enemy.Present, 1);

  // -- The frame draws the fighters, their labels and the bar -------------------
  const int32_t layers = QM->FLayerDraws;
  notes.clear();
  figures.Drawn.clear();
  ASSERT_TRUE(FramesUntil([&] { return fight.OwnFighterReady(); }, 300));
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_FALSE(figures.Drawn.empty()) << "the own fighter's figure";
  EXPECT_EQ(figures.Drawn[0].Code, 3);
  EXPECT_TRUE(Drawn(own.Name)) << "the own fighter's name over it";
  int32_t bars = 0;
  for (const TBattleDrawNote& n : notes) bars += n.Kind == TBattleDrawNote::Sprite && n.H == 3 ? 1 : 0;
  EXPECT_GE(bars, 2) << "the bars over both fighters";
  EXPECT_GT(QM->FLayerDraws, layers) << "the command bar's layer";

  // -- The player attacks: the button, then the enemy's cell ------------------
  // The bar opens by itself once the own fighter is ready, with the attack
  // button where the battle's default layout puts it.
  ASSERT_EQ(fight.Command.CommandBarShown, 1) << "the bar opened for the ready fighter";
  const TableStructure& attack = fight.CommandBar[2];
  ASSERT_EQ(attack.Enabled, 1);
  gw.TakeReceived();
  ClickAt(attack.ButtonX + 24, attack.ButtonY + 24);
  ASSERT_EQ(fight.Command.CommandMode, 2) << "the button chose the attack";
  ASSERT_EQ(fight.CellRecord(kRow, kEnemyCol).ReachMark2, 1) << "the enemy is in reach";
  const auto [x, y] = CellPoint(fight, kRow, kEnemyCol);
  ClickAt(x, y);
  const std::vector<std::string> sent = AwaitRequests(gw, 215, 1, 20);
  ASSERT_EQ(sent.size(), 1u) << "the attack goes out";
  EXPECT_EQ(sent[0].substr(0, 6), PayloadBuilder().Byte(215).Int(kOwnId).Byte(2).Bytes());

  // The server shows the action to every client; the effect plays and the
  // hit report names the enemy.
  gw.SendMessage(215, PayloadBuilder()
                          .Int(kOwnId)
                          .Byte(2)
                          .Byte(2)
                          .Int(own.ActionId)
                          .Byte(0)
                          .Byte(kRow)
                          .Byte(kEnemyCol)
                          .Byte(kRow)
                          .Byte(kEnemyCol)
                          .Byte(own.Facing)
                          .Bytes());
  const std::vector<std::string> report = AwaitRequests(gw, 216, 1, 100);
  ASSERT_EQ(report.size(), 1u) << "the hit report";
  EXPECT_EQ(report[0].substr(0, 10), PayloadBuilder().Byte(216).Int(kOwnId).Byte(1).Int(kEnemyId).Bytes());

  // -- The enemy falls; the countdown and the results --------------------------
  // The battle map's own end rule (the opposing camp wiped out) wins it.
  EXPECT_EQ(fight.EndRule.CampWipe, 1);
  gw.SendMessage(216, PayloadBuilder().Byte(0).Int(kEnemyId).Int(0).Bytes());
  ASSERT_TRUE(FramesUntil([&] { return enemy.Dead == 1 && fight.EndCode == 22; }, 50)) << "won";
  gw.SendMessage(244, std::string(1, '\x02'));
  ASSERT_TRUE(FramesUntil([&] { return fight.CountdownOn == 1; }, 20));
  host->Advance(2000);
  notes.clear();
  ASSERT_TRUE(FramesUntil([&] { return Drawn(GBK("得到学点: "), true); }, 20)) << "the results";
  EXPECT_TRUE(Drawn(GBK("得到实战经验: 0")));
  EXPECT_TRUE(Drawn(GBK("累积学点: "), true));

  // The outcome's countdown runs out: the win is reported.
  host->Advance(15000);
  const std::vector<std::string> outcome = AwaitRequests(gw, 229, 1, 20);
  ASSERT_EQ(outcome.size(), 1u) << "the own camp alone reports the win";
  EXPECT_EQ(outcome[0].substr(0, 2), vdtest::Bytes({229, 1}));
  EXPECT_GE(fight.EndCode, 1000);

  // -- The server lets the own fighter leave: back to the map ------------------
  gw.SendMessage(230, PayloadBuilder().Int(kOwnId).Bytes());
  ASSERT_TRUE(FramesUntil([] { return QMFight == nullptr; }, 50)) << "the battle state is freed";
  EXPECT_EQ(QM->FFight, nullptr);
  EXPECT_NE(vr_SceneCtrl->FSceneKind, 2);
  EXPECT_EQ(vr_SceneCtrl->FMapId, 1000);
}

// Continuous action: Ctrl held over the attacked enemy, then the click. The
// attack goes out, and each time the own fighter is ready again it goes out
// anew on the same cell without another click, until a right click ends it.
TEST_F(ShortBattle, ContinuousActionRepeatsTheAttackUntilCancelled) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  EnterBattleField(gw);
  ASSERT_FALSE(HasFatalFailure());
  TQM_Fight& fight = *QMFight;
  gw.SendMessage(220, vdtest::RosterPayload({{.id = kOwnId, .camp = 1, .row = kRow, .col = kOwnCol, .life = 100},
                                             {.id = kEnemyId,
                                              .camp = 2,
                                              .row = kRow,
                                              .col = kEnemyCol,
                                              .life = 100000,
                                              .maxLifeFlag = 1,
                                              .maxLife = 100000}}));
  gw.SendMessage(213, PayloadBuilder().Word(2).Int(kOwnId).Byte(10).Byte(3).Int(kEnemyId).Byte(60).Byte(2).Bytes());
  ASSERT_TRUE(FramesUntil([&] { return fight.OwnFighterReady() && fight.Command.CommandBarShown == 1; }, 300));
  Frame();

  const TableStructure& attack = fight.CommandBar[2];
  ClickAt(attack.ButtonX + 24, attack.ButtonY + 24);
  ASSERT_EQ(fight.Command.CommandMode, 2);
  const auto [x, y] = CellPoint(fight, kRow, kEnemyCol);
  Input(platform::InputKind::MouseMove, x, y);
  Frame();
  Key(17);  // Ctrl, held
  Frame();
  gw.TakeReceived();
  ClickAt(x, y);
  EXPECT_EQ(fight.ContinuousOn, 1) << "continuous action on";
  const auto strikes = [&](size_t Count) {
    std::vector<std::string> sent;
    for (int i = 0; i < 40 && sent.size() < Count; ++i) {
      const std::vector<std::string> more = AwaitRequests(gw, 215, 1, 50);
      for (const std::string& r : more) {
        sent.push_back(r);
        // The server shows each attack; its end readies the fighter again.
        gw.SendMessage(215, r.substr(1, 16));
      }
    }
    return sent;
  };
  const std::vector<std::string> sent = strikes(2);
  ASSERT_EQ(sent.size(), 2u) << "the attack goes out again without a click";
  EXPECT_EQ(sent[1].substr(0, 6), PayloadBuilder().Byte(215).Int(kOwnId).Byte(2).Bytes());
  EXPECT_EQ(sent[1].substr(12, 4), vdtest::Bytes({kRow, kEnemyCol, kRow, kEnemyCol})) << "on the saved cell";

  // A right click ends it.
  RightClickAt(x, y);
  EXPECT_EQ(fight.ContinuousOn, 0);
}

}  // namespace short_battle_test
