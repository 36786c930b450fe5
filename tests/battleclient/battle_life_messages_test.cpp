// The camp changes (214), the fighters' actions (215) and the life updates
// (216) on the battle state.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "battle/client/battle_receiver.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "support/battle_command_world.h"
#include "support/battle_roster_world.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "world/own/role.h"

namespace battle_life_messages_test {

using vdtest::BattleCommandWorld;

// Feeds raw message payloads to the battle, through HandleBattleMessage or the stage's
// DispatchMessage, and checks what they leave in the fighter tables of TQM_Fight and in the own
// character. Populate gives most tests a known line-up, and LifePayload builds the 216 messages.
// The camp and action rows share one world and run in order, so a later row sees what an earlier
// one stored. The life and money rows each build a fresh world, so counters and flags start over.
constexpr int32_t kOther = 6001;
constexpr int32_t kNpc = 100'200'555;  // slot 2, type 555

// The own fighter (entry 0), another player (entry 1) and an NPC in slot 2,
// all present and alive.
void Populate(BattleCommandWorld& S) {
  TQM_Fight& f = *S.f;
  Human& other = f.PlayerTable[1];
  other.Present = 1;
  other.ManId = other.TypeId = kOther;
  other.Camp = 2;
  other.Life = other.MaxLife = 600;
  Human& npc = f.NpcTable[2];
  npc.Present = 1;
  npc.ManId = kNpc;
  npc.TypeId = 555;
  npc.Camp = 2;
  npc.Life = npc.MaxLife = 600;
  S.Own().Life = 300;
  // The counts span slots, not present fighters: the NPC in slot 2 needs NpcCount 3 although slots
  // 0 and 1 are not filled here. MergedCount is the sum, 2 + 3 = 5, and is assigned after the
  // rebuild so that this value stands.
  f.PlayerCount = 2;
  f.NpcCount = 3;
  f.RebuildFighterList();
  f.MergedCount = 5;
}

// One leading byte, then 8 bytes a record: the id and the new life, not the change. One record
// makes 9 bytes and two make 17, so a payload of 8 bytes or fewer holds no whole record.
std::string LifePayload(const std::vector<std::pair<int32_t, int32_t>>& Records) {
  vdtest::PayloadBuilder p;
  p.Byte(0);
  for (const auto& [id, life] : Records) p.Int(id).Int(life);
  return p.Bytes();
}

TEST(BattleActionMessages, CampChangesAndActions) {
  BattleCommandWorld s;
  Populate(s);
  TQM_Fight& f = *s.f;
  struct CampRow {
    std::string payload;
    uint8_t otherCamp, npcCamp, topCamp;
  };
  // A camp record is 5 bytes, a 4-byte id and the camp. The first payload's 7 bytes hold one
  // record and 2 spare bytes, and the third ends before its camp byte. Camps carry over from row
  // to row: the 7 set by the first row is still expected in the others, and TopCamp stays at 7
  // because the NPC's 3 is lower.
  const CampRow camps[] = {
      {vdtest::PayloadBuilder().Int(kOther).Byte(7).Byte(1).Byte(2).Bytes(), 7, 2, 7},  // 7 bytes: one record
      {vdtest::PayloadBuilder().Int(kNpc).Byte(3).Int(999).Byte(9).Bytes(), 7, 3, 7},   // an unknown id skipped
      {vdtest::PayloadBuilder().Int(kOther).Bytes(), 7, 3, 7},                          // 4 bytes: no record
  };
  for (const CampRow& r : camps) {
    HandleBattleMessage(214, r.payload);
    EXPECT_EQ(f.PlayerTable[1].Camp, r.otherCamp);
    EXPECT_EQ(f.NpcTable[2].Camp, r.npcCamp);
    EXPECT_EQ(f.TopCamp, r.topCamp);
    EXPECT_EQ(f.EndCheckOnArrival, 1) << "the outcome is checked even when nothing matched";
    EXPECT_EQ(f.FightersChanged, 1);
  }

  // The state sent and the state stored can differ: 16 is kept as 3 for both players but as 16 for
  // the NPC. The reset flags tell whether CommandCode and Readiness fall to 0.
  struct ActionRow {
    int32_t id;
    uint8_t state;
    uint8_t storedState;
    bool frameReset, readinessReset;
  };
  const ActionRow actions[] = {
      {BattleCommandWorld::kOwnId, 16, 3, false, false},
      {kOther, 16, 3, true, false},
      {kNpc, 16, 16, true, true},
  };
  for (const ActionRow& r : actions) {
    Human& h = r.id == kNpc ? f.NpcTable[2] : r.id == kOther ? f.PlayerTable[1] : s.Own();
    // Both start from values other than 0, so a reset can be told from a field left alone.
    h.CommandCode = 8;
    h.Readiness = 50;
    // The whole message is 16 bytes: id, state, armed flag and action id fill the first 10, then
    // six single bytes follow from the effect kind to the facing.
    HandleBattleMessage(215, vdtest::PayloadBuilder()
                                 .Int(r.id)
                                 .Byte(r.state)
                                 .Byte(2)
                                 .Int(120101)
                                 .Byte(5)
                                 .Byte(4)
                                 .Byte(5)
                                 .Byte(6)
                                 .Byte(7)
                                 .Byte(3)
                                 .Bytes());
    EXPECT_EQ(h.PendingAction, r.storedState) << r.id;
    EXPECT_EQ(h.ActionArmed, 2);
    EXPECT_EQ(h.ActionId, 120101);
    EXPECT_EQ(h.EffectKind, 5);
    EXPECT_EQ(h.ActionRow, 4);
    EXPECT_EQ(h.ActionCol, 5);
    EXPECT_EQ(h.TargetRow, 6);
    EXPECT_EQ(h.TargetCol, 7);
    EXPECT_EQ(h.Facing, 3);
    EXPECT_EQ(h.CommandCode, r.frameReset ? 0 : 8) << r.id;
    EXPECT_EQ(h.Readiness, r.readinessReset ? 0 : 50) << r.id;
  }
  // Cut short at byte 10: the fields before it stay.
  HandleBattleMessage(215, vdtest::PayloadBuilder().Int(kOther).Byte(4).Byte(1).Int(130101).Bytes());
  // A player's state 4 is stored as sent, unlike the 16 above.
  EXPECT_EQ(f.PlayerTable[1].PendingAction, 4);
  EXPECT_EQ(f.PlayerTable[1].ActionId, 130101);
  // This 5 is left from the loop; the short message ends just before the effect kind.
  EXPECT_EQ(f.PlayerTable[1].EffectKind, 5);
}

TEST(BattleLifeMessages, LifeRows) {
  struct Row {
    const char* what;
    uint8_t kind;
    int32_t id, before, after;
    // The delta is the life before minus the life after, so a hit is positive and a healing
    // negative: 500 - 620 = -120, 500 - 200 = 300.
    int32_t life, maxLife, delta;
    uint8_t hurt, healed;  // the reaction counters started
  };
  // Every fighter starts with a ceiling of 600. Healing to 620 lifts a player's ceiling to 620,
  // while the NPC ends with life 620 over a ceiling still at 600. In kind 26 the 0 is not stored,
  // so life stays 500 and the delta is 0, yet the hit history still starts.
  const Row rows[] = {
      {"a player healed past the ceiling", 1, kOther, 500, 620, 620, 620, -120, 0, 1},
      {"an NPC healed keeps its ceiling", 1, kNpc, 500, 620, 620, 600, -120, 0, 1},
      {"a player hurt", 1, kOther, 500, 200, 200, 600, 300, 1, 0},
      {"kind 26: nobody falls from this message", 26, kOther, 500, 0, 500, 600, 0, 0, 0},
  };
  for (const Row& r : rows) {
    BattleCommandWorld s(r.kind);
    Populate(s);
    Human& h = r.id == kNpc ? s.f->NpcTable[2] : s.f->PlayerTable[1];
    h.Life = r.before;
    HandleBattleMessage(216, LifePayload({{r.id, r.after}}));
    EXPECT_EQ(h.Life, r.life) << r.what;
    EXPECT_EQ(h.MaxLife, r.maxLife) << r.what;
    EXPECT_EQ(h.ReactionCounter, r.hurt) << r.what;
    EXPECT_EQ(h.ReactionCounter2, r.healed) << r.what;
    EXPECT_EQ(h.TrailTicks, 1) << r.what << ": the hit history starts";
    EXPECT_EQ(h.TrailInput, r.delta) << r.what;
  }
}

// The steps build on each other: the first hit takes life from 600 to 500 and the second from 500
// to 400, and the mark set by message 239 lasts for exactly these two.
TEST(BattleLifeMessages, SideEffectsTwoHitsDeathsAndTheOwnLife) {
  BattleCommandWorld s;
  Populate(s);
  TQM_Fight& f = *s.f;
  Human& other = f.PlayerTable[1];
  other.EffectValueD = 12;  // the second rising number runs
  // The different amounts show which entry is active: only the 40 at index 1 is taken off and
  // cleared. The hit of 600 - 500 = 100 is therefore recorded as 60.
  other.SideEffectAmount = {5, 40, 7, 0};
  HandleBattleMessage(239, vdtest::PayloadBuilder().Int(kOther).Byte(20).Bytes());
  // Brings the mark into the merged table, so that its later clearing there can be seen.
  f.RebuildFighterList();
  ASSERT_EQ(f.MergedTable[1].TrailFlag, 20) << "the two-hit mark";
  HandleBattleMessage(216, LifePayload({{kOther, 500}}));
  EXPECT_EQ(other.TrailInput, 100 - 40) << "the active side effect is taken off";
  EXPECT_EQ(other.SideEffectAmount, (std::array<int32_t, 4>{5, 0, 7, 0}));
  // The toggle tells the two hits apart: the first sets it to 1, the second returns it to 0 and
  // removes the mark.
  EXPECT_EQ(other.Kind20Toggle, 1);
  EXPECT_EQ(other.TrailFlag, 20) << "the first hit keeps the mark";
  HandleBattleMessage(216, LifePayload({{kOther, 400}}));
  EXPECT_EQ(other.Kind20Toggle, 0);
  EXPECT_EQ(other.TrailFlag, 0);
  EXPECT_EQ(f.MergedTable[1].TrailFlag, 0) << "the merged copy too";

  HandleBattleMessage(216, LifePayload({{kNpc, 0}}));
  EXPECT_EQ(f.NpcTable[2].Dead, 1);
  HandleBattleMessage(216, LifePayload({{kNpc, 300}}));
  EXPECT_EQ(f.NpcTable[2].Life, 0) << "the dead stay dead";

  // Zeroed first, so the 280 can only have come from the life update.
  s.w.role.FQi = 0;
  HandleBattleMessage(216, LifePayload({{BattleCommandWorld::kOwnId, 280}}));
  EXPECT_EQ(s.w.role.FQi, 280) << "the own character's life follows";
  EXPECT_EQ(f.StatusSyncWanted, 1);
  // The kind is changed in mid-battle and counts from the next message: the 250 does not reach the
  // character, which keeps 280.
  f.BattleKind = 13;
  HandleBattleMessage(216, LifePayload({{BattleCommandWorld::kOwnId, 250}}));
  EXPECT_EQ(s.w.role.FQi, 280) << "not in battle kind 13";
}

// The battle's life of the own fighter is the own character's 气 from the
// set-up on: the life updates write 气 and the standing step reads it back,
// so the bar never stands above its maximum. 精 differs on purpose.
TEST(BattleLifeMessages, TheOwnFighterLivesOnTheCharactersQi) {
  BattleCommandWorld s;
  vdtest::ReceiveAttribute(21, 400);   // Max精
  vdtest::ReceiveAttribute(22, 300);   // 精
  vdtest::ReceiveAttribute(23, 1000);  // Max气
  vdtest::ReceiveAttribute(24, 800);   // 气
  TQM_Fight& f = *s.f;
  // The attributes must arrive before the set-up, which takes 800 of 1000 from the 气 pair and not
  // 300 of 400 from the 精 pair.
  f.SetupBattle();
  Human& own = s.Own();
  EXPECT_EQ(own.Life, 800);
  EXPECT_EQ(own.MaxLife, 1000);

  HandleBattleMessage(216, LifePayload({{BattleCommandWorld::kOwnId, 500}}));
  EXPECT_EQ(own.Life, 500);
  EXPECT_EQ(s.w.role.FQi, 500);
  // A remedy raises 气 outside the battle messages; the next standing step
  // takes it over under the same maximum.
  vdtest::ReceiveAttribute(24, 950);
  f.StepOwnFighter();
  EXPECT_EQ(own.Life, 950);
  EXPECT_EQ(own.MaxLife, 1000);
}

// A fighter who falls while resting rises without the rest: revived by the
// roster, its gauge fills at its speed and the plain 10 ms a point (10 + 10),
// not the resting 40 (10 + 40).
TEST(BattleLifeMessages, AFallWhileRestingEndsTheRest) {
  BattleCommandWorld s;
  TQM_Fight& f = *s.f;
  Human& own = s.Own();
  s.w.stage.DispatchMessage(220, vdtest::OwnRosterPayload(BattleCommandWorld::kOwnId, 1));
  ASSERT_EQ(own.Life, 100);
  s.w.stage.DispatchMessage(213, vdtest::PayloadBuilder().Word(1).Int(BattleCommandWorld::kOwnId).Byte(10).Byte(3));
  s.Run(9);
  ASSERT_EQ(own.CommandCode, 9) << "the own fighter rests";
  s.w.stage.DispatchMessage(216, LifePayload({{BattleCommandWorld::kOwnId, 0}}));
  ASSERT_EQ(own.Dead, 1);
  s.w.stage.DispatchMessage(220, vdtest::OwnRosterPayload(BattleCommandWorld::kOwnId, 1));
  ASSERT_EQ(own.Dead, 0) << "revived";
  ASSERT_EQ(own.Life, 100);
  // Accumulated once before the reading, so that time spent earlier stays out of the difference.
  // The next 200 ms give 200 / 20 = 10 points; at the resting 50 ms a point they would give only
  // 4.
  f.AccumulateReadiness();
  const uint8_t before = own.Readiness;
  s.host->Advance(200);
  f.AccumulateReadiness();
  EXPECT_EQ(own.Readiness - before, 10) << "200 ms at 20 ms a point";
}

TEST(BattleLifeMessages, MoneyNoticeAndOutcomeFlag) {
  struct Row {
    const char* what;
    uint8_t kind;
    uint32_t seen, money;
    std::string payload;
    bool notice, outcome;
  };
  // A notice needs an earlier amount other than 0 and a gain: 150 - 100 = 50 in the first row,
  // none in the third where both are 100. In the last row the player's 0 ends the handling, so
  // neither the notice nor the outcome check follows, although the money has grown.
  const Row rows[] = {
      {"1..8 bytes handle no record", 1, 100, 150, std::string(8, '\0'), true, true},
      {"nothing seen yet: no notice", 1, 0, 150, std::string(1, '\0'), false, true},
      {"kind 5: no outcome check", 5, 100, 100, std::string(1, '\0'), false, false},
      {"kind 31: a player at 0 drops the rest", 31, 100, 150, LifePayload({{kOther, 0}, {kNpc, 10}}), false, false},
  };
  for (const Row& r : rows) {
    BattleCommandWorld s(r.kind);
    Populate(s);
    s.Own().MoneySeen = r.seen;
    s.w.role.FMoney = r.money;
    HandleBattleMessage(216, r.payload);
    EXPECT_EQ(s.LastNotice() == GBK("得到金钱") + "50" + GBK("两"), r.notice) << r.what;
    // MoneySeen moves up to the current money only together with a notice; otherwise it keeps its
    // old value, even the 0 of the second row.
    EXPECT_EQ(s.Own().MoneySeen, r.notice ? r.money : r.seen) << r.what;
    EXPECT_EQ(s.f->EndCheckOnArrival, r.outcome ? 1 : 0) << r.what;
    if (r.kind == 31) {
      // The NPC's record with life 10 came after the player's 0, so Populate's 600 must still
      // stand.
      EXPECT_EQ(s.f->NpcTable[2].Life, 600) << r.what;
    }
  }
}

}  // namespace battle_life_messages_test
