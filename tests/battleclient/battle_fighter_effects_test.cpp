// The fighters' effects: an act plays its effect to the end and is reported
// once; the end reports by battle kind and subject; the animation counters
// on their periods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/frame_tick.h"
#include "base/settings.h"
#include "battle/client/battle_request.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "support/battle_effect_world.h"
#include "support/log_capture.h"
#include "support/payload_builder.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace battle_fighter_effects_test {

using vdtest::BattleEffectWorld;

constexpr int32_t kArt = 120101;
constexpr int kFrames = 4;

// The own fighter acts: its effect is due.
void Act(BattleEffectWorld& S, Human& H, int32_t Art = kArt) {
  H.Present = 1;
  H.ActionArmed = 2;
  H.ActionId = Art;
  H.PendingAction = 2;
  H.TargetRow = 4;
  H.TargetCol = 5;
  H.FrameCounter = 7;
  (void)S;
}

// Frames until the act's stage moved on, at most 50.
int FramesToEnd(BattleEffectWorld& S, const Human& H) {
  int n = 0;
  while (H.ActionArmed == 2 && n < 50) {
    S.qm.RunFighterEffects();
    ++n;
  }
  return n;
}

TEST(BattleFighterEffects, AnActPlaysToItsEndAndIsReportedOnce) {
  BattleEffectWorld s;
  s.Effect(kArt, kFrames);
  s.Load();
  BattleSender = {};
  Human& own = s.Own();
  Act(s, own);
  const int frames = FramesToEnd(s, own);
  EXPECT_GT(frames, 1) << "the effect runs over several frames";
  EXPECT_LE(frames, kFrames + 1);
  EXPECT_EQ(own.ActionArmed, 3);
  EXPECT_EQ(own.FrameCounter, 0) << "the act's counter restarts with its stage";
  EXPECT_EQ(s.f->StampedActionId, kArt) << "the repeat interval counts from here";
  EXPECT_EQ(s.SentCodes(), std::vector<int>{216});
  for (int k = 0; k < 5; ++k) s.qm.RunFighterEffects();
  EXPECT_TRUE(s.SentCodes().empty()) << "reported once";
}

TEST(BattleFighterEffects, EndReportsBySubjectAndKind) {
  struct Row {
    const char* what;
    uint8_t kind;
    bool npc;
    int32_t type;
    bool host, grant, skip;
    std::vector<int> sent;
    uint8_t ownReported;
  };
  const Row rows[] = {
      {"own act", 1, false, 0, false, false, false, {216}, 0},
      {"own act, kind 11: the report is 242", 11, false, 0, false, false, false, {}, 1},
      {"own act, kind 5: 216 then 242", 5, false, 0, false, false, false, {216, 242}, 0},
      {"own act whose next turn is granted", 1, false, 0, false, true, false, {216}, 0},
      {"own act of a special item: skipped", 1, false, 0, false, false, true, {}, 0},
      {"NPC 44008 of the behaviour host", 1, true, 44008, true, false, false, {216}, 0},
      {"NPC 44005 of the behaviour host", 1, true, 44005, true, false, false, {}, 0},
      {"NPC of another host", 1, true, 555, false, false, false, {}, 0},
      {"the own companion", 1, true, kCompanionFighterType, false, false, false, {216}, 0},
  };
  for (const Row& r : rows) {
    BattleEffectWorld s(r.kind);
    s.Effect(kArt, kFrames);
    s.Load();
    BattleSender = {};
    TQM_Fight& f = *s.f;
    f.DrivesNpcs = r.host ? 1 : 0;
    f.SkipOwnEffect = r.skip ? 1 : 0;
    s.w.role.FTurnGrantBattle = r.grant ? 1 : 0;
    s.Own().TurnGranted = r.grant ? 1 : 0;
    Human& h = r.npc ? f.NpcTable[0] : s.Own();
    if (r.npc) {
      h.ManId = 100'000'000 + r.type;
      h.TypeId = r.type;
      h.Camp = 2;
      h.OwnerId = s.kOwnId;
      h.OwnerIndex = 0;
      f.NpcCount = 1;
      // Someone to report: an enemy of the NPC on its struck cell.
      Human& target = f.MergedTable[1];
      target.Present = 1;
      target.ManId = target.TypeId = 6001;
      target.Camp = 1;
      target.Row = 4;
      target.Col = 5;
      f.MergedCount = 2;
      h.ActionRow = h.AimRow = 4;
      h.ActionCol = h.AimCol = 5;
    }
    Act(s, h);
    const int frames = FramesToEnd(s, h);
    EXPECT_EQ(h.ActionArmed, 3) << r.what << ": the stage moves on in any case";
    if (r.grant || r.skip) {
      EXPECT_EQ(frames, 1) << r.what;
    }
    if (r.skip) {
      EXPECT_EQ(h.PendingAction, 0) << r.what;
      EXPECT_EQ(f.StampedActionId, 0) << r.what;
    }
    EXPECT_EQ(s.SentCodes(), r.sent) << r.what;
    EXPECT_EQ(f.OwnReportHeld, r.ownReported) << r.what;
    s.w.role.FTurnGrantBattle = 0;
  }
}

// An act whose target lies beyond the grid cannot be drawn: it ends at the
// first frame with one log line and its report, and stays ended.
TEST(BattleFighterEffects, AnActAimedBeyondTheGridEndsOnce) {
  BattleEffectWorld s;
  s.Effect(kArt, kFrames);
  s.Load();
  BattleSender = {};
  Human& own = s.Own();
  Act(s, own);
  own.TargetRow = 251;
  vdtest::LogCapture log;
  for (int k = 0; k < 600; ++k) s.qm.RunFighterEffects();
  EXPECT_EQ(own.ActionArmed, 3);
  EXPECT_EQ(s.SentCodes(), std::vector<int>{216});
  EXPECT_EQ(log.ErrorLineCount(), 1u) << log.ErrorText();
}

TEST(BattleFighterEffects, TheEffectClassAndTheTestArt) {
  BattleEffectWorld s;
  s.Effect(801001, 1);
  s.Effect(kArt, 30);
  s.ArtClass(kArt / 100, 10);
  s.Load();
  Human& own = s.Own();
  Act(s, own);
  EXPECT_LE(FramesToEnd(s, own), 2) << "class 10 plays the one-frame effect 801001, not the art's 30";
  Test_KongFuId = 801001;
  Act(s, own, 130101);
  EXPECT_LE(FramesToEnd(s, own), 2);
  EXPECT_EQ(own.ActionId, 801001) << "the test art stands in";
}

// Milliseconds of the injected clock until the act's stage moved on, played
// once per millisecond; -1 after 5 seconds.
int MsToEnd(BattleEffectWorld& S, const Human& H) {
  for (int ms = 0; ms < 5000; ++ms) {
    S.qm.RunFighterEffects();
    if (H.ActionArmed != 2) return ms;
    S.host->Advance(1);
  }
  return -1;
}

// Message 182 sub-code 19 reports men's skill levels; the level of skill 3004
// of the man who acts sets the pace of his effect.
TEST(BattleFighterEffects, TheReportedLevelOfSkill3004PacesTheActorsEffect) {
  struct Entry {
    int32_t man;
    uint16_t skill, level;
  };
  constexpr int32_t kOwn = BattleEffectWorld::kOwnId;
  struct Row {
    const char* what;
    std::vector<Entry> reported;
    uint8_t step;
  };
  const Row rows[] = {
      {"nothing reported", {}, 10},
      {"level 19", {{kOwn, 3004, 19}}, 10},
      {"level 20", {{kOwn, 3004, 20}}, 9},
      {"level 40", {{kOwn, 3004, 40}}, 8},
      {"level 79", {{kOwn, 3004, 79}}, 6},
      {"level 80", {{kOwn, 3004, 80}}, 4},
      {"level 100", {{kOwn, 3004, 100}}, 2},
      {"level 299", {{kOwn, 3004, 299}}, 2},
      {"level 600", {{kOwn, 3004, 600}}, 0},
      {"another man's level", {{kOwn + 1, 3004, 100}}, 10},
      {"another skill's level", {{kOwn, 3005, 100}}, 10},
      {"his first entry of skill 3004", {{kOwn, 3005, 20}, {kOwn, 3004, 100}, {kOwn, 3004, 20}}, 2},
  };
  for (const Row& r : rows) {
    BattleEffectWorld s;
    // Four frames of delay 120: each of the three changes of frame in flight
    // waits the step x 10 ms (and the play ends 2 ms after the last one).
    s.Effect(kArt, 4, 120);
    TVQ_KFManager& kf = s.Load();
    vdtest::PayloadBuilder b;
    b.Byte(19);
    for (const Entry& e : r.reported) b.Int(e.man).Word(e.skill).Word(e.level);
    s.w.stage.DispatchMessage(182, b);
    Human& own = s.Own();
    Act(s, own);
    EXPECT_EQ(MsToEnd(s, own), 30 * r.step + 2) << r.what;
    EXPECT_EQ(kf.FEffectSpeedStep, r.step) << r.what;
  }
}

TEST(BattleFighterEffects, CountersRunOnTheirPeriodsAcrossATickWrap) {
  BattleEffectWorld s(14, 1713200);
  TQM& qm = s.qm;
  const uint32_t start = 0xFFFFFF00u;
  qm.FShortTickTime = qm.FLongTickTime = qm.FArenaFrameTime = start;
  // 2,000 ms in frames of 20 ms; the tick wraps after 256 ms.
  for (int k = 1; k <= 100; ++k) {
    FrameTick = start + 20u * static_cast<uint32_t>(k);
    qm.RunFighterEffects();
  }
  // Every 100 ms (more than 80), every 220 ms and every 320 ms.
  EXPECT_EQ(qm.FOverlayFrameA, 20 % 11);
  EXPECT_EQ(qm.FOverlayFrameB, 20 % 29);
  EXPECT_EQ(qm.FTenthFrame, 9) << "0..12 once";
  EXPECT_EQ(qm.FArenaFrame, 6 % 6);
  // Long steps at 2,200, 2,420, 2,640 and 2,860 ms.
  for (int k = 101; k <= 145; ++k) {
    FrameTick = start + 20u * static_cast<uint32_t>(k);
    qm.RunFighterEffects();
  }
  EXPECT_EQ(qm.FTenthFrame, 5) << "then 5..12 over and over";
  EXPECT_EQ(qm.FKingFrame, 0) << "another map's counter rests";

  // The arena's effects: A runs to 19 and rests, C cycles 1..19 until its
  // 20 seconds are over; the weather stops after 3 seconds.
  s.f->BattleKind = 19;
  qm.FArenaEffectA = 19;
  qm.FArenaEffectC = 19;
  qm.FArenaEffectCOn = 1;
  qm.FArenaEffectCTime = FrameTick;
  qm.FWeatherTime = FrameTick;
  s.w.scene.FWeatherOn = 1;
  FrameTick += 100;
  qm.RunFighterEffects();
  EXPECT_EQ(qm.FArenaEffectA, 0);
  EXPECT_EQ(qm.FArenaEffectC, 1);
  EXPECT_EQ(s.w.scene.FWeatherOn, 1);
  FrameTick += 20'000;
  qm.RunFighterEffects();
  EXPECT_EQ(qm.FArenaEffectC, 0);
  EXPECT_EQ(qm.FArenaEffectCOn, 0);
  EXPECT_EQ(s.w.scene.FWeatherOn, 0);
}

}  // namespace battle_fighter_effects_test
