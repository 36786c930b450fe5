// The object reports of the siege battles as they leave the client: the
// fighters a siege object reached (241), the siege objects an attack reached
// (242, also in its striking form), a siege object's marks (243) and the
// placed objects an attack reached (246).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/client/battle_receiver.h"
#include "battle/client/battle_request.h"
#include "battle/engine/qm_fight.h"
#include "platform/random.h"
#include "support/battle_structure_world.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"

namespace battle_object_requests_test {

using vdtest::BattleStructureWorld;
using vdtest::ObjectByteRecords;

// The serial a request carries after its reporter id.
int32_t SerialOf(const std::string& Request) {
  uint32_t v = 0;
  for (size_t k = 0; k < 4 && 5 + k < Request.size(); ++k)
    v |= static_cast<uint32_t>(static_cast<uint8_t>(Request[5 + k])) << (8 * k);
  return static_cast<int32_t>(v);
}

// Request Code of the reporter with the ids after its check byte.
std::string IdsRequest(uint8_t Code, int32_t Reporter, const std::vector<int32_t>& Ids, int32_t Serial) {
  vdtest::RequestPattern p = vdtest::P().Byte(Code).DWord(static_cast<uint32_t>(Reporter)).Serial().Check();
  for (int32_t id : Ids) p.DWord(static_cast<uint32_t>(id));
  return p.Build(Serial);
}

// A seed whose first draw of 0..3 is (or is not) 0.
uint32_t SeedDrawingZero(bool Zero) {
  for (uint32_t s = 1;; ++s) {
    vd::Rng().Seed(s);
    if ((vd::Rng().Next(4) == 0) == Zero) return s;
  }
}

TEST(BattleObjectRequests, FightersReachedByASiegeObject) {
  struct Row {
    const char* name;
    uint8_t kind;
    uint16_t type;
    uint8_t a;
    uint8_t marks;
    int randomZero;  // -1 no draw
    bool sent;
    std::vector<int32_t> ids;
  };
  const std::vector<Row> rows = {
      {"trap on its anchor", 5, 46001, 3, 2, -1, true, {701}},
      {"not a trap", 5, 45000, 3, 2, -1, true, {}},
      {"acting on its cell", 5, 46001, 5, 4, 0, true, {702}},
      {"the hurt fighter passed over", 5, 46001, 5, 4, 1, true, {703}},
      {"not acting", 5, 46001, 5, 0, -1, true, {}},
      {"quiet battle kind", 28, 46001, 3, 2, -1, false, {}},
  };
  for (const Row& r : rows) {
    BattleStructureWorld w(r.kind, 9601);
    SiegeObject& o = w.ZoneObject(2, r.type, 8, 20, 20);
    o.ShotState = r.marks;
    o.TargetRow = 25;
    o.TargetCol = 26;
    w.Fighter(0, 700, 1, 20, 20);  // the object's own side
    w.Fighter(1, 701, 2, 20, 20);
    w.Fighter(2, 702, 2, 25, 26).TrailTicks = 1;
    w.Fighter(3, 703, 2, 25, 26);
    if (r.randomZero >= 0) vd::Rng().Seed(SeedDrawingZero(r.randomZero == 1));
    w.Take();
    SendBattleRequest(241, r.a, 2);
    const std::vector<std::string> sent = w.Take();
    if (!r.sent) {
      EXPECT_TRUE(sent.empty()) << r.name;
      continue;
    }
    ASSERT_EQ(sent.size(), 1u) << r.name;
    EXPECT_EQ(sent[0], IdsRequest(241, o.ObjectId, r.ids, SerialOf(sent[0]))) << r.name;
  }
}

// A contest's life update (169/42) starts the fighter's hit history: the
// battle steps take the change in and run it out at the 30th step. While it
// runs, a trap acting on his cell passes him over one time in four; once it
// has run out, never.
TEST(BattleObjectRequests, AFighterIsPassedOverOnlyWhileHisHitHistoryRuns) {
  BattleStructureWorld w(5, 9601);
  TQM_Fight& f = *w.fight;
  SiegeObject& o = w.ZoneObject(2, 46001, 8, 20, 20);
  o.TargetRow = 25;
  o.TargetCol = 26;
  Human& hit = w.PlayerFighter(1, 702, 300);
  hit.Camp = 2;
  hit.Row = 25;
  hit.Col = 26;
  hit.AtRest = 1;  // standing on his cell
  f.RecountFighters();
  w.Send(vdtest::PayloadBuilder().Byte(42).Int(702).Int(250).Bytes());
  // The ids request 241 sends for the trap acting on his cell (its shot
  // stage set anew, as the towers' step moves it on) when the random draw
  // would pass him over.
  const auto reported = [&] {
    o.ShotState = 4;
    vd::Rng().Seed(SeedDrawingZero(true));
    w.Take();
    SendBattleRequest(241, 5, 2);
    const std::vector<std::string> sent = w.Take();
    if (sent.size() != 1) return std::vector<int32_t>{-1};
    return sent[0] == IdsRequest(241, o.ObjectId, {702}, SerialOf(sent[0])) ? std::vector<int32_t>{702}
                                                                            : std::vector<int32_t>{};
  };
  f.RunStep();
  EXPECT_EQ(hit.Trail[0], 50) << "the change taken in";
  EXPECT_EQ(reported(), std::vector<int32_t>{}) << "passed over while the history runs";
  for (int32_t step = 2; step < 29; ++step) f.RunStep();
  EXPECT_EQ(hit.TrailTicks, 29);
  EXPECT_EQ(hit.Trail[27], 50);
  EXPECT_EQ(reported(), std::vector<int32_t>{});
  f.RunStep();
  EXPECT_EQ(hit.TrailTicks, 0) << "the history ends at 30";
  EXPECT_EQ(reported(), std::vector<int32_t>{702}) << "no longer passed over";
}

TEST(BattleObjectRequests, SiegeObjectsReachedByAnAttack) {
  BattleStructureWorld w(5, 9601);
  TQM_Fight& f = *w.fight;
  Human& own = f.PlayerTable[0];
  own.PendingAction = 2;
  const auto object = [&](int32_t I, uint16_t Type) -> SiegeObject& {
    SiegeObject& o = w.ZoneObject(I, Type, 30 + I, 40, 40 + I);
    o.InArea = 1;
    return o;
  };
  const int32_t plain = object(0, 40000).ObjectId;
  const int32_t building = object(1, 44005).ObjectId;
  object(2, 46001);                    // traps are never listed
  object(3, 45001).InArea = 0;         // out of reach
  object(4, 45001).Camp = own.Camp;    // the own side's
  object(5, 45001).State = 2;          // fallen
  object(6, 45001).Template = 0;       // no target
  const int32_t tower = object(7, 44016).ObjectId;
  w.Take();
  SendBattleRequest(242, 0, 0);
  std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], IdsRequest(242, w.kOwnId, {tower, building, plain}, SerialOf(sent[0])));

  own.PendingAction = 0;
  SendBattleRequest(242, 0, 0);
  sent = w.Take();
  ASSERT_EQ(sent.size(), 1u) << "an empty list goes out too";
  EXPECT_EQ(sent[0], IdsRequest(242, w.kOwnId, {}, SerialOf(sent[0])));
  SendBattleRequest(242, 7, 0);
  sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], IdsRequest(242, 0, {}, SerialOf(sent[0])));
  SendBattleRequest(242, 1, 0);
  EXPECT_TRUE(w.Take().empty()) << "only the client that drives the NPCs reports theirs";
}

TEST(BattleObjectRequests, StrikingFormNamesTheStruckCell) {
  BattleStructureWorld w(13, 9601);
  w.StoredObject(0, 45001, 15, 40, 41, 1, 1);
  HandleBattleMessage(240, ObjectByteRecords({}, 1));
  TQM_Fight& f = *w.fight;
  Human& own = f.PlayerTable[0];
  own.TargetRow = 40;
  own.TargetCol = 41;
  w.Take();
  SendBattleRequest(242, 0, 0);
  std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], vdtest::P()
                         .Byte(242)
                         .DWord(static_cast<uint32_t>(w.kOwnId))
                         .Serial()
                         .Check()
                         .Word(41)
                         .Word(40)
                         .Build(SerialOf(sent[0])))
      << "the column before the row";
  EXPECT_EQ(f.FlagInAreaFound, 0);
  own.TargetRow = 12;
  SendBattleRequest(242, 0, 0);
  EXPECT_TRUE(w.Take().empty()) << "no siege object on the struck cell";
}

TEST(BattleObjectRequests, MarksAndPlacedObjectsReached) {
  {
    const std::pair<uint8_t, uint8_t> quiet[] = {{28, 3}, {5, 0}};
    for (const auto& [kind, a] : quiet) {
      BattleStructureWorld w(kind, 9601);
      w.Take();
      SendBattleRequest(243, a, 2);
      EXPECT_EQ(w.Take(), std::vector<std::string>{"\xF3"}) << int(kind);
    }
    BattleStructureWorld w(5, 9601);
    SiegeObject& o = w.ZoneObject(2, 45023, 8, 20, 20);
    o.ShotState = 2;
    o.TargetRow = 31;
    o.TargetCol = 32;
    w.Take();
    SendBattleRequest(243, 3, 2);
    EXPECT_EQ(w.Take(), std::vector<std::string>{vdtest::P().Byte(243).DWord(o.ObjectId).Byte(2).Byte(31).Byte(32).Build()});
  }
  BattleStructureWorld w(8, 990300);
  TQM_Fight& f = *w.fight;
  f.PlayerTable[0].PendingAction = 3;
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < 8; ++i) {
    PlacedObject& v = w.BigObject(i, 101, 50120, 10, 10 + 2 * i, 1, 1);
    v.Present = 1;
    v.InArea = 1;
    v.Camp = 1;
    if (ids.size() < 6) ids.push_back(v.ObjectId);
  }
  w.Take();
  SendBattleRequest(246, 0, 0);
  std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], IdsRequest(246, w.kOwnId, ids, SerialOf(sent[0]))) << "six of the eight";
  for (int32_t i = 0; i < 8; ++i) f.PlacedObjects[static_cast<size_t>(i)].InArea = 0;
  SendBattleRequest(246, 0, 0);
  EXPECT_TRUE(w.Take().empty()) << "nothing when no object was reached";
}

}  // namespace battle_object_requests_test
