// Message 169's battle HUD values: counters, the puzzle and its pair tables,
// boss phases, announcements and notices, tracked arts and the kill ranking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "support/battle_event_world.h"
#include "support/handler_messages.h"
#include "support/payload_builder.h"
#include "ui/now_time.h"

namespace battlemsgs_hud {

using vdtest::PayloadBuilder;
using Entry = std::array<uint8_t, 3>;

TEST(Puzzle, ModeOneDrawsANumberModeZeroKeepsIt) {
  vdtest::BattleEventWorld w;
  Tvr_ControlForm& bar = w.controlBar;
  // The number and the table entry are set by hand, to tell apart what each mode resets: mode 0
  // clears the table and keeps 17.
  bar.FPuzzleNumber = 17;
  bar.FPuzzleTables[0][0] = {1, 2, 1};
  w.Send(PayloadBuilder().Byte(124).Byte(0));
  EXPECT_EQ(bar.FPuzzleNumber, 17);
  EXPECT_EQ(bar.FPuzzleTables[0][0], (Entry{0, 0, 0}));
  EXPECT_EQ(bar.FRevealStopped, 0);
  vd::Rng().Seed(99);
  // A second generator with the same seed foretells the draw. This holds only while the message
  // takes its number from the first draw after seeding; another draw placed before it would break
  // the test.
  const uint32_t expected = 1 + vd::Random(99).Next(20);
  w.Send(PayloadBuilder().Byte(124).Byte(1));
  EXPECT_EQ(bar.FPuzzleNumber, expected);
  EXPECT_EQ(bar.FRevealActive, 1);
  EXPECT_EQ(bar.FRevealStopped, 1);
  // Next(20) gives 0 to 19, and adding 1 gives 1 to 20. Fifty seeds check both ends of that range.
  for (int seed = 0; seed < 50; ++seed) {
    vd::Rng().Seed(static_cast<uint32_t>(seed));
    w.Send(PayloadBuilder().Byte(124).Byte(1));
    EXPECT_GE(bar.FPuzzleNumber, 1);
    EXPECT_LE(bar.FPuzzleNumber, 20);
  }
}

TEST(Puzzle, PairTablesAddFindAndClear) {
  vdtest::BattleEventWorld w;
  auto& a = w.controlBar.FPuzzleTables[0];
  auto& b = w.controlBar.FPuzzleTables[1];
  auto& c = w.controlBar.FPuzzleTables[2];
  // Each pair becomes an entry of its two bytes and a 1 that marks it as used. An entry of three
  // zeros is free.
  w.Send(PayloadBuilder().Byte(125).Byte(3).Byte(4).Byte(3).Byte(4).Byte(5).Byte(6));
  EXPECT_EQ(a[0], (Entry{3, 4, 1}));
  EXPECT_EQ(a[1], (Entry{5, 6, 1})) << "the same pair twice leaves one entry";
  EXPECT_EQ(a[2], (Entry{0, 0, 0}));
  w.Send(PayloadBuilder().Byte(126).Byte(9).Byte(9));
  EXPECT_EQ(a[0], (Entry{3, 4, 1})) << "a pair not in table A";
  // Sub-code 126 looks the pair up in table A, so (3, 4) is emptied while (9, 9) above found
  // nothing to empty.
  w.Send(PayloadBuilder().Byte(126).Byte(3).Byte(4));
  EXPECT_EQ(a[0], (Entry{0, 0, 0}));
  w.Send(PayloadBuilder().Byte(128).Byte(1).Byte(1));
  EXPECT_EQ(c[0], (Entry{1, 1, 1}));
  // Sub-code 127 fills table B and empties A and C at the same time, which is why (5, 6) and (1,
  // 1) are both gone afterwards.
  w.Send(PayloadBuilder().Byte(127).Byte(2).Byte(2));
  EXPECT_EQ(b[0], (Entry{2, 2, 1}));
  EXPECT_EQ(a[1], (Entry{0, 0, 0}));
  EXPECT_EQ(c[0], (Entry{0, 0, 0}));
  // The clock is moved so that the reveal tick can match the present time only if sub-code 129
  // sets it.
  w.ui.Advance(700);
  w.Send(PayloadBuilder().Byte(129));
  EXPECT_EQ(b[0], (Entry{0, 0, 0}));
  EXPECT_EQ(w.controlBar.FRevealTick, vr_NowTime);
  PayloadBuilder sixteen;
  sixteen.Byte(125);
  for (int i = 1; i <= 16; ++i) sixteen.Byte(static_cast<uint8_t>(i)).Byte(1);
  // Table A is empty here, so the pairs fill it from the start: the fifteenth lands in the last
  // entry and the sixteenth is dropped without an error. Half a pair, sent next, is an error.
  w.Send(sixteen);
  EXPECT_EQ(a[14], (Entry{15, 1, 1})) << "a full table takes no more";
  EXPECT_THROW(w.Send(PayloadBuilder().Byte(125).Byte(1)), vd::RangeError);
}

// A battle on scene 211200 starts the HUD afresh: the counters and every pair
// table the cell marks read are empty; a battle on scene 17133 empties the
// boss war's table D and its phase only; a battle elsewhere keeps them.
TEST(Puzzle, ABattleOnScene211200StartsTheHudAfresh) {
  for (const int32_t scene : {211200, 17133, 211400}) {
    SCOPED_TRACE(scene);
    vdtest::BattleEventWorld w;
    Tvr_ControlForm& bar = w.controlBar;
    w.Send(PayloadBuilder().Byte(121).Byte(9));
    w.Send(PayloadBuilder().Byte(122).Byte(2));
    w.Send(PayloadBuilder().Byte(123).Word(300));
    w.Send(PayloadBuilder().Byte(125).Byte(3).Byte(4));
    w.Send(PayloadBuilder().Byte(128).Byte(1).Byte(1));
    // The order counts: this message empties tables A and C, so (3, 4) and (1, 1) are lost.
    // Another pair is sent to A afterwards, so that A and B both hold something when the battle
    // begins.
    w.Send(PayloadBuilder().Byte(127).Byte(2).Byte(2));
    w.Send(PayloadBuilder().Byte(125).Byte(5).Byte(6));
    w.Send(PayloadBuilder().Byte(134).Byte(7).Byte(8));
    // Copies from before the battle, to compare whole tables with on the scenes that must keep
    // them.
    const auto tables = bar.FPuzzleTables;
    const auto tableD = bar.FRevealFlags;
    ASSERT_EQ(tables[0][0], (Entry{5, 6, 1}));
    ASSERT_EQ(tables[1][0], (Entry{2, 2, 1}));
    ASSERT_EQ(tableD[0], (Entry{7, 8, 1}));
    w.stage.DispatchMessage(209, vdtest::BattleEntryPayload(14, scene));
    const bool fresh = scene == 211200;
    EXPECT_EQ(bar.FKillCounter, fresh ? 0 : 9);
    EXPECT_EQ(bar.FScoreThreshold, fresh ? 0 : 2);
    EXPECT_EQ(bar.FScore, fresh ? 0 : 300);
    EXPECT_EQ(bar.FPuzzleTables, fresh ? decltype(tables){} : tables);
    // Scene 17133 shares only this part of the reset: table D and the phase, which sub-code 134
    // had set to 1. The counters and the tables A to C stay there.
    const bool freshD = fresh || scene == 17133;
    EXPECT_EQ(bar.FRevealFlags, freshD ? decltype(tableD){} : tableD);
    EXPECT_EQ(bar.FCountdownState, freshD ? 0 : 1) << "the boss phase";
    w.qm.LeaveBattle();
  }
}

TEST(BossPhases, PairsSetThePhaseNoPairsLeaveItZero) {
  vdtest::BattleEventWorld w;
  Tvr_ControlForm& bar = w.controlBar;
  // An entry and a phase left from earlier: even a message without pairs must clear both.
  bar.FRevealFlags[3] = {7, 7, 1};
  bar.FCountdownState = 2;
  w.Send(PayloadBuilder().Byte(134));
  EXPECT_EQ(bar.FRevealFlags[3], (Entry{0, 0, 0}));
  EXPECT_EQ(bar.FCountdownState, 0);
  EXPECT_EQ(bar.KingTarget, 0) << "no pair, no king";
  w.Send(PayloadBuilder().Byte(134).Byte(3).Byte(4));
  EXPECT_EQ(bar.KingTarget, 1) << "the first boss type carries the mark";
  EXPECT_EQ(bar.KingTime, vr_NowTime);
  // Time moves on, so KingTime must be written again by the second phase and cannot pass with the
  // value of the first.
  w.ui.Advance(300);
  // The new pair stands in entry 0, where the pair of the first phase was: each phase starts table
  // D again instead of adding to it.
  w.Send(PayloadBuilder().Byte(137).Byte(1).Byte(2));
  EXPECT_EQ(bar.FRevealFlags[0], (Entry{1, 2, 1}));
  EXPECT_EQ(bar.FCountdownState, 2);
  EXPECT_EQ(bar.KingTarget, 2) << "the second boss type carries the mark";
  EXPECT_EQ(bar.KingTime, vr_NowTime);
  w.Send(PayloadBuilder().Byte(138));
  EXPECT_EQ(bar.FCountdownTick, vr_NowTime);
  // Sub-code 135 ends the phase and starts the banner, with 2 seconds counted from now.
  w.Send(PayloadBuilder().Byte(135));
  EXPECT_EQ(bar.FCountdownState, 0);
  EXPECT_EQ(bar.FBannerSeconds, 2);
  EXPECT_EQ(bar.FBannerTick, vr_NowTime);
}

// War 1713300: the cells 137 marks stay through the bar's frames until 138
// starts the countdown, which the bar then shows.
TEST(BossPhases, TheMarkedCellsWaitForTheCountdownTick) {
  vdtest::BattleEventWorld w;
  Tvr_ControlForm& bar = w.controlBar;
  w.Battle(14, 1713300);
  // Collects each text drawn at the countdown's place, x 430 and y 240. An empty list means that
  // no countdown was drawn since the canvas was last cleared.
  auto countdownShown = [&w]() {
    std::vector<std::string> shown;
    for (const auto& op : w.ui.canvas().OfKind(vdtest::RecordingCanvas::OpKind::Text))
      if (op.x == 430 && op.y == 240) shown.push_back(op.text);
    return shown;
  };
  w.Send(PayloadBuilder().Byte(137).Byte(1).Byte(2));
  for (int frame = 0; frame < 3; ++frame) {
    w.ui.Advance(500);
    // Cleared before each frame, so the check after the loop sees the last frame only.
    w.ui.canvas().Clear();
    bar.Draw();
  }
  EXPECT_EQ(bar.FRevealFlags[0], (Entry{1, 2, 1}));
  EXPECT_EQ(bar.FCountdownState, 2);
  EXPECT_TRUE(countdownShown().empty()) << "no countdown before its tick";
  w.Send(PayloadBuilder().Byte(138));
  // The bar shows the seconds passed, not those left: three seconds after sub-code 138 it reads 3.
  w.ui.Advance(3000);
  w.ui.canvas().Clear();
  bar.Draw();
  EXPECT_EQ(countdownShown(), std::vector<std::string>{"3"});
  EXPECT_EQ(bar.FRevealFlags[0], (Entry{1, 2, 1}));
  // Together with the 3 seconds before, this makes 11, past the limit of ten. The next drawing
  // must then drop both the phase and the marked cells.
  w.ui.Advance(8000);
  bar.Draw();
  EXPECT_EQ(bar.FCountdownState, 0) << "past ten seconds the countdown ends";
  EXPECT_EQ(bar.FRevealFlags[0], (Entry{0, 0, 0}));
}

TEST(BossNotices, ColourOne) {
  vdtest::BattleEventWorld w;
  // These messages carry nothing but their sub-code, so the texts are fixed in the client. The
  // list is compared whole, which checks order and colour as well.
  w.Send(PayloadBuilder().Byte(142));
  w.Send(PayloadBuilder().Byte(148));
  // A boss's invincibility begins and ends, the boss not named.
  w.Send(PayloadBuilder().Byte(181));
  w.Send(PayloadBuilder().Byte(182));
  EXPECT_EQ(w.ColouredNotices(), (std::vector<std::pair<std::string, int32_t>>{{GBK("玄武施展气疗术"), 1},
                                                                               {GBK("风怪无敌时间结束"), 1},
                                                                               {GBK("首领无敌开始"), 1},
                                                                               {GBK("首领无敌时间结束"), 1}}));
}

TEST(TrackedArts, SlotsByIdThenFreeAFourthIsDropped) {
  vdtest::BattleEventWorld w;
  // The message has no name in it; the slot's name comes from this art, found by its id.
  w.AddArt(5101, GBK("太极拳"));
  auto& slots = w.controlBar.FSkillRecords;
  w.Send(PayloadBuilder().Byte(194).Int(5101).Word(3).Int(40).Int(5102).Word(1).Int(1).Int(5103).Word(1).Int(1));
  EXPECT_EQ(slots[0].Name, GBK("太极拳"));
  EXPECT_EQ(slots[0].Level, 3);
  // All three slots are taken when 5104 arrives, so it is dropped. Its data must still be read,
  // because the update of 5101 follows it in the same message.
  w.Send(PayloadBuilder().Byte(194).Int(5104).Word(9).Int(9).Int(5101).Word(4).Int(41));
  EXPECT_EQ(slots[0].Level, 4);
  EXPECT_EQ(slots[0].Proficiency, 41);
  // Value holds the art's id, so this proves that no tracked art was pushed out for the fourth.
  for (const auto& s : slots) EXPECT_NE(s.Value, 5104);
}

TEST(KillRanking, EntriesStopAtABadRankAndTheOwnValue) {
  vdtest::BattleEventWorld w;
  // The first byte is the number of entries; with 0 the ranking stays empty.
  w.Send(PayloadBuilder().Byte(214).Byte(0));
  EXPECT_EQ(w.role.FSlayerRanks[0].Value, 0);
  EXPECT_THROW(w.Send(PayloadBuilder()
                          .Byte(214)
                          .Byte(3)
                          .Byte(2)
                          .Int(700)
                          .String16("Li")
                          .Byte(6)
                          .Int(1)
                          .String16("X")
                          .Byte(1)
                          .Int(1)
                          .String16("Y")),
               vd::RangeError);
  // Rank 2 is stored at index 1 and stays, although rank 6 after it ends the message with an
  // error. The third entry is not reached, so rank 1 keeps 0.
  EXPECT_EQ(w.role.FSlayerRanks[1].Name, "Li");
  EXPECT_EQ(w.role.FSlayerRanks[1].Value, 700);
  EXPECT_EQ(w.role.FSlayerRanks[0].Value, 0);
  // The value is sent as an int, but 65536 is one more than 16 bits can hold; it is refused
  // instead of being cut to 0.
  EXPECT_THROW(w.Send(PayloadBuilder().Byte(214).Byte(1).Byte(1).Int(65536).String16("Z")), vd::RangeError);
  w.Send(PayloadBuilder().Byte(204).Word(321));
  EXPECT_EQ(w.role.FSlayerValue, 321);
  w.Send(PayloadBuilder().Byte(121).Byte(8));
  w.Send(PayloadBuilder().Byte(123).Word(900));
  EXPECT_EQ(w.controlBar.FKillCounter, 8);
  EXPECT_EQ(w.controlBar.FScore, 900);
}

}  // namespace battlemsgs_hud
