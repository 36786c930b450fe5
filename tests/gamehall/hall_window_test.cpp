// The game-hall lobby and its menus as the player uses them: table clicks,
// the join, leave, start and close buttons, the page buttons, the blinking
// buttons on the injected clock, and the table wizard's steps with the
// requests they send byte for byte.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "features/activities/marn_casino.h"
#include "features/activities/marn_casino_menu.h"
#include "platform/code_page.h"
#include "support/gamehall_fixtures.h"
#include "support/payload_builder.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/editor.h"
#include "ui/scroll_bar.h"

namespace hall_window_test {

using vdtest::Bytes;
using vdtest::GameHallWorld;
using vdtest::HallTable;

// Plays the lobby with clicks and keys at screen positions and compares the request bytes.
// w.Sent() hands over the requests made since its last call, so each check covers only the latest
// step. The server's side is played by w.Send, which seats players or confirms tables where a step
// needs it. A table click leads to the join button if the table is in use, or to the wizard if it
// is free, and the wizard moves from one menu kind to the next until it sends its requests.
constexpr int32_t kOwn = GameHallWorld::kOwnId;

// The centre of table position P (1..8) on the screen.
int32_t TableX(int32_t P) {
  // Four tables to a row, 117 pixels apart: position 7 is column 6 % 4 = 2, so x is 358 + 234 =
  // 592.
  return 263 + 95 + 117 * ((P - 1) % 4);
}
int32_t TableY(int32_t P) {
  // Integer division picks the row: position 7 gives 6 / 4 = 1, so y is 106 + 136 = 242.
  return 106 + 136 * ((P - 1) / 4);
}

class HallWindow : public ::testing::Test {
 protected:
  HallWindow() {
    w.AddPlayer(601, "A");
    w.AddPlayer(602, "B");
  }
  TMarn_Casino& hall() { return *vr_Casino; }
  // P is the position on the shown page; it equals the table number only on page 1.
  void ClickTable(int32_t P) { w.ui.Click(TableX(P), TableY(P)); }
  // Row I of the open menu: the list rows, or the two rows of kind 2.
  void ClickMenuRow(int32_t I) {
    // A failed ASSERT leaves this helper but not the calling test, so the tests check MenuKind
    // themselves. Rows count from 0: row 3 of a list lies at y 207 + 75 = 282.
    ASSERT_NE(vr_CasinoMenu, nullptr);
    if (vr_CasinoMenu->FKind == 2)
      w.ui.Click(500, 160 + 73 + 35 * I);
    else
      w.ui.Click(450, 110 + 97 + 25 * I);
    w.ui.Frame();
  }
  void ClickOk() {
    ASSERT_NE(vr_CasinoMenu, nullptr);
    w.ClickControl(*vr_CasinoMenu->FOkButton);
    w.ui.Frame();
  }
  // 0 stands for no open menu, so a closed wizard can be compared without touching a null pointer.
  uint8_t MenuKind() const { return vr_CasinoMenu ? vr_CasinoMenu->FKind : 0; }
  GameHallWorld w;
};

TEST_F(HallWindow, PrivateTableAsksForTheMaskedPassword) {
  // Status 3 marks a table with a password, status 2 an open one, which is joined without the
  // prompt. Table 4 has both of its seats taken.
  w.OpenLobby(2, {{3, 3, 5, 1, 0, "", {601}}, {4, 2, 5, 1, 0, "", {601, 602}}});
  // A full table: nothing to join.
  ClickTable(4);
  EXPECT_EQ(hall().FJoinAllowed, 0);
  ClickTable(3);
  // The click already marks the table as the own one, but FJoinedTable stays 0 until a join
  // request is sent.
  EXPECT_EQ(hall().FOwnTable, 3);
  ASSERT_EQ(hall().FJoinAllowed, 1);
  // The join button blinks: both pictures within 300 ms.
  std::set<int32_t> shown;
  // The pictures are gathered in a set, so the test does not depend on which of the two is shown
  // first.
  for (int i = 0; i < 15; ++i) {
    w.ui.Frame();
    shown.insert(hall().FJoinButton->Picture);
  }
  EXPECT_EQ(shown, (std::set<int32_t>{w.ui.canvas().PictureId("amuse04"), w.ui.canvas().PictureId("amuse05")}));
  w.ClickControl(*hall().FJoinButton);
  ASSERT_TRUE(w.prompt.Visible);
  EXPECT_EQ(w.prompt.FPrompt, GBK("请输入该桌通行密码"));
  EXPECT_FALSE(w.prompt.Edit->Visible);
  EXPECT_TRUE(w.prompt.MaskedEdit->Visible);
  // Cancel leaves everything as it was.
  w.prompt.Cancel();
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(hall().FIdle, 1);
  EXPECT_EQ(hall().FJoinedTable, 0);

  w.ui.Frames(15);
  w.ClickControl(*hall().FJoinButton);
  w.TypeAndEnter("abcdefgh");
  // The password field is six bytes, so "gh" of the eight typed letters is cut off.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({152, 26, 2, 3, 'a', 'b', 'c', 'd', 'e', 'f'})});
  EXPECT_EQ(hall().FIdle, 0);
  EXPECT_EQ(hall().FJoinedTable, 3);
  EXPECT_TRUE(w.prompt.MaskedEdit->Text.empty()) << "the typed password is wiped";
}

TEST_F(HallWindow, JoinRequestsByTableState) {
  struct Row {
    uint8_t status;
    std::vector<std::string> sent;
    std::vector<std::string> notices;
  };
  const std::vector<Row> rows = {
      {2, {Bytes({152, 26, 1, 5})}, {}},
      {1, {}, {GBK("开桌设定中...")}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(int(row.status));
    // The fixture opens no lobby, so the first row finds none to remove.
    if (vr_Casino) {
      w.ui.menus().UnregisterForm(vr_Casino);
      delete vr_Casino;
    }
    w.OpenLobby(1, {{5, row.status, 5, 1, 0, "", {601}}});
    ClickTable(5);
    // The button is offered for status 1 as well; the refusal comes only with the click, as a
    // notice in place of a request.
    ASSERT_EQ(hall().FJoinAllowed, 1);
    w.ClickControl(*hall().FJoinButton);
    EXPECT_EQ(w.Sent(), row.sent);
    EXPECT_EQ(w.Notices(), row.notices);
  }
}

TEST_F(HallWindow, SeatedPlayerLeavesAtOnceOwnerLeavesByTheServer) {
  w.OpenLobby(3, {{2, 2, 30, 0, 0, "", {601, 602}}});
  ASSERT_TRUE(w.Send(vdtest::HallSeat(3, 2, kOwn)));
  ASSERT_EQ(hall().FOwnTable, 2);
  // Puts the lobby in the state after a join, so that leaving has both values to reset.
  hall().FIdle = 0;
  hall().FJoinedTable = 2;
  w.ui.Frames(15);
  w.ClickControl(*hall().FLeaveButton);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({152, 24, 3, 2})});
  // The seat is emptied before any answer: a guest's leave request, 24, needs no confirmation.
  EXPECT_EQ(hall().Table(2).SeatIds, (std::array<int32_t, 4>{601, 602, 0, 0}));
  EXPECT_EQ(hall().FSlots[1].Ids[2], 0);
  EXPECT_EQ(hall().FOwnTable, 0);
  EXPECT_EQ(hall().FJoinedTable, 0);
  EXPECT_EQ(hall().FIdle, 1);

  // The owner asks the server; his table stays until it answers.
  ASSERT_TRUE(w.Send(vdtest::HallTableUpdate(1, 3, 6, 2, 30, kOwn)));
  w.ui.Frames(15);
  w.ClickControl(*hall().FLeaveButton);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({152, 28, 3, 6})});
  EXPECT_EQ(hall().FOwnTable, 6);
  // The confirmed table had set this to 6. Leaving resets it at once, while FOwnTable waits for
  // the server.
  EXPECT_EQ(hall().FJoinedTable, 0);
}

TEST_F(HallWindow, StartNeedsEverySeat) {
  w.OpenLobby(3, {});
  ASSERT_TRUE(w.Send(vdtest::HallTableUpdate(1, 3, 6, 2, 30, kOwn)));
  ASSERT_TRUE(w.Send(vdtest::HallSeat(3, 6, 601)));
  ASSERT_TRUE(w.Send(vdtest::HallSeat(3, 6, 602)));
  // Three of the four mahjong seats are taken, counting the owner, so the click must send nothing.
  w.ClickControl(*hall().FStartButton);
  EXPECT_TRUE(w.Sent().empty()) << "a seat is still empty";
  w.AddPlayer(603, "C");
  ASSERT_TRUE(w.Send(vdtest::HallSeat(3, 6, 603)));
  ASSERT_EQ(hall().FStartAllowed, 1);
  w.ui.Frames(15);
  w.ClickControl(*hall().FStartButton);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({152, 27, 3, 6})});
  // The request uses up the permission to start.
  EXPECT_EQ(hall().FStartAllowed, 0);
}

TEST_F(HallWindow, PagesAndClose) {
  w.OpenLobby(1, {{2, 2, 5, 1, 0, "", {601}}});
  w.ClickControl(*hall().FPrevButton);
  EXPECT_TRUE(w.Sent().empty()) << "no page before the first";
  w.ClickControl(*hall().FNextButton);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({152, 22, 1, 2})});
  EXPECT_EQ(hall().FPage, 2);
  w.ui.Frames(15);
  // Go has 16 tables at 8 to a page, so there is no third page to ask for.
  w.ClickControl(*hall().FNextButton);
  EXPECT_TRUE(w.Sent().empty()) << "page 2 of 16 tables is the last";

  // Closing while seated at another player's table leaves the hall with page 0.
  ASSERT_TRUE(w.Send(vdtest::HallSeat(1, 10, kOwn)));
  hall().FOwnTable = 10;
  w.ClickControl(*hall().CloseButton);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({152, 22, 1, 0})});
  EXPECT_EQ(vr_Casino, nullptr);
  w.ui.Frame();
}

TEST_F(HallWindow, CloseRestoresTheCursorPutAside) {
  w.OpenLobby(1, {});
  ASSERT_TRUE(w.Send(vdtest::HallTableUpdate(1, 1, 2, 2, 5, kOwn)));
  // Puts the cursor in its suspended state by hand; Close must show kind 47 again and reset the
  // mode.
  w.ui.cursor().SuspendMode = 3;
  w.ui.cursor().Kind = 47;
  hall().Close();
  // An owner who closes the lobby gives up his table with request 28, where a guest sends request
  // 22 with page 0.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({152, 28, 1, 2})});
  EXPECT_EQ(w.ui.cursor().Shown(), 47);
  EXPECT_EQ(w.ui.cursor().SuspendMode, 0);
}

TEST_F(HallWindow, GoWizardSendsTheRulesThenTheTable) {
  w.OpenLobby(1, {});
  ClickTable(3);
  // A public Go table goes through kinds 2, 4, 9, 13 and 5: access, message, chip, stake and time.
  // The password step, kind 3, is skipped.
  ASSERT_EQ(MenuKind(), 2);
  ClickMenuRow(0);
  ASSERT_EQ(MenuKind(), 4);
  ClickOk();
  // An empty message is replaced by a default text, which then also travels in the opening
  // request.
  EXPECT_EQ(hall().FMemo, GBK("桌长无讯息留言"));
  ASSERT_EQ(MenuKind(), 9);
  // "娱乐币" is not open yet: the question stays.
  ClickMenuRow(1);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("此功能尚未开放")});
  ASSERT_EQ(MenuKind(), 9);
  w.ui.Frames(15);
  ClickMenuRow(0);
  ASSERT_EQ(MenuKind(), 13);
  w.TypeAndEnter("6000001");
  ASSERT_EQ(MenuKind(), 13) << "above 6,000,000 the editor is cleared";
  EXPECT_TRUE(vr_CasinoMenu->FEditor->Text.empty());
  // The limit itself is accepted, so the check is for above 6,000,000 and not for reaching it.
  w.TypeAndEnter("6000000");
  ASSERT_EQ(MenuKind(), 5);
  // One above the highest time accepted here; the wizard stays at the same question.
  w.TypeAndEnter("16");
  ASSERT_EQ(MenuKind(), 5);
  w.TypeAndEnter("15");
  EXPECT_EQ(vr_CasinoMenu, nullptr);
  const std::string memo = GBK("桌长无讯息留言");
  // The rules go out before the opening request. The stake is four bytes, lowest first: 6000000 is
  // 0x005B8D80, sent as 80 8D 5B 00. Six spaces fill the password field of a public table, and 15
  // is the time.
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{Bytes({152, 193, 1, 3, 1, 0x80, 0x8D, 0x5B, 0x00}),
                                                Bytes({152, 25, 1, 3, ' ', ' ', ' ', ' ', ' ', ' ', 15}) + memo}));
  EXPECT_EQ(hall().FSettingsStored, 1);
  EXPECT_EQ(hall().FIdle, 0);

  // Refused: the next free table reopens with the stored settings after a question.
  ASSERT_TRUE(w.Send(vdtest::HallTableUpdate(0, 1, 3, 2, 15, kOwn)));
  w.Notices();
  ClickTable(7);
  ASSERT_TRUE(w.confirm.Visible);
  EXPECT_EQ(MenuKind(), 0);
  w.confirm.OkClick();
  // Only the opening request is sent again, now for table 7; the rules are not repeated.
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{Bytes({152, 25, 1, 7, ' ', ' ', ' ', ' ', ' ', ' ', 15}) + memo}));
}

TEST_F(HallWindow, ChessMahjongPrivateWizard) {
  w.OpenLobby(5, {});
  ClickTable(2);
  ClickMenuRow(1);
  ASSERT_EQ(MenuKind(), 3);
  EXPECT_NE(dynamic_cast<Tvr_PasswdEditor*>(vr_CasinoMenu->FEditor), nullptr) << "the password is masked";
  // Shorter than the six-byte field, so the request carries "ab" and four spaces.
  w.TypeAndEnter("ab");
  ASSERT_EQ(MenuKind(), 4);
  w.ui.Char('o');
  w.ui.Char('k');
  ClickOk();
  EXPECT_EQ(hall().FMemo, "ok");
  ClickMenuRow(0);
  ASSERT_EQ(MenuKind(), 11);
  EXPECT_EQ(vr_CasinoMenu->FItems.size(), 4u);
  ClickMenuRow(2);
  ASSERT_EQ(MenuKind(), 10);
  w.TypeAndEnter("7");
  // The rule row is sent counted from 1, so row 2 of the menu becomes the 3 in the first request.
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{Bytes({152, 182, 2, 3, 1}),
                                                Bytes({152, 25, 5, 2, 'a', 'b', ' ', ' ', ' ', ' ', 7, 'o', 'k'})}));
}

TEST_F(HallWindow, MahjongAndCardWizards) {
  struct Row {
    uint8_t kind;
    // Mahjong asks nothing between message and number, so its list is empty; the card game asks
    // for the chip and then the rule, where row 3 is sent as 4.
    std::vector<int32_t> menuRows;  // after the memo
    std::string number;
    std::string rules;
  };
  const std::vector<Row> rows = {
      {3, {}, "60", Bytes({152, 193, 3, 1, 0, 0, 0, 0, 0})},
      {6, {0, 3}, "20", Bytes({152, 188, 1, 4, 1})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(int(row.kind));
    if (vr_Casino) {
      w.ui.menus().UnregisterForm(vr_Casino);
      delete vr_Casino;
    }
    w.OpenLobby(row.kind, {});
    ClickTable(1);
    ClickMenuRow(0);
    ClickOk();
    for (int32_t r : row.menuRows) {
      w.ui.Frames(15);
      ClickMenuRow(r);
    }
    ASSERT_EQ(MenuKind(), row.kind == 3 ? 7 : 12);
    w.TypeAndEnter(row.number);
    // Kept in a variable, because a second call to Sent would no longer return these requests.
    const std::vector<std::string> sent = w.Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], row.rules);
    // Eleven bytes cover the four leading bytes, the six-byte password and the number; the default
    // message behind them is left out of the comparison.
    EXPECT_EQ(sent[1].substr(0, 11),
              Bytes({152, 25, row.kind, 1, ' ', ' ', ' ', ' ', ' ', ' ', std::stoi(row.number)}));
  }
}

TEST_F(HallWindow, GameListEntersTheHallAndCancelForgetsTheTable) {
  TMarn_CasinoMenu::Open(1);
  w.ui.Frame();
  // The list is not in the order of the game kinds: the row with index 3 enters kind 5.
  ClickMenuRow(3);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({152, 22, 5, 1})});
  EXPECT_EQ(w.commandPanel.FHallGame, 5);
  EXPECT_EQ(vr_CasinoMenu, nullptr);

  w.OpenLobby(5, {});
  ClickTable(4);
  ClickMenuRow(0);
  ASSERT_EQ(MenuKind(), 4);
  w.ClickControl(*vr_CasinoMenu->FCancelButton);
  EXPECT_EQ(vr_CasinoMenu, nullptr);
  // Cancelling in the middle of the wizard must leave no table marked as the own one.
  EXPECT_EQ(hall().FOwnTable, 0);
}

}  // namespace hall_window_test
