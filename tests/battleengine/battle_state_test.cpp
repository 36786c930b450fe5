// The battle state's life, its timers and timed texts, the shared random
// pick and the presence footprints.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/kf_manager.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "resources/sound_form.h"
#include "support/battle_state_builder.h"
#include "support/effect_writer.h"
#include "support/grid_fixtures.h"
#include "support/own_value_messages.h"
#include "support/temp_dir.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace {

using vdtest::BattleStateBuilder;

TEST(BattleStateLife, AFreshStateHasNoFightersMarksOrCamps) {
  platform::ScopedHeadlessHost host;
  auto f = TQM_Fight::Create();
  ASSERT_TRUE(f);
  for (const Human& h : f->PlayerTable) ASSERT_EQ(h.Present, 0);
  for (const Human& h : f->NpcTable) ASSERT_EQ(h.Present, 0);
  EXPECT_EQ(f->PlayerCount + f->NpcCount + f->MergedCount, 0);
  EXPECT_EQ(f->CellMarkCounts, (std::array<int32_t, 3>{}));
  // The lists are numbered from 1, while the three counts above sit in an ordinary array indexed
  // from 0.
  for (int list = 1; list <= 3; ++list)
    for (const CellMark& m : f->CellMarkList(list)) ASSERT_EQ(m.Present, 0);
  EXPECT_EQ(f->TopCamp, 0);
  EXPECT_EQ(f->EndCode, 0);
  // The own fighter and every NPC own an action timer; other players none.
  EXPECT_NE(f->PlayerTable[0].ActionTimer, nullptr);
  EXPECT_EQ(f->PlayerTable[1].ActionTimer, nullptr);
  EXPECT_NE(f->NpcTable[249].ActionTimer, nullptr);
  for (const TableStructure& e : f->CommandBar) ASSERT_TRUE(e.Timer);
  // The per-cell records reach one cell beyond the top and left edges.
  f->CellRecord(-1, -1).CampPresence[3] = 7;
  // Reading (0, 0) after writing (-1, -1) proves that the border cell has storage of its own and
  // does not alias the first cell of the grid.
  EXPECT_EQ(f->CellRecord(-1, -1).CampPresence[3], 7);
  EXPECT_EQ(f->CellRecord(0, 0).CampPresence[3], 0);
}

// The track is chosen while the state is being created, from the manager's battle kind, so QM and
// FBattleKind must be set before Create. Destroying the state restores what played before; each
// row therefore starts "BAK001" first to have a known track to come back to.
TEST(BattleStateLife, MusicFollowsTheBattleKindAndComesBack) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  vdtest::BattleMusic music(dir);
  TQM manager;
  QM = &manager;
  struct Row {
    uint8_t kind;
    const char* track;
  };
  for (const Row& r : {Row{3, "Fight3"}, Row{4, "Fight"}, Row{40, "Fight"}, Row{32, "Fight3"}}) {
    PlayMusic("BAK001");
    manager.FBattleKind = r.kind;
    {
      // The inner scope ends the state's life before the restored track is checked.
      auto f = TQM_Fight::Create();
      EXPECT_EQ(CurrentMusic, r.track) << int(r.kind);
    }
    EXPECT_EQ(CurrentMusic, "BAK001") << "the scene's music again after kind " << int(r.kind);
  }
  QM = nullptr;
}

// Each state here lives for one short block, and the transport's queue is read after the block
// closes, so it holds whatever creation and destruction queued. The bag and the event counter have
// to be in place before that.
TEST(BattleStateLife, DestroyFreesOnlyWhatWasMadeAndSendsTheLeaveNoticeWhenDue) {
  platform::ScopedHeadlessHost host;
  Tvr_Commute commute;
  vr_Commute = &commute;
  Tvr_Role role;
  vr_Role1 = &role;
  {
    // No client timers: the players' pictures are left alone.
    auto f = TQM_Fight::Create();
    // A raw allocation handed to the state: the test keeps no pointer to it and leaves it to the
    // state's destruction at the end of this block.
    f->PlayerTable[3].FirearmState = new KTime();
  }
  EXPECT_TRUE(commute.FNormalQueue.empty()) << "a fresh character's event counter is 0";
  // The leave notice follows the event counter of the event message, not the
  // maximum 神 (attribute 25), with item 58494 carried.
  vdtest::ScopedMessageStage stage;
  vr_Commute = &commute;  // the requests go to the test's transport
  vdtest::FillRoleBag(role, 1, {{58494, 0, 1, 0}});
  // 12000 lies above the 10000 limit on purpose: if the notice followed this attribute, the rows
  // with counters 9999 and 0 would send it too.
  vdtest::ReceiveAttribute(25, 12000);
  struct Row {
    uint16_t counter;
    bool carried;
    bool sent;
  };
  // The limit is inclusive: 9999 sends nothing, 10000 and the largest 16-bit value 65535 do. The
  // fourth row has the counter but not the item, so both conditions are needed.
  for (const Row& r : {Row{9999, true, false}, Row{10000, true, true}, Row{65535, true, true}, Row{10000, false, false},
                       Row{0, true, false}}) {
    SCOPED_TRACE(r.counter);
    vdtest::ReceiveEventCounter(r.counter);
    vdtest::FillRoleBag(role, 1,
                        r.carried ? std::vector<vdtest::BagItem>{{58494, 0, 1, 0}} : std::vector<vdtest::BagItem>{});
    // Drops whatever the set-up queued, so that the comparison sees only this state's own
    // requests.
    commute.FNormalQueue.clear();
    { auto f = TQM_Fight::Create(); }
    EXPECT_EQ(commute.FNormalQueue,
              r.sent ? std::deque<std::string>{std::string("\x31\x0F")} : std::deque<std::string>{});
  }
  vr_Role1 = nullptr;
  vr_Commute = nullptr;
}

TEST(BattleTimers, TheStepCounterWrapsOnlyAtExactly3000) {
  platform::ScopedHeadlessHost host;
  TGTime t;
  // Relies on a new timer starting at 0 with a step of 1: after 2999 calls it stands at 2999, and
  // the 3000th brings it back to 0.
  for (int i = 1; i <= 2999; ++i) {
    t.Advance();
    ASSERT_EQ(t.Counter, i);
  }
  t.Advance();
  EXPECT_EQ(t.Counter, 0);
  t.Restart();
  // 2998 + 5 = 3003 jumps over 3000, which shows that the wrap tests for equality and not for
  // "3000 or more".
  t.Counter = 2998;
  t.Step = 5;
  t.Advance();
  EXPECT_EQ(t.Counter, 3003) << "a step over 3000 does not wrap";
}

TEST(BattleTimers, ElapsedIsRoundedAndAClockSetBackCountsAsLong) {
  platform::ScopedHeadlessHost host;
  TGTime t;
  host->Advance(1234);
  EXPECT_EQ(t.ElapsedMs(), 1234u);
  // Advance also takes a new time stamp, so the 1234 ms measured before it are gone.
  t.Advance();
  EXPECT_EQ(t.ElapsedMs(), 0u);
  platform::LocalTime earlier = host->Now();
  // One year back puts the clock before the timer's stamp. The answer is then the fixed 1000000
  // ms, not a negative or wrapped difference.
  earlier.year -= 1;
  host->SetLocalTime(earlier);
  EXPECT_EQ(t.ElapsedMs(), 1000000u);
}

// The result is capped at 4294967295 instead of being cut to 32 bits. 49 days are 4233600000 ms
// and still fit; 50 days are 4320000000 ms, which a plain cut would turn into 25032704, about
// seven hours.
TEST(BattleTimers, AClockMovedOnBeyond32BitsReadsAsTheLongestTime) {
  constexpr uint64_t kDay = 86'400'000;
  struct Row {
    uint64_t ms;
    uint32_t elapsed;
  } rows[] = {
      {49 * kDay, 4'233'600'000u},      {4'294'967'294u, 4'294'967'294u}, {4'294'967'295u, 4'294'967'295u},
      {4'294'967'296u, 4'294'967'295u}, {50 * kDay, 4'294'967'295u},      {3650 * kDay, 4'294'967'295u},
  };
  for (const Row& r : rows) {
    // A new host and timer for each row, so that every jump is measured from a fresh stamp.
    platform::ScopedHeadlessHost host;
    TGTime t;
    host->Advance(r.ms);
    EXPECT_EQ(t.ElapsedMs(), r.elapsed) << r.ms;
  }
}

// The first mark disarms the timer, so the one at 500 ms is ignored. At 900 ms the interval has
// not passed; at 1200 ms it has, though only 700 ms lie behind the second mark. The successful
// query arms the timer again.
TEST(BattleTimers, AMarkWhileDisarmedDoesNotMoveTheInterval) {
  platform::ScopedHeadlessHost host;
  KTime k;
  k.Mark();
  host->Advance(500);
  k.Mark();
  host->Advance(400);
  EXPECT_FALSE(k.IntervalPassed(1000));
  host->Advance(300);
  EXPECT_TRUE(k.IntervalPassed(1000)) << "1200 ms after the first mark";
  k.Mark();  // armed again: this one counts
  EXPECT_FALSE(k.IntervalPassed(1000));
}

// Only kind 1 writes the text; kind 2 shows for the same second but leaves the caller's string as
// it was. 75 becomes 1 minute 15 seconds. 90061 is one day, one hour, one minute and one second,
// yet the text stops after the hour. A value of 0 gives a text without a time and does not show.
TEST(BattleTimers, TheCountdownTextShowsOneSecond) {
  platform::ScopedHeadlessHost host;
  struct Row {
    uint8_t kind;
    int32_t value;
    bool shows;
    std::string text;
  };
  const std::string untouched = "unchanged";
  for (const Row& r :
       {Row{1, 75, true, "模拟比武再过 1分15秒 即将结束"}, Row{2, 30, true, "unchanged"},
        Row{1, 0, false, "模拟比武再过  即将结束"}, Row{1, 7200, true, "模拟比武再过 2时 即将结束"},
        // Parts that are zero are left out.
        Row{1, 30, true, "模拟比武再过 30秒 即将结束"}, Row{1, 120, true, "模拟比武再过 2分 即将结束"},
        Row{1, 86400, true, "模拟比武再过 1天 即将结束"}, Row{1, 90061, true, "模拟比武再过 1天1时 即将结束"}}) {
    TJumpTimeText j;
    j.Start(r.kind, r.value);
    std::string s = untouched;
    j.Text(s);
    EXPECT_EQ(s, r.kind == 1 ? platform::Utf8ToGbk(r.text) : untouched) << int(r.kind) << " " << r.value;
    EXPECT_EQ(j.IsShowing(), r.shows) << int(r.kind) << " " << r.value;
    host->Advance(1000);
    EXPECT_EQ(j.IsShowing(), r.shows) << "still at 1000 ms";
    host->Advance(1);
    EXPECT_FALSE(j.IsShowing());
    // The query that finds the second over also clears the fields. Rows that did not show are left
    // out of this check.
    if (r.shows) {
      EXPECT_EQ(j.FKind, 0);
      EXPECT_EQ(j.FValue, 0);
      EXPECT_EQ(j.FActive, 0);
    }
  }
}

TEST(BattleTimers, TheFighterPictureComesFromTheFirstArchiveHoldingIt) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  vdtest::KFArchiveSet set;
  // The two pictures differ in size, so the width found below tells which archive was used.
  vdtest::AddFighterPicture(set, 4, 3, "pic\\KongFu3.mrg");
  vdtest::AddFighterPicture(set, 6, 5, "pic\\KongFu2.mrg");
  set.WriteTo(dir);
  auto kf = TVQ_KFManager::Create();
  vr_KFManager = kf.get();
  TKImage found("014");
  ASSERT_TRUE(found.FPicture);
  EXPECT_EQ(found.FPicture->Width, 6) << "KongFu2 is searched first";
  TKImage missing("999");
  EXPECT_FALSE(missing.FPicture);
  // Without a manager the picture stays empty. Clearing the pointer here also keeps it from
  // outliving the local manager.
  vr_KFManager = nullptr;
  TKImage noDatabase("014");
  EXPECT_FALSE(noDatabase.FPicture);
}

TEST(SharedRandom, ReadsTheDiagonalAfterTheSeed) {
  platform::ScopedHeadlessHost host;
  TQM manager;
  QM = &manager;
  Tvr_SceneCtrl scene;
  vr_SceneCtrl = &scene;
  vdtest::InstallRandomTable(manager, vdtest::MakeRandomTable());
  // The seed is the start value of the battle entry.
  auto f = BattleStateBuilder().Build();
  vdtest::SetUpBattleFromEntry(*f, 1, 100, 0, 250);
  // (10 + 250) mod 256 = 4: table[4][4] = 4 * 20 + 5 = 85; 85 mod 7 = 1.
  EXPECT_EQ(f->SharedRandom(10, 7), 85 % 7);
  // A range of 1 leaves only 0 as a result, so this loop runs every start value through the table
  // lookup.
  for (int i = 0; i < 256; ++i) ASSERT_EQ(f->SharedRandom(static_cast<uint8_t>(i), 1), 0);
  // The seed is negative as a signed number. Its low byte is 0, so (4 + seed) mod 256 is 4 and the
  // same table cell 85 is read; 85 mod 255 stays 85.
  vdtest::SetUpBattleFromEntry(*f, 1, 100, 0, static_cast<int32_t>(0xFFFFFF00u));
  EXPECT_EQ(f->SharedRandom(4, 255), 85) << "a large seed wraps at 256";
  vr_SceneCtrl = nullptr;
  QM = nullptr;
  // The distance is the sum of the row and column differences, 3 + 4 = 7, in either direction.
  EXPECT_EQ(CellDistance(3, 4, 0, 0), 7);
  EXPECT_EQ(CellDistance(0, 0, 3, 4), 7);
}

// The presence counters of camp Camp on the 3 x 3 cells around (R0, C0),
// row by row, as text.
std::string PresenceAround(const TQM_Fight& F, uint8_t Camp, int32_t R0, int32_t C0) {
  std::string out;
  // Around (0, 0) this begins at row and column -1, which the cell records hold as a border.
  for (int32_t r = R0 - 1; r <= R0 + 1; ++r) {
    for (int32_t c = C0 - 1; c <= C0 + 1; ++c) out += std::to_string(F.CellRecord(r, c).CampPresence[Camp]) + " ";
    out += "| ";
  }
  return out;
}

TEST(Footprints, MarkAndUnmarkCoverTheShapesCells) {
  platform::ScopedHeadlessHost host;
  auto f = BattleStateBuilder().Grid({"......", "......", "......", "......", "......", "......", "......"}).Build();
  // Shape 3 covers two by two cells with the given cell at the bottom right: (1, 1) marks rows and
  // columns 0 and 1.
  f->MarkFootprint(1, 1, 1, 2, 3);
  EXPECT_EQ(PresenceAround(*f, 2, 0, 0), "0 0 0 | 0 99 99 | 0 99 99 | ") << "only rows and columns 0, 1";
  EXPECT_EQ(f->CellRecord(2, 2).CampPresence[2], 0);
  f->UnmarkFootprint(1, 1, 1, 2, 3);
  EXPECT_EQ(PresenceAround(*f, 2, 0, 0), "0 0 0 | 0 0 0 | 0 0 0 | ");

  // Shape 0 adds 99 to its own cell and 1 to each of the four direct neighbours. Marks add up,
  // which is why the second call below gives 198 and 2.
  f->MarkFootprint(1, 5, 5, 2, 0);
  EXPECT_EQ(PresenceAround(*f, 2, 5, 5), "0 1 0 | 1 99 1 | 0 1 0 | ");
  f->MarkFootprint(1, 5, 5, 2, 5);  // shape 5 outside its kinds and maps: one cell
  EXPECT_EQ(PresenceAround(*f, 2, 5, 5), "0 2 0 | 2 198 2 | 0 2 0 | ");
  // In kind 5 the same shape gets its own footprint: from (3, 3) it reaches up over rows 1 to 3
  // and left over columns 2 and 3.
  f->BattleKind = 5;
  f->MarkFootprint(1, 3, 3, 4, 5);
  EXPECT_EQ(PresenceAround(*f, 4, 2, 2), "0 99 99 | 0 99 99 | 0 99 99 | ");
  EXPECT_EQ(f->CellRecord(1, 2).CampPresence[4], 99);
  EXPECT_EQ(f->CellRecord(1, 3).CampPresence[4], 99);
  EXPECT_EQ(f->CellRecord(3, 1).CampPresence[4], 0) << "two columns only";
}

TEST(Footprints, ModesUsableCellsSaturationAndTheGridEdge) {
  platform::ScopedHeadlessHost host;
  // Cell (0, 0) is a start cell and (1, 0) is unusable; the cells of the second column are plain.
  auto f = BattleStateBuilder().Grid({"a.", "#."}).Build();
  f->MarkFootprint(0, 0, 0, 1, 3);
  EXPECT_EQ(f->CellRecord(0, 0).CampPresence[1], 0) << "mode 0 skips a start cell";
  f->MarkFootprint(2, 0, 1, 1, 0);
  EXPECT_EQ(f->CellRecord(0, 1).CampPresence[1], 0) << "other modes touch nothing";
  f->MarkFootprint(1, 1, 0, 1, 4);
  EXPECT_EQ(f->CellRecord(1, 0).CampPresence[1], 99) << "marking does not ask for a usable cell";
  f->UnmarkFootprint(1, 1, 0, 1, 4);
  EXPECT_EQ(f->CellRecord(1, 0).CampPresence[1], 99) << "unmarking does";
  EXPECT_EQ(f->CellRecord(0, 0).CampPresence[1], 0);
  f->UnmarkFootprint(1, 0, 1, 1, 0);
  EXPECT_EQ(f->CellRecord(0, 1).CampPresence[1], 0) << "no mark: stays at 0";
  // 65500 + 99 = 65599 does not fit in 16 bits. Wrapping would leave 63 and make a crowded cell
  // look almost empty, so the counter stops at 65535.
  f->CellRecord(1, 1).CampPresence[1] = 65500;
  f->MarkFootprint(1, 1, 1, 1, 0);
  EXPECT_EQ(f->CellRecord(1, 1).CampPresence[1], 65535);

  // A one-cell fighter on the last row and column: its neighbours beyond
  // the grid are skipped, and so is every cell past GridMax.
  auto edge = BattleStateBuilder().Build();
  edge->GridMax = 250;
  edge->MarkFootprint(1, 250, 250, 2, 0);
  EXPECT_EQ(edge->CellRecord(250, 250).CampPresence[2], 99);
  EXPECT_EQ(edge->CellRecord(249, 250).CampPresence[2], 1);
  // The record of row 11 exists, but GridMax and not the size of the storage decides which
  // neighbours are marked.
  edge->GridMax = 10;
  edge->MarkFootprint(1, 10, 5, 2, 0);
  EXPECT_EQ(edge->CellRecord(9, 5).CampPresence[2], 1);
  EXPECT_EQ(edge->CellRecord(11, 5).CampPresence[2], 0) << "past GridMax";

  // The value can only be raised: the later call with 1 leaves 3 in place.
  edge->RaiseTopCamp(3);
  edge->RaiseTopCamp(1);
  EXPECT_EQ(edge->TopCamp, 3);
}

}  // namespace
