// The server's messages on fighters already in the battle (stance, ready,
// scores, states, cooperation skill), on formations, and on NPC fighters
// that join (creatures, mounts, companions, mercenaries) and their
// behaviour.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_input_world.h"
#include "base/frame_tick.h"
#include "battle/client/battle_receiver.h"
#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/sivo_cooperate_light.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "support/archive_writer.h"
#include "support/battle_roster_world.h"
#include "support/battle_start_writers.h"
#include "support/game_master_keys.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/temp_dir.h"
#include "support/test_gateway.h"
#include "world/people/car.h"
#include "world/people/horse.h"
#include "world/people/man.h"

namespace battle_fighter_values_test {

using vdtest::BattleRosterWorld;
using vdtest::P;
using vdtest::PayloadBuilder;

constexpr int32_t kOwn = BattleRosterWorld::kOwnId;
constexpr int32_t kMate = 6001, kFoe = 6002;
constexpr uint16_t kWolf = 41000;

int32_t NpcId(int32_t Slot, int32_t Type) {
  return 100'000'000 + Slot * 100'000 + Type;
}

// Request 227 of NPC fighter Id on its cell.
std::string PlacedRequest(int32_t Id, uint8_t Row, uint8_t Col, uint8_t Facing) {
  return P().Byte(227).DWord(static_cast<uint32_t>(Id)).Byte(Row).Byte(Col).Byte(Facing).Check().Build();
}

class FighterValues : public ::testing::Test {
 protected:
  FighterValues() {
    w.AddPlayerMan({.id = kMate, .name = GBK("张三"), .maxLife = 800});
    w.AddPlayerMan({.id = kFoe, .name = GBK("李四"), .maxLife = 300});
    w.AddFighterNpc({.type = kWolf, .name = GBK("野狼"), .maxLife = 900, .shape = 11, .life = 700});
    w.AddFighterNpc({.type = 39035, .name = GBK("守卫"), .maxLife = 100, .life = 100});
    w.AddFighterNpc({.type = 40117, .name = GBK("战马"), .maxLife = 500, .life = 400});
    w.AddFighterNpc({.type = 60236, .name = GBK("护卫"), .maxLife = 50, .life = 50});
    w.AddFighterNpc({.type = 38520, .name = GBK("影子"), .maxLife = 10, .life = 10});
    w.AddFighterNpc({.type = 42000, .name = GBK("佣兵"), .maxLife = 60, .life = 60});
  }
  ~FighterValues() override { SIVO_CooperateLight.reset(); }

  // A fresh battle of the kind (in kind 1 every start cell counts), own
  // fighter on (10, 10) in camp 1, its team-mate on (20, 20) in camp 1, a
  // foe on (30, 30) in camp 2.
  TQM_Fight& Enter(uint8_t Kind = 1) {
    if (QMFight) w.qm.LeaveBattle();
    TQM_Fight& f = w.Enter(Kind);
    f.PlayerTable[0].Row = f.PlayerTable[0].Col = 10;
    Player(1, kMate, 1, 20);
    Player(2, kFoe, 2, 30);
    return f;
  }
  Human& Player(int32_t K, int32_t Id, uint8_t Camp, uint8_t Cell) {
    Human& h = QMFight->PlayerTable[static_cast<size_t>(K)];
    h.Present = 1;
    h.ManId = h.TypeId = Id;
    h.Camp = Camp;
    h.Row = h.Col = Cell;
    QMFight->RecountFighters();
    return h;
  }
  Human& Npc(int32_t Slot, int32_t Type, uint8_t Camp) {
    Human& n = QMFight->NpcTable[static_cast<size_t>(Slot)];
    n.Present = 1;
    n.ManId = NpcId(Slot, Type);
    n.TypeId = Type;
    n.NpcDefIndex = NpcRecordIndexOf(Type);
    n.Camp = Camp;
    QMFight->RecountFighters();
    return n;
  }
  void Send(uint8_t Code, const std::string& Payload) { HandleBattleMessage(Code, Payload); }
  std::vector<std::pair<std::string, int32_t>> Notices() const {
    std::vector<std::pair<std::string, int32_t>> out;
    for (const auto& n : w.noteForm.FNotices) out.emplace_back(n.Text, n.ColourIndex);
    return out;
  }
  static std::array<int32_t, 5> KindOneCounters(const TQM_Fight& F, int32_t Row, int32_t Col) {
    constexpr std::array<std::pair<int, int>, 5> offsets = {{{0, 0}, {-2, 0}, {-1, -1}, {1, 1}, {2, 2}}};
    std::array<int32_t, 5> out{};
    for (size_t s = 0; s < offsets.size(); ++s)
      out[s] = F.CellRecord(Row + offsets[s].second, Col + offsets[s].first).SpecialFormationCount[0];
    return out;
  }

  BattleRosterWorld w;
};

TEST_F(FighterValues, StanceScoresAndTheOwnReadiness) {
  TQM_Fight& f = Enter();
  Npc(4, kWolf, 2);
  struct Case {
    int32_t id;
    uint8_t* field;
  } cases[] = {{kOwn, &f.PlayerTable[0].CommandCode},
               {kMate, &f.PlayerTable[1].CommandCode},
               {NpcId(4, kWolf), &f.NpcTable[4].CommandCode}};
  for (const Case& c : cases) {
    Send(222, PayloadBuilder().Int(c.id).Byte(8));
    EXPECT_EQ(*c.field, 8) << c.id;
  }
  Send(222, PayloadBuilder().Int(7777).Byte(9));
  Send(222, PayloadBuilder().Int(NpcId(5, kWolf)).Byte(9));
  EXPECT_EQ(f.PlayerTable[0].CommandCode, 8) << "an id naming no fighter changes nothing";

  // Whole 8-byte records only; the first match takes the score.
  Send(224, PayloadBuilder().Int(kMate).Int(120).Int(NpcId(4, kWolf)).Int(-5).Int(kFoe).Raw("\x01\x02"));
  EXPECT_EQ(f.PlayerTable[1].Score, 120);
  EXPECT_EQ(f.NpcTable[4].Score, -5);
  EXPECT_EQ(f.PlayerTable[2].Score, 0);

  const uint8_t mergedCount = f.MergedCount;
  f.MergedCount = 0;
  Send(222, PayloadBuilder().Int(kMate).Byte(11));
  EXPECT_EQ(f.PlayerTable[1].CommandCode, 8) << "nothing is searched while the capacity is 0";
  f.MergedCount = mergedCount;

  for (int n = 0; n < 20; ++n) {
    f.PlayerTable[0].Readiness = 0;
    Send(223, "");
    EXPECT_EQ(f.PlayerTable[0].Readiness, 43);
    EXPECT_GE(f.PlayerTable[0].ReadinessExact, 43.0);
    EXPECT_LE(f.PlayerTable[0].ReadinessExact, 43.0999 + 1e-9);
  }
}

TEST_F(FighterValues, StateValuesByRecordUntilABadOne) {
  TQM_Fight& f = Enter();
  Human& wolf = Npc(4, kWolf, 2);
  Human& tally = Npc(5, 57010, 2);
  auto record = [](PayloadBuilder& B, int32_t Id, uint8_t Type, uint16_t Coded) -> PayloadBuilder& {
    return B.Int(Id).Byte(Type).Word(Coded);
  };
  PayloadBuilder b;
  record(b, kMate, 3, 30000);
  record(b, kOwn, 2, 29999);
  record(b, NpcId(4, kWolf), 5, 30007);
  record(b, NpcId(5, 57010), 5, 30007);
  record(b, kMate, 28, 30001);  // no state type 28: the message ends here
  record(b, kMate, 4, 30001);
  f.PlayerTable[1].StatusCounters[3] = 9;
  Send(225, b);
  EXPECT_EQ(f.PlayerTable[1].StatusCounters[3], 0) << "coded 30000 is state 0";
  EXPECT_EQ(f.PlayerTable[0].StatusCounters[2], -1) << "coded 29999 is -1";
  EXPECT_EQ(w.role.FStatusCounters[2], -1) << "the own character's counter follows";
  EXPECT_EQ(w.role.FStatusCounters[3], 0) << "another player's state stays in the battle";
  EXPECT_EQ(f.StatusSyncWanted, 1);
  EXPECT_EQ(wolf.StatusCounters[5], 7);
  EXPECT_EQ(tally.StatusCounters[5], 0) << "types 57000..57038 keep their states";
  EXPECT_EQ(f.PlayerTable[1].StatusCounters[4], 0) << "records after the bad one are not read";

  PayloadBuilder tooLarge;
  record(tooLarge, kMate, 4, 62768);
  Send(225, tooLarge);
  EXPECT_EQ(f.PlayerTable[1].StatusCounters[4], 0) << "a value beyond 16 bits ends the message";
  PayloadBuilder largest;
  record(largest, kMate, 4, 62767);
  Send(225, largest);
  EXPECT_EQ(f.PlayerTable[1].StatusCounters[4], 32767);

  f.BattleKind = 9;
  PayloadBuilder kind9;
  record(kind9, NpcId(4, kWolf), 5, 30001);
  Send(225, kind9);
  EXPECT_EQ(wolf.StatusCounters[5], 7) << "no NPC state changes in battle kind 9";
}

TEST_F(FighterValues, AStateTenResetRestoresTheOwnCampOnce) {
  TQM_Fight& f = Enter();
  Npc(3, kCompanionFighterType, 3);
  Human& own = f.PlayerTable[0];
  own.CompanionIndex = 3;
  // State 10 on the own fighter moves it to camp 3 at its next step standing
  // with a full gauge.
  const auto confuse = [&] {
    Send(225, PayloadBuilder().Int(kOwn).Byte(10).Word(30004));
    own.AtRest = 1;
    own.Readiness = 43;
    f.StepOwnFighter();
    w.Take();
  };
  confuse();
  ASSERT_EQ(own.Camp, 3);
  ASSERT_EQ(own.SavedCamp, 1);
  const std::string reset = PayloadBuilder().Int(kMate).Byte(10).Word(30000);
  Send(225, reset);
  EXPECT_EQ(own.Camp, 1);
  EXPECT_EQ(f.State10CampSwitch, 0);
  EXPECT_EQ(w.Take(), std::vector<std::string>{P().Byte(214).DWord(kOwn).Byte(1).Check().Build()});
  Send(225, reset);
  EXPECT_TRUE(w.Take().empty()) << "once";

  // The own state ends and a right click ends the automatic fight; the next
  // state 10 switches the camp again.
  Send(225, PayloadBuilder().Int(kOwn).Byte(10).Word(30000));
  f.CancelCompanionAuto();
  confuse();
  ASSERT_EQ(own.Camp, 3);
  f.NpcTable[3].TypeId = kWolf;
  Send(225, reset);
  EXPECT_EQ(own.Camp, 3) << "only while the own companion is bound";
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(FighterValues, ACooperationSkillLightsOnceAndKeepsItsFields) {
  TQM_Fight& f = Enter();
  w.AddArt(3105, GBK("双剑合璧"));
  Send(229, PayloadBuilder().Int(kMate).Word(3105).Byte(7).Byte(8));
  const Human& mate = f.PlayerTable[1];
  EXPECT_EQ(mate.CoopSkillId, 310501);
  EXPECT_EQ(mate.CoopSkillName, GBK("双剑合璧"));
  EXPECT_EQ(mate.CoopValue1, 7);
  EXPECT_EQ(mate.CoopValue2, 8);
  ASSERT_NE(SIVO_CooperateLight, nullptr);
  const TSIVO_CooperateLight* light = SIVO_CooperateLight.get();
  SIVO_CooperateLight->FFrame = 4;

  Send(229, PayloadBuilder().Int(kOwn).Word(3106).Byte(1).Byte(2));
  EXPECT_EQ(SIVO_CooperateLight.get(), light) << "a light still playing is not restarted";
  EXPECT_EQ(SIVO_CooperateLight->FFrame, 4);
  EXPECT_EQ(f.PlayerTable[0].CoopSkillId, 310601);

  SIVO_CooperateLight.reset();
  Send(229, PayloadBuilder().Int(NpcId(1, kWolf)).Word(3105).Byte(1).Byte(2));
  EXPECT_EQ(SIVO_CooperateLight, nullptr) << "players only";
}

TEST_F(FighterValues, SpecialFormationJoinCompleteAndLeave) {
  TQM_Fight& f = Enter();
  const std::array<int32_t, 5> before = KindOneCounters(f, 10, 10);
  auto record = [](int32_t Id, uint8_t Action, uint8_t Slot, uint8_t Value) {
    return PayloadBuilder().Int(Id).Byte(Action).Byte(Slot).Byte(Value).Bytes();
  };
  const Human& own = f.PlayerTable[0];

  Send(226, record(kOwn, 1, 3, 5) + record(kFoe, 2, 9, 1));
  EXPECT_EQ(own.SpecialFormation, 412701);
  EXPECT_EQ(own.FormationSlot, 3);
  EXPECT_EQ(own.FormationValue, 5);
  EXPECT_EQ(own.FormationReady, 0);
  EXPECT_EQ(KindOneCounters(f, 10, 10), (std::array<int32_t, 5>{1, 1, 1, 1, 1}));
  EXPECT_EQ(f.PlayerTable[2].SpecialFormation, 0) << "a fighter of another camp changes nothing";
  EXPECT_TRUE(Notices().empty());

  // Completion alone (an action that neither joins nor leaves), and a join
  // that completes at once.
  Send(226, record(kOwn, 5, 9, 2) + record(kMate, 1, 9, 2));
  EXPECT_EQ(own.FormationReady, 1);
  EXPECT_EQ(f.PlayerTable[1].FormationReady, 1);
  EXPECT_EQ(KindOneCounters(f, 10, 10), (std::array<int32_t, 5>{1, 1, 1, 1, 1}));
  EXPECT_EQ(Notices(), (std::vector<std::pair<std::string, int32_t>>{{GBK("阵型成立"), 0}})) << "the own fighter only";
  Send(226, record(kOwn, 1, 9, 2));
  EXPECT_EQ(KindOneCounters(f, 10, 10), (std::array<int32_t, 5>{1, 1, 1, 1, 1})) << "a complete formation counts once";
  EXPECT_EQ(f.StanceFlag(), 1);
  EXPECT_EQ(f.StanceId(), 412701);
  EXPECT_EQ(f.StanceCount(), 2);

  Send(226, record(kOwn, 0, 4, 4));
  EXPECT_EQ(KindOneCounters(f, 10, 10), before) << "leaving gives back what joining counted";
  EXPECT_EQ(own.SpecialFormation, 0);
  EXPECT_EQ(own.CancelledFormation, 1);
  EXPECT_EQ(own.FormationReady, 0);
  EXPECT_EQ(own.FormationSlot, 4) << "the record's bytes are stored last";
  EXPECT_EQ(Notices().back(), std::make_pair(GBK("取消布阵"), 0));

  // A join while in a formation of another kind keeps the id and counts the
  // new kind's cells; an own leave without a formation ends the message
  // after its notice.
  Human& mate = f.PlayerTable[1];
  mate.FormationReady = 0;
  Send(226, record(kMate, 2, 1, 1));
  EXPECT_EQ(mate.SpecialFormation, 412701);
  EXPECT_EQ(f.CellRecord(20, 20).SpecialFormationCount[1], 1);
  Send(226, record(kOwn, 0, 0, 0) + record(kMate, 0, 0, 0));
  EXPECT_EQ(Notices().back(), std::make_pair(GBK("取消布阵"), 0));
  EXPECT_EQ(mate.SpecialFormation, 412701) << "the message ended at the own record";
}

// The overlay's pictures of the own special formation (complete, left) run
// their frames on the 80 ms ticks of the frame loop and rest on the last; a
// second completion or leave, in this battle or a later one, plays its
// picture from the start again: the left picture shows as long as the
// first time.
TEST_F(FighterValues, EachFormationPicturePlaysFromItsFirstFrame) {
  auto record = [](uint8_t Action, uint8_t Slot) {
    return PayloadBuilder().Int(kOwn).Byte(Action).Byte(Slot).Byte(0).Bytes();
  };
  for (size_t n : {2u, 3u}) w.qm.FPicTwelve[n] = std::make_unique<TMyImage>(w.qm, "T" + std::to_string(n + 1), 1);
  // 20 ms frames of the frame loop; the number of frames until Done, at most
  // 100.
  const auto framesUntil = [this](const std::function<bool()>& Done) {
    int n = 0;
    while (!Done() && n < 100) {
      FrameTick += 20;
      w.qm.RunFighterEffects();
      ++n;
    }
    return n;
  };
  struct Case {
    const char* what;
    std::string start;  // the 226 records that show the picture
    size_t picture;     // FPicTwelve index
    std::function<bool(const Human&)> done;
  } cases[] = {
      {"left", record(1, 3) + record(0, 0), 3, [](const Human& H) { return H.CancelledFormation == 0; }},
      {"complete", record(1, 9), 2, [this](const Human&) { return w.qm.FPicTwelve[2]->FFrame == 5; }},
  };
  for (const Case& c : cases) {
    std::vector<int> runs;
    for (int battle = 0; battle < 2; ++battle) {
      TQM_Fight& f = Enter();
      const Human& own = f.PlayerTable[0];
      for (int again = 0; again < 2; ++again) {
        Send(226, c.start);
        runs.push_back(framesUntil([&] { return c.done(own); }));
        Send(226, record(0, 0));
        framesUntil([&] { return own.CancelledFormation == 0; });
      }
    }
    EXPECT_GE(runs[0], 20) << c.what << ": five 80 ms steps to the last frame";
    // The 80 ms steps fall on every fifth frame: a run may start up to four
    // frames before or after the step the first one started at.
    for (size_t k = 1; k < runs.size(); ++k) EXPECT_NEAR(runs[k], runs[0], 4) << c.what << ", showing " << k + 1;
  }
}

TEST_F(FighterValues, FormationSetUpChecksTheOwnRoom) {
  struct Case {
    const char* what;
    bool room;
    std::vector<std::pair<std::string, int32_t>> notices;
    std::vector<std::string> sent;
    int32_t laid;
  } cases[] = {
      {"room", true, {{GBK("布阵成功"), 0}}, {}, 101901},
      {"no room", false, {{GBK("空间不足,布阵失败"), 0}}, {P().Byte(236).DWord(0).Check().Build()}, 0},
  };
  for (const Case& c : cases) {
    BattleRosterWorld& world = w;
    TQM_Fight& f = Enter();
    if (!c.room)
      for (int32_t r = 0; r <= f.GridMax; ++r)
        for (int32_t q = 0; q <= f.GridMax; ++q)
          if (r != 10 || q != 10) f.Grid(r, q).Usable = 0;
    world.noteForm.FNotices.clear();
    world.Take();
    f.FightersMoved = 0;
    Send(236, PayloadBuilder().Int(kMate).Int(111301).Int(kOwn).Int(101901).Int(NpcId(1, kWolf)).Int(5));
    EXPECT_EQ(Notices(), c.notices) << c.what;
    EXPECT_EQ(world.Take(), c.sent) << c.what;
    EXPECT_EQ(f.PlayerTable[0].LaidFormation, c.laid) << c.what;
    EXPECT_EQ(f.PlayerTable[1].LaidFormation, 111301) << "other players' formations stand as sent";
    EXPECT_EQ(f.FightersMoved, 1);
  }
  Send(236, PayloadBuilder().Int(kOwn).Int(0));
  EXPECT_EQ(QMFight->PlayerTable[0].LaidFormation, 0);
  EXPECT_EQ(Notices().size(), 1u) << "a dissolved own formation shows no notice";
}

TEST_F(FighterValues, FormationSkillsAndTheAnswer) {
  TQM_Fight& f = Enter();
  Human& own = f.PlayerTable[0];
  auto record = [](int32_t Id, uint16_t Fourth, uint16_t Number) {
    return PayloadBuilder().Int(Id).Word(11).Word(12).Word(13).Word(Fourth).Word(Number).Bytes();
  };
  own.LaidFormation = 101901;
  Send(238, record(kOwn, 3800, 1019) + record(kMate, 3801, 1113) + record(NpcId(1, kWolf), 1, 1) + "\x01");
  EXPECT_EQ(own.FormationSlotArts[11], 2307) << "3800 is stored as 2307";
  EXPECT_EQ(own.FormationSlotArts[2], 11);
  EXPECT_EQ(own.FormationSlotArts[4], 13);
  EXPECT_EQ(own.MemberFormation, 101901);
  EXPECT_EQ(own.LaidFormation, 101901) << "the same formation skill keeps the formation";
  EXPECT_EQ(f.PlayerTable[1].FormationSlotArts[11], 3801);
  EXPECT_EQ(f.PlayerTable[1].MemberFormation, 111301);
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(f.FightersMoved, 1);

  Send(238, record(kOwn, 0, 1113));
  EXPECT_EQ(own.LaidFormation, 0) << "another formation skill withdraws the own formation";
  EXPECT_EQ(w.Take(), std::vector<std::string>{P().Byte(236).DWord(0).Check().Build()});

  Send(237, "\x05");
  EXPECT_EQ(w.Take(), std::vector<std::string>{P().Byte(237).Byte(f.MaxStepLag).Build()});
}

TEST_F(FighterValues, AnNpcSeeksItsCampsFirstStartCell) {
  // Camp 2's start cells: (3, 3) closed, (5, 7) and (5, 9) open; camp 1's
  // (4, 4); other fighters stand everywhere else.
  struct Case {
    const char* what;
    uint16_t type;
    uint8_t camp, row, col;
    uint8_t wantRow, wantCol;
    bool reported;
  } cases[] = {
      {"no cell: the first open start cell", kWolf, 2, 0, 0, 5, 7, true},
      {"a cell of its own", kWolf, 2, 12, 13, 12, 13, false},
      {"a guard always searches", 39035, 2, 12, 13, 5, 7, true},
      {"no start cell for the camp", kWolf, 4, 0, 0, 0, 0, false},
  };
  int32_t slot = 1;
  for (const Case& c : cases) {
    TQM_Fight& f = Enter();
    f.Grid(3, 3) = BattleGridCell{0, 2, 0, 1};
    f.Grid(4, 4).StartMark = 1;
    f.Grid(5, 7).StartMark = 2;
    f.Grid(5, 9).StartMark = 2;
    for (int32_t k = 3; k < 60; ++k) Player(k, 7000 + k, 2, static_cast<uint8_t>(k % 40));
    w.Take();
    const int32_t id = NpcId(slot, c.type);
    Send(233, vdtest::NpcArrivalPayload(id, c.camp, c.row, c.col, 3));
    const Human& n = f.NpcTable[static_cast<size_t>(slot)];
    EXPECT_EQ(std::make_pair(n.Row, n.Col), std::make_pair(c.wantRow, c.wantCol)) << c.what;
    EXPECT_EQ(w.Take(), c.reported ? std::vector<std::string>{PlacedRequest(id, c.wantRow, c.wantCol, 3)}
                                   : std::vector<std::string>{})
        << c.what;
    EXPECT_EQ(n.DrawX, f.CellDrawX(c.wantRow, c.wantCol)) << c.what;
    ++slot;
  }
}

TEST_F(FighterValues, AnArrivingNpcTakesItsRecordOwnerAndProfile) {
  TQM_Fight& f = Enter();
  Human& own = f.PlayerTable[0];
  own.Facing = 6;
  f.AddNpcRd = {kWolf, GBK("狼王大人的名字超过二十字节")};
  Send(233, vdtest::NpcArrivalPayload(NpcId(2, kWolf), 2, 12, 13, 1, kMate));
  const Human& wolf = f.NpcTable[2];
  EXPECT_EQ(wolf.Present, 1);
  EXPECT_EQ(wolf.TypeId, kWolf);
  EXPECT_EQ(wolf.Name, CutFighterName(GBK("狼王大人的名字超过二十字节"))) << "the pending named NPC";
  EXPECT_EQ(wolf.Life, 700);
  EXPECT_EQ(wolf.MaxLife, 900);
  EXPECT_EQ(wolf.ShapeByte, 11);
  EXPECT_EQ(wolf.Camp, 2);
  EXPECT_EQ(wolf.Facing, 1);
  EXPECT_EQ(wolf.SpeedDivisor, 6);
  EXPECT_EQ(wolf.MoveRange, 4);
  EXPECT_EQ(wolf.OwnerIndex, 1);
  EXPECT_EQ(wolf.TargetIndex, -1);
  EXPECT_EQ(wolf.Untargetable, 0);
  EXPECT_EQ(wolf.Profile.Bytes, f.NpcProfiles[2].Bytes);
  EXPECT_EQ(f.NpcCount, 3);
  EXPECT_EQ(f.FightersMoved, 1);
  EXPECT_EQ(f.FightersChanged, 1);
  EXPECT_EQ(f.EndCheckOnArrival, 1);

  // A guard sent with facing 255 faces as the own fighter; no owner value is
  // ever given, so it keeps the ceiling of its own record.
  Send(233, vdtest::NpcArrivalPayload(NpcId(3, 60236), 1, 11, 11, 255, kOwn));
  EXPECT_EQ(f.NpcTable[3].Facing, 6);
  EXPECT_EQ(f.NpcTable[3].FaceOwnSide, 1);
  EXPECT_EQ(f.NpcTable[3].MaxLife, 50);
  EXPECT_EQ(f.NpcTable[3].Life, 0) << "a mount whose payload ends at byte 13 has no life";

  // A mount of a man on his horse takes the horse's name and its sent life.
  Tvr_Man& mate = *w.men.ManAt(w.men.IndexOfId(kMate));
  mate.FHorse = std::make_unique<Tvr_Horse>(&mate);
  mate.FHorse->SetName(GBK("赤兔"));
  Send(233, PayloadBuilder().Raw(vdtest::NpcArrivalPayload(NpcId(4, 40117), 1, 11, 12, 0, kMate)).Int(321));
  EXPECT_EQ(f.NpcTable[4].Name, GBK("赤兔"));
  EXPECT_EQ(f.NpcTable[4].Life, 321);

  // The owner's shadow takes the owner's ceiling; without its owner the
  // message ends before the fighter is placed.
  f.PlayerTable[1].MaxLife = 1234;
  Send(233, vdtest::NpcArrivalPayload(NpcId(5, 38520), 1, 12, 14, 0, kMate));
  EXPECT_EQ(f.NpcTable[5].MaxLife, 1234);
  EXPECT_EQ(f.NpcTable[5].Life, 1234);
  Send(233, vdtest::NpcArrivalPayload(NpcId(6, 38520), 1, 12, 15, 0, 999));
  EXPECT_EQ(f.NpcTable[6].MaxLife, 10);
  EXPECT_EQ(f.NpcTable[6].DrawX, 0);
}

// With the trace of a game master on (F9), an NPC fighter's arrival writes
// "npc:" with its id, its row and its column to the battle trace file.
TEST_F(FighterValues, AnArrivalIsTracedForATraceGameMaster) {
  vdtest::TempDir dir;
  dir.WriteFile("log\\ab198.txt", "");
  Enter();
  Send(233, vdtest::NpcArrivalPayload(NpcId(1, kWolf), 2, 12, 13, 1));
  EXPECT_EQ(dir.ReadFile("log/ab198.txt"), "") << "no trace without the game master's switch";
  w.stage.Stage = 3;
  Tvr_GameInputWorld input;
  vdtest::GameMasterKeys gm(kOwn);
  gm.menus().World = &input;
  uint16_t f9 = 120;
  gm.menus().KeyDown(f9, 0);
  ASSERT_EQ(w.qm.FGmTraceOn, 1);
  Send(233, vdtest::NpcArrivalPayload(NpcId(2, kWolf), 2, 12, 13, 1));
  const std::string trace = dir.ReadFile("log/ab198.txt");
  const std::string head = "npc:" + std::to_string(NpcId(2, kWolf)) + "  12  13 ";
  EXPECT_EQ(trace.substr(0, head.size()), head);
  EXPECT_EQ(trace.size(), head.size() + 10) << "the time and the line end";
}

// The capture answer (239 kind 13) sends a horse running for the nearest
// exit cell. A second battle start while the battle state is kept (209)
// clears that flight: the horse still in its slot, standing on an exit
// cell, stays in the battle over the following steps.
TEST_F(FighterValues, AHorseSentFleeingBeforeASecondStartStaysPut) {
  TQM_Fight& f = Enter(1);
  Send(233, PayloadBuilder().Raw(vdtest::NpcArrivalPayload(NpcId(4, 40117), 2, 12, 12)).Int(400));
  Human& horse = f.NpcTable[4];
  ASSERT_EQ(horse.Present, 1);
  f.Grid(horse.Row, horse.Col).ExitMark = 1;  // the map's exit cell under it
  Send(239, PayloadBuilder().Int(NpcId(4, 40117)).Byte(13));
  ASSERT_EQ(horse.FleeRow * 1000 + horse.FleeCol, horse.Row * 1000 + horse.Col) << "its goal is the exit cell";
  w.Enter(1);
  ASSERT_EQ(QMFight, &f) << "the battle state is kept";
  f.Grid(horse.Row, horse.Col).ExitMark = 1;  // the new start's map, laid out again
  for (int32_t step = 0; step < 3; ++step) f.RunStep();
  EXPECT_EQ(horse.Present, 1);
  EXPECT_EQ(horse.Escaped, 0);
}

// A talk line hides the command bar; a second battle start while the
// battle state is kept (209) ends it, so the bar's flag and the readiness
// fill start again.
TEST_F(FighterValues, ASecondStartEndsTheTalkLineShown) {
  TQM_Fight& f = Enter(3);
  f.TalkScript[0].Bytes[0] = 0xFF;  // any fighter speaks
  f.TalkScript[0].Bytes[1] = 0xFF;
  f.ScriptTimer.Restart();
  f.RunBattleScript();
  ASSERT_EQ(w.qm.TalkShowing, 1);
  w.Enter(3);
  ASSERT_EQ(QMFight, &f) << "the battle state is kept";
  EXPECT_EQ(w.qm.TalkShowing, 0);
}

TEST_F(FighterValues, ABossATauntAndThePicturesSomeArrivalsBring) {
  w.AddFighterNpc({.type = 40243, .name = GBK("巨蟒")});
  w.AddFighterNpc({.type = 60360, .name = GBK("狂徒")});
  w.AddFighterNpc({.type = 60443, .name = GBK("十二")});
  const std::string picture =
      vdtest::Pic8Entry(2, 1, 0, 0, {0, 0x07E0}, vdtest::PackRows8(2, 1, std::vector<uint8_t>(2, 1)));
  w.data.WriteFile("pic\\twelve2.mrg", vdtest::ArchiveWriter().Add("twelve_9", picture).Build());
  TQM_Fight& f = Enter();
  struct Case {
    uint16_t type;
    std::vector<std::pair<std::string, int32_t>> notices;
  } cases[] = {
      {40243, {{GBK("巨蟒 现身了,众人小心!"), 0}}},
      {60360, {{GBK("狂徒:哈哈哈,尔等今日插翅难飞!"), 0}}},
      {60443, {}},
      {kWolf, {}},
  };
  int32_t slot = 1;
  for (const Case& c : cases) {
    w.noteForm.FNotices.clear();
    Send(233, vdtest::NpcArrivalPayload(NpcId(slot++, c.type), 2, 12, 12));
    EXPECT_EQ(Notices(), c.notices) << c.type;
  }
  EXPECT_EQ(f.SnakeRunning, 1) << "the boss brings its snake pictures";
  EXPECT_NE(w.qm.FPicSnake[0], nullptr);
  EXPECT_NE(w.qm.FPicTwelve9, nullptr) << "type 60443 brings twelve_9";
  EXPECT_EQ(w.qm.FTwelve9Frame, 1);
}

TEST_F(FighterValues, TruncatedAndOutOfRangeArrivalsKeepWhatCameBefore) {
  TQM_Fight& f = Enter();
  const uint8_t npcs = f.NpcCount;
  Send(233, PayloadBuilder().Int(NpcId(7, kWolf)));
  const Human& n = f.NpcTable[7];
  EXPECT_EQ(n.Present, 1);
  EXPECT_EQ(n.Name, GBK("野狼"));
  EXPECT_EQ(n.Life, 700);
  EXPECT_EQ(n.ShapeByte, 11);
  EXPECT_EQ(n.Camp, 0) << "no camp, cell or profile from 4 bytes";
  EXPECT_EQ(f.NpcCount, npcs);

  Send(233, vdtest::NpcArrivalPayload(NpcId(8, kWolf), 2, 41, 3));
  EXPECT_EQ(f.NpcTable[8].Camp, 2);
  EXPECT_EQ(f.NpcTable[8].Row, 0) << "a row past the grid ends the message";

  Send(233, vdtest::NpcArrivalPayload(100'000'000 + 250 * 100'000 + kWolf, 2, 3, 3));
  Send(234, PayloadBuilder().Int(100'000'000 + 250 * 100'000 + 42000).Byte(5).Byte(3).Int(kOwn));
  Send(247, PayloadBuilder().Int(100'000'000 + 250 * 100'000 + kWolf).Byte(3));
  EXPECT_EQ(f.NpcCount, npcs) << "a slot above 249 ends the message";
}

TEST_F(FighterValues, AMercenaryJoinsItsOwnersCamp) {
  struct Case {
    const char* what;
    int32_t owner;
    uint8_t ownerCamp, ownerRow, ownerCol;
    uint8_t wantCamp, wantRow, wantCol;
    bool reported;
    // The mercenary arrives looking toward its owner: 4 down the screen,
    // 5 down and to the right.
    uint8_t wantFacing;
  } cases[] = {
      {"the own mercenary", kOwn, 1, 10, 10, 1, 4, 4, true, 4},
      {"another player's", kMate, 1, 4, 10, 1, 4, 4, false, 5},
      {"an owner of camp 3 searches camp 2", kMate, 3, 20, 20, 3, 5, 7, false, 4},
      {"no owner: no camp", 9999, 1, 20, 20, 0, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    TQM_Fight& f = Enter();
    f.Grid(4, 4).StartMark = 1;
    f.Grid(5, 7).StartMark = 2;
    // The owner stands where the server placed it, the team-mate in the
    // camp the server gave it.
    Send(227, PayloadBuilder().Int(c.owner == kOwn ? kOwn : kMate).Byte(c.ownerRow).Byte(c.ownerCol).Byte(6));
    Send(214, PayloadBuilder().Int(kMate).Byte(c.ownerCamp));
    f.PlayerTable[0].MercenaryIndex = -1;
    Tvr_Man& mate = *w.men.ManAt(w.men.IndexOfId(kMate));
    mate.FMercenary = std::make_unique<Tvr_Car>(&mate);
    mate.FMercenary->SetName(GBK("阿福"));
    w.Take();
    const int32_t id = NpcId(9, 42000);
    Send(234, PayloadBuilder().Int(id).Byte(5).Byte(3).Int(c.owner).Word(12).Int(345).Byte(2));
    const Human& n = f.NpcTable[9];
    EXPECT_EQ(n.Level, 12) << c.what;
    EXPECT_EQ(n.MaxLife, 700) << c.what;
    EXPECT_EQ(n.Life, 345) << c.what;
    EXPECT_EQ(n.AiMode, 2) << c.what;
    EXPECT_EQ(n.Name, c.owner == kMate ? GBK("阿福") : GBK("佣兵")) << c.what;
    EXPECT_EQ(n.Camp, c.wantCamp) << c.what;
    EXPECT_EQ(std::make_pair(n.Row, n.Col), std::make_pair(c.wantRow, c.wantCol)) << c.what;
    EXPECT_EQ(f.PlayerTable[0].MercenaryIndex, c.owner == kOwn ? 9 : -1) << c.what;
    EXPECT_EQ(n.Facing, c.wantFacing) << c.what;
    // The cell is reported before the mercenary turns toward its owner.
    EXPECT_EQ(w.Take(), c.reported ? std::vector<std::string>{PlacedRequest(id, 4, 4, 0)} : std::vector<std::string>{})
        << c.what;
  }
}

TEST_F(FighterValues, AiHostBehaviourModesAndLevels) {
  TQM_Fight& f = Enter(5);
  Human& wolf = Npc(2, kWolf, 2);
  Human& merc = Npc(3, 42000, 1);
  wolf.TargetIndex = 4;
  wolf.PendingAction = 3;
  wolf.ActionArmed = 2;
  f.SiegeObjectCount = 2;
  f.SiegeObjects[1].ShotState = 2;
  Send(235, "\x01");
  EXPECT_EQ(f.DrivesNpcs, 1);
  EXPECT_EQ(wolf.TargetIndex, -1);
  EXPECT_EQ(wolf.PendingAction, 0);
  EXPECT_EQ(wolf.ActionArmed, 0);
  EXPECT_EQ(f.SiegeObjects[1].ShotState, 0);
  Send(235, "\x02");
  EXPECT_EQ(f.DrivesNpcs, 0);
  Send(235, "");
  EXPECT_EQ(f.DrivesNpcs, 0);

  Send(247, PayloadBuilder().Int(wolf.ManId).Byte(4));
  EXPECT_EQ(wolf.AiMode, 4);
  EXPECT_EQ(wolf.Profile.Bytes, f.NpcProfiles[2].Bytes);
  Send(247, PayloadBuilder().Int(NpcId(2, kWolf + 1)).Byte(6));
  EXPECT_EQ(wolf.AiMode, 4) << "another fighter's id";

  merc.Life = 55;
  Send(248, PayloadBuilder().Int(merc.ManId).Word(20).Byte(3).Int(wolf.ManId).Word(9));
  EXPECT_EQ(merc.Level, 20);
  EXPECT_EQ(merc.AiMode, 3);
  EXPECT_EQ(merc.MaxLife, 1100);
  EXPECT_EQ(merc.Life, 55);
  EXPECT_EQ(merc.Name, GBK("佣兵"));
  EXPECT_EQ(wolf.Level, 0) << "13 bytes hold one record";
}

TEST_F(FighterValues, StatesFormationsAndArrivalsOverTheGateway) {
  vdtest::TestGateway gw;
  auto run = [&](const std::function<bool()>& done) { return vdtest::RunClientUntil(w.stage, w.ui.host(), done); };
  ASSERT_TRUE(vdtest::ConnectThroughHandshake(gw, w.stage, w.ui.host()));

  gw.SendMessage(209, vdtest::BattleStartPayload(1, 400, 0x0102));
  ASSERT_TRUE(run([&] { return QMFight != nullptr; }));
  TQM_Fight& f = *QMFight;
  f.AreaExtentX = 1000;
  f.AreaExtentY = 16 * 40;
  f.LayoutCells();
  f.Grid(10, 10) = BattleGridCell{1, 0, 0, 1};
  f.Grid(5, 7) = BattleGridCell{1, 2, 0, 1};
  gw.SendMessage(220, vdtest::RosterPayload({{.id = kOwn, .camp = 1, .row = 10, .col = 10, .life = 90},
                                             {.id = kMate, .camp = 1, .row = 6, .col = 6, .life = 80}}));
  ASSERT_TRUE(run([&] { return f.PlayerTable[1].Present == 1; }));

  std::vector<std::string> got;
  auto collect = [&](uint8_t Code, size_t Count) {
    return run([&] {
      for (const auto& r : gw.TakeReceived())
        if (!r.Bytes().empty() && static_cast<uint8_t>(r.Bytes()[0]) == Code) got.push_back(r.Bytes());
      return got.size() >= Count;
    });
  };
  const int32_t wolf = NpcId(1, kWolf);
  gw.SendMessage(233, vdtest::NpcArrivalPayload(wolf, 2, 0, 0, 3));
  ASSERT_TRUE(collect(227, 1));
  EXPECT_EQ(got.back(), PlacedRequest(wolf, 5, 7, 3));
  EXPECT_EQ(f.NpcTable[1].Name, GBK("野狼"));

  // Only the own cell is open: no room for the own formation.
  gw.SendMessage(236, PayloadBuilder().Int(kOwn).Int(101901));
  ASSERT_TRUE(collect(236, 2));
  EXPECT_EQ(got.back(), P().Byte(236).DWord(0).Check().Build());
  EXPECT_EQ(Notices().back(), std::make_pair(GBK("空间不足,布阵失败"), 0));

  f.PlayerTable[0].CompanionIndex = 2;
  f.NpcTable[2].TypeId = kCompanionFighterType;
  // State 10 moves the own fighter to camp 3 once it is ready; its end gives
  // the camp back and tells the server.
  gw.SendMessage(225, PayloadBuilder().Int(kOwn).Byte(10).Word(30004));
  ASSERT_TRUE(run([&] { return f.PlayerTable[0].StatusCounters[10] == 4; }));
  f.PlayerTable[0].AtRest = 1;
  f.PlayerTable[0].Readiness = 43;
  f.StepOwnFighter();
  ASSERT_EQ(f.PlayerTable[0].Camp, 3);
  ASSERT_TRUE(collect(214, 3));
  gw.SendMessage(225, PayloadBuilder().Int(kMate).Byte(10).Word(30000));
  ASSERT_TRUE(collect(214, 4));
  EXPECT_EQ(got.back(), P().Byte(214).DWord(kOwn).Byte(1).Check().Build());
  EXPECT_EQ(f.PlayerTable[0].Camp, 1);

  // The own mercenary takes the first start cell of the own camp, reports
  // it, and looks toward the own fighter below it.
  f.Grid(4, 4) = BattleGridCell{1, 1, 0, 1};
  const int32_t merc = NpcId(3, 42000);
  gw.SendMessage(234, PayloadBuilder().Int(merc).Byte(5).Byte(3).Int(kOwn).Word(12).Int(345).Byte(2));
  ASSERT_TRUE(collect(227, 5));
  EXPECT_EQ(got.back(), PlacedRequest(merc, 4, 4, 0));
  EXPECT_EQ(f.NpcTable[3].Facing, 4);
}

}  // namespace battle_fighter_values_test
