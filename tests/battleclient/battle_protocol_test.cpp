// The battle protocol's shared pieces: the payload readers, the state-bit
// masks, the receiver's flags and man states, the request sender's bytes and
// gates, and one battle over the loopback gateway.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/frame_tick.h"
#include "battle/client/battle_receiver.h"
#include "battle/client/battle_request.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "net/commute.h"
#include "net/protocol_profile.h"
#include "platform/range_error.h"
#include "support/battle_start_writers.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/test_gateway.h"
#include "support/trigger_world.h"
#include "world/own/role.h"

namespace battle_protocol_test {

using vdtest::Bytes;

// Both readers take the low byte first and need the full width: fewer than two bytes give a word
// of 0, fewer than four an integer of 0, and neither raises. The flag reader differs: it raises on
// an empty payload.
TEST(BattleCodecs, ReadersAndWriters) {
  struct Row {
    std::string bytes;
    uint16_t word;
    int32_t int32;
  };
  // The three-byte row tells the two readers apart: 34 12 00 holds a whole word, 0x1234, but is
  // one byte short of an integer and reads 0. In the five-byte row the trailing 0x99 belongs to
  // neither value.
  const Row rows[] = {
      {Bytes({0xFF, 0xFF, 0xFF, 0xFF}), 0xFFFF, -1},
      {Bytes({0x34, 0x12, 0x00}), 0x1234, 0},
      {Bytes({0x01}), 0, 0},
      {"", 0, 0},
      {Bytes({0x78, 0x56, 0x34, 0x12, 0x99}), 0x5678, 0x12345678},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(ReadPayloadWord(r.bytes), r.word) << r.bytes.size();
    EXPECT_EQ(ReadPayloadInt32(r.bytes), r.int32) << r.bytes.size();
  }
  EXPECT_TRUE(ReadPayloadBool(Bytes({1})));
  // A flag byte is true when it equals 1, not when it is nonzero, so 2 reads as false.
  EXPECT_FALSE(ReadPayloadBool(Bytes({2})));
  EXPECT_THROW(ReadPayloadBool(""), vd::RangeError);
  EXPECT_EQ(WritePayloadBool(true), Bytes({1}));
  EXPECT_EQ(WritePayloadBool(false), Bytes({0}));
  EXPECT_EQ(PackPayloadWord(0x1234), Bytes({0x34, 0x12}));
  EXPECT_EQ(PackPayloadDWord(-1), Bytes({0xFF, 0xFF, 0xFF, 0xFF}));

  // Fields at an offset: words and integers cut short read 0, single bytes
  // past the end raise.
  const std::string payload = Bytes({9, 0x34, 0x12, 7});
  EXPECT_EQ(PayloadByteAt(payload, 3), 7);
  EXPECT_THROW(PayloadByteAt(payload, 4), vd::RangeError);
  EXPECT_EQ(PayloadWordAt(payload, 1), 0x1234);
  // Offset 3 leaves one byte, too few for a word; offset 1 leaves three, too few for an integer;
  // offset 10 lies past the end altogether and still gives 0.
  EXPECT_EQ(PayloadWordAt(payload, 3), 0);
  EXPECT_EQ(PayloadInt32At(payload, 1), 0);
  EXPECT_EQ(PayloadInt32At(payload, 10), 0);
}

TEST(BattleCodecs, StateBitMasks) {
  struct Row {
    int32_t type, bits;
    bool set;
  };
  // Types 15, 0, 28 and -1 stay false with all sixteen bits set, so no bit of the field stands for
  // them. The last row sets a bit that belongs to another state: 0x0100 is state 6 in the roster
  // messages, not state 3.
  const Row rows[] = {{15, 0xFFFF, false}, {21, 1, true},       {5, 1, true},        {1, 0x0010, true},
                      {14, 0x8000, true},  {16, 0x4000, true},  {27, 0x0040, true},  {27, 0x0080, false},
                      {0, 0xFFFF, false},  {28, 0xFFFF, false}, {-1, 0xFFFF, false}, {3, 0x0100, false}};
  for (const Row& r : rows) EXPECT_EQ(TestStateBit(r.type, r.bits), r.set) << r.type << " " << r.bits;
}

class BattleProtocol : public ::testing::Test {
 protected:
  // The global QM points at the fixture's own TQM while a test runs. The destructor leaves the
  // battle first and clears the pointer afterwards, while qm is still alive.
  BattleProtocol() {
    w.SetOwn(5000);
    QM = &qm;
  }
  ~BattleProtocol() override {
    qm.LeaveBattle();
    QM = nullptr;
  }
  // Starts a battle the way the server does, with message 209, and hands back the fight it
  // created. Take throws away whatever the start itself sent, so later checks see just the test's
  // own requests.
  TQM_Fight& Enter(uint8_t Kind = 4) {
    w.stage.DispatchMessage(209, vdtest::BattleStartPayload(Kind, 0, 0x1234));
    w.Take();
    return *QMFight;
  }

  vdtest::TriggerWorld w;
  TQM qm;
};

TEST_F(BattleProtocol, TheReceiverMarksTheStateBeforeEveryMessage) {
  HandleBattleMessage(218, "");
  EXPECT_EQ(QMFight, nullptr);

  TQM_Fight& f = Enter();
  for (uint8_t code : {uint8_t{199}, uint8_t{218}, uint8_t{253}, uint8_t{198}}) {
    // The three flags are set to the opposite of what is expected before every message, so a value
    // left by the previous round cannot pass the check.
    f.RebuildWanted = 0;
    f.FightersChanged = 1;
    f.EndCheckOnArrival = 1;
    HandleBattleMessage(code, Bytes({1, 2}));
    EXPECT_EQ(f.RebuildWanted, 1) << int(code);
    EXPECT_EQ(f.FightersChanged, 0) << int(code);
    EXPECT_EQ(f.EndCheckOnArrival, 0) << int(code);
  }
}

TEST_F(BattleProtocol, FighterLookupsAndManStates) {
  TQM_Fight& f = Enter();
  f.PlayerTable[3].Present = 1;
  f.PlayerTable[3].ManId = 6001;
  f.NpcTable[12].Present = 1;
  f.NpcTable[12].ManId = 101'234'567;
  EXPECT_EQ(FindPlayerFighter(f, 6001), 3);
  EXPECT_EQ(FindPlayerFighter(f, 6002), -1);
  // With MergedCount at 3 the search ends before entry 3, so the id is not found although the
  // entry still holds it.
  f.MergedCount = 3;
  EXPECT_EQ(FindPlayerFighter(f, 6001), -1) << "entries past the capacity are not searched";
  // An NPC id carries its slot: (101,234,567 - 100,000,000) / 100,000 gives 12. The id one higher
  // leads to the same slot, so the lookup must also compare the stored id. By the same sum
  // 125,000,001 gives 250, one past the last slot.
  EXPECT_EQ(FindNpcFighter(f, 101'234'567), 12);
  EXPECT_EQ(FindNpcFighter(f, 101'234'568), -1) << "the slot holds another id";
  EXPECT_EQ(FindNpcFighter(f, 6001), -1);
  EXPECT_THROW(NpcSlotOfId(125'000'001), vd::RangeError) << "slot 250";

  // The man of player entry 3 carries states 21..27; 2 leaves a state alone.
  Tvr_Man* man = w.men.ManAt(w.men.AddMan(6001));
  ASSERT_NE(man, nullptr);
  // Position i stands for state 21 + i: the 1 sets state 21, the 0 clears state 22 from 5, and the
  // 2 leaves state 23 at 7.
  man->FExtraStates = {1, 0, 2, 1, 1, 0, 0};
  f.PlayerTable[3].StatusCounters[21] = 0;
  f.PlayerTable[3].StatusCounters[22] = 5;
  f.PlayerTable[3].StatusCounters[23] = 7;
  CopyManStateFlags(3);
  EXPECT_EQ(f.PlayerTable[3].StatusCounters[21], 1);
  EXPECT_EQ(f.PlayerTable[3].StatusCounters[22], 0);
  EXPECT_EQ(f.PlayerTable[3].StatusCounters[23], 7);
  // A fighter whose man is not on the map keeps its states.
  f.PlayerTable[4].ManId = 7777;
  f.PlayerTable[4].StatusCounters[21] = 3;
  CopyManStateFlags(4);
  EXPECT_EQ(f.PlayerTable[4].StatusCounters[21], 3);
}

TEST_F(BattleProtocol, RequestBytes) {
  SendBattleRequest(210, 0, 0);
  EXPECT_TRUE(w.Take().empty()) << "no battle, nothing sent";

  TQM_Fight& f = Enter();
  // Request 210 ends with GridMax + 1, so 250 goes out as 0xFB (251), which still fits its byte.
  f.GridMax = 250;
  f.DrivesNpcs = 1;
  f.PlayerTable[0].ManId = 5000;
  f.PlayerTable[0].Row = 17;
  f.PlayerTable[0].Col = 31;
  f.PlayerTable[0].Facing = 3;
  f.NpcTable[2].ManId = 100'200'050;
  f.NpcTable[2].Row = 4;
  f.NpcTable[2].Col = 5;
  f.NpcTable[2].Facing = 6;
  struct Row {
    uint8_t code, a;
    int32_t b;
    std::string sent;
  };
  // For request 227, a = 0 reports the own entry and a = 1 the NPC in slot b. An empty string
  // stands for a code that sends nothing.
  const Row rows[] = {
      {210, 0, 0, Bytes({210, 0x34, 0x12, 0, 0, 0xFB})},
      {220, 0, 0, Bytes({220})},
      {226, 0, 0, Bytes({226})},
      {235, 0, 0, vdtest::P().Byte(235).Byte(1).Check().Build()},
      {238, 0, 0, vdtest::P().Byte(238).Check().Build()},
      {227, 0, 0, vdtest::P().Byte(227).DWord(5000).Byte(17).Byte(31).Byte(3).Check().Build()},
      {227, 1, 2, vdtest::P().Byte(227).DWord(100'200'050).Byte(4).Byte(5).Byte(6).Check().Build()},
      {213, 0, 0, ""},
      {250, 0, 0, ""},
      {209, 0, 0, ""},
  };
  for (const Row& r : rows) {
    SendBattleRequest(r.code, r.a, r.b);
    const std::vector<std::string> sent = w.Take();
    EXPECT_EQ(sent, r.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.sent}) << int(r.code);
  }
  EXPECT_THROW(SendBattleRequest(227, 1, 250), vd::RangeError);
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(BattleProtocol, SetupAndStatusReports) {
  TQM_Fight& f = Enter(1);
  f.GridMax = 10;
  const std::string head = vdtest::P().Byte(217).Word(0x1234).Check().Build();
  SendBattleRequest(217, 0, 0);
  EXPECT_EQ(w.Take(), std::vector<std::string>{head}) << "no escape points: three bytes";
  // Column 3 before column 4 whatever the rows; only usable exit cells.
  f.Grid(9, 3) = BattleGridCell{1, 0, 1, 1};
  f.Grid(2, 4) = BattleGridCell{1, 0, 1, 1};
  // This cell and the next two must be left out: one has 0 in its first field, one has 2 in its
  // third, and column 11 lies past GridMax 10. The two usable cells go out as row, column pairs.
  f.Grid(0, 3) = BattleGridCell{0, 0, 1, 1};
  f.Grid(5, 5) = BattleGridCell{1, 0, 2, 1};
  f.Grid(4, 11) = BattleGridCell{1, 0, 1, 1};
  SendBattleRequest(217, 0, 0);
  EXPECT_EQ(w.Take(), std::vector<std::string>{head + Bytes({9, 3, 2, 4})});
  f.BattleKind = 14;
  f.MapId = 1739700;
  SendBattleRequest(217, 0, 0);
  EXPECT_TRUE(w.Take().empty());

  f.ScenarioByte = 6;
  // Steps four and two action frames apart: request 237 reports the longer lag.
  w.ui.host().Advance(75 * 4 + 20);
  f.FrameStep();
  // The 20 ms left over from the first step do not make up another 75 ms frame: 20 + 150 is still
  // two frames. The lags are therefore 4 and 2, and 237 reports 4.
  w.ui.host().Advance(75 * 2);
  f.FrameStep();
  w.Take();
  struct Row {
    uint8_t kind, code;
    std::string sent;
  };
  const Row rows[] = {
      {27, 219, Bytes({219, 6})}, {28, 219, ""}, {19, 219, ""}, {28, 218, ""}, {4, 237, Bytes({237, 4})}};
  for (const Row& r : rows) {
    f.BattleKind = r.kind;
    SendBattleRequest(r.code, 0, 0);
    EXPECT_EQ(w.Take(), r.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.sent})
        << int(r.code) << " in kind " << int(r.kind);
  }
  f.AddNpcRd.TypeId = 60001;
  f.PlayerTable[0].Facing = 5;
  SendBattleRequest(233, 1, 0);
  const std::vector<std::string> sent = w.Take();
  EXPECT_EQ(sent, std::vector<std::string>{
                      vdtest::P().Byte(233).DWord(60001).Byte(1).Byte(0).Byte(0).Byte(5).Serial().Check().Build(
                          w.sender.GetSerial())});
}

// The start of a map object's war (209 naming the war effect) keeps the
// war's mode as the scenario byte of battle kinds 1, 4, 8 and 12, and request
// 219 reports it; the option byte before the mode is not it, and other kinds
// report 0.
TEST_F(BattleProtocol, TheWarStartGivesRequest219ItsScenarioByte) {
  TKeld_War& war = w.War(12);
  // Option and Mode hold different values so that reading the wrong byte shows up as 3 instead of
  // 7.
  war.Option = 3;
  war.Mode = 7;
  struct Row {
    uint8_t kind, scenario;
  };
  for (const Row& r : {Row{1, 7}, Row{4, 7}, Row{8, 7}, Row{12, 7}, Row{5, 0}, Row{13, 0}}) {
    w.stage.DispatchMessage(209, vdtest::BattleStartPayload(r.kind, 0, 0x1234, 0, 12));
    ASSERT_NE(QMFight, nullptr) << int(r.kind);
    w.Take();
    SendBattleRequest(219, 0, 0);
    EXPECT_EQ(w.Take(), std::vector<std::string>{Bytes({219, r.scenario})}) << "kind " << int(r.kind);
    qm.LeaveBattle();
  }
}

TEST_F(BattleProtocol, TheTurnGrantGateAndTheCellRequestItem) {
  TQM_Fight& f = Enter();
  Human& own = f.PlayerTable[0];
  vr_Role1->FTurnGrantBattle = 1;
  own.TurnGranted = 0;
  // In a turn-grant battle the gate closes without a grant and consumes the one it lets through,
  // so one grant pays for one request. With FTurnGrantBattle at 0 it passes although no grant is
  // left.
  EXPECT_FALSE(PassTurnGrantGate());
  EXPECT_EQ(own.TurnGranted, 0);
  own.TurnGranted = 1;
  EXPECT_TRUE(PassTurnGrantGate());
  EXPECT_EQ(own.TurnGranted, 0) << "the grant is used up";
  own.SpeedDivisor = 1;
  own.SavedSpeed = 9;
  RestoreTurnGrantSpeed();
  EXPECT_EQ(own.SpeedDivisor, 9);
  vr_Role1->FTurnGrantBattle = 0;
  EXPECT_TRUE(PassTurnGrantGate());

  f.BattleKind = 14;
  f.MapId = 1739700;
  EXPECT_TRUE(CellRequestAllowed()) << "without item 58994";
  qm.LeaveBattle();
  EXPECT_FALSE(CellRequestAllowed()) << "without a battle";
}

TEST_F(BattleProtocol, ABattleOverTheGateway) {
  vdtest::TestGateway gw;
  Tvr_Commute& c = w.stage.Commute();
  UpdateFrameTick();
  c.Connect(gw.Address(), gw.Port());
  ASSERT_TRUE(gw.Accept());
  auto run = [&](const std::function<bool()>& done) { return vdtest::RunClientUntil(w.stage, w.ui.host(), done); };
  ASSERT_TRUE(run([&] { return c.FGameConnected; }));
  gw.SendHandshake(Bytes({0x21, 0x43, 0x65, 0x07}));
  ASSERT_TRUE(run([&] { return !c.FHandshakePending; }));

  gw.SendMessage(209, vdtest::BattleStartPayload(4, 400, 0x0102));
  ASSERT_TRUE(run([&] { return QMFight != nullptr; }));
  EXPECT_EQ(qm.FBattleId, 0x0102);
  EXPECT_EQ(w.scene.FSceneKind, 2);
  // Cleared here so that the 1 awaited below can come from message 198 alone and not from the
  // battle's start.
  QMFight->RebuildWanted = 0;
  gw.SendMessage(198, Bytes({1}));
  ASSERT_TRUE(run([&] { return QMFight->RebuildWanted == 1; }));

  QMFight->GridMax = 99;
  SendBattleRequest(210, 0, 0);
  std::vector<std::string> got;
  ASSERT_TRUE(run([&] {
    // Other requests may arrive too, so the code byte is filtered. The cast matters where char is
    // signed: there the byte 210 would compare as -46 and never match.
    for (const auto& r : gw.TakeReceived())
      if (!r.Bytes().empty() && static_cast<uint8_t>(r.Bytes()[0]) == 210) got.push_back(r.Bytes());
    return !got.empty();
  }));
  EXPECT_EQ(got[0], Bytes({210, 0x02, 0x01, 0, 0, 100}));
}

}  // namespace battle_protocol_test
