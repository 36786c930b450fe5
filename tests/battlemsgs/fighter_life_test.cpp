// Message 169's fighter updates: inner force, life of players and NPCs,
// poison, role kinds, the kill tally and the state marks and labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "data/contest_tables.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/battle_event_world.h"
#include "support/payload_builder.h"

namespace battlemsgs_life {

using vdtest::BattleEventWorld;
using vdtest::PayloadBuilder;

// The same value, 1500, goes through both sub-codes: 29 stores 1000 and 41 stores 1500. The third
// row shows that 29 leaves a value below the cap as it is.
TEST(InnerForce, SubCode29CapsAt1000And41DoesNot) {
  struct Row {
    uint8_t sub;
    uint16_t value;
    int32_t expected;
  };
  for (const Row& row : {Row{29, 1500, 1000}, Row{41, 1500, 1500}, Row{29, 999, 999}}) {
    BattleEventWorld w;
    w.Battle();
    // The own fighter stands in slot 1, so code that simply took the first slot would fail here.
    // The check at the end of the loop makes sure that slot 0 was not written.
    w.PlayerFighter(0, 7, 10);  // another fighter first
    Human& own = w.PlayerFighter(1, BattleEventWorld::kOwnId, 10);
    w.Send(PayloadBuilder().Byte(row.sub).Word(row.value));
    EXPECT_EQ(own.InnerForce, row.expected) << int(row.sub) << " " << row.value;
    EXPECT_EQ(w.fight->PlayerTable[0].InnerForce, 0);
  }
  BattleEventWorld w;
  EXPECT_NO_THROW(w.Send(PayloadBuilder().Byte(29).Word(5))) << "nothing without a battle";
}

TEST(FighterLife, PlayerHurtHealedAndFromZero) {
  BattleEventWorld w;
  TQM_Fight& f = w.Battle();
  Human& a = w.PlayerFighter(0, 11, 100);
  Human& b = w.PlayerFighter(1, 12, 0);
  // This fighter shares id 12 with the second player but stands in the merged table, which has to
  // follow the same life update.
  Human& merged = w.MergedFighter(7, 12, 0);
  // Sub-code 30 packs entries of an int id and a word life, so one message updates both players.
  w.Send(PayloadBuilder().Byte(30).Int(11).Word(60).Int(12).Word(80));
  EXPECT_EQ(a.Life, 60);
  EXPECT_EQ(a.ReactionCounter, 1) << "the hurt reaction";
  EXPECT_EQ(a.ReactionCounter2, 0);
  // The trail takes the life lost, 100 - 60 = 40.
  EXPECT_EQ(a.TrailInput, 40);
  EXPECT_EQ(a.TrailTicks, 1) << "the hit history runs";
  EXPECT_EQ(b.Life, 80) << "a player at 0 takes the life";
  EXPECT_EQ(b.ReactionCounter2, 0);
  EXPECT_EQ(b.TrailTicks, 0);
  EXPECT_EQ(b.MaxLife, 0) << "no maximum rule without the update";
  EXPECT_EQ(merged.Life, 80);
  EXPECT_EQ(f.FightersChanged, 1);
  // The life goes from 60 up to 150, so the other reaction counter runs. It also passes the old
  // maximum, which rises with it; the step from 0 to 80 above did not touch the maximum.
  w.Send(PayloadBuilder().Byte(30).Int(11).Word(150));
  EXPECT_EQ(a.ReactionCounter2, 1) << "the heal reaction";
  EXPECT_EQ(a.MaxLife, 150) << "the maximum is raised";
}

TEST(FighterLife, DeathCheckAtZero) {
  BattleEventWorld w;
  w.Battle();
  Human& a = w.PlayerFighter(0, 11, 100);
  // Of the two ids the second one gets picture 4, and it is fighter 11. The picture must be there
  // before the life falls to 0, as the test checks that the death does not remove it.
  w.Send(PayloadBuilder().Byte(119).Int(0).Int(11).Byte(4));
  w.Send(PayloadBuilder().Byte(191).Int(11).Byte(2));
  w.Send(PayloadBuilder().Byte(42).Int(11).Int(0));
  EXPECT_EQ(a.Dead, 1);
  EXPECT_EQ(a.PicKind, 4) << "the death leaves the rising picture to its own end";
}

// Every NPC starts with life 500 and maximum 900, so a maximum other than 900 comes from the rule
// for its type. Type 58060 has no such rule and keeps 900. Type 58129 gets a new maximum but no AI
// flag, which shows that the two rules are separate.
TEST(FighterLife, NpcLifeByTypeWithTheMaximumAndAiRules) {
  struct Row {
    int32_t type;
    int32_t maxLife;
    uint8_t ai;
  };
  for (const Row& row : {Row{58058, 600000, 1}, Row{58060, 900, 0}, Row{58129, 90000, 0}, Row{58133, 50000, 1},
                         Row{58090, 15000, 1}}) {
    BattleEventWorld w;
    TQM_Fight& f = w.Battle();
    Human& npc = w.NpcFighter(12, row.type, 500, 900);
    // A merged fighter with the NPC's id, to check that the new life reaches both tables.
    w.MergedFighter(200, npc.ManId, 500);
    w.Send(PayloadBuilder().Byte(42).Int(npc.ManId).Int(450));
    EXPECT_EQ(npc.MaxLife, row.maxLife) << row.type;
    EXPECT_EQ(npc.AiFlag, row.ai) << row.type;
    // With the AI flag the fighter must hold the same profile as the table entry of its index, 12.
    // Without it the profile stays zero, and the next line checks that the table entry was not
    // computed either.
    EXPECT_EQ(npc.Profile.Bytes[10], row.ai ? f.NpcProfiles[12].Bytes[10] : 0) << "the profile, when computed, is copied";
    EXPECT_EQ(f.NpcProfiles[12].Bytes[0] != 0, row.ai == 1) << row.type;
    EXPECT_EQ(npc.Life, 450);
    EXPECT_EQ(npc.ReactionCounter, 1);
    EXPECT_EQ(f.MergedTable[200].Life, 450);
  }
}

TEST(FighterLife, SubCode42ReadsWholeEntriesOnlyAndCheckTheNpcIndex) {
  BattleEventWorld w;
  w.Battle();
  Human& a = w.PlayerFighter(0, 11, 100);
  // An entry of sub-code 42 is an int id and an int life, eight bytes. These are 4 + 2 + 1 = 7, so
  // the life stays at 100 instead of falling to 0.
  w.Send(PayloadBuilder().Byte(42).Int(11).Word(0).Byte(1));
  EXPECT_EQ(a.Life, 100) << "seven bytes are no entry";
  w.Send(PayloadBuilder().Byte(42).Int(11).Int(90).Byte(1).Byte(2));
  EXPECT_EQ(a.Life, 90) << "a cut entry after a whole one is left";
  // An NPC id is 100000000 + index * 100000 + a remainder. This one gives index 250, which must be
  // refused before any table is read with it; a negative id is refused as well.
  EXPECT_THROW(w.Send(PayloadBuilder().Byte(42).Int(100000000 + 250 * 100000 + 1).Int(5)), vd::RangeError);
  EXPECT_THROW(w.Send(PayloadBuilder().Byte(42).Int(-4).Int(5)), vd::RangeError);
}

TEST(Poison, HiddenWeaponsNeedlesAndTheCure) {
  BattleEventWorld w;
  TQM_Fight& f = w.Battle();
  Human& a = w.PlayerFighter(0, 11, 100);
  a.Name = GBK("小明");
  // Kind 29 is counted from 1, so its text comes from role entry 28. It sets both poison values
  // and starts timer 3.
  w.Send(PayloadBuilder().Byte(31).Int(11).Byte(29));
  EXPECT_EQ(a.PoisonA, 200);
  EXPECT_EQ(a.PoisonB, 200);
  ASSERT_TRUE(f.PillTimers[3]);
  EXPECT_EQ(f.PillTimers[3]->Text, "3");
  EXPECT_EQ(w.Notices().back(), GBK("小明中了") + NpcContestRoles()[28].Technique);
  w.Send(PayloadBuilder().Byte(31).Int(11).Byte(30));
  EXPECT_EQ(a.PoisonA, 200) << "kind 30 changes nothing";
  // Sub-code 43 with 21 leaves the running timer alone; only the 0 sent next is shown to end the
  // poison, with both the value and the timer gone.
  w.Send(PayloadBuilder().Byte(43).Int(11).Byte(21));
  EXPECT_EQ(f.PillTimers[3]->Text, "3");
  w.Send(PayloadBuilder().Byte(43).Int(11).Byte(0));
  EXPECT_EQ(a.PoisonA, 0);
  EXPECT_FALSE(f.PillTimers[3]);
  EXPECT_EQ(w.Notices().back(), GBK("小明中毒状态已解除"));
  // The notice is cut to 34 bytes on a character boundary.
  a.Name = "a" + GBK("一二三四五六七八九十一二三");
  w.Send(PayloadBuilder().Byte(31).Int(11).Byte(0));
  // The result has 33 bytes, not 34: one for the letter and 16 characters of two bytes each. Byte
  // 34 would be the first half of the next character, so that character is left out whole.
  EXPECT_EQ(w.Notices().back(), "a" + GBK("一二三四五六七八九十一二三中毒状"));
}

TEST(RoleKinds, KindsAreMappedSlotsReusedAndTheOwnTally) {
  BattleEventWorld w;
  auto& slots = w.scene.RoleKindSlots;
  // An entry has seven bytes: an id, a kind and two more bytes. Kinds 41 and 42 are stored as 22
  // and 23, while kind 5 below is stored unchanged.
  w.Send(PayloadBuilder().Byte(37).Int(800).Byte(41).Byte(1).Byte(2).Int(801).Byte(42).Byte(0).Byte(0));
  EXPECT_EQ(slots[0].ManId, 800);
  EXPECT_EQ(slots[0].RoleNumber, 22);
  EXPECT_EQ(slots[1].RoleNumber, 23);
  // Id 800 already has slot 0, so that slot is overwritten and slot 2 stays empty. Taking a new
  // slot each time would leave two entries for one man.
  w.Send(PayloadBuilder().Byte(37).Int(800).Byte(5).Byte(3).Byte(4));
  EXPECT_EQ(slots[0].RoleNumber, 5);
  EXPECT_EQ(slots[0].Byte2, 4);
  EXPECT_EQ(slots[2].ManId, 0);
  // The tally is taken only while the own id stands in a slot. The same message is therefore sent
  // twice, before and after sub-code 37 adds the own id.
  w.Send(PayloadBuilder().Byte(38).Word(9));
  EXPECT_EQ(w.role.FKillTally13, 0) << "the own id is in no slot";
  w.Send(PayloadBuilder().Byte(37).Int(BattleEventWorld::kOwnId).Byte(1).Byte(0).Byte(0));
  w.Send(PayloadBuilder().Byte(38).Word(9));
  EXPECT_EQ(w.role.FKillTally13, 9);
  w.Battle(13);
  Human& merged = w.MergedFighter(4, 800, 1);
  // No new tally is sent here: the merged fighter gets the 9 stored earlier when its role kind
  // arrives again during the battle.
  w.Send(PayloadBuilder().Byte(37).Int(800).Byte(5).Byte(3).Byte(4));
  EXPECT_EQ(merged.KillTally, 9);
}

TEST(States, MarksByKindAndLabels) {
  BattleEventWorld w;
  w.Battle();
  Human& a = w.PlayerFighter(0, 11, 100);
  Human& b = w.PlayerFighter(1, 12, 100);
  // The state marks are the picture over the fighter and its rise.
  w.Send(PayloadBuilder().Byte(119).Int(11).Int(12).Byte(6));
  EXPECT_EQ(a.PicKind + b.PicKind, 0) << "kind 6 changes no fighter";
  // Sub-code 119 names two fighters, and the kind decides which one is marked: kind 3 marks the
  // first and kind 7 the second.
  w.Send(PayloadBuilder().Byte(119).Int(11).Int(12).Byte(3));
  EXPECT_EQ(a.PicKind, 3);
  EXPECT_EQ(a.StreakTicks, 1);
  EXPECT_EQ(b.PicKind, 0);
  w.Send(PayloadBuilder().Byte(119).Int(11).Int(12).Byte(7));
  EXPECT_EQ(b.PicKind, 7);
  EXPECT_EQ(b.StreakTicks, 1);
  // Sub-code 118 works on one fighter: 1 sets picture 6 and starts its rise, and 2 takes away both
  // the picture and the ticks.
  w.Send(PayloadBuilder().Byte(118).Int(12).Byte(1));
  EXPECT_EQ(b.PicKind, 6);
  EXPECT_EQ(b.StreakTicks, 1);
  w.Send(PayloadBuilder().Byte(118).Int(12).Byte(2));
  EXPECT_EQ(b.PicKind, 0);
  EXPECT_EQ(b.StreakTicks, 0);
  // States A and B start the glow at frame 21 and both sparks at frame 0.
  a.GlowFrame = 30;
  w.Send(PayloadBuilder().Byte(45).Int(11).Byte(1));
  EXPECT_EQ(a.GlowShown, 1);
  EXPECT_EQ(a.GlowFrame, 21);
  EXPECT_EQ(a.SparkShown, 0);
  // The frames are set away from 0 first, so that the restart can be seen; GlowFrame was set to 30
  // above for the same reason.
  a.SparkFrameA = 27;
  a.SparkFrameB = 20;
  w.Send(PayloadBuilder().Byte(45).Int(11).Byte(2));
  EXPECT_EQ(a.SparkShown, 1);
  EXPECT_EQ(a.SparkFrameA, 0);
  EXPECT_EQ(a.SparkFrameB, 0);
  w.Send(PayloadBuilder().Byte(45).Int(11).Byte(3));
  EXPECT_EQ(a.GlowFrame, 21) << "other kinds change nothing";
}

TEST(States, StatusCountersClearedBySide) {
  BattleEventWorld w;
  Human& a = w.PlayerFighter(0, 11, 100);
  Human& npc = w.NpcFighter(3, 58000, 10, 10);
  a.StatusCounters[4] = 1;
  npc.StatusCounters[4] = 1;
  w.role.FStatusCounters[5] = 3;
  // Sub-code 197 clears the NPCs' counters only. Sub-code 196 then clears the players' and, with
  // them, the separate counters kept in the own role.
  w.Send(PayloadBuilder().Byte(197));
  EXPECT_EQ(npc.StatusCounters[4], 0);
  EXPECT_EQ(a.StatusCounters[4], 1);
  w.Send(PayloadBuilder().Byte(196));
  EXPECT_EQ(a.StatusCounters[4], 0);
  EXPECT_EQ(w.role.FStatusCounters[5], 0);
}

}  // namespace battlemsgs_life
