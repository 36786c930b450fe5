// The game-hall lobby's table model over the real message handler: each
// sub-code of message 184 and what it changes, table numbers outside 1..96,
// and the descriptions per game kind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "features/activities/marn_casino.h"
#include "features/activities/marn_casino_menu.h"
#include "platform/code_page.h"
#include "support/gamehall_fixtures.h"
#include "support/payload_builder.h"
#include "world/scene/scene_ctrl.h"

namespace hall_tables_test {

using vdtest::GameHallWorld;
using vdtest::HallTable;

// Feeds server messages to an open lobby through w.Send and compares the model before and after.
// The fixture opens a mahjong lobby, and tests that need another game replace it through Reopen.
// Table(n) takes the hall-wide table number from 1, while FSlots holds the tables of the shown
// page from index 0, so table 3 on page 1 is FSlots[2]. Several tests also compare the notices
// shown and the requests sent back, because a message can cause either besides changing the model.
constexpr int32_t kOwn = GameHallWorld::kOwnId;

// A mahjong lobby (4 seats, 40 tables) with table 3 of A (601) where B (602)
// sits, and C (603) known.
class HallTables : public ::testing::Test {
 protected:
  // The players are added before the lobby opens, because the table list carries only ids and the
  // slots show names and portraits. C is known but unseated, so a row can seat him as a newcomer.
  HallTables() {
    w.AddPlayer(601, "A", 2);
    w.AddPlayer(602, "B", 130);
    w.AddPlayer(603, "C", 7);
    w.OpenLobby(3, {{3, 2, 30, 0, 0, "hi", {601, 602}}});
  }
  // Valid only while a lobby is open: a start message for the joined table ends it and leaves
  // vr_Casino null, so tests check the pointer first where that can happen.
  TMarn_Casino& hall() { return *vr_Casino; }
  // A new lobby of Kind in place of the open one.
  void Reopen(uint8_t Kind, const std::vector<HallTable>& Tables) {
    // The form is unregistered before it is deleted, so the menus keep no pointer to freed memory.
    if (vr_Casino) {
      w.ui.menus().UnregisterForm(vr_Casino);
      delete vr_Casino;
    }
    w.OpenLobby(Kind, Tables);
  }
  GameHallWorld w;
};

TEST_F(HallTables, TableListFillsThePage) {
  ASSERT_NE(vr_Casino, nullptr);
  EXPECT_TRUE(hall().Visible);
  EXPECT_EQ(hall().FGameName, GBK("麻将"));
  EXPECT_EQ(hall().FTableCount, 40);
  const TMarn_TableRd& t = hall().Table(3);
  EXPECT_EQ(t.Status, 2);
  EXPECT_EQ(t.SeatCount, 4);
  // An empty seat holds id 0; mahjong has four seats and the list named two players.
  EXPECT_EQ(t.SeatIds, (std::array<int32_t, 4>{601, 602, 0, 0}));
  EXPECT_EQ(t.OwnerName, "A");
  EXPECT_EQ(t.Description, "hi") << "mahjong shows the message alone";
  const TMarn_TableSlot& slot = hall().FSlots[2];
  EXPECT_EQ(slot.Names[0], "A");
  EXPECT_EQ(slot.Names[1], "B");
  EXPECT_EQ(slot.Portraits[0], 2);
  EXPECT_EQ(slot.Portraits[1], 130);
  EXPECT_EQ(slot.Blinks[0].Frame, 0);
  // The blink interval is checked as a range, 3000 up to but not including 6000, since its exact
  // value is not fixed.
  EXPECT_GE(slot.Blinks[0].Interval, 3000);
  EXPECT_LT(slot.Blinks[0].Interval, 6000);
}

TEST_F(HallTables, EachSubCodeChangesTheModel) {
  // One message per row: before prepares the state, payload is sent, check looks at the result.
  // Notices and sent requests must match exactly, so an empty list also demands that nothing was
  // shown or sent.
  struct Row {
    const char* what;
    std::function<void(TMarn_Casino&)> before;
    std::string payload;
    std::function<void(TMarn_Casino&)> check;
    std::vector<std::string> notices;
    std::vector<std::string> sent = {};
  };
  const auto none = [](TMarn_Casino&) {};
  const std::vector<Row> rows = {
      {"33 refused",
       [](TMarn_Casino& h) { h.FIdle = 0; },
       vdtest::HallOpenAnswer(kOwn, 0),
       [](TMarn_Casino& h) {
         // The row sets FIdle to 0 first, so a 1 here can only come from the refusal.
         EXPECT_EQ(h.FIdle, 1);
         EXPECT_EQ(vr_CasinoMenu, nullptr);
       },
       {GBK("此桌已经有人开局")}},
      {"33 for the own man",
       none,
       vdtest::HallOpenAnswer(kOwn, 1),
       [](TMarn_Casino&) {
         // A failed ASSERT leaves only this lambda, which is enough to protect the pointer used on
         // the next line; the loop over the rows goes on.
         ASSERT_NE(vr_CasinoMenu, nullptr);
         EXPECT_EQ(vr_CasinoMenu->FKind, 2);
       },
       {}},
      {"35 refused",
       [](TMarn_Casino& h) { h.FIdle = 0; },
       vdtest::HallTableUpdate(0, 3, 5, 2, 20, kOwn),
       [](TMarn_Casino& h) {
         EXPECT_EQ(h.FIdle, 1);
         EXPECT_EQ(h.Table(5).Status, 0);
       },
       {GBK("开桌失败")}},
      {"35 the own table",
       none,
       vdtest::HallTableUpdate(1, 3, {5, 3, 20, 0, 0, "go", {}}, kOwn),
       [](TMarn_Casino& h) {
         EXPECT_EQ(h.Table(5).Status, 3);
         EXPECT_EQ(h.Table(5).TimeValue, 20);
         EXPECT_EQ(h.Table(5).SeatIds[0], kOwn);
         EXPECT_EQ(h.FSlots[4].Status, 3);
         // A confirmed table of the own man becomes both his own and his joined table; the joined
         // number is what a later start message is compared with.
         EXPECT_EQ(h.FOwnTable, 5);
         EXPECT_EQ(h.FJoinedTable, 5);
       },
       {}},
      {"36 joined",
       [](TMarn_Casino& h) { h.FJoinAllowed = 1; },
       vdtest::HallJoinAnswer(2),
       [](TMarn_Casino& h) { EXPECT_EQ(h.FJoinAllowed, 0); },
       {GBK("加入成功")}},
      {"36 refused",
       [](TMarn_Casino& h) {
         h.FIdle = 0;
         h.FJoinedTable = 3;
       },
       vdtest::HallJoinAnswer(0),
       [](TMarn_Casino& h) {
         EXPECT_EQ(h.FIdle, 1);
         EXPECT_EQ(h.FJoinedTable, 0);
       },
       {GBK("加入失败")}},
      {"37 a new player",
       none,
       vdtest::HallSeat(3, 3, 603),
       [](TMarn_Casino& h) {
         // The message names no seat: 601 and 602 hold the first two, so 603 lands in the third,
         // index 2.
         EXPECT_EQ(h.Table(3).SeatIds[2], 603);
         EXPECT_EQ(h.FSlots[2].Names[2], "C");
       },
       {}},
      {"37 one already seated",
       none,
       vdtest::HallSeat(3, 3, 602),
       [](TMarn_Casino& h) {
         // A repeated report for a seated player must not give him a second seat.
         EXPECT_EQ(h.Table(3).SeatIds, (std::array<int32_t, 4>{601, 602, 0, 0}));
       },
       {}},
      {"37 the own man",
       none,
       vdtest::HallSeat(3, 3, kOwn),
       [](TMarn_Casino& h) {
         EXPECT_EQ(h.Table(3).SeatIds[2], kOwn);
         EXPECT_EQ(h.FOwnTable, 3);
       },
       {}},
      {"37 another page, not the own table",
       none,
       vdtest::HallSeat(3, 12, 603),
       [](TMarn_Casino& h) { EXPECT_EQ(h.Table(12).SeatIds[1], 0); },
       {}},
      {"37 another kind",
       none,
       vdtest::HallSeat(1, 3, 603),
       [](TMarn_Casino& h) { EXPECT_EQ(h.Table(3).SeatIds[2], 0); },
       {}},
      {"38",
       none,
       vdtest::HallUnseat(3, 3, 602),
       [](TMarn_Casino& h) {
         EXPECT_EQ(h.Table(3).SeatIds[1], 0);
         EXPECT_EQ(h.FSlots[2].Ids[1], 0);
         EXPECT_TRUE(h.FSlots[2].Names[1].empty());
       },
       {}},
      {"38 the own man",
       [](TMarn_Casino& h) { h.FIdle = 0; },
       vdtest::HallUnseat(3, 3, kOwn),
       [](TMarn_Casino& h) {
         EXPECT_EQ(h.FOwnTable, 0);
         EXPECT_EQ(h.FIdle, 1);
       },
       {}},
      {"40",
       [](TMarn_Casino& h) {
         h.FPeople = {"B", "A"};
         h.FOwnTable = 3;
         h.FIdle = 0;
       },
       vdtest::HallCleared(3, 3),
       [](TMarn_Casino& h) {
         // Clearing empties the record and its slot on the page, and the lobby then asks for page
         // 1 of kind 3 again, which is the request this row expects.
         EXPECT_EQ(h.Table(3).Status, 0);
         EXPECT_EQ(h.Table(3).SeatIds[0], 0);
         EXPECT_TRUE(h.Table(3).Description.empty());
         EXPECT_EQ(h.FSlots[2].Ids[0], 0);
         // Table 3's owner A drops out of the people list, while B stays although he sat there
         // too.
         EXPECT_EQ(h.FPeople, std::vector<std::string>{"B"});
         EXPECT_EQ(h.FOwnTable, 0);
         EXPECT_EQ(h.FIdle, 1);
       },
       {},
       {vdtest::Bytes({152, 22, 3, 1})}},
      {"41",
       none,
       vdtest::HallIdlePlayers(3, {601, kOwn, 603, 601, 999}),
       [](TMarn_Casino& h) {
         // The own id, the second 601 and the unknown 999 are left out; the others keep the order
         // of the message.
         EXPECT_EQ(h.FPeople, (std::vector<std::string>{"A", "C"}));
       },
       {}},
      {"42 enters",
       none,
       vdtest::HallEnterOrLeave(3, 602, 1),
       [](TMarn_Casino& h) { EXPECT_EQ(h.FPeople, std::vector<std::string>{"B"}); },
       {}},
      {"42 leaves",
       [](TMarn_Casino& h) {
         h.FPeople = {"A", "B"};
       },
       vdtest::HallEnterOrLeave(3, 601, 0),
       [](TMarn_Casino& h) { EXPECT_EQ(h.FPeople, std::vector<std::string>{"B"}); },
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    w.OpenLobby(3, {});
    // The row for sub-code 33 leaves the wizard open, and a later row expects no menu.
    if (vr_CasinoMenu) vr_CasinoMenu->Close();
    w.ui.Frame();
    // A fresh model for each row.
    hall().FTables = {};
    hall().FPeople.clear();
    hall().FOwnTable = 0;
    hall().FJoinedTable = 0;
    hall().FIdle = 1;
    hall().FJoinAllowed = 0;
    // Every row starts from the same list, with A and B at table 3, so rows do not depend on their
    // order.
    w.Send(vdtest::HallTableList(3, {{3, 2, 30, 0, 0, "hi", {601, 602}}}));
    // Reading the notices also takes them away, so none from the setup counts against the row.
    w.Notices();
    row.before(hall());
    ASSERT_TRUE(w.Send(row.payload));
    ASSERT_NE(vr_Casino, nullptr);
    row.check(hall());
    EXPECT_EQ(w.Notices(), row.notices);
    EXPECT_EQ(w.Sent(), row.sent);
  }
}

TEST_F(HallTables, TableNumbersOutsideTheHallChangeNothing) {
  hall().FOwnTable = 0;
  // A copy, not a reference, because the messages below act on the live array.
  const std::array<TMarn_TableRd, TMarn_Casino::kTableCount> before = hall().FTables;
  const auto same = [&] {
    for (int32_t no = 1; no <= TMarn_Casino::kTableCount; ++no) {
      EXPECT_EQ(hall().Table(no).SeatIds, before[static_cast<size_t>(no - 1)].SeatIds) << no;
      EXPECT_EQ(hall().Table(no).Status, before[static_cast<size_t>(no - 1)].Status) << no;
    }
  };
  // 0 and 97 are the nearest numbers outside 1..96, and 255 is the largest a byte can carry.
  for (uint8_t no : {0, 97, 255}) {
    SCOPED_TRACE(int(no));
    // These messages are well formed, so the handler accepts them and returns true while ignoring
    // the table number; only the cut list further down is rejected.
    EXPECT_TRUE(w.Send(vdtest::HallTableList(3, {{no, 3, 9, 0, 0, "x", {603, 603, 603, 603}}})));
    EXPECT_TRUE(w.Send(vdtest::HallTableUpdate(1, 3, no, 3, 9, kOwn)));
    EXPECT_TRUE(w.Send(vdtest::HallSeat(3, no, 603)));
    // 602 really sits at table 3, so an unseat that searched by player alone would show up in the
    // comparison.
    EXPECT_TRUE(w.Send(vdtest::HallUnseat(3, no, 602)));
    EXPECT_TRUE(w.Send(vdtest::HallCleared(3, no)));
    EXPECT_TRUE(w.Send(vdtest::HallStart(3, no)));
    same();
    EXPECT_EQ(hall().FOwnTable, 0);
  }
  // A list cut inside its last record changes none of its tables.
  std::string cut = vdtest::HallTableList(3, {{4, 2, 9, 0, 0, "", {603}}, {6, 2, 9, 0, 0, "", {603}}});
  // The record of table 4 is complete and comes first, yet it must not be applied either: the list
  // has to be read to its end before any table is written.
  cut.pop_back();
  EXPECT_FALSE(w.Send(cut));
  same();
}

TEST_F(HallTables, DescriptionsByKind) {
  struct Row {
    uint8_t kind;
    HallTable table;
    std::string description;
    uint8_t chip;
  };
  // The rule part is padded to 22 bytes before the message. GBK uses two bytes for a Chinese
  // character, so this text is 20 bytes and gets 2 spaces, "5000" gets 18 and the card rule of 8
  // bytes gets 14. Mahjong has no rule part, and its message is cut from 120 to 100 bytes.
  const std::string rule = GBK("底  10000 - 台  2000");
  const std::vector<Row> rows = {
      {1, {2, 2, 10, 1, 5000, "go!", {601}}, "5000" + std::string(18, ' ') + "go!", 1},
      {5, {2, 2, 8, 1, 2, "mj", {601}}, rule + std::string(22 - rule.size(), ' ') + "mj", 1},
      {6, {2, 2, 15, 2, 4, "", {601}}, GBK("一张牌 8") + std::string(14, ' '), 2},
      {3, {2, 2, 15, 0, 0, std::string(120, 'm'), {601}}, std::string(100, 'm'), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(int(row.kind));
    Reopen(row.kind, {row.table});
    EXPECT_EQ(hall().Table(2).Description, row.description);
    EXPECT_EQ(hall().FChipType, row.chip);
    EXPECT_EQ(hall().Table(2).ChipType, row.chip);
  }
}

TEST_F(HallTables, OwnerGetsStartWhenEverySeatIsTaken) {
  Reopen(1, {});
  ASSERT_TRUE(w.Send(vdtest::HallTableUpdate(1, 1, {9, 2, 5, 1, 100, "", {}}, kOwn)));
  EXPECT_EQ(hall().FOwnTable, 9) << "table 9 lies on page 2, but it is the own table";
  ASSERT_TRUE(w.Send(vdtest::HallSeat(1, 9, 602)));
  // A Go table has two seats and the owner holds one, so a single guest fills it.
  EXPECT_EQ(hall().FStartAllowed, 1);
  // The own man is left out of these names, so the first guest stands at index 0.
  EXPECT_EQ(hall().FOwnSeatNames[0], "B");
  ASSERT_TRUE(w.Send(vdtest::HallUnseat(1, 9, 602)));
  EXPECT_EQ(hall().FStartAllowed, 0);
  EXPECT_TRUE(hall().FOwnSeatNames[0].empty());
}

TEST_F(HallTables, StartObeysOnlyTheJoinedTable) {
  Reopen(4, {{2, 2, 30, 1, 0, "", {601, kOwn}}});
  // Set by hand, since no join is requested here; the table list seats the own man but the start
  // is matched against this number.
  hall().FJoinedTable = 2;
  // Two near misses: the right kind with another table, then the right table number with another
  // kind.
  ASSERT_TRUE(w.Send(vdtest::HallStart(4, 5)));
  ASSERT_TRUE(w.Send(vdtest::HallStart(3, 2)));
  ASSERT_NE(vr_Casino, nullptr) << "another table or kind starts nothing";
  ASSERT_TRUE(w.Send(vdtest::HallStart(4, 2)));
  EXPECT_EQ(vr_Casino, nullptr);
  EXPECT_EQ(w.world.scene.FStageGame, 39);
  EXPECT_EQ(w.world.scene.FSceneKind, 3);
  EXPECT_EQ(w.world.scene.FTableNo, 2);
  // The two empty seats, held as 0 in the table, are not passed on to the stage.
  EXPECT_EQ(w.world.scene.FTableSeats, (std::vector<int32_t>{601, kOwn}));
  EXPECT_EQ(w.world.scene.FTableMinutes, 30);
  EXPECT_EQ(w.world.scene.FStakeKind, 1);
  EXPECT_TRUE(w.Sent().empty()) << "the lobby ends without a request";
  // The start created a stage game that does not end with the lobby, so the test frees its objects
  // and then releases the ended games itself.
  Tvr_SceneCtrl::FreeStageGameObjects(39);
  Tvr_SceneCtrl::ReleaseEndedStageGames();
}

}  // namespace hall_tables_test
