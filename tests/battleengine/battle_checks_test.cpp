// The battle-time checks other windows ask and the server's marks and
// effects of the battle's fighters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/engine/battle_checks.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/request_rows.h"
#include "support/request_world.h"

namespace battle_checks_test {

// The message log and the own character; a battle on demand.
struct ChecksWorld {
  vdtest::RequestWorld w;
  // Owns the fight, while the global QMFight only borrows a raw pointer to it.
  std::unique_ptr<TQM_Fight> f;
  // Starts the one battle of this world with three present players in slots 0 to 2, whose ids are
  // 1000 to 1002, and publishes it through QMFight. Before the first call the tests run as if no
  // battle exists.
  TQM_Fight& Battle(uint8_t Kind) {
    f = std::make_unique<TQM_Fight>();
    f->BattleKind = Kind;
    f->MergedCount = 3;
    for (int32_t i = 0; i < 3; ++i) {
      Human& h = f->PlayerTable[static_cast<size_t>(i)];
      h.Present = 1;
      h.ManId = 1000 + i;
    }
    QMFight = f.get();
    return *f;
  }
  // The body runs before the members are destroyed, so the global is cleared while the fight still
  // exists and the next test starts without a battle.
  ~ChecksWorld() { QMFight = nullptr; }
  // Empties the log after copying it, so a comparison covers just the notices since the previous
  // call.
  std::vector<std::string> Notices() {
    std::vector<std::string> n = vdtest::NoticeTexts(w);
    w.noteForm.FNotices.clear();
    return n;
  }
};

TEST(BattleTimeChecks, UseRefusalByModeAndKind) {
  struct Row {
    int32_t kind;  // -1: no battle
    int32_t mode;
    bool refused;
    std::vector<std::string> notices;
  };
  // The same kind can differ by mode: kind 6 is refused in mode 1 but allowed in mode 5. A refusal
  // can also be silent, as in mode 3 without a battle.
  const std::vector<Row> rows = {
      {-1, 0, true, {GBK("非战斗中,无法使用")}},
      {4, 0, false, {}},
      {-1, 1, false, {}},
      {6, 1, true, {GBK("武林大会,无法使用")}},
      {10, 1, true, {GBK("门派比武,无法使用")}},
      {32, 1, true, {GBK("模拟比武,无法使用")}},
      {18, 1, false, {}},
      {-1, 2, false, {}},
      {5, 2, false, {}},
      {3, 2, true, {GBK("非总坛战,无法使用")}},
      {-1, 3, true, {}},
      {3, 3, false, {}},
      {6, 4, true, {GBK("武林大会,无法使用")}},
      {10, 4, false, {}},
      {6, 5, false, {}},
  };
  for (const Row& r : rows) {
    // A fresh world for each row keeps the battle and notices of one row out of the next.
    ChecksWorld s;
    // The guard matters because -1 cast to uint8_t would become battle kind 255.
    if (r.kind >= 0) s.Battle(static_cast<uint8_t>(r.kind));
    EXPECT_EQ(BattleUseRefusal(r.mode), r.refused) << "kind " << r.kind << " mode " << r.mode;
    EXPECT_EQ(s.Notices(), r.notices) << "kind " << r.kind << " mode " << r.mode;
  }
}

TEST(BattleTimeChecks, ServerMarksAndStatusFlags) {
  ChecksWorld s;
  SetFighterServerMark(1001, 1);  // no battle: nothing
  TQM_Fight& f = s.Battle(18);
  SetFighterServerMark(1001, 1);
  EXPECT_EQ(f.PlayerTable[1].ServerMark, 0);
  EXPECT_EQ(s.Notices(), std::vector<std::string>{GBK("武林大会,无法使用")});
  EXPECT_FALSE(BattleUseRefusal(1)) << "while the item use in kind 18 is not refused";

  f.BattleKind = 3;
  SetFighterServerMark(1001, 5);
  EXPECT_EQ(f.PlayerTable[1].ServerMark, 5);
  // The mark is 5 at this point, so reading 0 afterwards proves a write and not an ignored call.
  SetFighterServerMark(1001, 2);
  EXPECT_EQ(f.PlayerTable[1].ServerMark, 0) << "value 2 stores 0";
  SetFighterServerMark(1002, 1);
  SetFighterServerMark(4242, 1);  // nobody
  // Written directly, because the setter would turn a 2 into 0. The advance below must move 1 to 2
  // and leave 0 and 2 as they are.
  f.PlayerTable[0].ServerMark = 2;
  AdvanceServerMarks();
  EXPECT_EQ(f.PlayerTable[2].ServerMark, 2);
  EXPECT_EQ(f.PlayerTable[1].ServerMark, 0);
  EXPECT_EQ(f.PlayerTable[0].ServerMark, 2);
  f.PlayerTable[2].ServerMark = 1;
  // In this kind the advance is refused with a notice, so the mark set to 1 above stays 1.
  f.BattleKind = 32;
  AdvanceServerMarks();
  EXPECT_EQ(f.PlayerTable[2].ServerMark, 1);
  EXPECT_EQ(s.Notices(), std::vector<std::string>{GBK("模拟比武,无法使用")});

  SetFighterStatusFlag(1002, 1, 21);
  SetFighterStatusFlag(1002, 3, 27);
  SetFighterStatusFlag(1002, 1, 20);
  SetFighterStatusFlag(1002, 1, 28);
  EXPECT_EQ(f.PlayerTable[2].StatusCounters[21], 1);
  EXPECT_EQ(f.PlayerTable[2].StatusCounters[27], 0);
  EXPECT_EQ(f.PlayerTable[2].StatusCounters[20], 0) << "indices outside 21..27 change nothing";
  // Set by hand so that the clearing call has something to clear; the earlier call with value 3
  // left it at 0.
  f.PlayerTable[2].StatusCounters[27] = 1;
  SetFighterStatusFlag(1002, 0, 27);
  EXPECT_EQ(f.PlayerTable[2].StatusCounters[27], 0);
}

TEST(BattleTimeChecks, FighterEffectList) {
  ChecksWorld s;
  TQM_Fight& f = s.Battle(3);
  // Gives 100700123: the hundred-thousands above 100000000 name the NPC slot, here 7, and the last
  // digits do not affect it.
  const int32_t npcId = 100000000 + 7 * 100000 + 123;
  Human& npc = f.NpcTable[7];
  npc.Present = 1;
  npc.ManId = npcId;
  // One record is nine bytes: the kind, then the fighter id and the value with four bytes each.
  const auto rec = [](uint8_t Kind, int32_t Id, int32_t Value) {
    return std::string(vdtest::PayloadBuilder().Byte(Kind).Int(Id).Int(Value));
  };
  // The tail holds kind 1 and three of the four id bytes of 1001, so reading past the end would
  // show up in that player's slot C. Its length is passed explicitly because it ends in a zero
  // byte.
  ApplyFighterEffectList(rec(1, npcId, 40) + rec(7, 1001, 1) + rec(2, 1001, 50) + rec(24, 1002, 60) +
                         rec(1, 100000000 + 250 * 100000, 1) + rec(3, 4242, 9) + rec(3, 1000, 70) +
                         std::string("\x01\xE9\x03\x00", 4));
  EXPECT_EQ(npc.TrailFlag, 33);
  EXPECT_EQ(npc.EffectKindC, 1);
  EXPECT_EQ(npc.EffectTicksC, 0) << "an NPC's slot C starts without its counter";
  EXPECT_EQ(npc.EffectValueC, 40);
  const Human& p1 = f.PlayerTable[1];
  EXPECT_EQ(p1.TrailFlag, 0) << "kind 7 changed nothing";
  // Kinds 1 to 3 store the codes 33 to 35, but kind 24 stores 59, so one fixed offset does not
  // cover every kind.
  EXPECT_EQ(p1.EffectCodeD, 34);
  EXPECT_EQ(p1.EffectKindD, 2);
  EXPECT_EQ(p1.EffectTicksD, 1);
  EXPECT_EQ(p1.EffectValueD, 50);
  const Human& p2 = f.PlayerTable[2];
  EXPECT_EQ(p2.EffectCodeF, 59);
  EXPECT_EQ(p2.EffectTicksF, 1);
  EXPECT_EQ(p2.EffectValueF, 60);
  EXPECT_EQ(f.PlayerTable[0].EffectCodeE, 35) << "records after unknown fighters still apply";
  EXPECT_EQ(f.PlayerTable[0].EffectValueE, 70);
  EXPECT_EQ(p1.EffectKindC, 0) << "the cut-off tail is not read";

  ApplyFighterEffectList(rec(1, 1001, 80));
  EXPECT_EQ(p1.TrailFlag, 33);
  EXPECT_EQ(p1.EffectTicksC, 1) << "a player's slot C starts its counter";
  // The leading byte 0x14 is the sub-code 20; the records follow it in the same layout as in the
  // direct calls.
  s.w.stage.DispatchMessage(189, std::string(1, '\x14') + rec(2, 1002, 90));
  EXPECT_EQ(p2.EffectValueD, 90) << "the server's message 189 sub-code 20 carries the list";
}

TEST(BattleTimeChecks, TurnGrantBattleAndWeather) {
  ChecksWorld s;
  // Set before any battle exists, so the first refusal can only come from the missing battle.
  s.w.role.FTurnGrantBattle = 1;
  EXPECT_FALSE(IsTurnGrantBattle()) << "no battle";
  TQM_Fight& f = s.Battle(5);
  EXPECT_TRUE(IsTurnGrantBattle());
  f.BattleKind = 11;
  EXPECT_FALSE(IsTurnGrantBattle());
  // Back to the accepted kind, so that the cleared flag alone explains the last refusal.
  f.BattleKind = 5;
  s.w.role.FTurnGrantBattle = 0;
  EXPECT_FALSE(IsTurnGrantBattle());

  // Both ends of 5625 to 5640 count. The last case uses 5630, inside the range, so its 0 comes
  // from the first argument being 4.
  EXPECT_EQ(BattleWeatherKind(3, 5625), 3);
  EXPECT_EQ(BattleWeatherKind(3, 5640), 3);
  EXPECT_EQ(BattleWeatherKind(3, 5624), 0);
  EXPECT_EQ(BattleWeatherKind(3, 5641), 0);
  EXPECT_EQ(BattleWeatherKind(4, 5630), 0);
}

}  // namespace battle_checks_test
