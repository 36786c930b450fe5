// Message 169's battle events: flag items, cells, label timers, marks and
// traps, the own effect, actions, the objective NPCs' attackers, the cell
// lists and battle kind 28. Battle-state steps need a running battle; the
// controller's and the own character's steps do not.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/stage_ctrl.h"
#include "battle/client/qm.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/battle_event_world.h"
#include "support/payload_builder.h"
#include "ui/now_time.h"

namespace battlemsgs_cells {

using vdtest::PayloadBuilder;

// Fighter H's act prepared as an action message prepares it: a special
// attack (3) of Art at Level, from cell From to cell To (column, row).
void ExpectArtPrepared(const Human& H, int32_t Art, int16_t Level, std::pair<uint8_t, uint8_t> From,
                       std::pair<uint8_t, uint8_t> To) {
  EXPECT_EQ(H.PendingAction, 3);
  // 1 means the act is prepared but its effect has not played yet; the boss test below steps the
  // battle until this becomes 2.
  EXPECT_EQ(H.ActionArmed, 1);
  EXPECT_EQ(H.ActionId, Art);
  EXPECT_EQ(H.ActionLevel, Level);
  // Both pairs are column first, while CellMarkAt takes the row first. A mark at CellMarkAt(20,
  // 30) is therefore expected here as the target {30, 20}.
  EXPECT_EQ(std::make_pair(H.ActionCol, H.ActionRow), From);
  EXPECT_EQ(std::make_pair(H.TargetCol, H.TargetRow), To);
}

// The payload carries no count, so the number of flags follows from its length. Each pair is
// column then row, the reverse of CellRecord's arguments: {7, 9} ends up in CellRecord(9, 7).
PayloadBuilder Flags(const std::vector<std::pair<uint16_t, uint16_t>>& colRows) {
  PayloadBuilder p;
  p.Byte(25);
  for (auto [col, row] : colRows) p.Word(col).Word(row);
  return p;
}

TEST(FlagCells, OneFlagIsPlacedSilentlyTwoMarkTheItemsChanged) {
  struct Row {
    std::vector<std::pair<uint16_t, uint16_t>> flags;
    uint8_t changed;
  };
  // The two rows differ in the second flag alone, which raises the change mark from 0 to 1. The
  // flag at {7, 9} is checked the same way in both.
  for (const Row& row : {Row{{{7, 9}}, 0}, Row{{{7, 9}, {30, 40}}, 1}}) {
    vdtest::BattleEventWorld w;
    TQM_Fight& f = w.Battle();
    w.Send(Flags({{3, 3}}));           // an old flag, which leaves
    f.CellRecord(4, 4).CellItem = 11;  // other items stay
    w.Send(Flags(row.flags));
    EXPECT_EQ(f.GroundItemsChanged, row.changed) << row.flags.size();
    EXPECT_EQ(f.CellRecord(3, 3).CellItem, 0);
    EXPECT_EQ(f.CellRecord(4, 4).CellItem, 11);
    const BattleCellRecord& c = f.CellRecord(9, 7);
    EXPECT_EQ(c.CellItem, 40941);
    EXPECT_EQ(c.CellItemRow, 9);
    EXPECT_EQ(c.CellItemCol, 7);
    EXPECT_EQ(w.stage.FlagCellTable[0].ItemCode, 40941);
    // With a single flag the second table entry must be empty, so a shorter list leaves no stale
    // entry behind.
    EXPECT_EQ(w.stage.FlagCellTable[1].ItemCode, row.flags.size() == 2 ? 40941 : 0);
  }
}

TEST(FlagCells, TheTableIsKeptWithoutABattleAndAThirteenthFlagIsARangeError) {
  vdtest::BattleEventWorld w;
  w.Send(Flags({{1, 2}}));
  EXPECT_EQ(w.stage.FlagCellTable[0].Col, 1);
  EXPECT_EQ(w.stage.FlagCellTable[0].Row, 2);
  std::vector<std::pair<uint16_t, uint16_t>> thirteen(13, {5, 5});
  // The refused flags all have column 5, so a first entry that still reads 1 shows that the list
  // is refused before its first pair is stored.
  EXPECT_THROW(w.Send(Flags(thirteen)), vd::RangeError);
  EXPECT_EQ(w.stage.FlagCellTable[0].Col, 1) << "nothing taken from a refused list";
}

TEST(FlagCells, OneCellAtTheLastColumnAndPastIt) {
  vdtest::BattleEventWorld w;
  TQM_Fight& f = w.Battle();
  // Sub-code 26 handles one cell: byte 1 places the flag, byte 0 takes it away. Unlike a list with
  // one flag, it sets GroundItemsChanged.
  w.Send(PayloadBuilder().Byte(26).Byte(1).Word(250).Word(250));
  EXPECT_EQ(f.CellRecord(250, 250).CellItem, 40941);
  EXPECT_EQ(f.GroundItemsChanged, 1);
  w.Send(PayloadBuilder().Byte(26).Byte(0).Word(250).Word(250));
  EXPECT_EQ(f.CellRecord(250, 250).CellItem, 0);
  // 250 is the last valid index, so 251 must throw instead of reaching past the grid.
  EXPECT_THROW(w.Send(PayloadBuilder().Byte(26).Byte(1).Word(251).Word(3)), vd::RangeError);
}

TEST(LabelTimers, TimerThreeAddsMovePointsOnlyForSubCode40InKind13) {
  struct Row {
    uint8_t sub;
    uint8_t kind;
    uint8_t timer;
    uint8_t movePoints;
  };
  // The first row gains 4 move points, from 5 to 9. Each other row changes one condition, the
  // sub-code, the battle kind or the timer, and must stay at 5.
  for (const Row& row : {Row{40, 13, 3, 9}, Row{28, 13, 3, 5}, Row{40, 11, 3, 5}, Row{40, 13, 2, 5}}) {
    vdtest::BattleEventWorld w;
    w.AddKnownMan(800, "Lu");
    TQM_Fight& f = w.Battle(row.kind);
    f.PlayerTable[0].MoveRange = 5;
    w.Send(PayloadBuilder().Byte(row.sub).Int(800).Byte(row.timer));
    EXPECT_EQ(f.PlayerTable[0].MoveRange, row.movePoints) << int(row.sub) << " kind " << int(row.kind);
    // Timers count from 1 in the message and from 0 in the table, so timer 3 is PillTimers[2]. The
    // assertion guards the dereference on the next line.
    ASSERT_TRUE(f.PillTimers[row.timer - 1u]);
    EXPECT_EQ(f.PillTimers[row.timer - 1u]->Text, "Lu");
  }
  vdtest::BattleEventWorld w;
  TQM_Fight& f = w.Battle(13);
  w.Send(PayloadBuilder().Byte(40).Int(801).Byte(3));
  // Man 801 was never added to the world, so no timer may be created for him.
  EXPECT_FALSE(f.PillTimers[2]) << "a man not on the map";
}

TEST(CellMarks, PlacedTriggeredReplacedAndRemoved) {
  vdtest::BattleEventWorld w;
  w.AddKnownPlayer(900, "Ko");
  TQM_Fight& f = w.Battle();
  Human& ko = w.PlayerFighter(2, 900, 50);
  ko.Col = 4;
  ko.Row = 6;
  // After the player id come the mark's row 20, its column 30 and the mark value 7.
  w.Send(PayloadBuilder().Byte(55).Int(900).Byte(20).Byte(30).Byte(7));
  EXPECT_EQ(w.role.CellMarkAt(20, 30).A, 7);
  // The fighter's act is prepared as an action message prepares it: a
  // special attack of art 112901 at level 10 from its cell to the mark's,
  // row x 20 and column y 30, the cell whose mark the grid holds.
  ExpectArtPrepared(ko, 112901, 10, {4, 6}, {30, 20});
  // Looking the mark up through the fighter's own target proves that act and grid agree on which
  // number is the row.
  EXPECT_EQ(w.role.CellMarkAt(ko.TargetRow, ko.TargetCol).A, 7);
  // Triggering moves the mark: its value 7 turns up as the kind of the cell effect, and the grid
  // entry goes back to 0, so it cannot be triggered twice.
  w.Send(PayloadBuilder().Byte(57).Byte(20).Byte(30));
  EXPECT_EQ(f.CellEffects(20, 30).Kind, 7);
  EXPECT_EQ(f.CellEffects(20, 30).Active, 1);
  EXPECT_EQ(w.role.CellMarkAt(20, 30).A, 0);
  w.Send(PayloadBuilder().Byte(70).Byte(5));
  // Sub-code 58 carries triples of row, column and value, and fills field B where sub-code 55
  // filled A. The own effect is expected to be 0 afterwards, although kind 5 was sent just before.
  w.Send(PayloadBuilder().Byte(58).Byte(1).Byte(2).Byte(3).Byte(150).Byte(150).Byte(9));
  EXPECT_EQ(w.role.CellMarkAt(1, 2).B, 3);
  EXPECT_EQ(w.role.CellMarkAt(150, 150).B, 9);
  EXPECT_EQ(w.role.FOwnEffectKind, 0);
  w.Send(PayloadBuilder().Byte(60).Byte(1).Byte(2));
  EXPECT_EQ(w.role.CellMarkAt(1, 2).B, 0);
  // Marks reach up to index 150, as the cell (150, 150) above shows. 151 is refused both as a row,
  // here, and as a column, in the next line.
  EXPECT_THROW(w.Send(PayloadBuilder().Byte(60).Byte(151).Byte(2)), vd::RangeError);
  EXPECT_THROW(w.Send(PayloadBuilder().Byte(55).Int(900).Byte(1).Byte(151).Byte(7)), vd::RangeError);
}

TEST(OwnEffect, KindsStoreTheirTickAndSetTheMovePoints) {
  struct Row {
    uint8_t kind;
    uint8_t stored;
    uint8_t movePoints;
    uint8_t effectKind;
  };
  // Kind 13 stores nothing and leaves the tick at 0, so it ends an effect. Kind 8 gives 7 move
  // points where the others give 4, and kind 11 alone switches on Kind15Effect, with value 2.
  for (const Row& row : {Row{13, 0, 4, 0}, Row{8, 8, 7, 0}, Row{11, 11, 4, 2}, Row{1, 1, 4, 0}}) {
    vdtest::BattleEventWorld w;
    // The clock has to leave 0 first; otherwise a stored tick could not be told from a cleared
    // one.
    w.ui.Advance(1234);
    TQM_Fight& f = w.Battle();
    // An earlier effect comes first, so each row also shows that the new kind replaces it.
    w.Send(PayloadBuilder().Byte(70).Byte(3));
    w.Send(PayloadBuilder().Byte(70).Byte(row.kind));
    EXPECT_EQ(w.role.FOwnEffectKind, row.stored) << int(row.kind);
    EXPECT_EQ(w.role.FOwnEffectTick, row.stored ? vr_NowTime : 0u);
    EXPECT_EQ(f.PlayerTable[0].MoveRange, row.movePoints);
    EXPECT_EQ(f.Kind15Effect, row.effectKind);
    EXPECT_EQ(f.Kind15EffectOn, row.effectKind != 0 ? 1 : 0);
    EXPECT_EQ(f.Kind15EffectCount, 0);
  }
}

// Kind 8 widens the own move range of battle kind 15 for 90 s; the battle's
// step then narrows it again and forgets the effect. Other kinds keep it.
TEST(OwnEffect, TheWideMoveRangeOfBattleKind15EndsAfter90Seconds) {
  for (const uint8_t kind : {uint8_t{15}, uint8_t{1}}) {
    vdtest::BattleEventWorld w;
    TQM_Fight& f = w.Battle(kind);
    w.Send(PayloadBuilder().Byte(70).Byte(8));
    ASSERT_EQ(f.PlayerTable[0].MoveRange, 7);
    // One millisecond short of the limit the range is still 7. The single millisecond added below
    // makes exactly 90000, and the effect ends at that value, not after it.
    w.ui.Advance(89999);
    f.RunStep();
    EXPECT_EQ(f.PlayerTable[0].MoveRange, 7) << int(kind);
    w.ui.Advance(1);
    f.RunStep();
    EXPECT_EQ(f.PlayerTable[0].MoveRange, kind == 15 ? 4 : 7) << int(kind);
    EXPECT_EQ(w.role.FOwnEffectKind, kind == 15 ? 0 : 8) << int(kind);
  }
}

// The boss (NPC entry 0) starts the art of the war; the battle step then
// brings its act to the frame where its effect plays, with its caption.
TEST(BossAction, OnlyByteTwoOfAKnownPlayerStartsTheArtOfTheWar) {
  vdtest::BattleEventWorld w;
  w.AddKnownPlayer(900, "Ko");
  // The second argument is the map, here 3. The end of the test moves the same battle to map 9 to
  // show that the art depends on it.
  TQM_Fight& f = w.Battle(0, 3);
  Human& boss = w.NpcFighter(0, 41000, 500, 500);
  w.Send(PayloadBuilder().Byte(75).Int(900).Byte(1));
  EXPECT_EQ(boss.PendingAction, 0);
  w.Send(PayloadBuilder().Byte(75).Int(901).Byte(2));
  EXPECT_EQ(boss.PendingAction, 0) << "an unknown player";
  w.Send(PayloadBuilder().Byte(75).Int(900).Byte(2));
  // Start and target are the same cell, so the art is expected to be aimed at the place where the
  // boss stands.
  ExpectArtPrepared(boss, 383501, 1, {2, 0}, {2, 0});
  // The loop stops after ten steps of 80 ms, so an act that never advances fails the check below
  // instead of hanging the test.
  for (int step = 0; step < 10 && boss.ActionArmed == 1; ++step) {
    w.ui.Advance(80);
    f.FrameStep();
  }
  EXPECT_EQ(boss.ActionArmed, 2) << "its effect is played now";
  EXPECT_EQ(boss.EffectTicksB, 1);
  EXPECT_EQ(boss.CaptionActionId, 383501);
  f.MapId = 9;
  // 5 is a marker value: had the message started the art on map 9, it would have been overwritten
  // with 383501.
  f.NpcTable[0].ActionId = 5;
  w.Send(PayloadBuilder().Byte(75).Int(900).Byte(2));
  EXPECT_EQ(f.NpcTable[0].ActionId, 5) << "another war keeps the art";
}

// The type selects the objective whose table takes the damage; the attacker id is what becomes an
// entry, and possibly the target, in that table.
PayloadBuilder Damage(int32_t attacker, int32_t type, int32_t value) {
  return PayloadBuilder().Byte(132).Int(attacker).Int(type).Int(value);
}

TEST(ObjectiveNpcs, DamageAccumulatesPerAttackerAndTheTargetFollows) {
  vdtest::BattleEventWorld w;
  TQM_Fight& f = w.Battle();
  // Table 0 belongs to type 60720. It is held by reference, so each check below sees the state
  // after the latest message.
  const TFightAttackerTable& t = f.FAttackerTables[0];
  w.Send(Damage(71, 60720, 50));
  EXPECT_EQ(t.Target, 71) << "a first damage of 50 makes the attacker the target";
  // 30 is less than the 50 of attacker 71, so the target stays. The next 40 bring attacker 72 to
  // 70, which passes 50 and moves the target.
  w.Send(Damage(72, 60720, 30));
  EXPECT_EQ(t.Target, 71);
  w.Send(Damage(72, 60720, 40));
  EXPECT_EQ(t.Entries[1].Id, 72);
  EXPECT_EQ(t.Entries[1].Value, 70) << "one entry per attacker";
  EXPECT_EQ(t.Target, 72);
  // 60719 and 60724 lie just outside the types 60720 to 60723. Damage for them is dropped without
  // an exception, whereas sub-code 131 throws for 60724.
  w.Send(Damage(73, 60719, 500));
  w.Send(Damage(73, 60724, 500));
  for (const TFightAttackerTable& other : f.FAttackerTables) EXPECT_NE(other.Entries[2].Id, 73);
  w.Send(PayloadBuilder().Byte(131).Int(60723).Byte(4));
  // The index is the type less 60720, so 60723 sets entry 3, and 60724 in the next line would be
  // entry 4.
  EXPECT_EQ(f.FObjectiveStates[3], 4);
  EXPECT_THROW(w.Send(PayloadBuilder().Byte(131).Int(60724).Byte(4)), vd::RangeError);
}

// On map 1713200 the objective NPC goes for the attacker that 169/132 made
// its target; before any damage it keeps the target it had.
TEST(ObjectiveNpcs, TheNpcGoesForTheAttackerOfTheDamageTable) {
  vdtest::BattleEventWorld w;
  TQM_Fight& f = w.Battle(14, 1713200);
  ASSERT_EQ(f.MapId, 1713200);
  Human& npc = w.NpcFighter(0, 60721, 100, 100);
  npc.Camp = 2;
  // The damage table stores attacker ids, while the NPC's target is a fighter index. The type ids
  // 71 and 72 link the two: target 72 has to come out as index 1.
  w.MergedFighter(0, 71, 100).TypeId = 71;
  w.MergedFighter(1, 72, 100).TypeId = 72;
  // The target is wiped before each call, so the result comes from this call and not from an
  // earlier one. It is the fighter index when a target of kind 1 was chosen, otherwise -1.
  const auto prepare = [&] {
    npc.TargetKind = 0;
    npc.TargetIndex = -1;
    int32_t d = 0;
    f.PrepareNpcAction(0, -1, d);
    return npc.TargetKind == 1 ? npc.TargetIndex : -1;
  };
  EXPECT_EQ(prepare(), -1) << "no damage yet";
  w.Send(Damage(72, 60721, 50));
  EXPECT_EQ(prepare(), 1);
  // 90 is more than the 50 dealt by attacker 72, but it counts for type 60720. The NPC is of type
  // 60721 and keeps its target.
  w.Send(Damage(71, 60720, 90));
  EXPECT_EQ(prepare(), 1) << "another objective's table";
}

TEST(CellLists, TorchCellsOnlyInTheirWarAndTheListLimit) {
  vdtest::BattleEventWorld w;
  TQM_Fight& f = w.Battle(0, 1736600);
  w.Send(PayloadBuilder().Byte(202).Byte(0).Byte(3).Byte(4));
  EXPECT_EQ(f.CellMarkCounts[1], 0) << "outside war 1736603";
  // The change mark is set although no torch was added, so it says nothing about whether the list
  // grew.
  EXPECT_EQ(f.GroundItemsChanged, 1);
  f.MapId = 1736603;
  w.Send(PayloadBuilder().Byte(202).Byte(0).Byte(3).Byte(4));
  ASSERT_EQ(f.CellMarkCounts[1], 1);
  EXPECT_EQ(f.CellMarkList2[0].Value, 37283);
  // FindCellMark numbers the lists from 1 and takes the cell in the reverse order of the message:
  // list 2 is CellMarkCounts[1], and the bytes 3, 4 are looked up as 4, 3. The result 0 is the
  // index of the first entry, not a failure.
  EXPECT_EQ(f.FindCellMark(2, 4, 3), 0);
  // The byte after sub-code 202 is 0 to add a torch and 1 to remove it.
  w.Send(PayloadBuilder().Byte(202).Byte(1).Byte(3).Byte(4));
  EXPECT_EQ(f.CellMarkCounts[1], 0);
  PayloadBuilder hundred;
  hundred.Byte(201);
  // A hundred different cells fill list 1 to its limit in one message. The list persists between
  // messages, so a single further cell throws.
  for (int i = 0; i < 100; ++i) hundred.Byte(static_cast<uint8_t>(i)).Byte(1);
  w.Send(hundred);
  EXPECT_EQ(f.CellMarkCounts[0], 100);
  EXPECT_THROW(w.Send(PayloadBuilder().Byte(201).Byte(1).Byte(1)), vd::RangeError);
}

TEST(Counters, ScoresAndTorchesWithoutABattleKillsAndEscortsOnlyInOne) {
  vdtest::BattleEventWorld w;
  // The same kill and escort messages are sent before and after the battle starts. The zeros below
  // show that the early ones are dropped, not kept for later: the kill count ends at 5, not 10.
  w.Send(PayloadBuilder().Byte(32).Int(12).Int(34));
  w.Send(PayloadBuilder().Byte(200).Word(17));
  w.Send(PayloadBuilder().Byte(152).Word(5));
  w.Send(PayloadBuilder().Byte(130).Byte(3).Byte(4));
  EXPECT_EQ(w.qm.FCampScores[0], 12);
  EXPECT_EQ(w.qm.FCampScores[1], 34);
  EXPECT_EQ(w.qm.FCollectedCount, 17);
  EXPECT_EQ(w.qm.FKillCount, 0);
  EXPECT_EQ(w.qm.FRescuedCount, 0);
  w.Battle();
  w.Send(PayloadBuilder().Byte(152).Word(5));
  w.Send(PayloadBuilder().Byte(130).Byte(3).Byte(4));
  EXPECT_EQ(w.qm.FKillCount, 5);
  EXPECT_EQ(w.qm.FRescuedCount, 3);
  EXPECT_EQ(w.qm.FVillagersKilled, 4);
}

TEST(Kind28, TorchMarksNeedABattleOfKind28AndTheWarGodNone) {
  vdtest::BattleEventWorld w;
  Tvr_Man& a = w.AddKnownMan(901, "A");
  Tvr_Man& b = w.AddKnownMan(902, "B");
  w.Send(PayloadBuilder().Byte(207).Byte(7).Int(901));
  EXPECT_EQ(w.players.FWarGodId, 901);
  EXPECT_EQ(a.FStatusIcons[Tvr_Man::kWarGodIcon].On, 1);
  // There is one war god at a time, so naming player 902 must also take the icon from 901.
  w.Send(PayloadBuilder().Byte(207).Byte(7).Int(902));
  EXPECT_EQ(a.FStatusIcons[Tvr_Man::kWarGodIcon].On, 0);
  EXPECT_EQ(b.FStatusIcons[Tvr_Man::kWarGodIcon].On, 1);

  TQM_Fight& f = w.Battle(27);
  w.Send(PayloadBuilder().Byte(207).Byte(3).Byte(0).Byte(5).Byte(6));
  EXPECT_EQ(f.CellMarkCounts[1], 0) << "battle kind 27";
  // Changing the kind of the running battle keeps everything else equal, so the kind alone decides
  // whether the mark is accepted.
  f.BattleKind = 28;
  w.Send(PayloadBuilder().Byte(207).Byte(3).Byte(0).Byte(5).Byte(6));
  // These marks share the second list with the torches of sub-code 202 but carry their own value,
  // 58987 instead of 37283.
  EXPECT_EQ(f.CellMarkList2[0].Value, 58987);
  w.Send(PayloadBuilder().Byte(207).Byte(6));
  EXPECT_EQ(f.CellMarkCounts[1], 0);
}

// A negative id ends the message where it is read: the mark of the cell
// that follows it and the war god's name stay as they were.
TEST(NegativeIds, EndTheMessageBeforeAnythingChanges) {
  vdtest::BattleEventWorld w;
  Tvr_Man& a = w.AddKnownMan(901, "A");
  // A valid war god is set first, so the checks at the end can tell an untouched name from one
  // that was cleared.
  w.Send(PayloadBuilder().Byte(207).Byte(7).Int(901));
  // The battle runs so that the missing mark is due to the negative id and not to a missing
  // battle.
  w.Battle();
  EXPECT_THROW(w.Send(PayloadBuilder().Byte(55).Int(-5).Byte(20).Byte(30).Byte(7)), vd::RangeError);
  EXPECT_EQ(w.role.CellMarkAt(20, 30).A, 0);
  EXPECT_THROW(w.Send(PayloadBuilder().Byte(207).Byte(7).Int(-5)), vd::RangeError);
  EXPECT_EQ(w.players.FWarGodId, 901);
  EXPECT_EQ(a.FStatusIcons[Tvr_Man::kWarGodIcon].On, 1);
}

TEST(Kind28, ThePartyListNamesKnownPlayersAndMarksTheirFighters) {
  vdtest::BattleEventWorld w;
  // Nine characters of two bytes each make 18 bytes in GBK. The limit of 16 leaves eight whole
  // characters.
  w.AddKnownPlayer(901, GBK("张三丰张三丰张三丰"));
  w.Battle(28);
  Human& fighter = w.PlayerFighter(1, 901, 10);
  // An earlier list of three members.
  w.Send(PayloadBuilder().Byte(207).Byte(1).Int(901).Word(1).Int(902).Word(1).Int(5).Word(1));
  ASSERT_EQ(w.stage.PartyList[2].PlayerId, 5);
  // The new list replaces the old one: it has two members, so the third entry, which held 5, must
  // be cleared. Player 903 is unknown, so his id is stored with an empty name.
  w.Send(PayloadBuilder().Byte(207).Byte(1).Int(901).Word(40).Int(903).Word(41));
  EXPECT_EQ(w.stage.PartyList[0].Name, GBK("张三丰张三丰张三")) << "cut to 16 bytes";
  EXPECT_EQ(w.stage.PartyList[0].Value, 40);
  EXPECT_EQ(w.stage.PartyList[1].PlayerId, 903);
  EXPECT_EQ(w.stage.PartyList[1].Name, "");
  EXPECT_EQ(w.stage.PartyList[2].PlayerId, 0) << "member entries cleared";
  EXPECT_EQ(fighter.TeamMate, 1) << "a member of the own team, as the roster marks it";
  // Sub-code 207/2 carries no id; it puts the own character into the fourth entry.
  w.Send(PayloadBuilder().Byte(207).Byte(2).Word(99));
  EXPECT_EQ(w.stage.PartyList[3].PlayerId, vdtest::BattleEventWorld::kOwnId);
  EXPECT_EQ(w.stage.PartyList[3].Name, "Me");
  PayloadBuilder five;
  five.Byte(207).Byte(1);
  // Five member records are more than the list takes, so the message has to throw.
  for (int i = 0; i < 5; ++i) five.Int(1).Word(1);
  EXPECT_THROW(w.Send(five), vd::RangeError);
  w.qm.FEffectNames[5] = GBK("毒");
  // Moving the clock makes the stamp checked below differ from 0, its value if nothing were
  // stored.
  w.ui.Advance(500);
  // The last byte is an index into FEffectNames, and the name found there is put into the notice.
  w.Send(PayloadBuilder().Byte(207).Byte(4).Byte(5));
  EXPECT_EQ(w.Notices().back(), GBK("效果:毒"));
  EXPECT_EQ(w.qm.FEventStamps[0], vr_NowTime);
}

}  // namespace battlemsgs_cells
