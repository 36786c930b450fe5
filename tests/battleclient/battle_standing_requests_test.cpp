// The requests about a fighter's standing: camp (214), stance (222), the
// outcome (229, 230), the formation members (232), the off-field state
// (234) and the escape (249), byte for byte with their gates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/client/battle_request.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "support/battle_command_world.h"
#include "support/battle_state_builder.h"
#include "support/request_pattern.h"
#include "world/scene/keld_event_pack.h"

namespace battle_standing_requests_test {

using vdtest::BattleCommandWorld;
using vdtest::P;

// Puts a battle into a known state, calls SendBattleRequest with a code and two arguments, and
// compares what was sent with the exact bytes expected. Each test calls Take before its first
// send, so messages left from the set-up do not mix with the request. Patterns with a serial are
// built after the send, from the serial the sender holds by then.
constexpr int32_t kOwn = BattleCommandWorld::kOwnId;

// NPC entry Slot with its id for the type.
Human& Npc(BattleCommandWorld& S, int32_t Slot, int32_t Type) {
  Human& n = S.f->NpcTable[static_cast<size_t>(Slot)];
  n.Present = 1;
  // The id packs slot and type: slot 2 with type 58120 gives 100,258,120.
  n.ManId = 100'000'000 + Slot * 100'000 + Type;
  n.TypeId = Type;
  return n;
}

// The second byte follows the last digit of EndCode: 229 sends 0 for both 21 and 1006, and 230
// sends 2 for 11, or 0 when marks is 1. Digit 7 allows a range, 4 to 7 for 229 and 3 to 6 for 230,
// so only bounds are checked. The wait flags drop only without marks, for 229 ending in 1 or 6 and
// 230 ending in 6.
TEST(BattleStandingRequests, OutcomeValuesByTheLastDigit) {
  struct Row {
    uint8_t code;
    uint16_t outcome;
    uint8_t marks;
    int lo, hi;
    bool clearsWait;
  };
  const Row rows[] = {
      {229, 21, 0, 0, 0, true},  {229, 1006, 0, 0, 0, true}, {229, 21, 1, 0, 0, false}, {229, 22, 0, 1, 1, false},
      {229, 27, 0, 4, 7, false}, {230, 11, 0, 2, 2, false},  {230, 11, 1, 0, 0, false}, {230, 222, 0, 0, 0, false},
      {230, 3, 0, 0, 0, false},  {230, 6, 0, 1, 1, true},    {230, 6, 1, 1, 1, false},  {230, 27, 0, 3, 6, false},
  };
  for (const Row& r : rows) {
    BattleCommandWorld s;
    TKeld_EventPack pack;
    Keld_Event = &pack;
    pack.FWaitResult = true;
    pack.Busy = true;
    vdtest::SetUpBattleFromEntry(*s.f, s.f->BattleKind, s.f->MapId, 0, 0, r.marks);  // 1: a knock-out battle
    s.f->EndCode = r.outcome;
    s.w.Take();
    SendBattleRequest(r.code, 0, 0);
    const std::vector<std::string> sent = s.w.Take();
    // The pack lives for this pass only and the ASSERT below can return early, so the global
    // pointer is cleared before the checks.
    Keld_Event = nullptr;
    ASSERT_EQ(sent.size(), 1u) << int(r.code) << " " << r.outcome;
    const int v = static_cast<uint8_t>(sent[0][1]);
    EXPECT_GE(v, r.lo) << int(r.code) << " " << r.outcome << " marks " << int(r.marks);
    EXPECT_LE(v, r.hi) << int(r.code) << " " << r.outcome << " marks " << int(r.marks);
    // The value read above goes back into the pattern, so the code, serial and check bytes are
    // compared exactly even where the value may vary.
    EXPECT_EQ(sent[0], P().Byte(r.code).Byte(v).Serial().Check().Build(s.w.sender.GetSerial()));
    EXPECT_EQ(pack.FWaitResult, !r.clearsWait) << int(r.code) << " " << r.outcome;
    EXPECT_EQ(pack.Busy, !r.clearsWait);
  }
}

TEST(BattleStandingRequests, CampStanceFormationAndOffField) {
  BattleCommandWorld s(14);
  TQM_Fight& f = *s.f;
  Human& own = s.Own();
  own.Camp = 1;
  own.CommandCode = 8;
  own.Untargetable = 1;
  Human& guard = Npc(s, 2, 58120);
  guard.Camp = 3;
  guard.CommandCode = 9;
  Human& post = Npc(s, 4, 60885);
  // Players 1 and 2 stand in the own formation, on a formation cell and off
  // one; player 3 in another camp.
  for (int32_t k = 1; k <= 3; ++k) {
    Human& h = f.PlayerTable[static_cast<size_t>(k)];
    h.Present = 1;
    h.ManId = 6000 + k;
    h.Camp = k == 3 ? 2 : 1;
    h.MemberFormation = 77;
    h.Row = 2;
    h.Col = static_cast<uint8_t>(k);
  }
  own.MemberFormation = 77;
  f.PlayerCount = 4;
  // Player 2 is on (2, 2), which gets no mark, and player 3 is on a marked cell but in camp 2, so
  // request 232 with argument 1 names 6001 alone.
  f.CellRecord(2, 1).FormationMark = 1;
  f.CellRecord(2, 3).FormationMark = 1;
  s.w.Take();

  struct Row {
    uint8_t code, a;
    int32_t b;
    vdtest::RequestPattern sent;  // empty: nothing
  };
  // For 214, 222 and 234, a = 0 means the own fighter and a = 1 the NPC entry b; the byte after
  // the id comes from Camp, CommandCode and Untargetable. With a = 2, 214 sends nothing while 234
  // sends its bare code byte.
  const Row rows[] = {
      {214, 0, 0, P().Byte(214).DWord(kOwn).Byte(1).Check()},
      {214, 1, 2, P().Byte(214).DWord(static_cast<uint32_t>(guard.ManId)).Byte(3).Check()},
      {214, 2, 0, P()},
      {222, 0, 0, P().Byte(222).DWord(kOwn).Byte(8).Serial().Check()},
      {222, 1, 2, P()},
      {222, 1, 4, P()},
      {232, 0, 0, P().Byte(232).Byte(0).Check()},
      {232, 1, 0, P().Byte(232).Byte(1).Check().DWord(6001)},
      {234, 0, 0, P().Byte(234).DWord(kOwn).Byte(1).Serial().Check()},
      {234, 1, 4, P().Byte(234).DWord(static_cast<uint32_t>(post.ManId)).Byte(0).Serial().Check()},
      {234, 2, 0, P().Byte(234)},
  };
  for (const Row& r : rows) {
    SendBattleRequest(r.code, r.a, r.b);
    const std::string want = r.sent.Build(s.w.sender.GetSerial());
    // An empty pattern means no message, so it becomes an empty list, not a list of one empty
    // string.
    EXPECT_EQ(s.w.Take(), want.empty() ? std::vector<std::string>{} : std::vector<std::string>{want})
        << int(r.code) << " a " << int(r.a) << " b " << r.b;
  }
  // The NPC of type 58120 at rest reports its stance outside battle kind 14.
  f.BattleKind = 13;
  SendBattleRequest(222, 1, 2);
  EXPECT_EQ(s.w.Take(), std::vector<std::string>{P().Byte(222)
                                                     .DWord(static_cast<uint32_t>(guard.ManId))
                                                     .Byte(9)
                                                     .Serial()
                                                     .Check()
                                                     .Build(s.w.sender.GetSerial())});
}

TEST(BattleStandingRequests, TheEscapeRequestAndItsGates) {
  struct Row {
    uint8_t kind;
    uint16_t map;
    uint8_t row;
    bool sent;
    bool notice;
  };
  // Kind 15 sends from row 93 and answers row 92 with a notice; kind 1 is refused without a notice
  // on maps 1750 and 1751.
  const Row rows[] = {{15, 1000, 93, true, false},
                      {15, 1000, 92, false, true},
                      {1, 1751, 4, false, false},
                      {1, 1750, 4, false, false},
                      {1, 1000, 4, true, false}};
  for (const Row& r : rows) {
    BattleCommandWorld s(r.kind);
    s.w.scene.FMapId = r.map;
    s.Own().Row = r.row;
    // Starts at 1 so the check for 0 shows the reset on refused requests too.
    s.f->EscapeDone = 1;
    s.w.Take();
    SendBattleRequest(249, 0, 0);
    EXPECT_EQ(s.w.Take(), r.sent ? std::vector<std::string>{std::string(1, '\xF9')} : std::vector<std::string>{})
        << int(r.kind) << " " << r.map << " row " << int(r.row);
    EXPECT_EQ(s.Notices(), r.notice ? std::vector<std::string>{GBK("此处非逃离点")} : std::vector<std::string>{});
    EXPECT_EQ(s.f->EscapeDone, 0);
  }

  // A turn-grant battle sends it only with the turn granted, and uses the
  // grant up; the speed the grant held at 1 comes back.
  BattleCommandWorld s;
  s.w.role.FTurnGrantBattle = 1;
  Human& own = s.Own();
  own.SpeedDivisor = 1;
  own.SavedSpeed = 14;
  s.w.Take();
  SendBattleRequest(249, 0, 0);
  EXPECT_TRUE(s.w.Take().empty());
  // The refused send already restores the speed, before any turn is granted.
  EXPECT_EQ(own.SpeedDivisor, 14);
  own.TurnGranted = 1;
  SendBattleRequest(249, 0, 0);
  EXPECT_EQ(s.w.Take().size(), 1u);
  EXPECT_EQ(own.TurnGranted, 0);
}

}  // namespace battle_standing_requests_test
