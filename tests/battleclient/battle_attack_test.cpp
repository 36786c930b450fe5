// The attack request 215 by the own rules, the firearm and the repeat gate;
// the hit reports 216 and 223 with their target lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/client/battle_request.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "support/battle_command_world.h"
#include "support/request_pattern.h"
#include "world/own/role.h"

namespace battle_attack_test {

using vdtest::BattleCommandWorld;

// The expected 215 of fighter H's fields with the builder's last serial.
std::string Expected215(const BattleCommandWorld& S, int32_t Id, const Human& H, uint8_t State) {
  // Call this after the send, since the serial is the last one the sender gave out. State is a
  // separate argument because the state on the wire can differ from the PendingAction the fighter
  // holds afterwards.
  return vdtest::P()
      .Byte(215)
      .DWord(static_cast<uint32_t>(Id))
      .Byte(State)
      .Byte(H.ActionArmed)
      .DWord(static_cast<uint32_t>(H.ActionId))
      .Byte(H.EffectKind & 0xFF)
      .Byte(H.ActionRow)
      .Byte(H.ActionCol)
      .Byte(H.TargetRow)
      .Byte(H.TargetCol)
      .Byte(H.Facing)
      .Word(H.ArmedItem)
      .Word(H.ArmedItemValue)
      .Byte(H.ArmedItemByte)
      .Serial()
      .Word(static_cast<uint16_t>(H.ActionLevel))
      .Check()
      .Build(S.w.sender.GetSerial());
}

// BattleSender is a global that keeps the last attack's time and the held flag between sends.
// Clearing it on both sides keeps one test's attack from holding back the next.
class BattleAttack : public ::testing::Test {
 protected:
  void SetUp() override { BattleSender = {}; }
  void TearDown() override { BattleSender = {}; }
  // The own fighter aims action State with art Art at (4, 5).
  void Aim(BattleCommandWorld& S, uint8_t State, int32_t Art) {
    // Sets the whole action at once, with the action, target and aim cells all the same. Tests
    // that need other values change them after this call, or it would overwrite them.
    Human& own = S.Own();
    own.PendingAction = State;
    own.ActionArmed = 1;
    own.ActionId = Art;
    own.EffectKind = 3;
    own.ActionLevel = 40;
    own.ActionRow = own.TargetRow = own.AimRow = 4;
    own.ActionCol = own.TargetCol = own.AimCol = 5;
    own.Facing = 6;
  }
};

TEST_F(BattleAttack, OwnRequestRows) {
  struct Row {
    const char* what;
    uint8_t kind, state;
    int32_t art;
    uint16_t armed;
    uint8_t stage;
    bool sent;
    uint8_t sentState;
    int32_t sentArt;
    // The art chosen by the rules is written back to the fighter, even when nothing is sent: the
    // row with art 1 ends with 390201 and no request.
    int32_t artAfter;
  };
  const Row rows[] = {
      {"a plain art takes the sword class's basic art", 1, 3, 100, 0, 0, true, 3, 800301, 800301},
      {"art 1 sends nothing", 1, 3, 1, 0, 0, false, 0, 0, 390201},
      {"a formation art goes as command 16", 1, 3, 101901, 0, 0, true, 16, 101901, 101901},
      {"the unique art goes as command 3", 1, 27, 550101, 0, 0, true, 3, 550101, 550101},
      {"kind 5 stage 1: the plain attack", 5, 3, 120101, 0, 1, true, 2, 801201, 801201},
      {"an immediate item is the item action", 1, 3, 120101, 28267, 0, true, 6, 801001, 801001},
  };
  for (const Row& r : rows) {
    BattleCommandWorld s(r.kind);
    s.Item(12002, 14, 2);
    s.w.role.FEquip[5].ItemId = 12002;
    // Each row builds a new world but shares this global, so it must not inherit the previous
    // row's attack.
    BattleSender = {};
    Aim(s, r.state, r.art);
    Human& own = s.Own();
    own.ArmedItem = r.armed;
    own.Kind5Stage = r.stage;
    SendBattleRequest(215, 0, 0);
    const std::vector<std::string> sent = s.w.Take();
    EXPECT_EQ(own.ActionId, r.artAfter) << r.what;
    EXPECT_EQ(own.PendingAction, r.state) << r.what << ": the own state comes back";
    if (!r.sent) {
      EXPECT_TRUE(sent.empty()) << r.what;
      continue;
    }
    ASSERT_EQ(sent.size(), 1u) << r.what;
    // The copy is taken after the send, when the fighter already holds the fields as the rules
    // left them. Its PendingAction is back to the old value by then, so the sent state comes from
    // the row.
    Human expected = own;
    expected.ActionId = r.sentArt;
    EXPECT_EQ(sent[0], Expected215(s, s.kOwnId, expected, r.sentState)) << r.what;
    if (r.armed == 28267) {
      EXPECT_EQ(s.f->Command.CommandMode, 12) << r.what;
    }
  }
}

TEST_F(BattleAttack, TheRepeatGateHoldsTheSameArtBackUntilItsIntervalPassed) {
  BattleCommandWorld s;
  Aim(s, 3, 120101);
  s.f->StampedActionId = 120101;  // its effect was shown: the interval counts
  const int32_t interval = s.f->OwnActionInterval();
  ASSERT_GT(interval, 0);
  SendBattleRequest(215, 0, 0);
  EXPECT_EQ(s.w.Take().size(), 1u) << "the first goes out";
  EXPECT_FALSE(BattleSender.AttackHeld);
  // One millisecond short of the interval, so the same art is still held. The single millisecond
  // added further down releases it.
  s.host->Advance(static_cast<uint64_t>(interval) - 1);
  SendBattleRequest(215, 0, 0);
  EXPECT_TRUE(s.w.Take().empty());
  EXPECT_TRUE(BattleSender.AttackHeld);
  SendBattleRequest(216, 0, 0);
  SendBattleRequest(223, 0, 0);
  EXPECT_TRUE(s.w.Take().empty()) << "no hit report of a held attack";
  s.host->Advance(1);
  SendBattleRequest(215, 0, 0);
  EXPECT_EQ(s.w.Take().size(), 1u) << "released at the interval";
  EXPECT_FALSE(BattleSender.AttackHeld);
  // The clock was set back since the last attack: nothing is held.
  BattleSender.LastAttackTime = platform::NowDateTime() + 1;
  // The previous attack left at this same instant, so without the future time stamp this one would
  // be held. A negative elapsed time must count as free, or a clock set back would block attacks
  // until it caught up.
  SendBattleRequest(215, 0, 0);
  EXPECT_EQ(s.w.Take().size(), 1u);
}

TEST_F(BattleAttack, AFirearmShotWithAndWithoutAmmunition) {
  for (const uint16_t shots : {uint16_t{0}, uint16_t{3}}) {
    BattleCommandWorld s;
    Aim(s, 3, 398001);
    Human& own = s.Own();
    own.WeaponId = 14907;
    own.FirearmState = new KTime();
    // Starts as running so that the 0 checked below shows the shot stopped it.
    own.FirearmState->FRunning = 1;
    // The shot count sits above the two lowest bits of the value, so 3 shots are stored as 12.
    s.w.role.FEquip[5].Value = static_cast<uint16_t>(shots << 2);
    s.f->Command.CommandMode = 3;
    SendBattleRequest(215, 0, 0);
    const std::vector<std::string> sent = s.w.Take();
    ASSERT_EQ(sent.size(), 1u) << "the shot goes out either way";
    // Built from the fighter after the send, so it expects effect kind 4 and level 1 in the
    // request, not the 3 and 40 that Aim set.
    EXPECT_EQ(sent[0], Expected215(s, s.kOwnId, own, 3));
    EXPECT_EQ(own.EffectKind, 4);
    EXPECT_EQ(own.ActionLevel, 1);
    EXPECT_EQ(own.FirearmState->FRunning, 0);
    const bool empty = shots == 0;
    // Comparing the two truth values checks both directions: the notice must appear with 0 shots
    // and must not appear with 3.
    EXPECT_EQ(s.LastNotice() == GBK("已无弹药,请装填.."), empty);
    EXPECT_EQ(BattleSender.FirearmFollowUps, empty ? 1 : 0) << "the last shot ends the firearm command";
    EXPECT_EQ(s.f->Command.CommandMode, empty ? 0 : 3);
    BattleSender = {};
  }
}

TEST_F(BattleAttack, StandInFormsAndNpcRows) {
  {
    BattleCommandWorld s(15);
    Aim(s, 3, 800901);
    s.Own().Row = 90;
    SendBattleRequest(215, 1, 0);
    EXPECT_TRUE(s.w.Take().empty());
    EXPECT_EQ(s.LastNotice(), GBK("安全区域范围攻击无效")) << "the own rule, also for an NPC";
    s.Own().Row = 4;
    s.Own().TurnGranted = 1;
    SendBattleRequest(215, 0, 0);
    // With a granted turn, kind 15 sends these four bytes instead of a 215: code 155 (0x9B), then
    // 0x26, then the target row 4 and column 5. The grant is used up by it.
    EXPECT_EQ(s.w.Take(), std::vector<std::string>{std::string("\x9B\x26\x04\x05", 4)});
    EXPECT_EQ(s.Own().TurnGranted, 0);
  }
  {
    BattleCommandWorld s(19);
    Aim(s, 3, 801201);
    SendBattleRequest(215, 0, 0);
    EXPECT_TRUE(s.w.Take().empty()) << "art 801201 without a granted turn";
  }
  BattleCommandWorld s;
  s.f->DrivesNpcs = 1;
  Human& n = s.f->NpcTable[0];
  n.Present = 1;
  n.ManId = 100'044'005;
  n.TypeId = 44005;
  n.PendingAction = 2;
  n.ActionId = 801200;
  // The second argument 1 makes an NPC the attacker and the third is its index in NpcTable.
  SendBattleRequest(215, 1, 0);
  EXPECT_TRUE(s.w.Take().empty()) << "type 44005 sends nothing";
  n.TypeId = 44008;
  n.ManId = 100'044'008;
  SendBattleRequest(215, 1, 0);
  const std::vector<std::string> sent = s.w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(n.ActionId, 801201) << "a stage of 0 becomes 1";
  EXPECT_EQ(sent[0], Expected215(s, n.ManId, n, 2));
}

// The hit lists: the own fighter (4711, camp 1) on (4, 4) strikes the cell
// (4, 5); fighters stand there and beside it.
class HitReports : public BattleAttack {
 protected:
  // Overwrites the slot with a fresh Human, so fields such as OrgId and OwnerId must be set
  // through the returned reference afterwards. MergedCount grows to cover the slot and never
  // shrinks.
  Human& Put(BattleCommandWorld& S, size_t Merged, int32_t Id, int32_t Type, uint8_t Camp, uint8_t Row, uint8_t Col) {
    Human& h = S.f->MergedTable[Merged];
    h = Human{};
    h.Present = 1;
    h.ManId = Id;
    h.TypeId = Type;
    h.Camp = Camp;
    h.Row = Row;
    h.Col = Col;
    h.Life = 100;
    // The fighter's cell is marked as in reach wherever it stands. A fighter missing from a report
    // was therefore left out by camp, type or shape, not for want of a mark.
    S.f->CellRecord(Row, Col).ReachMark2 = 1;
    S.f->MergedCount = std::max<uint8_t>(S.f->MergedCount, static_cast<uint8_t>(Merged + 1));
    return h;
  }
  std::string Report(const BattleCommandWorld& S, uint8_t Code, int32_t Attacker, const std::vector<int32_t>& Ids) {
    vdtest::RequestPattern p;
    p.Byte(Code).DWord(static_cast<uint32_t>(Attacker)).Byte(static_cast<int>(Ids.size()));
    // The ids follow their count in the order given, so an empty list still makes a full request
    // with count 0.
    for (int32_t id : Ids) p.DWord(static_cast<uint32_t>(id));
    return p.Serial().Check().Build(S.w.sender.GetSerial());
  }
};

TEST_F(HitReports, ListRows) {
  struct Row {
    const char* what;
    uint8_t kind, state;
    uint8_t targetCamp;
    int32_t targetType;  // 0: a player
    uint16_t healItem;
    std::vector<int32_t> ids;
  };
  constexpr int32_t kPlayer = 6001, kNpc = 100'100'000;
  const Row rows[] = {
      {"an enemy player on the struck cell", 1, 2, 2, 0, 0, {kPlayer}},
      {"an ally is spared", 1, 2, 1, 0, 0, {}},
      {"an untargetable NPC type", 1, 2, 2, 44005, 0, {}},
      {"type 44008 is a target", 1, 2, 2, 44008, 0, {kNpc + 44008}},
      {"a companion is listed by its owner", 1, 2, 2, kCompanionFighterType, 0, {7001}},
      {"kind 5 with the tally: the same organisation is spared", 5, 2, 2, 0, 0, {}},
      {"healing reaches the ally", 1, 6, 1, 0, 0, {kPlayer}},
      {"the heal item covering the own fighter: the own fighter alone",
       1,
       6,
       1,
       0,
       28055,
       {BattleCommandWorld::kOwnId}},
  };
  for (const Row& r : rows) {
    BattleCommandWorld s(r.kind);
    Aim(s, r.state, 801201);
    Human& own = s.Own();
    own.Present = 1;
    own.Camp = 1;
    own.AreaReach = 1;
    own.OrgId = 9;
    own.HoldsTally = r.kind == 5 ? 1 : 0;
    own.LastItemUsed = r.healItem;
    // This is a copy, so the own fighter's camp, organisation and tally have to be set before it.
    // Later changes to own would not reach the merged table.
    s.f->MergedTable[0] = own;
    s.f->MergedCount = 1;
    if (r.healItem != 0) s.f->CellRecord(4, 4).ReachMark2 = 1;
    // An NPC's id is built from its type: 44008 gives 100,144,008.
    const int32_t id = r.targetType == 0 ? kPlayer : kNpc + r.targetType;
    Human& t = Put(s, 1, id, r.targetType == 0 ? kPlayer : r.targetType, r.targetCamp, 4, 5);
    // The target shares the own fighter's organisation in every row, yet the first row still lists
    // it. Only the row of kind 5 with the tally spares it for that.
    t.OrgId = 9;
    // Only the companion row uses this owner: its report names 7001 in place of the companion's
    // own id.
    t.OwnerId = 7001;
    Put(s, 2, 6002, 6002, 2, 4, 7);  // an enemy out of the shape
    SendBattleRequest(223, 0, 0);
    EXPECT_EQ(s.w.Take(), std::vector<std::string>{Report(s, 223, s.kOwnId, r.ids)}) << r.what;
  }
}

TEST_F(HitReports, TheNpcReportAndTheTimingGateOf216) {
  BattleCommandWorld s;
  Human& n = s.f->NpcTable[3];
  n.Present = 1;
  n.ManId = 100'300'555;
  n.TypeId = 555;
  n.Camp = 2;
  n.PendingAction = 2;
  n.ActionRow = n.AimRow = 6;
  n.ActionCol = n.AimCol = 6;
  SendBattleRequest(223, 1, 3);
  EXPECT_TRUE(s.w.Take().empty()) << "an NPC act that reaches nobody sends nothing";
  // Camp 1 opposes the NPC's camp 2, and (6, 6) is the cell it aims at, so the same call now has
  // someone to report.
  Put(s, 4, 6001, 6001, 1, 6, 6);
  SendBattleRequest(223, 1, 3);
  EXPECT_EQ(s.w.Take(), std::vector<std::string>{Report(s, 223, n.ManId, {6001})});

  // 0.75 x (1000 ms / 1000 - 0.3) = 0.525 s after the own attack.
  Aim(s, 2, 801201);
  BattleSender.AttackSentTime = platform::NowDateTime();
  BattleSender.SkillDurationMs = 1000;
  s.host->Advance(524);
  SendBattleRequest(216, 0, 0);
  EXPECT_TRUE(s.w.Take().empty()) << "216 before its time";
  SendBattleRequest(223, 0, 0);
  EXPECT_EQ(s.w.Take(), std::vector<std::string>{Report(s, 223, s.kOwnId, {})}) << "223 knows no such gate";
  // 526 ms have now passed, just over the 525 ms limit, and 216 goes out even though its list is
  // empty.
  s.host->Advance(2);
  SendBattleRequest(216, 0, 0);
  EXPECT_EQ(s.w.Take(), std::vector<std::string>{Report(s, 216, s.kOwnId, {})});
}

}  // namespace battle_attack_test
