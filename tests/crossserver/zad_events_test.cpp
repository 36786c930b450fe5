// The cross-server event messages (code 50, sub-codes 47..71) through the
// real dispatcher: the game table, the seats, the lobby list, the ranking,
// the chat, the servers' arts and the move to another server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1.h"
#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "base/settings.h"
#include "features/events/zad_form.h"
#include "features/events/zad_history_form.h"
#include "features/events/zad_sel_party.h"
#include "features/events/zad_tables.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "support/event_world.h"
#include "support/groups_world.h"
#include "support/handler_messages.h"
#include "support/log_capture.h"
#include "support/man_draw_recorder.h"
#include "support/payload_builder.h"
#include "support/temp_dir.h"
#include "support/zad_fixtures.h"
#include "ui/scroll_bar.h"
#include "ui/talker_pop.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace zad_events_test {

using vdtest::Bytes;
using vdtest::EventRow;
using vdtest::EventWorld;
using vdtest::PayloadBuilder;
using vdtest::ZadEntry;

// Feeds hand-built payloads to the message handler and compares the resulting client state with
// what the server's data asked for. A payload opens with its sub-code; table rows pair one with an
// optional setup, the result expected from Send and a check, and RunEventRows plays them on the
// fixture's world. Much of the state lives in globals: the game slots behind ZADEntry, the window
// pointers, vr_Mans and vr_Commute. Setups therefore write those globals before the message,
// checks read them afterwards, and tests put back the flags they changed. The longer tests send
// several messages in an order that matters, because later ones update men or windows that earlier
// ones made.
constexpr int32_t kOwnId = 5000;

// Puts a game into slot n from its wire form and marks the own man as sitting there, with no
// message and no window. Index 0 stands for no table, so n must be at least 1.
void SitAt(int32_t n, const ZadEntry& e) {
  ZADEntry(n) = ZADGameEntry::Read(e.Bytes());
  vr_Mans->MyRole->FWCGTableIndex = static_cast<uint16_t>(n);
}

// Rows that need a filled slot call SitAt before this, so the game and the own man's table index
// are in place when the window is shown.
void OpenTable(EventWorld& w) {
  vr_ZADSelParty = new TSivo_ZADSelParty();
  w.ui.menus().RegisterForm(vr_ZADSelParty);
  vr_ZADSelParty->ShowWindow();
}

// Registers the lobby without showing it; a row that depends on a visible lobby calls ShowWindow
// itself.
void OpenLobby(EventWorld& w) {
  vr_ZADForm = new TSivo_ZADForm();
  w.ui.menus().RegisterForm(vr_ZADForm);
}

// Body shared by 48, 49, 52 and 60: the man's id, then his seat. Seats run from 1 to 16; a row
// below sends 17 and expects no notice although the message still counts as handled.
std::string Seat(uint8_t sub, int32_t man, uint8_t seat) {
  return PayloadBuilder().Byte(sub).Int(man).Byte(seat).Bytes();
}

// Record i gets rank i + 1 and the name "P" plus i, so the 200th record, at index 199, is P199
// with rank 200. The count goes out as a word ahead of the records.
std::string Ranking(uint8_t sub, int n) {
  PayloadBuilder b;
  b.Byte(sub).Word(static_cast<uint16_t>(n));
  for (int i = 0; i < n; ++i) b.Raw(vdtest::ZadRankRecord(1, "S1", i + 1, "P" + std::to_string(i), i, 1));
  return b.Bytes();
}

class ZadEvents : public ::testing::Test {
 protected:
  EventWorld w;
};

TEST_F(ZadEvents, TheTableFollowsTheServer) {
  // The game's id is its owner's id, 7001, so the own man (5000) is a guest here. He has seat 9 in
  // camp 2, and seat 5 is empty but closed. The setups capture this object by reference, so it has
  // to outlive the RunEventRows call.
  const ZadEntry game = ZadEntry(7001, "S1", "G", 2, 16, 1).Seat(1, 7001, 1).Seat(9, kOwnId, 2).Seat(5, 0, 1, 0, 1);
  const std::vector<EventRow> rows = {
      {"47 for an unlisted game", nullptr, Bytes({47}) + game.Bytes(), true,
       [](EventWorld&) {
         // 47 looks its slot up by game id. No slot holds 7001 here, so nobody is seated and no
         // window opens, yet the message is accepted.
         EXPECT_EQ(vr_ZADSelParty, nullptr);
         EXPECT_EQ(vr_Mans->MyRole->FWCGTableIndex, 0);
       }},
      {"47 seats the player",
       [](EventWorld& w) {
         // The id alone marks the slot as this game's; seats and mode must come from the payload.
         // Slot 3 rather than 1 shows that the slot is searched for.
         ZADEntry(3).FGameId = 7001;
         OpenLobby(w);
       },
       Bytes({47}) + game.Bytes(), true,
       [](EventWorld&) {
         EXPECT_EQ(vr_Mans->MyRole->FWCGTableIndex, 3);
         EXPECT_EQ(ZADEntry(3).Seat(9).FManId, kOwnId);
         ASSERT_NE(vr_ZADSelParty, nullptr);
         EXPECT_EQ(vr_ZADSelParty->FEntryNo, 3);
         // Seat 5 is the closed seat of the payload, so the window has taken over the seat flags
         // as well as the men.
         EXPECT_EQ(vr_ZADSelParty->SeatRecord(5).Closed, 1);
         EXPECT_EQ(vr_ZADSelParty->FMode, 1);
         // Ownership comes from comparing the game id with the own id: 7001 is not 5000.
         EXPECT_FALSE(vr_ZADSelParty->FOwner);
         // The table window takes the lobby's place; message 49 brings the lobby back.
         EXPECT_FALSE(vr_ZADForm->Visible);
       }},
      {"48 a player sits down",
       [&game](EventWorld& w) {
         // The payload of 48 carries an id and a seat but no name, so the name and wins shown must
         // come from the man on the map. He has to exist before the message arrives.
         w.AddMan(7002, 400, 300, GBK("乙")).FWCGWins = 4;
         SitAt(2, game);
         OpenTable(w);
       },
       Seat(48, 7002, 3), true,
       [](EventWorld& w) {
         EXPECT_EQ(ZADEntry(2).Seat(3).FManId, 7002);
         EXPECT_EQ(w.LastNotice(), GBK("乙") + GBK("加入了此桌"));
         EXPECT_EQ(vr_ZADSelParty->SeatRecord(3).Name, GBK("乙"));
         EXPECT_EQ(vr_ZADSelParty->SeatRecord(3).Wins, 4);
       }},
      {"48 at no table", nullptr, Seat(48, 7002, 3), true,
       [](EventWorld&) { EXPECT_EQ(ZADEntry(1).Seat(3).FManId, 0); }},
      {"48 seat 17", [&game](EventWorld&) { SitAt(2, game); }, Seat(48, 7002, 17), true,
       [](EventWorld& w) { EXPECT_TRUE(w.noteForm.FNotices.empty()); }},
      {"52 the owner closes the kicked player's open seat",
       [](EventWorld& w) {
         // The game id equals the own id, which makes the own man the owner. Seat 4 holds 7002 in
         // camp 2, confirmed and not closed.
         SitAt(1, ZadEntry(kOwnId, "S1", "G").Seat(1, kOwnId).Seat(4, 7002, 2, 1));
         OpenTable(w);
         // 7002 is not on the map, so the name for the notice is written into the window's seat
         // record by hand.
         vr_ZADSelParty->SeatRecord(4).Name = "B";
       },
       Seat(52, 7002, 4), true,
       [](EventWorld& w) {
         // The owner's client answers the kick with a close request for seat 4: 0x24, then 2 for
         // close, then the seat. Without it the seat would stay open to the next player.
         EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x24, 2, 4})});
         EXPECT_EQ(w.LastNotice(), "B" + GBK("已被逐出此桌"));
         EXPECT_EQ(ZADEntry(1).Seat(4).FManId, 0);
         // The confirmation goes together with the man, so whoever sits here next starts
         // unconfirmed.
         EXPECT_EQ(ZADEntry(1).Seat(4).FConfirmed, 0);
         EXPECT_TRUE(vr_ZADSelParty->SeatRecord(4).Name.empty());
       }},
      {"52 on a closed seat",
       [](EventWorld& w) {
         // The last argument marks seat 4 as closed already. The close request must then be left
         // out, though a player is being removed just as in the row above.
         SitAt(1, ZadEntry(kOwnId, "S1", "G").Seat(1, kOwnId).Seat(4, 7002, 2, 1, 1));
         OpenTable(w);
         // The window keeps its own copy of the flag, so the slot and the window are both set to
         // closed.
         vr_ZADSelParty->SeatRecord(4).Closed = 1;
       },
       Seat(52, 7002, 4), true, [](EventWorld& w) { EXPECT_TRUE(w.Sent().empty()); }},
      {"52 at another's table",
       [&game](EventWorld& w) {
         // The owner is 7001, so this client is a guest and must leave the closing of seats to the
         // owner's client.
         SitAt(1, game);
         OpenTable(w);
       },
       Seat(52, 7001, 1), true, [](EventWorld& w) { EXPECT_TRUE(w.Sent().empty()); }},
      {"49 the own player leaves",
       [&game](EventWorld& w) {
         SitAt(1, game);
         OpenTable(w);
         OpenLobby(w);
         // Recreates the state a player is in while seated, with the lobby hidden, so that its
         // return below is the work of 49.
         vr_ZADForm->SetVisible(false);
       },
       Seat(49, kOwnId, 9), true,
       [](EventWorld&) {
         EXPECT_EQ(vr_ZADSelParty, nullptr);
         EXPECT_EQ(vr_Mans->MyRole->FWCGTableIndex, 0);
         ASSERT_NE(vr_ZADForm, nullptr);
         EXPECT_TRUE(vr_ZADForm->Visible);
         // Leaving frees the own seat but does not end the game, so the lobby still lists it.
         EXPECT_EQ(vr_ZADForm->FRows.size(), 1u);
       }},
      {"51 closes a seat", [&game](EventWorld& w) { SitAt(1, game), OpenTable(w); }, Bytes({51, 6, 2}), true,
       [](EventWorld&) {
         // 51 names the seat and then the new state, where 2 means closed, the same value the
         // close request sends. Slot and open window have to change together.
         EXPECT_EQ(ZADEntry(1).Seat(6).FClosed, 1);
         EXPECT_EQ(vr_ZADSelParty->SeatRecord(6).Closed, 1);
       }},
      {"53 the mode", [&game](EventWorld& w) { SitAt(1, game), OpenTable(w); }, Bytes({53, 12}), true,
       [](EventWorld&) {
         EXPECT_EQ(ZADEntry(1).FMode, 12);
         EXPECT_EQ(vr_ZADSelParty->FMode, 12);
       }},
      {"60 confirms", [&game](EventWorld&) { SitAt(1, game); }, Seat(60, kOwnId, 9), true,
       [](EventWorld&) { EXPECT_EQ(ZADEntry(1).Seat(9).FConfirmed, 1); }},
      {"60 without the seat", [&game](EventWorld&) { SitAt(1, game); }, PayloadBuilder().Byte(60).Int(1).Bytes(), false,
       [](EventWorld&) {}},
      {"55 another game",
       [](EventWorld& w) {
         // The own man sits at no table, so the end of game 7003 concerns the list alone: its slot
         // is emptied and no notice appears.
         ZADEntry(8).FGameId = 7003;
         OpenLobby(w);
         vr_ZADForm->ShowWindow();
       },
       PayloadBuilder().Byte(55).Int(7003).Bytes(), true,
       [](EventWorld& w) {
         EXPECT_EQ(ZADEntry(8).FGameId, 0);
         EXPECT_TRUE(w.noteForm.FNotices.empty());
         EXPECT_EQ(vr_ZADForm->FRows.size(), 1u) << "rows kept until the next refresh";
       }},
      {"55 the own game, owner gone",
       [&game](EventWorld& w) {
         // 7001 is not on the map, so the notice cannot name who closed the table and the general
         // text is used.
         SitAt(5, game);
         OpenTable(w);
       },
       PayloadBuilder().Byte(55).Int(7001).Bytes(), true,
       [](EventWorld& w) {
         EXPECT_EQ(w.LastNotice(), GBK("此战役已关闭"));
         EXPECT_EQ(vr_ZADSelParty, nullptr);
         // The whole slot must be zero, not just its id: leftover seats or names would otherwise
         // show up in the next game stored there.
         EXPECT_EQ(ZADEntry(5).Bytes(), std::string(ZADGameEntry::kSize, '\0'));
         EXPECT_EQ(vr_Mans->MyRole->FWCGTableIndex, 0);
       }},
      {"55 the own game, owner here",
       [&game](EventWorld& w) {
         // With the owner on the map the notice can name him, prefixed by the game's server:
         // "S1-", his name, then the text.
         w.AddMan(7001, 400, 300, GBK("甲"));
         SitAt(5, game);
       },
       PayloadBuilder().Byte(55).Int(7001).Bytes(), true,
       [](EventWorld& w) { EXPECT_EQ(w.LastNotice(), "S1-" + GBK("甲") + GBK("关闭了此桌或战役已开始")); }},
      {"54 created by a man on the map",
       [](EventWorld& w) {
         // 54 carries the creator's id, a result byte (1 for created) and the game name. The
         // server name is not in it and is taken from this man's prefix.
         w.AddMan(7004, 400, 300, GBK("丙")).FNamePrefix = "North";
         // Occupies slot 1, so the new game has to land in slot 2, the first free one.
         ZADEntry(1).FGameId = 1;
       },
       PayloadBuilder().Byte(54).Int(7004).Byte(1).Raw("Battle").Bytes(), true,
       [](EventWorld&) {
         const ZADGameEntry& e = ZADEntry(2);
         EXPECT_EQ(e.FGameId, 7004);
         EXPECT_EQ(e.FGameName.str(), "Battle");
         EXPECT_EQ(e.FServerName.str(), "North");
         // The payload holds no player limit; a new game starts with 16, and its creator takes
         // seat 1.
         EXPECT_EQ(e.FMaxPlayers, 16);
         EXPECT_EQ(e.Seat(1).FManId, 7004);
       }},
      {"54 failed", nullptr, PayloadBuilder().Byte(54).Int(7004).Byte(2).Bytes(), true,
       [](EventWorld& w) { EXPECT_EQ(w.LastNotice(), GBK("创立游戏失败...")); }},
  };
  vdtest::RunEventRows(w, rows);
}

TEST_F(ZadEvents, ListsRecordsAndRankingFillTheTables) {
  // Builds a list of n games with ids from 7000 upward, so lobby(501) ends with game 7500.
  auto lobby = [](int n) {
    PayloadBuilder b;
    b.Byte(57).Word(static_cast<uint16_t>(n));
    for (int i = 0; i < n; ++i) b.Raw(vdtest::ZadLobbyRecord(7000 + i, "S", "G", 1, 16));
    return b.Bytes();
  };
  const std::vector<EventRow> rows = {
      {"57 with 501 games", [](EventWorld& w) { OpenLobby(w); }, lobby(501), true,
       [](EventWorld&) {
         // Record i is stored in slot i + 1: the 500th record, i = 499, puts game 7499 into slot
         // 500, the last one. Game 7500 finds no slot, and the lookup returns 0 for it.
         EXPECT_EQ(ZADEntry(500).FGameId, 7499);
         EXPECT_EQ(ZADEntryOfGame(7500), 0) << "dropped";
         EXPECT_TRUE(vr_ZADForm->FRows.empty()) << "no refresh";
       }},
      {"59 with 199 records", nullptr, Ranking(59, 199), true,
       [](EventWorld&) {
         ASSERT_NE(vr_ZADHistoryForm, nullptr);
         // Fewer than 200 records select mode 0, which lists the first 100 of them; 199 is the
         // largest count that still does.
         EXPECT_EQ(vr_ZADHistoryForm->FMode, 0);
         EXPECT_EQ(vr_ZADHistoryForm->FRows.size(), 100u);
       }},
      {"59 with 200 records", nullptr, Ranking(59, 200), true,
       [](EventWorld&) {
         ASSERT_NE(vr_ZADHistoryForm, nullptr);
         // From 200 records on the window switches to mode 1 and lists them all. The row after
         // this one sends a count of 1001, which is refused before a window is made.
         EXPECT_EQ(vr_ZADHistoryForm->FMode, 1);
         EXPECT_EQ(vr_ZADHistoryForm->FRows.size(), 200u);
         EXPECT_EQ(ZADRankTable[199].FName.str(), "P199");
       }},
      {"59 with 1001 records", nullptr, PayloadBuilder().Byte(59).Word(1001).Bytes(), false,
       [](EventWorld&) { EXPECT_EQ(vr_ZADHistoryForm, nullptr); }},
      {"68 records", nullptr, Ranking(68, 3), true,
       [](EventWorld&) {
         ASSERT_NE(vr_ZADHistoryForm, nullptr);
         // 68 selects mode 2 by its sub-code, however few records it brings.
         EXPECT_EQ(vr_ZADHistoryForm->FMode, 2);
         EXPECT_EQ(vr_ZADHistoryForm->FRows[2].Rank, 3);
       }},
      {"56 player records", [](EventWorld& w) { w.AddMan(7001, 400, 300, "A"); },
       PayloadBuilder().Byte(56).Word(1).Int(7001).Int(9).Int(2).Int(5).Word(17).ShortText("North").Fill(10, 0).Bytes(),
       true,
       [](EventWorld&) {
         // After the id come wins 9, a second number, rank 5, the server index as a word, and the
         // server name in a padded field: "North" plus 10 filler bytes takes as much room as "S"
         // plus 14 in the school test.
         const Tvr_Man& m = *vr_Mans->ManAt(vr_Mans->IndexOfId(7001));
         EXPECT_EQ(m.FWCGWins, 9);
         EXPECT_EQ(m.FWCGRank, 5);
         EXPECT_EQ(m.FServerIndex, 17);
         EXPECT_EQ(m.FNamePrefix, "North");
       }},
      {"56 with no record", nullptr, Bytes({56, 0, 0}), false, [](EventWorld&) {}},
      {"65 player count", [](EventWorld&) { ZADEntry(4).FGameId = 7001; },
       PayloadBuilder().Byte(65).Int(7001).Byte(9).Byte(12).Bytes(), true,
       [](EventWorld&) {
         // The two bytes after the game id are the players present, then the limit.
         EXPECT_EQ(ZADEntry(4).FPlayerCount, 9);
         EXPECT_EQ(ZADEntry(4).FMaxPlayers, 12);
       }},
      {"63 titles", nullptr,
       PayloadBuilder().Byte(63).Word(7).Word(0).ShortText("Hero").Fill(4, 0).ShortText("Sage").Fill(4, 0).Bytes(),
       true, [](EventWorld&) { EXPECT_EQ(ZADServerTables.Title(7, 102), "Sage"); }},
      {"64 art 10000 and 10001", nullptr,
       PayloadBuilder().Byte(64).Word(7).Word(0).Word(10000).Fill(22, 1).Word(10001).Fill(22, 2).Bytes(), true,
       [](EventWorld&) {
         // 10000 lies just outside the accepted art numbers and 10001 just inside. The refused
         // record is skipped by its full length, or the one behind it would be read from the wrong
         // place.
         EXPECT_EQ(ZADServerTables.Art(7, 10000), nullptr);
         ASSERT_NE(ZADServerTables.Art(7, 10001), nullptr);
         // A record is 24 bytes, the number word and 22 filler bytes, so index 23 is its last byte
         // and proves the record was kept whole.
         EXPECT_EQ((*ZADServerTables.Art(7, 10001))[23], 2);
       }},
      {"66 the second server ends the pill effects",
       [](EventWorld& w) {
         // Starts effects 9 and 15 through their own message, so that there is something for 66 to
         // end.
         EXPECT_TRUE(w.Send(188, PayloadBuilder().Byte(95).Byte(9).Byte(1).Bytes()));
         EXPECT_TRUE(w.Send(188, PayloadBuilder().Byte(95).Byte(15).Byte(1).Bytes()));
         // Without this check the loop below would also pass if no effect had ever started.
         EXPECT_TRUE(w.professions.PillEffectActive(9));
       },
       Bytes({66}), true,
       [](EventWorld& w) {
         EXPECT_TRUE(vr_Commute->FSecondServer);
         for (int32_t n = 1; n <= Ttolv_HighLevelSkill::kTimedEffects; ++n)
           EXPECT_FALSE(w.professions.PillEffectActive(n)) << n;
         // Put back by hand so that the rows after this one start off the second server.
         vr_Commute->FSecondServer = false;
       }},
      {"70 the arts limit", nullptr, Bytes({70, 30, 0}), true,
       [](EventWorld& w) { EXPECT_EQ(w.controlBar.FWugonLimit, 30); }},
      {"71 drop lock", nullptr, Bytes({71, 1}), true, [](EventWorld& w) { EXPECT_EQ(w.stage.FDropLock, 1); }},
      {"69 switch over", [](EventWorld& w) { w.stage.SwitchPending = true; }, Bytes({69}), true,
       [](EventWorld& w) { EXPECT_FALSE(w.stage.SwitchPending); }},
  };
  vdtest::RunEventRows(w, rows);
  // Row 71 set this lock to 1 on the stage; it is released before the test ends.
  w.stage.FDropLock = 0;
}

// One window refilled in another mode takes that mode's whole layout.
TEST_F(ZadEvents, ARankingWindowRefilledInAnotherModeTakesThatModesLayout) {
  // Reads the window through the global at the time of the call, so one closure serves after each
  // refill. The order is search button width and height, name editor width and height, top of the
  // down button, and the thumb's last position.
  const auto layout = [] {
    const TSivo_ZADHistoryForm& f = *vr_ZADHistoryForm;
    return std::vector<int32_t>{f.FSearchButton->Width, f.FSearchButton->Height, f.FNameEditor->Width,
                                f.FNameEditor->Height,  f.FDownButton->Top,      f.FThumb->MaxPos};
  };
  // Mode 1 gives the search button and name editor a size and has a shorter list, with the down
  // button at 230. The list modes shrink both controls to nothing and let the list reach 350.
  const std::vector<int32_t> searching{70, 30, 150, 32, 230, 204};
  const std::vector<int32_t> listing{0, 0, 0, 0, 350, 320};
  // 150 records are below the limit of 200 and give mode 0; the 250 sent next give mode 1.
  ASSERT_TRUE(w.Send(50, Ranking(59, 150)));
  ASSERT_NE(vr_ZADHistoryForm, nullptr);
  EXPECT_EQ(layout(), listing) << "mode 0";
  ASSERT_TRUE(w.Send(50, Ranking(59, 250)));
  ASSERT_EQ(vr_ZADHistoryForm->FMode, 1);
  EXPECT_EQ(layout(), searching) << "mode 1 after mode 0";
  // Going straight from mode 1 to mode 2 shows that the search controls are shrunk again and not
  // left over from the previous mode.
  ASSERT_TRUE(w.Send(50, Ranking(68, 3)));
  ASSERT_EQ(vr_ZADHistoryForm->FMode, 2);
  EXPECT_EQ(layout(), listing) << "mode 2 after mode 1";
  ASSERT_TRUE(w.Send(50, Ranking(59, 250)));
  EXPECT_EQ(layout(), searching) << "mode 1 after mode 2";
}

TEST_F(ZadEvents, CrossServerChatNamesItsSendersAndDropsTheUnknown) {
  Tvr_GameSet settings;
  Tvr_TalkerPop talkers;
  // The chat handler reaches the block list and the whisper list through these globals, which
  // point at locals of this test.
  vr_GameSet = &settings;
  vr_TalkerPop = &talkers;
  auto chat = [](int32_t sender, uint8_t channel, const std::string& text) {
    return PayloadBuilder().Byte(62).Int(sender).Byte(channel).Raw(text).Bytes();
  };
  // An empty result means that no line was added, which is how the cases below express a dropped
  // message.
  auto lastLine = [this]() { return w.noteForm.FRowTexts.empty() ? std::string() : w.noteForm.FRowTexts.back(); };
  struct Case {
    const char* what;
    std::string payload;
    std::string line;  // empty: nothing shown
  };
  // 7001 is on the map with a server prefix, which the chat prints as "North". 7002 is known by
  // name without being on the map, so his prefix is blank and just the space remains.
  w.AddMan(7001, 400, 300, GBK("甲")).FNamePrefix = "North1";
  w.AddPlayer(7002, GBK("乙"));
  w.AddMan(7003, 420, 300, GBK("丙"));
  // The list holds ids as text. 7003 stands on the map with a name, so the block is the one thing
  // that can silence him.
  settings.BlockList = {"7003"};
  // Channels 1 to 4 print the tags for everyone, table, team and whisper. Dropped lines still
  // count as handled messages, so the loop expects true for them too.
  const std::vector<Case> cases = {
      {"game master on the table channel", chat(250, 2, "hi"), GBK("<桌>") + "GM:GM250: hi"},
      {"player with his prefix", chat(7001, 1, "yo"), GBK("<全>") + "North " + GBK("甲") + ": yo"},
      {"known player off the map", chat(7002, 3, "ok"), GBK("<队>") + " " + GBK("乙") + ": ok"},
      {"own line", chat(kOwnId, 1, "me"), ""},
      {"unknown sender", chat(9999, 1, "who"), ""},
      {"blocked sender", chat(7003, 1, "spam"), ""},
      {"a format in the text stays text", chat(7001, 4, "%s%n"), GBK("<密>") + "North " + GBK("甲") + ": %s%n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, or the line of the case before would be taken for this one's.
    w.noteForm.FRowTexts.clear();
    EXPECT_TRUE(w.Send(50, c.payload));
    EXPECT_EQ(lastLine(), c.line);
  }
  // 7001 also spoke on channel 1, and 250 and 7002 on channels 2 and 3, yet the list has a single
  // entry: the one from channel 4.
  ASSERT_EQ(talkers.Talkers.size(), 1u) << "the whisper adds its sender";
  EXPECT_EQ(talkers.Talkers[0].PlayerId, 7001);
  EXPECT_FALSE(w.Send(50, chat(7001, 5, "x"))) << "no fifth channel";
  // The objects are locals, so the globals must let go of them before the test returns.
  vr_GameSet = nullptr;
  vr_TalkerPop = nullptr;
}

// Men of player schools enter (message 2) with their school titles (191/42);
// the cross-server records give each his home server (50/56) and server 17
// names its school numbers (50/63). On the second server (50/66) the school
// line names the school as his home server does; off it, as the player
// record does. A school his server left unnamed keeps its title line, and a
// man of server 200 keeps the player record's name.
TEST_F(ZadEvents, OnTheSecondServerAMansSchoolIsNamedAsHisHomeServerNamesIt) {
  // This is message code 67, not sub-code 67 of code 50. It gives the names that the player's own
  // server uses: 102 is Home and 103 is Other.
  ASSERT_TRUE(w.Send(67, PayloadBuilder()
                             .Word(2)
                             .Raw(vdtest::SchoolRecord(9001, 102, "Home"))
                             .Raw(vdtest::SchoolRecord(9002, 103, "Other"))
                             .Bytes()));
  struct Row {
    int32_t id;
    uint16_t school, server;
    std::string offSecond, onSecond;
  };
  // Server 0 is no server (the record leaves the index at 0): the record's
  // own name stays.
  const std::vector<Row> rows = {{7001, 102, 17, "Home Elder", "Sage Elder"},
                                 {7002, 103, 17, "Other Elder", " Elder"},
                                 {7003, 102, 200, "Home Elder", "Home Elder"},
                                 {7004, 102, 0, "Home Elder", "Home Elder"},
                                 {7005, 102, 5, "Home Elder", "Five Elder"}};
  // Collects the server records of the men while they are created, to be sent in one message once
  // all of them exist.
  PayloadBuilder records;
  records.Byte(56).Word(static_cast<uint16_t>(rows.size()));
  for (const Row& r : rows) {
    vdtest::ManRecord m;
    m.x = 400;
    m.y = 300;
    m.name = "M" + std::to_string(r.id);
    m.school = r.school;
    // The man has to be on the map before 191/42 can title him and before 56 can give him a
    // server.
    w.stage.DispatchMessage(2, vdtest::MenInfoPayload({{r.id, 1000, m}}));
    ASSERT_TRUE(w.Send(191, PayloadBuilder().Byte(42).Int(r.id).Raw("Elder").Bytes()));
    records.Int(r.id).Int(0).Int(0).Int(0).Word(r.server).ShortText("S").Fill(14, 0);
  }
  ASSERT_TRUE(w.Send(50, records.Bytes()));
  // Titles count up from school 101, so Hero belongs to 101 and Sage to 102. School 103 gets none,
  // which is why 7002's line on the second server is just " Elder".
  ASSERT_TRUE(w.Send(
      50,
      PayloadBuilder().Byte(63).Word(17).Word(0).ShortText("Hero").Fill(4, 0).ShortText("Sage").Fill(4, 0).Bytes()));
  ASSERT_TRUE(w.Send(
      50, PayloadBuilder().Byte(63).Word(5).Word(0).ShortText("Hall").Fill(4, 0).ShortText("Five").Fill(4, 0).Bytes()));
  // Server 200 does send names, yet 7003 keeps Home: the index itself is out of range, not merely
  // unnamed.
  ASSERT_TRUE(w.Send(
      50, PayloadBuilder().Byte(63).Word(200).Word(0).ShortText("Far").Fill(5, 0).ShortText("Far").Fill(5, 0).Bytes()));
  vdtest::ManDrawRecorder rec;
  // Draws one man's captions into the recorder and picks the school line by its colour. Returning
  // a list makes a missing or doubled line fail as well as a wrong one.
  const auto schoolLine = [&rec](int32_t id) {
    rec.Clear();
    vr_Mans->ManAt(vr_Mans->IndexOfId(id))->DrawCaptions(0, 0);
    std::vector<std::string> lines;
    for (const vdtest::RecordedText& t : rec.Texts())
      if (t.Fore == 0x07E0) lines.push_back(t.Text);
    return lines;
  };
  for (const Row& r : rows) EXPECT_EQ(schoolLine(r.id), std::vector<std::string>{r.offSecond}) << r.id;
  // Nothing about the men is sent again; the flag alone has to change what the next drawing shows.
  ASSERT_TRUE(w.Send(50, Bytes({66})));
  ASSERT_TRUE(vr_Commute->FSecondServer);
  for (const Row& r : rows) EXPECT_EQ(schoolLine(r.id), std::vector<std::string>{r.onSecond}) << r.id;
  vr_Commute->FSecondServer = false;
  // The server titles live in global tables and would otherwise remain after this test.
  ClearZADTables();
}

TEST_F(ZadEvents, OnlyADottedAddressMovesTheClient) {
  vdtest::TempDir dir;
  vdtest::LogCapture logs;
  const int32_t keyBefore = ServerSwitchKey;
  // A host name, five parts, a part above 255 and a trailing letter: near misses that a loose
  // number parser could accept.
  for (const std::string& address : {std::string("localhost"), std::string("10.0.0.1.5"), std::string("256.0.0.1"),
                                     std::string("10.0.0.01x"), std::string("")}) {
    SCOPED_TRACE(address);
    // A known address is set before each try, so that a partly applied order would be noticed.
    w.stage.GatewayAddress = "10.1.1.1";
    // The order counts as handled even when its address is refused. The check is then that
    // address, pending flag and key, here 4242, have all stayed as they were.
    EXPECT_TRUE(w.Send(50, PayloadBuilder().Byte(67).Int(4242).Raw(address).Bytes()));
    EXPECT_EQ(w.stage.GatewayAddress, "10.1.1.1");
    EXPECT_FALSE(w.stage.SwitchPending);
    EXPECT_EQ(ServerSwitchKey, keyBefore);
  }
  const std::string errors = logs.ErrorText();
  EXPECT_NE(errors.find("not a dotted IPv4 literal"), std::string::npos);
  EXPECT_EQ(errors.find("4242"), std::string::npos) << "the ticket is never logged";
}

}  // namespace zad_events_test
