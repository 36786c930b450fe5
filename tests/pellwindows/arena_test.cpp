// The fish-fight arena: rooms arriving and leaving, the join refusals, the
// questions of a new room with their refusals, and the table's buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/economy/shark/pell_shark_race_menu.h"
#include "platform/code_page.h"
#include "support/payload_builder.h"
#include "support/pell_payloads.h"
#include "support/stall_world.h"
#include "ui/pell_select_form.h"

namespace arena_test {

using vdtest::PayloadBuilder;
using vdtest::RaceRoomFields;

// These tests drive the fish-fight lobby and its table by sending server messages numbered 172
// into a stand-alone world, then check the windows' fields, the notices shown and the requests
// sent back. No test builds the lobby itself: a room list message must come first, and the lobby
// in turn holds the table. Reading the notices or requests also empties them, so each check covers
// only what happened since the last reading.
std::string G(const char* Utf8) { return platform::Utf8ToGbk(Utf8); }

class Arena : public ::testing::Test {
 protected:
  // The kind of stake is asked through a select form reached by a global pointer, so the fixture
  // must set and register one before a test creates a room.
  Arena() {
    vr_PellSelectForm = &select;
    s.ui.menus().RegisterForm(&select);
  }
  // Both forms leave the menu list before they die. The list belongs to s, which is declared
  // before select and therefore outlives it. The lobby is absent if no room message came.
  ~Arena() override {
    if (vr_SharkRaceMenu) {
      s.ui.menus().UnregisterForm(vr_SharkRaceMenu);
      delete vr_SharkRaceMenu;
    }
    s.ui.menus().UnregisterForm(&select);
    vr_PellSelectForm = nullptr;
  }
  TPell_SharkRaceMenu& Lobby() {
    EXPECT_NE(vr_SharkRaceMenu, nullptr);
    return *vr_SharkRaceMenu;
  }
  void Rooms(const std::vector<RaceRoomFields>& R) { ASSERT_TRUE(s.w.Send(172, vdtest::RaceRoomsPayload(R))); }
  // std::string(1, 25) is a single byte of value 25, the sub-code for a change to one room. The
  // bare record follows it, without a list around it.
  void Update(const RaceRoomFields& R) {
    ASSERT_TRUE(s.w.Send(172, std::string(1, 25) + vdtest::RaceRoom(R)));
  }
  // Sets the row directly in place of a mouse click. Rows count from 1, and a row without a room
  // is picked the same way to create one.
  void Pick(int32_t Row) {
    Lobby().FSelectedRow = Row;
    Lobby().SelectRow();
  }
  std::string Req(uint8_t Sub, const std::string& Rest = {}) {
    return std::string{static_cast<char>(159), static_cast<char>(Sub)} + Rest;
  }

  vdtest::StallWorld s;
  TPell_SelectForm select;
};

TEST_F(Arena, RoomsComeAndGoInTheirPlaces) {
  Rooms({{.Room = 1, .Host = 5}, {.Room = 2, .Host = 6}, {.Room = 3, .Host = 7}});
  TPell_SharkRaceMenu& l = Lobby();
  EXPECT_TRUE(l.Visible);
  EXPECT_EQ(l.FRoomCount, 3);
  // Room 2 closes: its row reads as an empty one again.
  Update({.Room = 2, .Host = 0, .Players = 0});
  // A host of 0 is what marks the room as closed.
  EXPECT_EQ(l.FRoomCount, 2);
  EXPECT_EQ(l.FGrid[2][1].Text, G("无"));
  EXPECT_EQ(l.FGrid[2][2].Text, G("无"));
  EXPECT_EQ(l.FGrid[2][3].Text, "/");
  // A new room takes the freed place and leaves the others alone.
  Update({.Room = 5, .Host = 9, .Players = 1, .Limit = 3, .StakeKind = 2, .Stake = 50});
  // FRooms is filled by free place but the grid is indexed by room number: room 5 lands in
  // FRooms[1], the place room 2 left, while its texts stand in grid row 5.
  EXPECT_EQ(l.FRooms[1].Room, 5);
  EXPECT_EQ(l.FRooms[0].Room, 1);
  EXPECT_EQ(l.FRooms[2].Room, 3);
  EXPECT_EQ(l.FGrid[5][2].Text, G("娱乐币") + "50");
  EXPECT_EQ(l.FGrid[5][3].Text, "1/3");
  // A record cut short is dropped.
  EXPECT_TRUE(s.w.Send(172, std::string(1, 25) + vdtest::RaceRoom({.Room = 4, .Host = 3}).substr(0, 10)));
  EXPECT_EQ(l.FRoomCount, 3);
}

TEST_F(Arena, JoinRefusals) {
  s.w.role.FMoney = 100;
  s.w.role.FPlayCoins = 10;
  // One case per room: running, full at 2 of 2, a stake of 101 against 100 money, and a stake of
  // 10 against exactly 10 play coins, which is enough to join.
  Rooms({{.Room = 1, .Running = 1, .Host = 5},
         {.Room = 2, .Host = 6, .Players = 2, .Limit = 2},
         {.Room = 3, .Host = 7, .StakeKind = 1, .Stake = 101},
         {.Room = 4, .Host = 8, .StakeKind = 2, .Stake = 10}});
  struct Row {
    int32_t Row;
    const char* Notice;
    std::string Request;
  };
  // The full room is turned down silently, with neither notice nor request. Only room 4 sends its
  // number.
  const std::vector<Row> rows = {
      {1, "比赛尚在进行中，无法加入...", {}},
      {2, nullptr, {}},
      {3, "苍岚币筹码不足，无法加入游戏", {}},
      {4, nullptr, Req(0x19, PayloadBuilder().Word(4))},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Row);
    s.Notices();
    Pick(r.Row);
    Lobby().JoinOrCreate();
    EXPECT_EQ(s.Notices(), r.Notice ? std::vector<std::string>{G(r.Notice)} : std::vector<std::string>{});
    EXPECT_EQ(s.Requests(), r.Request.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.Request});
  }
}

TEST_F(Arena, ANewRoomAsksLimitKindAndStakeAgainUntilValid) {
  s.w.role.FMoney = 7000000;
  s.w.role.FPlayCoins = 9000;
  Rooms({});
  // Row 3 has no room, so JoinOrCreate starts the questions for a new one, and the 3 returns as
  // the room number in the request.
  Pick(3);
  Lobby().JoinOrCreate();
  EXPECT_EQ(s.input.FPrompt, G("请输入人数上限(2~5人)"));
  s.input.Confirm("6");
  EXPECT_EQ(s.input.FPrompt, G("请输入人数上限(2~5人)")) << "asked again";
  s.input.Confirm("3");
  ASSERT_TRUE(select.Shown);
  Lobby().KindAnswer(2);
  struct Row {
    const char* Typed;
    const char* Notice;
  };
  // 6001 is refused although 9000 coins are carried, while 6000 passes below, so the limit lies
  // under the purse. Empty and negative input repeat the question without a notice.
  for (const Row& r : {Row{"6001", "你没这么多娱乐币喔!"}, Row{"", nullptr}, Row{"-5", nullptr}}) {
    SCOPED_TRACE(r.Typed);
    s.Notices();
    s.input.Confirm(r.Typed);
    EXPECT_EQ(s.Notices(), r.Notice ? std::vector<std::string>{G(r.Notice)} : std::vector<std::string>{});
    EXPECT_TRUE(s.input.Visible) << "the stake is asked again";
    EXPECT_TRUE(s.Requests().empty());
  }
  s.input.Confirm("6000");
  // Room 3, limit 3, kind 2 and stake 6000, in that order. Nothing is sent before the last answer
  // is valid.
  EXPECT_EQ(s.Requests(), std::vector<std::string>{Req(0x15, PayloadBuilder().Word(3).Byte(3).Byte(2).Int(6000))});
  // Money: above 6,000,000 is refused even when carried.
  Pick(4);
  Lobby().JoinOrCreate();
  s.input.Confirm("2");
  Lobby().KindAnswer(1);
  s.input.Confirm("6000001");
  EXPECT_EQ(s.Notices(), std::vector<std::string>{G("金钱不足！")});
  s.input.Cancel();
  EXPECT_TRUE(s.Requests().empty());
}

TEST_F(Arena, TheHostStartsOnceAllAreReadyAndLeavingTellsTheServer) {
  s.w.AddPlayer(500, "host");
  s.w.AddPlayer(501, "p1");
  s.w.AddPlayer(502, "p2");
  s.w.role.FMyId = 500;
  Rooms({});
  // Each entry gives id, name, wins, losses and the ready flag. The own id 500 is the first, so
  // its 3 and 1 appear in grid row 0.
  const std::string all = vdtest::RaceTable(2, {{500, "a", 3, 1, 1}, {501, "b", 0, 0, 1}, {502, "c", 1, 1, 1}});
  ASSERT_TRUE(s.w.Send(172, std::string(1, 29) + all));
  TPell_SmallMenu& t = *Lobby().FTable;
  EXPECT_TRUE(t.Visible);
  EXPECT_FALSE(Lobby().Visible);
  EXPECT_TRUE(t.FHost);
  EXPECT_TRUE(t.FAllReady);
  EXPECT_EQ(t.FRowCount, 3);
  const std::string hostMark = "(" + G("桌长") + ")";
  // Compares only the end of the name cell, so the name in front of the host mark is left open.
  EXPECT_EQ(t.FGrid[0][0].Text.substr(t.FGrid[0][0].Text.size() - hostMark.size()), hostMark);
  EXPECT_EQ(t.FGrid[0][2].Text, "3" + G("胜") + "1" + G("负"));
  t.ActionClick();
  EXPECT_EQ(s.Requests(), std::vector<std::string>{Req(0x18, PayloadBuilder().Word(2))});
  // One player not ready: no start.
  ASSERT_TRUE(s.w.Send(172, std::string(1, 29) +
                                vdtest::RaceTable(2, {{500, "a", 0, 0, 1}, {501, "b", 0, 0, 0}, {502, "c", 0, 0, 1}})));
  EXPECT_FALSE(t.FAllReady);
  t.ActionClick();
  EXPECT_TRUE(s.Requests().empty());
  // The lobby is visible again right after the request, without waiting for an answer from the
  // server.
  t.LeaveTable();
  EXPECT_EQ(s.Requests(), std::vector<std::string>{Req(0x16, PayloadBuilder().Word(2))});
  EXPECT_TRUE(Lobby().Visible);
  // Closed by the server: no request.
  ASSERT_TRUE(s.w.Send(172, std::string(1, 29) + all));
  // Sub-code 30 closes the table from the server's side. The table was reopened just before, so a
  // leave request sent by mistake would show up here.
  ASSERT_TRUE(s.w.Send(172, PayloadBuilder().Byte(30)));
  EXPECT_FALSE(t.Visible);
  EXPECT_TRUE(s.Requests().empty());
}

}  // namespace arena_test
