// Challenges, school-skill states and the battlefield entry over the real
// dispatcher: the set-up call in its argument order, the turn-grant flag,
// the challenge question and its answers, the forwarded battle messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1.h"
#include "battle/engine/k_time.h"
#include "battle/engine/qm_fight.h"
#include "battle/moving_pic.h"
#include "platform/code_page.h"
#include "support/handler_messages.h"
#include "support/own_msgs_world.h"
#include "support/payload_builder.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/people/own_pill_timers.h"

namespace battle_entry_test {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

// Byte i of the entry is i + 1, so that every field reads a value of its own;
// the event number (offset 20) is Event.
std::string DistinctEntry(uint16_t Event) {
  std::string p;
  for (int i = 0; i < 24; ++i) p.push_back(static_cast<char>(i + 1));
  p[20] = static_cast<char>(Event & 0xFF);
  p[21] = static_cast<char>(Event >> 8);
  return p;
}

class BattleEntry : public ::testing::Test {
 protected:
  ~BattleEntry() override {
    delete vr_MovingPic;
    vr_MovingPic = nullptr;
  }
  vdtest::OwnMsgsWorld w;
};

TEST_F(BattleEntry, TheSetUpTakesEveryFieldInItsOwnPlace) {
  ASSERT_TRUE(w.Send(209, DistinctEntry(0)));
  ASSERT_NE(QMFight, nullptr);
  // The ordinary set-up: battle id, flag, value 16, scene, value 11, value 10,
  // kind, value 8 and value 7 each where the battle keeps it.
  const TQM_Fight& f = *QMFight;
  EXPECT_EQ(f.FStartId, 0x06050403);
  EXPECT_EQ(f.DrivesNpcs, 1) << "flag 7";
  EXPECT_EQ(f.FStartValue, 0x14131211);
  EXPECT_EQ(f.MapId, 0x100F0E0D);
  EXPECT_EQ(f.ViewMode, 12);
  EXPECT_EQ(f.KnockoutRule(), 11);
  EXPECT_EQ(f.BattleKind, 10);
  EXPECT_EQ(f.RosterMode, 9);
  EXPECT_EQ(f.FStartByte7, 8);
  EXPECT_EQ(w.qm.FBattleId, 0x0201);
  EXPECT_EQ(w.qm.FBattleKind, 10);
  EXPECT_NE(QMFight, nullptr);
  EXPECT_EQ(w.qm.FEnterPending, 1);
  EXPECT_EQ(w.qm.FMovingPicShown, 0);
  EXPECT_EQ(w.scene.FSceneKind, 2);

  // An event number takes the event battle's set-up: the event pack holds no
  // war 0x1615, so with the battle state there it ends the message.
  EXPECT_FALSE(w.Send(209, DistinctEntry(0x1615)));
  ASSERT_NE(QMFight, nullptr);
  EXPECT_EQ(QMFight->FStartWar, 0) << "the war is looked up first";
}

TEST_F(BattleEntry, AnOrdinaryBattleInAnEventRangeStaysOrdinaryAndShortEntriesChangeNothing) {
  ASSERT_TRUE(w.Send(209, vdtest::BattleEntryPayload(3, 5650)));
  ASSERT_NE(QMFight, nullptr);
  EXPECT_EQ(QMFight->FStartWar, 0) << "the ordinary set-up";
  EXPECT_EQ(QMFight->MapId, 5650);
  w.scene.FSceneKind = 0;
  EXPECT_FALSE(w.Send(209, vdtest::BattleEntryPayload(3, 5650).substr(0, 23)));
  EXPECT_EQ(w.scene.FSceneKind, 0);
  EXPECT_NE(QMFight, nullptr);
}

TEST_F(BattleEntry, TurnGrantFlagByKindSceneAndLock) {
  struct Row {
    uint8_t kind;
    int32_t scene;
    uint8_t lock, before, expected;
  };
  const Row rows[] = {
      {3, 5609, 0, 0, 1}, {3, 5708, 0, 0, 1}, {3, 5608, 0, 1, 0}, {3, 5709, 0, 1, 0}, {5, 0, 0, 0, 1},
      {15, 77, 0, 0, 1},  {4, 5650, 0, 1, 0}, {3, 5650, 1, 0, 0}, {4, 0, 1, 1, 1},    {5, 0, 1, 0, 0},
  };
  for (const Row& r : rows) {
    w.role.FTurnGrantLock = r.lock;
    w.role.FTurnGrantBattle = r.before;
    ASSERT_TRUE(w.Send(209, vdtest::BattleEntryPayload(r.kind, r.scene)));
    EXPECT_EQ(w.role.FTurnGrantBattle, r.expected) << "kind " << int(r.kind) << " scene " << r.scene;
  }
}

TEST_F(BattleEntry, SubCode10OutsideABattleLocksTheFlagForTheNextEntry) {
  ASSERT_TRUE(w.Send(50, Bytes({10})));
  EXPECT_EQ(w.role.FTurnGrantBattle, 1);
  EXPECT_EQ(w.role.FTurnGrantLock, 1);
  ASSERT_TRUE(w.Send(209, vdtest::BattleEntryPayload(4, 0)));
  EXPECT_EQ(w.role.FTurnGrantBattle, 1);
}

TEST_F(BattleEntry, TheStudyBoyIsDismissedAndAPendingItemReturns) {
  w.role.FBookBoy = 1;
  w.Sent();
  ASSERT_TRUE(w.Send(209, vdtest::BattleEntryPayload(4, 0)));
  EXPECT_EQ(w.role.FBookBoy, 0);
  const std::vector<std::string> sent = w.Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0], Bytes({158, 55, 2}));
  EXPECT_EQ(w.qm.FBattleKind, 4);
}

TEST_F(BattleEntry, TheFogOfMap645600IsMadeOnceAndShownAgainOnASecondStart) {
  ASSERT_TRUE(w.Send(209, vdtest::BattleEntryPayload(14, 645600)));
  ASSERT_NE(vr_MovingPic, nullptr);
  EXPECT_EQ(w.qm.FMovingPicShown, 1);
  Ttolv_MovingPic* first = vr_MovingPic;
  // A second start of the battle keeps its fog, and the fog goes on drifting
  // in the battle's frames (one step of (-5, -2) per 100 ms).
  ASSERT_TRUE(w.Send(209, vdtest::BattleEntryPayload(14, 645600)));
  EXPECT_EQ(vr_MovingPic, first);
  EXPECT_EQ(w.qm.FMovingPicShown, 1) << "a fog that exists is kept and still shown";
  first->FEntries[0].X = 100;
  first->FEntries[0].Y = 50;
  for (int frame = 0; frame < 5; ++frame) {
    w.ui.Advance(20);
    w.qm.DrawBattleScene();
  }
  EXPECT_EQ(first->FEntries[0].X, 95) << "the fog is drawn in the frame";
  EXPECT_EQ(first->FEntries[0].Y, 48);
  // Another battle keeps no fog on show.
  ASSERT_TRUE(w.Send(209, vdtest::BattleEntryPayload(14, 645500)));
  EXPECT_EQ(w.qm.FMovingPicShown, 0);
  w.qm.LeaveBattle();
  EXPECT_EQ(vr_MovingPic, nullptr);
}

// The battle the server starts leaves its kind in the battle request record:
// a battle asked where the scene gives no kind of its own (a house interior)
// carries the kind of that battle, not of whatever was asked before it.
TEST_F(BattleEntry, TheBattleStartsKindStaysInTheRequestRecord) {
  Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  ASSERT_NE(own, nullptr);
  own->NowMap = 23001;  // a house interior
  Tvr_Man& other = w.AddMan(6000, 360, 240, GBK("对手"));
  ASSERT_TRUE(w.Send(209, vdtest::BattleEntryPayload(3, 5650)));
  // The battle ends; the scene goes back to the own man's house.
  w.scene.RestoreAfterBattle();
  ASSERT_EQ(w.scene.FSceneKind, 8);
  w.Sent();
  // The challenge picked on a man there.
  w.ui.cursor().SetKind(1);
  w.ui.cursor().StartTargetPick([this](int32_t B, uint32_t S) { w.panel->ChallengeTarget(B, S); });
  w.Click(&other);
  std::vector<std::string> battle;
  for (const std::string& r : w.Sent())
    if (!r.empty() && static_cast<uint8_t>(r[0]) == 48) battle.push_back(r);
  ASSERT_EQ(battle.size(), 1u);
  ASSERT_GE(battle[0].size(), 9u);
  EXPECT_EQ(static_cast<uint8_t>(battle[0][8]), 3) << "the kind byte: the last battle's";
}

TEST_F(BattleEntry, AChallengeAsksAndTheAnswersGoBack) {
  w.AddMan(6000, 360, 240, GBK("对手"));
  ASSERT_TRUE(w.Send(50, PayloadBuilder().Byte(0).Int(6000).Bytes()));
  ASSERT_TRUE(w.confirm.Visible);
  EXPECT_EQ(w.confirm.Prompt, GBK("对手") + GBK("想向你挑战，接战否？"));
  EXPECT_EQ(w.confirm.IntTag, 6000);
  w.Sent();
  w.confirm.CancelClick();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{PayloadBuilder().Byte(49).Byte(2).Int(6000).Bytes()});

  ASSERT_TRUE(w.Send(50, PayloadBuilder().Byte(2).Int(6000).Bytes()));
  w.confirm.OkClick();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{PayloadBuilder().Byte(49).Byte(1).Int(6000).Bytes()});
}

TEST_F(BattleEntry, ChallengesThatAskNothing) {
  w.AddPlayer(6001, GBK("远方"));
  struct Row {
    std::string payload;
    bool ok;
    const char* why;
  };
  const Row rows[] = {
      {PayloadBuilder().Byte(1).Int(6001).Bytes(), true, "sub-code 1"},
      {PayloadBuilder().Byte(4).Int(6001).Byte(0).Byte(9).Bytes(), true, "sub-code 4 without a battle"},
      {PayloadBuilder().Byte(0).Int(7777).Bytes(), true, "unknown challenger"},
      {Bytes({0, 1}), true, "under 3 bytes: challenger 0"},
      {Bytes({0, 1, 2}), false, "3 bytes: the id is cut"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(w.Send(50, r.payload), r.ok) << r.why;
    EXPECT_FALSE(w.confirm.Visible) << r.why;
  }
  EXPECT_TRUE(w.Sent().empty());
}

TEST_F(BattleEntry, EventSubCodesGoToTheEventReceiver) {
  w.Sent();
  ASSERT_TRUE(w.Send(50, Bytes({13, 1})));
  EXPECT_EQ(w.LastNotice(), GBK("答对了"));
  ASSERT_TRUE(w.Send(50, Bytes({26})));
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x53, 0x14})});
  ASSERT_TRUE(w.Send(50, Bytes({200})));
  EXPECT_TRUE(w.Sent().empty());
}

TEST_F(BattleEntry, SchoolSkillStatesInABattle) {
  TQM_Fight& f = w.StartBattle({{6000, GBK("甲")}, {6002, GBK("乙")}});
  ASSERT_TRUE(w.Send(50, Bytes({3, 42})));
  EXPECT_EQ(f.PlayerTable[0].SectCharge, 42);
  // Before the speed setup made the fighters' panel timers there is no
  // timer to start.
  ASSERT_TRUE(w.Send(50, PayloadBuilder().Byte(4).Int(6002).Byte(0).Byte(30).Bytes()));
  EXPECT_EQ(f.PlayerTable[2].ClientTimer, nullptr);
  f.RecountFighters();
  f.RebuildFighterList();
  ASSERT_TRUE(w.Send(213, PayloadBuilder().Word(2).Int(6000).Byte(20).Byte(4).Int(6002).Byte(20).Byte(4).Bytes()));
  ASSERT_NE(f.PlayerTable[1].ClientTimer, nullptr);
  ASSERT_NE(f.PlayerTable[2].ClientTimer, nullptr);
  w.ui.Advance(1000);
  ASSERT_TRUE(w.Send(50, PayloadBuilder().Byte(4).Int(6002).Byte(0).Byte(30).Bytes()));
  const KTime& timer = *f.PlayerTable[2].ClientTimer;
  EXPECT_EQ(timer.FRunning, 1);
  EXPECT_EQ(timer.FLength, 30);
  EXPECT_DOUBLE_EQ(timer.ElapsedSeconds(), 0.0);
  EXPECT_EQ(f.PlayerTable[1].ClientTimer->FRunning, 0);
  ASSERT_TRUE(w.Send(50, PayloadBuilder().Byte(5).Int(6002).Bytes()));
  EXPECT_EQ(timer.FRunning, 0);
  ASSERT_FALSE(w.Notices().empty());
  EXPECT_EQ(w.LastNotice(), GBK("乙") + GBK("门派技能结束"));
  // A fighter past the battle's player count is not searched.
  f.PlayerTable[5].Present = 1;
  f.PlayerTable[5].ManId = 6100;
  ASSERT_TRUE(w.Send(50, PayloadBuilder().Byte(4).Int(6100).Byte(0).Byte(30).Bytes()));
  EXPECT_EQ(f.PlayerTable[5].ClientTimer, nullptr);

  f.PlayerTable[0].ActionId = 6;
  ASSERT_TRUE(w.Send(50, Bytes({7})));
  EXPECT_EQ(f.PlayerTable[0].ActionId, 1);
  EXPECT_EQ(w.role.FSchoolSkillEffect.Active, 1);
  EXPECT_EQ(w.role.FStatusTimer->FRunning, 1);
  EXPECT_EQ(w.role.FStatusTimer->FLength, 300);
  ASSERT_TRUE(w.Send(50, Bytes({8})));
  EXPECT_EQ(f.PlayerTable[0].ActionId, 6);
  EXPECT_EQ(w.role.FSchoolSkillEffect.Active, 0);
  EXPECT_EQ(w.role.FSchoolSkillEffect.KeptAction, 1);
  EXPECT_EQ(w.role.FStatusTimer->FRunning, 0);
  EXPECT_EQ(w.role.FStatusTimer->FStart, 0.0);

  f.PlayerTable[0].SectCharging = 1;
  ASSERT_TRUE(w.Send(50, Bytes({6})));
  EXPECT_EQ(f.PlayerTable[0].SectCharging, 0);
  EXPECT_EQ(w.LastNotice(), GBK("门技自动集气(停止)"));
}

// In a battle, the school-skill effect's 300 seconds run on the status timer:
// when they have run out, request 49/7 asks the server once to end the
// effect; the server's own end before then leaves nothing to ask.
TEST_F(BattleEntry, TheSchoolSkillEffectAsksForItsEndAfter300Seconds) {
  struct Row {
    const char* what;
    int endFrame;  // the frame whose time 50/8 comes at; 0 never
    size_t asks;
  };
  constexpr int kFramesPerSecond = 50;
  w.StartBattle();
  for (const Row& r : {Row{"runs out", 0, 1}, Row{"ended by the server at 299 s", 299 * kFramesPerSecond, 0}}) {
    SCOPED_TRACE(r.what);
    ASSERT_TRUE(w.Send(50, Bytes({7})));
    w.Sent();
    std::vector<std::string> asked;
    for (int frame = 1; frame <= 301 * kFramesPerSecond; ++frame) {
      w.ui.Advance(20);
      if (frame == r.endFrame) {
        ASSERT_TRUE(w.Send(50, Bytes({8})));
      }
      CheckOwnPillTimers(w.ownMan);
      for (const std::string& sent : w.Sent())
        if (!sent.empty() && sent[0] == 49) asked.push_back(sent);
      if (frame == 300 * kFramesPerSecond) {
        EXPECT_TRUE(asked.empty()) << "not before the 300 seconds are over";
      }
    }
    EXPECT_EQ(asked, std::vector<std::string>(r.asks, std::string{49, 7}));
    ASSERT_TRUE(w.Send(50, Bytes({8})));
  }
}

TEST_F(BattleEntry, BattlefieldMessagesReachTheBattleReceiver) {
  TQM_Fight& f = w.StartBattle();
  for (uint8_t code : {uint8_t{198}, uint8_t{210}, uint8_t{233}, uint8_t{251}, uint8_t{253}}) {
    f.RebuildWanted = 0;
    ASSERT_TRUE(w.Send(code, Bytes({code, 0, 1})));
    EXPECT_EQ(f.RebuildWanted, 1) << int(code);
  }
}

}  // namespace battle_entry_test
