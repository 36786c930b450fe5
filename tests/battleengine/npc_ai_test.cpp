// The NPC battle AI: behaviour profiles, target choice, the AI gates and the
// throttle of the NPC step, the strike and its request, fighter deaths and
// the end rules with their reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/client/battle_receiver.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/npc_table.h"
#include "net/commute.h"
#include "net/protocol_profile.h"
#include "platform/headless_host.h"
#include "platform/random.h"
#include "support/battle_state_builder.h"
#include "support/payload_builder.h"
#include "support/request_world.h"
#include "support/trigger_world.h"

namespace {

using vdtest::BattleStateBuilder;

// A connected client with a battle manager over a 21 x 21 field; the own
// fighter (camp 1) stands on (10, 10). NPC records set here are cleared again.
// World: the request world, or the trigger world where the event pack's wars
// are needed.
template <class World = vdtest::RequestWorld>
struct NpcAiWorldT {
  // Members are built from the top and destroyed from the bottom, so the battle goes before the
  // manager, and the host with its clock outlives them both. Keep this order.
  platform::ScopedHeadlessHost host;
  World w;
  TQM qm;
  std::unique_ptr<TQM_Fight> f;
  explicit NpcAiWorldT(uint8_t Kind = 1, int32_t Map = 100) {
    QM = &qm;
    w.stage.Commute().FGameConnected = true;
    // A fixed seed makes the AI's draws repeatable, which the throttle limits further down count
    // on.
    vd::Rng().Seed(7);
    f = BattleStateBuilder()
            .Kind(Kind)
            .Map(Map)
            .Grid(std::vector<std::string>(41, std::string(41, '.')))
            .Player(0, 10, 10, 1)
            .Build();
    QMFight = f.get();
    Own().AtRest = 1;
    Own().Life = Own().MaxLife = 100;
    Own().ManId = 1000;
    f->DrivesNpcs = 1;
  }
  // The globals are cleared while the members they point to still exist. The NPC records are
  // global too, and a record set by one test would otherwise reach the next.
  ~NpcAiWorldT() {
    QMFight = nullptr;
    QM = nullptr;
    for (size_t i = 0; i < 4; ++i) NpcTable[i] = NpcRecord{};
  }
  // The globals point into this object and its destructor clears them, so a copy would pull them
  // away from the original.
  NpcAiWorldT(const NpcAiWorldT&) = delete;
  NpcAiWorldT& operator=(const NpcAiWorldT&) = delete;
  Human& Own() { return f->PlayerTable[0]; }
  // A standing, ready NPC with the default profile.
  Human& Npc(int32_t I, int32_t Row, int32_t Col, uint8_t Camp, int32_t Type = 20001) {
    Human& n = f->NpcTable[static_cast<size_t>(I)];
    n.Present = 1;
    n.Row = static_cast<uint8_t>(Row);
    n.Col = static_cast<uint8_t>(Col);
    n.Camp = Camp;
    n.TypeId = Type;
    n.ManId = 100000000 + I * 100000 + Type;
    n.Life = n.MaxLife = 100;
    n.AtRest = 1;
    // 43 is the lowest readiness at which an NPC acts; 42 is not enough.
    n.Readiness = 43;
    n.TargetIndex = -1;
    n.OwnerIndex = -1;
    n.CompanionIndex = -1;
    f->NpcCount = std::max<uint8_t>(f->NpcCount, static_cast<uint8_t>(I + 1));
    f->MarkFootprint(1, Row, Col, Camp, 0);
    // The profile is worked out from the fighter as he is now and then handed to him. A later
    // change of his type or owner reaches the profile only if both steps are done again.
    f->SetNpcAiProfile(I);
    n.Profile = f->NpcProfiles[static_cast<size_t>(I)];
    return n;
  }
  // Call this after the last fighter is set up. The merged list holds the players first and the
  // NPCs after them, so with one player NPC i has the merged index i + 1.
  void Merge() {
    f->MergedCount = static_cast<uint8_t>(f->PlayerCount + f->NpcCount);
    f->RebuildFighterList();
  }
  // The request as it goes out: code, body, check byte.
  static std::string Checked(uint8_t Code, const std::string& Body) {
    const std::string all = std::string(1, static_cast<char>(Code)) + Body;
    return all + static_cast<char>(protocol::RequestCheckByte(all));
  }
  static std::string Le32(int32_t V) {
    std::string s;
    for (int k = 0; k < 4; ++k) s.push_back(static_cast<char>((static_cast<uint32_t>(V) >> (8 * k)) & 0xFF));
    return s;
  }
};
using NpcAiWorld = NpcAiWorldT<>;

TEST(NpcAiProfiles, TablesApplyInTheirOrder) {
  struct Row {
    const char* name;
    uint8_t kind;
    int32_t type;
    uint8_t mode;
    int32_t value73, attr, level;  // the record: offset 73, each attribute, each art level
    uint8_t sight, strike, chase, noAttack, takes, wander;
  };
  const Row rows[] = {
      {"weak record", 1, 20001, 0, 9999, 10, 50, 20, 1, 20, 0, 1, 1},
      {"record value 10000", 1, 20001, 0, 10000, 10, 50, 20, 2, 20, 0, 1, 1},
      {"strong record grades its arts", 1, 20001, 0, 0, 30, 160, 20, 6, 20, 0, 1, 1},
      {"mode after type", 1, 44001, 3, 0, 0, 0, 5, 1, 8, 0, 1, 1},
      {"companion in mode 8", 1, 38179, 8, 0, 0, 0, 20, 0, 1, 1, 0, 0},
      {"kind 29 last", 29, 44001, 3, 0, 0, 0, 40, 1, 40, 0, 1, 1},
      {"siege type of kind 13", 13, 58058, 0, 0, 0, 0, 35, 5, 30, 0, 1, 1},
      {"post of kind 13", 13, 57015, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0},
  };
  // The rows pin down borders and precedence. Record value 9999 gives strike range 1 and 10000
  // gives 2. Type 44001 in mode 3 has sight 5 and chase 8, but 40 and 40 under kind 29, so the
  // battle kind has the last word over type and mode.
  for (const Row& r : rows) {
    NpcAiWorld s(r.kind);
    NpcRecord rec;
    // The array begins at offset 57, so element 4 lies at 57 + 4 * 4 = 73, the row's value73.
    rec.Dwords57[4] = r.value73;
    rec.Words93.fill(static_cast<uint16_t>(r.attr));
    // The level sits in the upper 16 bits and 100 in the lower: level 160 gives 160 * 65536 + 100
    // = 10485860. The shift is done unsigned so that it cannot overflow a signed value.
    for (size_t k = 0; k < 3; ++k) rec.Dwords123[k] = static_cast<int32_t>(static_cast<uint32_t>(r.level) << 16 | 100);
    NpcTable[1] = rec;
    Human& n = s.f->NpcTable[0];
    n.NpcDefIndex = 1;
    n.TypeId = r.type;
    n.AiMode = r.mode;
    NpcProfile& p = s.f->NpcProfiles[0];
    p.Bytes[13] = 77;
    p.Bytes[31] = 78;
    s.f->SetNpcAiProfile(0);
    EXPECT_EQ(p.SightRange(), r.sight) << r.name;
    EXPECT_EQ(p.StrikeRange(), r.strike) << r.name;
    EXPECT_EQ(p.ChaseRange(), r.chase) << r.name;
    EXPECT_EQ(p.NoAttack(), r.noAttack) << r.name;
    EXPECT_EQ(p.TakesTargets(), r.takes) << r.name;
    EXPECT_EQ(p.MayWander(), r.wander) << r.name;
    EXPECT_EQ(p.Bytes[13] * 1000 + p.Bytes[31], 77078) << r.name << ": the reserved bytes stay";
  }
  NpcAiWorld s(13);
  s.f->NpcTable[0].TypeId = 58059;
  // SetNpcAiProfile writes to the fighter as well as to the profile: here it changes his AiMode.
  s.f->SetNpcAiProfile(0);
  EXPECT_EQ(s.f->NpcTable[0].AiMode, 1) << "the siege types go for the weakest";
}

TEST(NpcAiTargets, SearchOrderTiesBoundsAndKeptTargets) {
  struct Enemy {
    int32_t row, col, type;
    int32_t life = 90;
  };
  struct Row {
    const char* name;
    int32_t type;
    uint8_t mode;
    std::vector<Enemy> enemies;  // NPCs 1.. of camp 2
    int32_t expected;            // merged index, -1 none
    int32_t distance;
  };
  // The searching NPC 0 stands on (20, 20); the own fighter (merged 0) on
  // (10, 10) is 20 cells away.
  const Row rows[] = {
      {"tie goes to the later index", 20001, 0, {{20, 23, 20001}, {23, 20, 20001}}, 3, 3},
      {"buildings scan down: the lower index", 44001, 0, {{20, 23, 20001}, {23, 20, 20001}}, 2, 3},
      {"the own fighter at the sight range", 20001, 0, {}, 0, 20},
      {"21 cells are out of sight", 20001, 0, {{30, 31, 20001}}, 0, 20},
      {"a boat is measured to its centre", 20001, 0, {{20, 31, 50001}, {20, 24, 20001}}, 2, 3},
      {"the weakest, though earlier", 20001, 1, {{20, 22, 20001, 50}, {22, 20, 20001, 60}}, 2, 2},
      {"the strongest", 20001, 2, {{20, 22, 20001, 150}, {22, 20, 20001, 160}}, 3, 2},
  };
  // Distance is rows plus columns: (20, 20) to (10, 10) is 20 and just in sight, (30, 31) is 21
  // and out. The boat at (20, 31) is 11 cells off by its own cell but counts as 3 by its centre,
  // so it beats the NPC 4 cells away. In the last two rows both NPCs are 2 cells away and life
  // decides: 50 wins in mode 1, 160 in mode 2.
  for (const Row& r : rows) {
    NpcAiWorld s;
    s.Own().Camp = 2;
    Human& a = s.Npc(0, 20, 20, 1, r.type);
    a.AiMode = r.mode;
    int32_t i = 1;
    for (const Enemy& e : r.enemies) {
      s.Npc(i, e.row, e.col, 2, e.type).Life = e.life;
      ++i;
    }
    s.Merge();
    int32_t d = 0;
    EXPECT_EQ(s.f->ChooseNpcTarget(0, d), r.expected) << r.name;
    EXPECT_EQ(d, r.distance) << r.name;
    if (r.expected >= 0) {
      EXPECT_EQ(a.TargetKind, r.expected < s.f->PlayerCount ? 1 : 2) << r.name;
    }
  }
  // A kept target beyond the chase range is dropped; a dead one is cleared.
  NpcAiWorld s;
  s.Own().Camp = 2;
  Human& a = s.Npc(0, 35, 35, 1);
  s.Merge();
  a.TargetKind = 1;
  a.TargetIndex = 0;
  int32_t d = 0;
  EXPECT_EQ(s.f->ChooseNpcTarget(0, d), -1) << "50 cells away";
  // The first call refused the target but left TargetIndex as it was: nothing sets it again here,
  // and at 50 cells a new search with sight 20 could not find him.
  a.Profile.Bytes[NpcProfile::kChaseRange] = 60;
  EXPECT_EQ(s.f->ChooseNpcTarget(0, d), 0) << "kept within the chase range";
  // Death is read from the merged entry. Unlike a target out of range, a dead one also loses its
  // TargetIndex.
  s.f->MergedTable[0].Dead = 1;
  EXPECT_EQ(s.f->ChooseNpcTarget(0, d), -1);
  EXPECT_EQ(a.TargetIndex, -1);
}

TEST(NpcAiGates, WhoDecidesOnThisClient) {
  struct Row {
    const char* name;
    uint8_t kind;
    uint8_t drives;
    int32_t type;
    uint8_t readiness;
    bool acts;
  };
  const Row rows[] = {
      {"driven and ready", 1, 1, 20001, 43, true},     {"readiness 42", 1, 1, 20001, 42, false},
      {"not driven", 1, 0, 20001, 43, false},          {"kind 29: another type", 29, 1, 20001, 43, false},
      {"kind 29: type 60991", 29, 1, 60991, 43, true}, {"never driven type", 1, 1, 42102, 43, false},
  };
  for (const Row& r : rows) {
    NpcAiWorld s(r.kind);
    s.f->DrivesNpcs = r.drives;
    Human& n = s.Npc(0, 12, 12, 2, r.type);
    n.Profile.Bytes[NpcProfile::kHoldsPosition] = 1;
    s.Merge();
    bool acted = false;
    // The AI acts in some calls only, by a draw, so it gets up to 40 tries. 77 is a marker that a
    // decision overwrites, and readiness is restored each time so that a spent turn does not end
    // the tries.
    for (int k = 0; k < 40 && !acted; ++k) {
      n.TargetIndex = 77;
      n.Readiness = r.readiness;
      s.f->RunNpcAi(0);
      acted = n.TargetIndex != 77;
    }
    EXPECT_EQ(acted, r.acts) << r.name;
  }
}

TEST(NpcAiGates, RestSendsCommandNineAndHurtLifeNeverDividesByZero) {
  NpcAiWorld s;
  Human& n = s.Npc(0, 12, 12, 2);
  n.AiMode = 3;
  n.Life = -1;
  for (int k = 0; k < 20; ++k) EXPECT_FALSE(s.f->NpcWantsRest(0)) << "life -1 gives no rest";
  n.Life = 1;
  n.MaxLife = 1000;
  EXPECT_TRUE(s.f->NpcWantsRest(0)) << "a badly hurt fighter in mode 3 rests";
  s.f->NpcRest(0);
  // The serial is read after the request has gone out, because the request carries the sender's
  // value at that point. The check byte depends on it too.
  const int32_t serial = s.w.sender.GetSerial();
  EXPECT_EQ(s.w.Take(), std::vector<std::string>{
                            NpcAiWorld::Checked(222, NpcAiWorld::Le32(n.ManId) + '\x09' + NpcAiWorld::Le32(serial))});
  EXPECT_EQ(n.CommandCode, 0);
  EXPECT_EQ(n.Readiness, 0);
}

TEST(NpcAiStep, ThrottleStunAndTheKind19Stop) {
  // Kind 29 lets every ready NPC of type 60991 decide: the step's throttle
  // alone picks who takes a turn.
  const auto turns = [](int32_t Count, int32_t Stunned, int32_t StopAt) {
    NpcAiWorld s(StopAt >= 0 ? 19 : 29);
    for (int32_t i = 0; i < Count; ++i) {
      // Rows 0 to 39 are filled, then the next column: NPC 45 stands on (5, 31), so no two share a
      // cell.
      Human& n = s.Npc(i, i % 40, 30 + i / 40, 2, 60991);
      n.Profile.Bytes[NpcProfile::kHoldsPosition] = 1;
      n.TargetIndex = 77;
    }
    if (Stunned >= 0) s.f->NpcTable[static_cast<size_t>(Stunned)].StatusCounters[6] = 3;
    if (StopAt >= 0) s.f->NpcTable[static_cast<size_t>(StopAt)].Kind19Stops[1] = 1;
    s.Merge();
    s.f->StepNpcs();
    std::vector<int32_t> took;
    for (int32_t i = 0; i < Count; ++i)
      if (s.f->NpcTable[static_cast<size_t>(i)].TargetIndex != 77) took.push_back(i);
    return took;
  };
  EXPECT_EQ(turns(40, 5, -1).size(), 39u) << "40 NPCs all pass the throttle but the stunned one";
  const size_t of80 = turns(80, -1, -1).size();
  // With 80 NPCs a draw picks who acts, so the count has a range: about 40 are expected, and 26 to
  // 54 are accepted.
  EXPECT_GT(of80, 25u);
  EXPECT_LT(of80, 55u) << "about half of 80";
  for (int32_t i : turns(10, -1, 4)) EXPECT_LT(i, 4) << "the stop byte ends the pass";
}

TEST(NpcAiAction, StrikeSendsTheActionAndOtherwiseApproaches) {
  NpcRecord rec;
  // Three equal attributes leave the type to decide the style: 2 for type 20001 here, 4 for type
  // 60001 below.
  rec.Words93[8] = 5;  // A
  rec.Words93[13] = 5;
  rec.Words93[14] = 5;
  {
    NpcAiWorld s;
    Human& n = s.Npc(0, 10, 12, 2);
    n.DrawX = 100;
    s.Merge();
    NpcTable[1] = rec;
    n.NpcDefIndex = 1;
    n.Profile.Bytes[NpcProfile::kStrikeRange] = 2;
    int32_t d = 2;
    n.TargetKind = 1;
    s.f->PrepareNpcAction(0, 0, d);
    EXPECT_EQ(n.PendingAction, 2) << "equal attributes: style 2 up to type 56000";
    EXPECT_EQ(n.ActionArmed, 1);
    EXPECT_EQ(n.Readiness, 0);
    const int32_t serial = s.w.sender.GetSerial();
    std::string body = NpcAiWorld::Le32(n.ManId) + "\x02\x01" + NpcAiWorld::Le32(n.ActionId);
    // With the code as byte 0, the man id is bytes 1 to 4, the style 5, the action id 7 to 10, the
    // effect kind 11, the target's row and column 12 and 13, and the facing 16. The serial follows
    // the five zeros, and after it the level as two bytes, the low one first.
    body += {static_cast<char>(n.EffectKind), 10, 10, 10, 10, static_cast<char>(n.Facing), 0, 0, 0, 0, 0};
    body += NpcAiWorld::Le32(serial) + static_cast<char>(n.ActionLevel & 0xFF) + static_cast<char>(n.ActionLevel >> 8);
    EXPECT_EQ(s.w.Take(), std::vector<std::string>{NpcAiWorld::Checked(215, body)});
  }

  // Above type 56000 equal attributes give style 4; a target at distance 0
  // is not struck by the free rule, the fighter walks instead.
  NpcAiWorld t;
  Human& m = t.Npc(0, 10, 12, 2, 60001);
  t.Merge();
  // The record has to be set again: the destructor of the first world has cleared it.
  NpcTable[1] = rec;
  m.NpcDefIndex = 1;
  m.TargetKind = 1;
  m.Profile.Bytes[NpcProfile::kStrikeRange] = 2;
  int32_t d = 2;
  t.f->PrepareNpcAction(0, 0, d);
  EXPECT_EQ(m.PendingAction, 4);
  EXPECT_EQ(m.ActionId, 801401);
  t.w.Take();
  m.PendingAction = 0;
  m.Row = 10;
  m.Col = 10;
  d = 0;
  t.f->PrepareNpcAction(0, 0, d);
  EXPECT_LE(m.PendingAction, 1) << "no action: the approach at most starts a move";
  for (const std::string& r : t.w.Take()) EXPECT_NE(r[0], '\xD7') << "no 215";
}

// A siege type strikes the enemy object beside it: it turns toward the
// object's cell, not toward the fighter whose merged entry has the object's
// index (the own fighter, entry 0, on the other side), and request 215
// carries that facing.
TEST(NpcAiAction, AStrikeOnASiegeObjectFacesTheObject) {
  NpcAiWorld s(13);
  Human& n = s.Npc(0, 10, 12, 2, 44001);
  n.Profile.Bytes[NpcProfile::kStrikeRange] = 2;
  SiegeObject& o = s.f->SiegeObjects[0];
  o.Present = 1;
  o.Kind = 44005;
  o.Row = 9;  // one row up and one column on: due east on the screen
  o.Col = 13;
  o.Camp = 1;
  s.f->SiegeObjectCount = 1;
  // Facings are worked out from the draw coordinates, not from rows and columns, so both fighters
  // need theirs.
  for (Human* h : {&n, &s.Own()}) {
    h->DrawX = s.f->CellDrawX(h->Row, h->Col);
    h->DrawY = s.f->CellDrawY(h->Row, h->Col);
  }
  s.Merge();
  constexpr uint8_t kEast = 6;
  // If the own fighter lay to the east too, a turn toward the wrong target would not be noticed.
  ASSERT_NE(FacingBetween(s.Own().DrawX, s.Own().DrawY, n.DrawX, n.DrawY, 0), kEast) << "the own fighter is west";
  n.Facing = 0;
  std::vector<std::string> sent;
  // The NPC acts in some steps only (a shared draw).
  for (int i = 0; i < 50 && sent.empty(); ++i) {
    s.f->RunNpcAi(0);
    sent = s.w.Take();
  }
  ASSERT_EQ(sent.size(), 1u);
  // Kind 3 makes the target index one of SiegeObjects; index 0 of the merged list would be the own
  // fighter.
  EXPECT_EQ(n.TargetKind, 3);
  EXPECT_EQ(n.TargetIndex, 0);
  EXPECT_EQ(n.Facing, kEast);
  const std::string& r = sent[0];
  ASSERT_EQ(static_cast<uint8_t>(r[0]), 215);
  ASSERT_GT(r.size(), 16u);
  EXPECT_EQ(r[12], 9) << "the object's row";
  EXPECT_EQ(r[13], 13) << "the object's column";
  EXPECT_EQ(r[16], kEast) << "the facing byte";
}

// A horse that has an owner strikes only in its hurt reaction: standing two
// cells from the own fighter it holds back; the life update that lowers its
// life (216) starts the reaction and it strikes; twelve action frames later
// the reaction is over and it holds back again.
TEST(NpcAiAction, AFighterOfAttackRuleOneStrikesOnlyWhileItsHurtReactionRuns) {
  NpcAiWorld s;
  Human& n = s.Npc(0, 10, 12, 2, 40117);
  n.OwnerId = 77;
  // The owner was set after Npc had worked out the profile, and attack rule 1 depends on him, so
  // both steps are done again.
  s.f->SetNpcAiProfile(0);
  n.Profile = s.f->NpcProfiles[0];
  ASSERT_EQ(n.Profile.AttackRule(), 1);
  s.Merge();
  n.TargetKind = 1;
  const auto strikes = [&] {
    // A strike leaves a pending action and readiness 0. Both are reset so that each try starts
    // alike.
    n.PendingAction = 0;
    n.Readiness = 43;
    s.w.Take();
    int32_t d = 2;
    s.f->PrepareNpcAction(0, 0, d);
    const std::vector<std::string> sent = s.w.Take();
    return std::any_of(sent.begin(), sent.end(), [](const std::string& r) { return r[0] == '\xD7'; });
  };
  EXPECT_FALSE(strikes()) << "unhurt";
  HandleBattleMessage(216, vdtest::PayloadBuilder().Byte(0).Int(n.ManId).Int(60).Bytes());
  EXPECT_EQ(n.Life, 60);
  EXPECT_TRUE(strikes()) << "hurt";
  s.f->FrameTimer.Restart();
  for (int32_t frame = 1; frame <= 12; ++frame) {
    // Each 76 ms gives one action frame. The counter goes from 1 after the hit to 2 at frame 1 and
    // 12 at frame 11, and frame 12 sets it back to 0.
    s.host->Advance(76);
    s.f->AdvanceActionFrames(false);
    EXPECT_EQ(n.ReactionCounter, frame == 12 ? 0 : frame + 1) << frame;
  }
  EXPECT_FALSE(strikes()) << "the reaction is over";
}

TEST(NpcAiDeaths, OnceOnlyWithTheirConsequences) {
  NpcAiWorld s;
  Human& own = s.Own();
  // This is an index into the NPC table, not into the merged list, so 1 means NPC slot 1.
  own.CompanionIndex = 1;
  Human& c = s.Npc(1, 10, 10, 1, 38179);
  Human& escort = s.Npc(2, 11, 11, 1, 39035);
  escort.OwnerId = own.ManId;
  s.f->Command.CommandMode = 2;
  own.Life = 0;
  s.f->CheckFighterDeath(0, 1);
  EXPECT_EQ(own.Dead, 1);
  EXPECT_EQ(s.f->Command.CommandMode, 0);
  EXPECT_EQ(c.Life, 0) << "the companion follows at its next check";
  EXPECT_EQ(c.Dead, 0);
  s.f->EndCheckWanted = 0;
  s.f->CheckFighterDeath(0, 1);
  EXPECT_EQ(s.f->EndCheckWanted, 0) << "a second check changes nothing";
  escort.Life = -5;
  // The arguments are the index and the table, 1 for players and 2 for NPCs. A life below 0 is
  // brought up to 0.
  s.f->CheckFighterDeath(2, 2);
  EXPECT_EQ(escort.Dead, 1);
  EXPECT_EQ(escort.Life, 0);
  EXPECT_EQ(s.f->EndCode, 11) << "the own escort fell";
}

TEST(NpcAiEnd, RulesAndReports) {
  struct Row {
    const char* name;
    uint8_t kind;
    uint8_t upgrade;
    int32_t otherPlayers;
    uint64_t waitMs;  // after the decision
    uint16_t endCode;
    uint8_t report;  // 0 none
  };
  const Row rows[] = {
      {"solo win after 15 s", 1, 0, 0, 15001, 1022, 229}, {"not before", 1, 0, 0, 14000, 22, 0},
      {"with other players", 1, 0, 1, 15001, 1022, 230},  {"the upgrade's 1 s", 1, 1, 0, 1001, 1222, 229},
      {"kind 13 keeps 222", 13, 1, 1, 15001, 222, 0},     {"kind 14 keeps 22", 14, 0, 1, 15001, 22, 0},
      {"kind 20 keeps 22", 20, 0, 1, 15001, 22, 0},       {"kind 27 keeps 22", 27, 0, 0, 15001, 22, 0},
  };
  constexpr uint16_t kWinWar = 12;
  // The win starts as 22. The upgrade adds 200, and the end of the wait adds 1000: 22, 222, 1222.
  // The wait is 15 s, or 1 s with the upgrade. Kinds 13, 14, 20 and 27 keep the value without the
  // 1000 and send nothing. In the other rows 229 is sent when the own fighter is the only player,
  // and 230 when there is another.
  for (const Row& r : rows) {
    NpcAiWorldT<vdtest::TriggerWorld> s(r.kind);
    // The battle start's set-up gives the rules from the war: the other camp
    // wiped out wins, and so does the fall of an NPC of type 20001.
    s.w.War(kWinWar).Status.Params = {{1, 20001, 0, 0, 0}};
    vdtest::SetUpBattleFromEntry(*s.f, r.kind, 100, kWinWar);
    s.w.Take();
    s.f->EndUpgrade = r.upgrade;
    Human& e = s.Npc(0, 12, 12, 2);
    if (r.otherPlayers) {
      s.f->PlayerTable[1].Present = 1;
      s.f->PlayerTable[1].Camp = 1;
      s.f->PlayerCount = 2;
    }
    s.f->CountPlayersByCamp();
    e.Life = 0;
    s.f->CheckFighterDeath(0, 2);
    s.Merge();
    // The first check decides the winner and starts the wait. The second, after the clock has
    // moved on, is the one that may add the 1000 and send the report.
    s.f->CheckBattleEnd();
    s.w.ui.host().Advance(r.waitMs);  // the trigger world's host runs the clock
    s.f->EndCheckWanted = 1;
    s.f->CheckBattleEnd();
    EXPECT_EQ(s.f->EndCode, r.endCode) << r.name;
    const std::vector<std::string> sent = s.w.Take();
    if (r.report == 0) {
      EXPECT_TRUE(sent.empty()) << r.name;
    } else {
      const int32_t serial = s.w.sender.GetSerial();
      const char v = r.report == 229 ? 1 : 0;
      EXPECT_EQ(sent,
                std::vector<std::string>{NpcAiWorld::Checked(r.report, std::string(1, v) + NpcAiWorld::Le32(serial))})
          << r.name;
    }
  }
}

TEST(NpcAiEnd, QuietStartWithdrawalAndTheContestGoals) {
  NpcAiWorld s;
  vdtest::SetUpBattleFromEntry(*s.f, 1);
  // Starts the quiet 5 s now. With no fighter of the other camp on the field the win is already
  // due, so the quiet time alone holds it back.
  s.f->SharedTimer6.Restart();
  s.Merge();
  s.f->EndCheckOnArrival = 1;
  s.f->CheckBattleEnd();
  EXPECT_EQ(s.f->EndCode, 0) << "nothing in the first 5 s unless asked";
  s.f->EndCheckWanted = 1;
  s.f->CheckBattleEnd();
  EXPECT_EQ(s.f->EndCode, 22);
  s.host->Advance(10000);
  s.f->ClearEndCode(1);
  EXPECT_EQ(s.f->EndCode, 22) << "the own camp withdraws nothing";
  s.f->ClearEndCode(2);
  EXPECT_EQ(s.f->EndCode, 0);
  EXPECT_LT(s.f->EndTimer.ElapsedMs(), 100u) << "the end timer restarted";

  // Each camp has a goal row of its own in column 66: 26 for camp 1 and 83 for camp 2. Both give
  // code 11 and one request, without a wait.
  for (const auto& [camp, row] : {std::pair<uint8_t, uint8_t>{1, 26}, {2, 83}}) {
    NpcAiWorld k(11);
    k.Own().Camp = camp;
    // The contest message names the own fighter his camp's guardian.
    k.w.stage.DispatchMessage(169, vdtest::PayloadBuilder().Byte(27).Int(k.Own().ManId).Byte(camp).Bytes());
    k.w.Take();
    k.Own().Row = row;
    k.Own().Col = 66;
    k.f->EndCheckWanted = 1;
    k.f->CheckBattleEnd();
    EXPECT_EQ(k.f->EndCode, 11) << int(row);
    const std::vector<std::string> sent = k.w.Take();
    ASSERT_EQ(sent.size(), 1u) << int(row);
  }
}

TEST(NpcAiFacing, EarlyInTheScriptOnlyTheTargetIsFaced) {
  NpcAiWorld s;
  Human& n = s.Npc(0, 10, 16, 2);
  // An enemy of the NPC nearer than its target, the own fighter.
  Human& near = s.Npc(1, 13, 16, 1);
  s.Merge();
  const auto place = [&s](Human& H) {
    H.DrawX = s.f->CellDrawX(H.Row, H.Col);
    H.DrawY = s.f->CellDrawY(H.Row, H.Col);
  };
  place(n);
  place(near);
  place(s.Own());
  // The merged list is built again because the draw coordinates were set after the first time.
  s.Merge();
  n.TargetKind = 1;
  n.TargetIndex = 0;
  const uint8_t towardOwn = FacingBetween(s.Own().DrawX, s.Own().DrawY, n.DrawX, n.DrawY, 0);
  const uint8_t towardNear = FacingBetween(near.DrawX, near.DrawY, n.DrawX, n.DrawY, 0);
  ASSERT_NE(towardOwn, towardNear);
  // Half a turn away from the target, for example 2 when the target lies at 6, so the test cannot
  // pass without a real turn.
  n.Facing = static_cast<uint8_t>((towardOwn + 4) % 8);
  s.f->ScriptTimer.Restart();
  // The NPC acts in some steps only (a shared draw).
  for (int i = 0; i < 50 && n.Facing != towardOwn; ++i) s.f->FaceNearestEnemy(0);
  EXPECT_EQ(n.Facing, towardOwn) << "the first 1.5 s: toward the target";
  // One millisecond past the 1.5 s. From then on the enemy on (13, 16), 3 cells away, wins over
  // the target at 6 cells.
  s.host->Advance(1501);
  for (int i = 0; i < 50 && n.Facing != towardNear; ++i) s.f->FaceNearestEnemy(0);
  EXPECT_EQ(n.Facing, towardNear) << "then toward the nearest enemy";
}

}  // namespace
