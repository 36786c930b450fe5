// The cross-server lobby, table and ranking windows over the game tables
// the event messages fill: their rows, refusals and requests, and the event
// NPCs of the lobby maps through the game's NPC click.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_input_world.h"
#include "features/events/sivo_pop_5.h"
#include "features/events/zad_form.h"
#include "features/events/zad_history_form.h"
#include "features/events/zad_sel_party.h"
#include "features/events/zad_tables.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "support/event_world.h"
#include "support/payload_builder.h"
#include "support/temp_dir.h"
#include "support/zad_fixtures.h"
#include "ui/editor.h"
#include "ui/scroll_bar.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/npc.h"

namespace zad_windows_test {

using vdtest::Bytes;
using vdtest::PayloadBuilder;
using vdtest::ZadEntry;

// Opens the lobby, table and ranking windows over slots filled by the tests, works them with
// clicks or direct calls, and compares the requests sent, the notices and the rows shown. Games
// come from the same wire form the server uses, written into a slot or sent as message 47. A click
// does not change the game by itself: it sends a request starting with 0x31, and the tests compare
// its bytes. Slots and window pointers are global, so table-driven tests reset the world before
// each case.
constexpr int32_t kOwnId = 5000;

class ZadWindows : public ::testing::Test {
 protected:
  void SetUp() override { w.Reset(); }
  // Game N of the table from its wire form.
  static void PutGame(int32_t n, const ZadEntry& e) { ZADEntry(n) = ZADGameEntry::Read(e.Bytes()); }
  // Games have to be in their slots before this call, because showing the window builds its rows.
  // The reference is good until the window closes or the world is reset.
  TSivo_ZADForm& Lobby() {
    vr_ZADForm = new TSivo_ZADForm();
    w.ui.menus().RegisterForm(vr_ZADForm);
    vr_ZADForm->ShowWindow();
    return *vr_ZADForm;
  }
  // Game N listed, the server seats the own man there (its table window).
  TSivo_ZADSelParty& Table(int32_t n, const ZadEntry& e) {
    const ZADGameEntry game = ZADGameEntry::Read(e.Bytes());
    // 47 is ignored for a game that is not listed, so the slot needs the id first; the message
    // then fills in the rest and opens the window.
    ZADEntry(n).FGameId = game.FGameId;
    EXPECT_TRUE(w.Send(50, Bytes({47}) + e.Bytes()));
    // An ASSERT cannot be used here because it returns without a value and this function returns a
    // reference.
    EXPECT_NE(vr_ZADSelParty, nullptr);
    return *vr_ZADSelParty;
  }
  // A click at a point of the table window (window coordinates).
  static void ClickTable(TSivo_ZADSelParty& t, int32_t x, int32_t y) { t.LeftButtonDown(0, t.Left + x, t.Top + y); }
  // The camp square and confirm box of seat s (window coordinates).
  static void CampSquare(int32_t s, int32_t& x, int32_t& y) {
    // Seats 1 to 8 fill the left column and 9 to 16 the right one, 40 pixels apart. Seat 10 is row
    // (10 - 1) % 8 = 1 on the right, so its square is at 455, 105.
    x = s >= 9 ? 455 : 218;
    y = 65 + 40 * ((s - 1) % 8);
  }
  static void ConfirmBox(int32_t s, int32_t& x, int32_t& y) {
    // Same grid as the camp squares, further left and 3 pixels higher: seat 10 gives 270, 102.
    x = s >= 9 ? 270 : 33;
    y = 62 + 40 * ((s - 1) % 8);
  }

  vdtest::EventWorld w;
};

// --- The lobby -------------------------------------------------------------------

TEST_F(ZadWindows, LobbyRowsShowTheOwnerOrHisServerAndCutServerNames) {
  w.AddMan(7001, 400, 300, GBK("盟主"));
  // Slots 3 and 7 leave gaps, and the rows must still be 0 and 1 in slot order.
  PutGame(3, ZadEntry(7001, "North(1)", GBK("天下"), 5, 16));
  PutGame(7, ZadEntry(7002, "LongServerName", "Duel", 2, 8));
  TSivo_ZADForm& lobby = Lobby();
  ASSERT_EQ(lobby.FRows.size(), 2u);
  EXPECT_EQ(lobby.FRows[0].PlayerText, GBK("盟主"));
  EXPECT_EQ(lobby.FRows[0].ServerText, "North");
  EXPECT_EQ(lobby.FRows[0].GameName, GBK("天下"));
  EXPECT_EQ(lobby.FRows[1].PlayerText, "LongServerName") << "owner not on the map: his server";
  // The name has 14 letters and is cut to 9, while "North(1)" above loses its bracketed number.
  EXPECT_EQ(lobby.FRows[1].ServerText, "LongServe");
  EXPECT_EQ(lobby.FShownRows, 2);
}

TEST_F(ZadWindows, JoinIsRefusedOrSentForTheSelectedGame) {
  // A select of -1 means no row is clicked, and an empty notice means none is expected.
  struct Case {
    const char* what;
    int games;
    int select;
    uint8_t players;
    std::string notice;
    std::vector<std::string> sent;
  };
  // The refusals are tried in order: no games, no selection, table full. The join request carries
  // the game id low byte first, so 7001 = 0x1B59 becomes 59 1B 00 00.
  const std::vector<Case> cases = {
      {"empty table", 0, -1, 0, GBK("请创立新游戏..."), {}},
      {"no row selected", 1, -1, 3, GBK("请选择欲加入的战役"), {}},
      {"16 of 16", 1, 0, 16, GBK("此战役上限人数已满"), {}},
      {"15 of 16", 1, 0, 15, "", {Bytes({0x31, 0x21, 0x59, 0x1B, 0, 0})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.Reset();
    for (int g = 0; g < c.games; ++g) PutGame(g + 1, ZadEntry(7001 + g, "S", "G", c.players, 16));
    TSivo_ZADForm& lobby = Lobby();
    if (c.select >= 0) {
      const TRect row = lobby.RowRect(c.select);
      lobby.LeftButtonDown(0, row.Left + 2, row.Top + 2);
    }
    lobby.JoinClick();
    EXPECT_EQ(w.LastNotice(), c.notice);
    EXPECT_EQ(w.Sent(), c.sent);
    // A sent join drops the selection, so another click on join asks for a row again and does not
    // repeat the request.
    if (!c.sent.empty()) {
      EXPECT_EQ(lobby.FSelected, -1);
    }
  }
}

TEST_F(ZadWindows, TwentyGamesScrollFromZeroToSixAndAShorterListPullsTheTopBack) {
  for (int g = 1; g <= 20; ++g) PutGame(g, ZadEntry(7000 + g, "S", "G", 1, 16));
  TSivo_ZADForm& lobby = Lobby();
  // Ten steps are more than the list allows. 20 games with 14 rows in view stop at top row 20 - 14
  // = 6, and the thumb must be at its end there.
  for (int i = 0; i < 10; ++i) lobby.ScrollDown();
  EXPECT_EQ(lobby.FTopRow, 6);
  EXPECT_EQ(lobby.FShownRows, 14);
  EXPECT_EQ(lobby.FThumb->Top, TSivo_ZADForm::kThumbMax);
  lobby.ScrollUp();
  EXPECT_EQ(lobby.FTopRow, 5);
  // Ten games remain, fewer than the 14 rows in view. The refresh must pull the top row back to 0,
  // or the list would start past its first games.
  for (int g = 11; g <= 20; ++g) ZADEntry(g) = ZADGameEntry{};
  lobby.RefreshList();
  EXPECT_EQ(lobby.FTopRow, 0);
  EXPECT_EQ(lobby.FShownRows, 10);
}

TEST_F(ZadWindows, CreateAsksTheNameConfirmsItAndSendsIt) {
  const std::string sixteen(16, 'a');
  struct Case {
    const char* what;
    std::string typed;
    bool confirm;
    std::vector<std::string> sent;
  };
  // The name is limited to 16 bytes, so 16 and 17 test both sides of the limit. The request holds
  // the raw name after 0x31 0x27, with no length or terminator.
  const std::vector<Case> cases = {
      {"16 bytes confirmed", sixteen, true, {std::string{0x31, 0x27} + sixteen}},
      {"16 bytes cancelled", sixteen, false, {}},
      {"17 bytes", sixteen + "a", true, {}},
      {"empty", "", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.Reset();
    TSivo_ZADForm& lobby = Lobby();
    lobby.CreateClick();
    EXPECT_EQ(w.prompt.FPrompt, GBK("请输入游戏名称"));
    // Closes the prompt, since the typed name is passed straight to GameNameEntered below.
    w.prompt.Cancel();
    // Emptied first, so that finding a callback afterwards proves this name led to the
    // confirmation.
    w.confirm.FOnTextResult = nullptr;
    lobby.GameNameEntered(true, c.typed);
    const bool asked = static_cast<bool>(w.confirm.FOnTextResult);
    EXPECT_EQ(asked, c.typed.size() >= 1 && c.typed.size() <= 16);
    if (asked) {
      EXPECT_FALSE(lobby.Visible) << "hidden while the name is confirmed";
      c.confirm ? w.confirm.OkClick() : w.confirm.CancelClick();
    }
    // The lobby has to be back after OK, after Cancel and after a name that was refused outright.
    EXPECT_TRUE(lobby.Visible);
    EXPECT_EQ(w.Sent(), c.sent);
  }
}

// --- The table -------------------------------------------------------------------

TEST_F(ZadWindows, StartChecksBothCampsAndEveryConfirmation) {
  struct Case {
    const char* what;
    ZadEntry entry;
    std::string notice;
    bool sent;
  };
  // Camp 2 is checked before camp 1, so an empty table reports camp 2. The camp comes from the
  // seat's value and not its column: seat 1 can be in camp 2. The owner's own confirmation is
  // required too.
  const std::vector<Case> cases = {
      {"nobody", ZadEntry(kOwnId, "S", "G"), GBK("《阵营二》尚未有玩家加入.."), false},
      {"camp 1 only", ZadEntry(kOwnId, "S", "G").Seat(1, kOwnId, 1, 1).Seat(2, 7001, 1, 1),
       GBK("《阵营二》尚未有玩家加入.."), false},
      {"camp 2 only", ZadEntry(kOwnId, "S", "G").Seat(1, kOwnId, 2, 1), GBK("《阵营一》尚未有玩家加入.."), false},
      {"owner unconfirmed", ZadEntry(kOwnId, "S", "G").Seat(1, kOwnId, 1, 0).Seat(9, 7001, 2, 1),
       GBK("尚有人未确认,无法开启战役"), false},
      {"ready", ZadEntry(kOwnId, "S", "G").Seat(1, kOwnId, 1, 1).Seat(9, 7001, 2, 1), "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.Reset();
    TSivo_ZADSelParty& t = Table(4, c.entry);
    // Start belongs to the owner, so this guards the cases against a table where the own man is a
    // guest.
    ASSERT_TRUE(t.FOwner);
    t.StartClick();
    EXPECT_EQ(w.LastNotice(), c.notice);
    EXPECT_EQ(w.Sent(), c.sent ? std::vector<std::string>{Bytes({0x31, 0x29})} : std::vector<std::string>{});
  }
}

TEST_F(ZadWindows, SeatClicksSendWhatTheSeatAndTheOwnerAllow) {
  w.AddMan(7001, 400, 300, GBK("甲"));
  // Cases point at these two entries, so they must outlive the loop. In the first the own man owns
  // the game from seat 1; in the second he is a guest in seat 10.
  const ZadEntry owned = ZadEntry(kOwnId, "S", "G").Seat(1, kOwnId, 1).Seat(2, 7001, 2).Seat(4, 0, 1, 0, 1);
  const ZadEntry joined = ZadEntry(7001, "S", "G").Seat(1, 7001, 1).Seat(10, kOwnId, 2, 1);
  struct Case {
    const char* what;
    const ZadEntry* entry;
    int seat;
    bool confirmBox;
    std::vector<std::string> sent;
  };
  // A camp request names the new camp and the seat: from camp 1 in seat 1 that is 2, 1, and from
  // camp 2 in seat 10 it is 1, 10. For seats of others the owner's click depends on the content:
  // remove a player, close an empty seat (2) or reopen a closed one (1).
  const std::vector<Case> cases = {
      {"owner's own camp square changes camp, closes nothing", &owned, 1, false, {Bytes({0x31, 0x23, 2, 1})}},
      {"owner removes a player", &owned, 2, false, {Bytes({0x31, 0x25, 0x59, 0x1B, 0, 0, 2})}},
      {"owner closes an empty seat", &owned, 3, false, {Bytes({0x31, 0x24, 2, 3})}},
      {"owner reopens a closed seat", &owned, 4, false, {Bytes({0x31, 0x24, 1, 4})}},
      {"owner confirms", &owned, 1, true, {Bytes({0x31, 0x2C, 1})}},
      {"player changes his camp", &joined, 10, false, {Bytes({0x31, 0x23, 1, 10})}},
      {"player withdraws his confirmation", &joined, 10, true, {Bytes({0x31, 0x2D, 10})}},
      {"player clicks another's camp square", &joined, 1, false, {}},
      {"player clicks another's confirm box", &joined, 1, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.Reset();
    // The reset empties the map, so 7001 has to be added again for each case.
    w.AddMan(7001, 400, 300, GBK("甲"));
    TSivo_ZADSelParty& t = Table(6, *c.entry);
    int32_t x = 0, y = 0;
    c.confirmBox ? ConfirmBox(c.seat, x, y) : CampSquare(c.seat, x, y);
    ClickTable(t, x, y);
    EXPECT_EQ(w.Sent(), c.sent);
  }
}

TEST_F(ZadWindows, MapSizeCyclesAndTheStateFieldTogglesTheExemption) {
  struct Case {
    uint8_t mode;
    uint8_t nextSize;
    uint8_t toggled;
  };
  // The mode holds the map size, 0 to 2, plus 10 when the exemption is on. The size wraps within
  // its group, 2 to 0 and 12 to 10, and the toggle adds or takes away 10.
  for (const Case& c : std::vector<Case>{{0, 1, 10}, {1, 2, 11}, {2, 0, 12}, {10, 11, 0}, {12, 10, 2}}) {
    SCOPED_TRACE(c.mode);
    w.Reset();
    TSivo_ZADSelParty& t = Table(1, ZadEntry(kOwnId, "S", "G", 1, 16, c.mode).Seat(1, kOwnId));
    EXPECT_EQ(t.FMode, c.mode);
    t.MapSizeClick();
    // Both clicks start from the same mode, because the first one only sends a request. From mode
    // 0 the toggle therefore asks for 10 and not 11; the mode itself changes when the server
    // answers with 53.
    ClickTable(t, 150, 412);
    EXPECT_EQ(w.Sent(), (std::vector<std::string>{Bytes({0x31, 0x26, c.nextSize}), Bytes({0x31, 0x26, c.toggled})}));
  }
  // A player who does not own the game changes neither.
  w.Reset();
  // The own man is seated but the game id is 7001, so both controls must stay silent for him.
  TSivo_ZADSelParty& t = Table(1, ZadEntry(7001, "S", "G").Seat(2, kOwnId));
  t.MapSizeClick();
  ClickTable(t, 150, 412);
  EXPECT_TRUE(w.Sent().empty());
}

TEST_F(ZadWindows, LeaveDissolvesForTheOwnerAndFreesTheOwnSeatOtherwise) {
  struct Case {
    const char* what;
    ZadEntry entry;
    std::vector<std::string> sent;
  };
  // The owner's request carries no seat because it ends the whole game. A guest names the seat he
  // frees, here 12, and without a seat there is nothing to send.
  const std::vector<Case> cases = {
      {"owner", ZadEntry(kOwnId, "S", "G").Seat(1, kOwnId), {Bytes({0x31, 0x28})}},
      {"seated player", ZadEntry(7001, "S", "G").Seat(1, 7001).Seat(12, kOwnId), {Bytes({0x31, 0x22, 12})}},
      {"no seat", ZadEntry(7001, "S", "G").Seat(1, 7001), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.Reset();
    Table(2, c.entry).LeaveClick();
    EXPECT_EQ(w.Sent(), c.sent);
  }
}

TEST_F(ZadWindows, HoveringASeatShowsItsPlayersRecord) {
  Tvr_Man& rival = w.AddMan(7001, 400, 300, GBK("甲"));
  // The tooltip reads these numbers from the man on the map; the game entry does not carry them.
  rival.FWCGWins = 12;
  rival.FWCGLosses = 3;
  rival.FWCGRank = 7;
  rival.FNamePrefix = "North1";
  TSivo_ZADSelParty& t = Table(1, ZadEntry(kOwnId, "S", "G").Seat(1, kOwnId).Seat(9, 7001, 2));
  EXPECT_EQ(t.SeatTooltip(9),
            GBK("『") + "North  " + GBK("胜") + "_12 " + GBK("败") + "_3 " + GBK("名次：") + "7" + GBK("』"));
  // A point in the right column's first row, which is seat 9. Hovering has to draw the same text
  // that SeatTooltip returns.
  w.ui.Hover(t.Left + 300, t.Top + 60);
  const std::vector<std::string> texts = w.ui.canvas().Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), t.SeatTooltip(9)), texts.end());
}

// --- The ranking -----------------------------------------------------------------

TEST_F(ZadWindows, TheBoardRanksTheFirstHundredRecordsInUse) {
  // Record 3 is marked as not in use, and the stored ranks start at 50 so that they cannot be
  // mistaken for positions in the list.
  for (int i = 0; i < 150; ++i)
    ZADRankTable[static_cast<size_t>(i)] =
        ZADRankRecord::Read(vdtest::ZadRankRecord(i == 3 ? 0 : 1, "North1", 50 + i, "P" + std::to_string(i), i, 0));
  vr_ZADHistoryForm = new TSivo_ZADHistoryForm();
  w.ui.menus().RegisterForm(vr_ZADHistoryForm);
  vr_ZADHistoryForm->ShowRanking(0, 100);
  const TSivo_ZADHistoryForm& h = *vr_ZADHistoryForm;
  ASSERT_EQ(h.FRows.size(), 100u);
  EXPECT_EQ(h.FRows[3].Text, "North  P4") << "the unused record is skipped";
  // Mode 0 ranks by position: P4 moves up into row 3 and shows rank 4, not its stored 54.
  EXPECT_EQ(h.FRows[3].Rank, 4);
  EXPECT_EQ(h.FRows[99].Rank, 100);
  EXPECT_EQ(h.FShownRows, 14);
}

TEST_F(ZadWindows, TheSearchFindsAPlayerOnlyOnTheChosenServer) {
  vdtest::TempDir dir;
  // A line holds name, address and port separated by stars. The third name takes 8 bytes in GBK,
  // and a plain cut at 5 would split its third character, so 4 bytes remain.
  dir.WriteFile("server.ini", "North1*10.0.0.1*7000\r\nSouth*10.0.0.2*7000\r\n" + GBK("华山论剑") + "*10.0.0.3*\r\n");
  // Wu has rank 0, which means he is in the records but not placed. That must read differently
  // from not being found.
  ZADRankTable[0] = ZADRankRecord::Read(vdtest::ZadRankRecord(1, "North1", 0, "Wu", 9, 4));
  ZADRankTable[1] = ZADRankRecord::Read(vdtest::ZadRankRecord(1, "South", 2, "Li", 8, 1));
  vr_ZADHistoryForm = new TSivo_ZADHistoryForm();
  w.ui.menus().RegisterForm(vr_ZADHistoryForm);
  TSivo_ZADHistoryForm& h = *vr_ZADHistoryForm;
  h.ShowRanking(1, 1000);
  EXPECT_EQ(h.FServers, (std::vector<std::string>{"North", "South", GBK("华山")})) << "5 bytes, whole characters";
  // Picks the server before searching, because a search without one is refused. Server rows are 21
  // pixels high, starting at 82 in the window.
  auto search = [&](int serverRow, const std::string& name) {
    h.LeftButtonDown(0, h.Left + 250, h.Top + 82 + 21 * serverRow);
    h.FNameEditor->SetText(name);
    h.SearchClick();
  };
  search(1, "Wu");
  EXPECT_EQ(h.FSearchResult, -1) << "Wu plays on North";
  w.ui.Frame();
  EXPECT_NE(w.ui.canvas().FirstIndexOfText(GBK("查无此玩家")), -1);
  search(0, "Wu");
  // The result is an index into the rank table, so 0 is a hit and -1 stands for not found.
  EXPECT_EQ(h.FSearchResult, 0);
  EXPECT_TRUE(h.FNameEditor->Text.empty());
  // A hit clears both the name and the server. The next search therefore complains about the
  // server first, and about the name once a server is picked again.
  EXPECT_EQ(h.FSelectedServer, -1);
  w.ui.Frame();
  EXPECT_NE(w.ui.canvas().FirstIndexOfText(GBK("并未排上名次")), -1) << "rank 0";
  h.SearchClick();
  EXPECT_EQ(w.LastNotice(), GBK("请选择伺服器"));
  h.LeftButtonDown(0, h.Left + 250, h.Top + 82);
  h.SearchClick();
  EXPECT_EQ(w.LastNotice(), GBK("请输入正确名称"));
}

// --- The event NPCs --------------------------------------------------------------

TEST_F(ZadWindows, EventNpcsOfTheLobbyMapsOpenTheLobbyThePopUpOrAskTheServer) {
  struct Case {
    const char* what;
    bool second;
    uint16_t map;
    uint16_t kind;
    bool tableOpen;
    std::vector<std::string> sent;
    bool lobby;
    bool popUp;
  };
  // On map 15049 the NPC's kind does not matter and the server is asked. On 15044 kind 41246 opens
  // the lobby, unless the man already sits at a table, and 41247 opens the pop-up. Off the second
  // server neither window opens.
  const std::vector<Case> cases = {
      {"15049 lobby NPC", true, 15049, 41246, false, {Bytes({0x31, 0x61})}, false, false},
      {"15049 pop-up NPC", true, 15049, 41247, false, {Bytes({0x31, 0x61})}, false, false},
      {"15049 any NPC", true, 15049, 100, false, {Bytes({0x31, 0x61})}, false, false},
      {"15044 lobby NPC", true, 15044, 41246, false, {}, true, false},
      {"15044 pop-up NPC", true, 15044, 41247, false, {}, false, true},
      {"15044 lobby NPC at a table", true, 15044, 41246, true, {}, false, false},
      {"15044 other NPC", true, 15044, 100, false, {}, false, false},
      {"first server", false, 15044, 41246, false, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.Reset();
    vr_Commute->FSecondServer = c.second;
    w.PlaceOwnMan(320, 240, c.map);
    // Seats the own man through message 47, which sends nothing itself, so the expected requests
    // stay empty.
    if (c.tableOpen) Table(1, ZadEntry(7001, "S", "G").Seat(2, kOwnId));
    Tvr_NPC& npc = w.AddNpcAt(c.kind, 400, 300, 1);
    Tvr_GameInputWorld game;
    EXPECT_TRUE(game.ClickMapObject(&npc, 0, 400, 300));
    // Off the event maps the ordinary NPC selection runs instead.
    if (c.second) {
      // Compared on the second server alone, since the ordinary NPC selection may send requests of
      // its own.
      EXPECT_EQ(w.Sent(), c.sent);
    }
    EXPECT_EQ(vr_ZADForm != nullptr, c.lobby);
    EXPECT_EQ(vr_SivoPop5 != nullptr, c.popUp);
    if (c.popUp) {
      EXPECT_EQ(vr_SivoPop5->FKind, 255);
      EXPECT_EQ(vr_SivoPop5->FCount, 5);
    }
    // The flag is global and is cleared after each case, so the last one leaves nothing behind for
    // other tests.
    vr_Commute->FSecondServer = false;
  }
}

}  // namespace zad_windows_test
