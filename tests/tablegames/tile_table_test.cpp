// The chess-piece tile table through the real host: seating, washing and
// dealing, the own turn with its countdown, claims, discards, the leave box,
// the result sheet and the refused messages.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/tablegames/b_class.h"
#include "features/tablegames/pell_chess_mj.h"
#include "features/tablegames/pell_feeling.h"
#include "features/tablegames/pell_msg_form.h"
#include "features/tablegames/pell_num.h"
#include "features/tablegames/table_game_kit.h"
#include "platform/code_page.h"
#include "support/filler_glyph_text.h"
#include "support/payload_builder.h"
#include "support/pell_game_fixtures.h"
#include "support/pell_table_test.h"
#include "ui/now_time.h"
#include "ui/pell_ani.h"

namespace tile_table_test {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

// The number handed over in the seat block. The table's requests carry it back as their third
// byte, so the expected requests are built with it.
constexpr uint8_t kTable = 7;

// Brings a table to the point where a test starts. The references it returns stay valid only until
// the table is left or ended.
class TileTable : public vdtest::PellTableTest {
 protected:
  // The table seated with the own player first, turn time 2 s, chips kind
  // 2, base 10 and 20 a tai.
  TPell_ChessMJ& Seated() {
    StartPell(55);
    EXPECT_TRUE(Send(vdtest::TileSeats({kOwnId, kOtherId, kThirdId, kFourthId}, 2, 2, 10, 20, kTable)));
    return *vr_ChessMJ;
  }
  // Seated, the own four tiles dealt and the own turn begun.
  TPell_ChessMJ& OwnTurn(std::vector<uint8_t> Tiles) {
    // Plays the server's part in order: seats, the four tiles (190), then the turn (191) with the
    // own id.
    TPell_ChessMJ& table = Seated();
    // The braces make a string of the single byte 190, the message number, to which the tiles are
    // appended.
    std::string tiles{static_cast<char>(190)};
    for (uint8_t t : Tiles) tiles += static_cast<char>(t);
    EXPECT_TRUE(Send(tiles));
    EXPECT_TRUE(Send(PayloadBuilder().Byte(191).Int(kOwnId)));
    // Drops the requests sent during the set-up, so a test sees only those it causes itself.
    Sent();
    return table;
  }
  // The own player is always turned to seat 1. The fifth tile is held apart in FFifth and is not
  // part of this list.
  static std::vector<int> OwnTiles(const TPell_ChessMJ& Table) {
    std::vector<int> tiles;
    for (const TPell_MjTile& t : Table.Seat(1).FTiles) tiles.push_back(t.Tile);
    return tiles;
  }
  // The kinds expected below are 1 to take the last discard, 2 to draw, 3 to leave, 4 and 5 for a
  // win, and 6 to let a discard pass.
  static std::string Claim(uint8_t Kind) { return Bytes({152, 184, kTable, Kind}); }
};

// The server's order is kept but rotated until the own player is in seat 1. Here the own id comes
// third, so the fourth id gets seat 2 and the first two wrap around to seats 3 and 4.
TEST_F(TileTable, SeatsTurnAroundTheOwnPlayer) {
  StartPell(55);
  TPell_ChessMJ& table = *vr_ChessMJ;
  ASSERT_TRUE(Send(vdtest::TileSeats({kThirdId, kFourthId, kOwnId, kOtherId}, 25, 1, 10, 20, 9)));
  EXPECT_EQ(table.Seat(1).FId, kOwnId);
  EXPECT_EQ(table.Seat(2).FId, kOtherId);
  EXPECT_EQ(table.Seat(3).FId, kThirdId);
  EXPECT_EQ(table.Seat(4).FId, kFourthId);
  EXPECT_EQ(table.Seat(3).FName, GBK("甲"));
  EXPECT_EQ(table.Seat(3).FPortrait, 7) << "face code 130";
  EXPECT_EQ(table.Seat(4).FPortrait, 16) << "face code 140";
  EXPECT_EQ(table.FTableNo, 9);
  EXPECT_EQ(table.FTurnTime, 25);
  // An id that is not at the table gives -1, which cannot be mistaken for a seat.
  EXPECT_EQ(table.SeatOfPlayer(777), -1);
  // A block without the own player changes nothing.
  ASSERT_TRUE(Send(vdtest::TileSeats({kThirdId, kFourthId, 777, kOtherId}, 5, 2, 1, 1, 3)));
  // Send still returned true: the block was understood and passed over, unlike the refused
  // messages further down, for which it returns false.
  EXPECT_EQ(table.Seat(1).FId, kOwnId);
  EXPECT_EQ(table.FTableNo, 9);

  // The pairs test the ends of four runs of face codes, 1 to 4, 11 to 14, 128 to 132 and 138 to
  // 142, which together fill the portraits 1 to 18. Codes just outside a run, such as 5, 15 and
  // 133, give 0 for no portrait.
  const std::vector<std::pair<int, int>> faces = {{1, 1},    {4, 4},    {11, 10},  {14, 13}, {128, 5}, {130, 7},
                                                  {132, 9},  {138, 14}, {140, 16}, {142, 18}, {5, 0},   {0, 0},
                                                  {133, 0}, {15, 0}};
  for (const auto& [face, portrait] : faces) EXPECT_EQ(TablePortraitOfFace(static_cast<uint8_t>(face)), portrait) << face;
  EXPECT_EQ(TablePortraitEntry(7), "woman03");
  EXPECT_EQ(TablePortraitEntry(16), "bwoman03");
}

// Five tiles win as a group of three and a pair. The hand is written straight into the seat, so
// the rule is tested without any messages.
TEST_F(TileTable, WinningHands) {
  StartPell(55);
  TPell_ChessMJ& table = *vr_ChessMJ;
  struct Row {
    std::vector<uint8_t> hand;
    uint8_t tile;
    bool wins;
  };
  // In the eighth row tile 1 joins 2 and 3 to make the group and leaves 5, 5 as the pair. A pair
  // may not repeat a kind used in its set, which stops 8, 9, 10 with 9, 9; soldiers are exempt, so
  // five alike win.
  const std::vector<Row> rows = {
      {{1, 2, 3, 7}, 7, true},       // a set and a soldier pair
      {{7, 7, 7, 9}, 9, true},       // three soldiers and a pair
      {{4, 5, 6, 1}, 8, true},       // a set and the two kings
      {{1, 2, 3, 1}, 8, false},      // king 1 is in the set
      {{7, 7, 7, 7}, 9, false},      // four soldiers
      {{7, 7, 7, 7}, 7, true},       // five soldiers
      {{14, 14, 14, 14}, 14, true},  // five soldiers of the other colour
      {{2, 3, 5, 5}, 1, true},       // a set completed by the tile, a pair in hand
      {{1, 2, 5, 5}, 9, false},      // no group
      {{8, 9, 10, 12}, 12, true},    // the pair is the tile and a hand tile
      {{8, 9, 10, 9}, 9, false},     // the pair's kind is in the set
      {{11, 12, 13, 0}, 4, false},   // a tile short
  };
  for (const Row& row : rows) {
    for (size_t j = 0; j < 4; ++j) table.Seat(1).FTiles[j].Tile = row.hand[j];
    // The completing tile is passed in and not put in the hand, just as a discard of another
    // player would be judged. The casts matter for the message, because uint8_t prints as a
    // character.
    EXPECT_EQ(table.IsWinningHand(row.tile), row.wins)
        << int(row.hand[0]) << " " << int(row.hand[1]) << " " << int(row.hand[2]) << " " << int(row.hand[3]) << " + "
        << int(row.tile);
  }
}

// Steps through the opening of a hand by time alone; the one request comes after the last dealing
// step and tells the server that the deal is done.
TEST_F(TileTable, WashThenSeventeenDealingStepsThenTheDealtRequest) {
  TPell_ChessMJ& table = Seated();
  Sent();
  ASSERT_TRUE(Send(Bytes({187})));
  EXPECT_EQ(table.FState, TPell_ChessMJ::kWashing);
  ASSERT_TRUE(table.FWash->Playing);
  Frames(300);
  const uint32_t started = table.FWash->StartTick;
  // The message is accepted but must leave the running wash and its start time alone.
  ASSERT_TRUE(Send(Bytes({187})));
  EXPECT_EQ(table.FWash->StartTick, started) << "a second new hand does not restart the wash";
  // The loop gives up after 2000 ms, so a wash that does not finish fails the next check and
  // cannot hang the test.
  for (int i = 0; i < 100 && table.FState != TPell_ChessMJ::kDealing; ++i) Frames(20);
  ASSERT_EQ(table.FState, TPell_ChessMJ::kDealing);
  EXPECT_LT(vr_NowTime - started, 1000u);
  EXPECT_FALSE(table.FWash->Playing);
  int32_t steps = 0;
  uint8_t wall = table.FWallCount;
  // Each pass runs 160 ms and is counted as one dealing step; the limit of 40 ends the loop if
  // dealing gets stuck.
  while (table.FState == TPell_ChessMJ::kDealing && steps < 40) {
    EXPECT_TRUE(Sent().empty()) << "before step " << steps + 1;
    Frames(160);
    ++steps;
    // The last step already switches to playing, so the wall is compared only after the 16 steps
    // before it.
    if (table.FState == TPell_ChessMJ::kDealing) {
      EXPECT_EQ(table.FWallCount, --wall);
    }
  }
  EXPECT_EQ(steps, 17);
  EXPECT_EQ(table.FState, TPell_ChessMJ::kPlaying);
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({152, 183, kTable})});
}

// At the end of the turn time the table acts for the player: a drawn tile is discarded again, here
// 12 and not one of the hand, and without one a tile is drawn.
TEST_F(TileTable, TurnTimeoutDiscardsOrDraws) {
  struct Row {
    uint8_t drawn;  // 0: none
    std::string request;
  };
  const std::vector<Row> rows = {{12, Bytes({152, 185, kTable, 12})}, {0, Claim(2)}};
  for (const Row& row : rows) {
    TPell_ChessMJ& table = OwnTurn({1, 3, 5, 9});
    ASSERT_TRUE(table.FCountdown->FRunning);
    if (row.drawn != 0) {
      ASSERT_TRUE(Send(Bytes({194, row.drawn})));
    }
    // The turn time is 2 s. Nothing may go out by 1900 ms, and the request must be there by 3100
    // ms.
    Frames(1900);
    EXPECT_TRUE(Sent().empty());
    Frames(1200);
    EXPECT_EQ(Sent(), std::vector<std::string>{row.request}) << int(row.drawn);
    EXPECT_FALSE(table.FCountdown->FRunning);
    // Ends the table and runs a frame to release it, so the next row starts a new one.
    w.scene.EndStageGame();
    Frames(20);
  }
}

// Holding a fifth tile decides what a click means: without one, a hand tile is selected and a
// claim may be made; with one, the click discards and claims are silent.
TEST_F(TileTable, EatAndGetOnlyWithoutADrawnTile) {
  TPell_ChessMJ& table = OwnTurn({1, 3, 5, 9});
  // Without a fifth tile a click on a hand tile only selects it.
  const TRect& second = table.Seat(1).FTiles[1].Rect;
  PressAt(second.Left + 5, second.Bottom - 5);
  EXPECT_EQ(table.FSelected, 2);
  EXPECT_TRUE(Sent().empty());
  ClickButton(*table.FEatButton);
  EXPECT_EQ(Sent(), std::vector<std::string>{Claim(1)});
  // The claim stops the countdown, so the timeout cannot send a second request for the same turn.
  EXPECT_FALSE(table.FCountdown->FRunning);
  EXPECT_TRUE(table.FMyTurn) << "the turn goes on until the discard";
  ASSERT_TRUE(Send(Bytes({194, 12})));
  // The handlers are called directly, so the test covers their own check for a fifth tile whatever
  // the buttons allow.
  table.EatClick();
  table.GetClick();
  EXPECT_TRUE(Sent().empty()) << "a fifth tile is held";

  // The discard of hand tile 2 puts the drawn tile there and sorts the hand.
  PressAt(second.Left + 5, second.Bottom - 5);
  // The last byte is the tile's value, not its slot: slot 2 of the hand 1, 3, 5, 9 holds a 3.
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({152, 185, kTable, 3})});
  EXPECT_FALSE(table.FMyTurn);
  // The click only asked for the discard; the hand changes when the server's 195 arrives. Tile 12
  // takes the place of the 3, and sorting 1, 12, 5, 9 gives the order checked next.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(195).Int(kOwnId).Byte(3)));
  EXPECT_EQ(OwnTiles(table), (std::vector<int>{1, 5, 9, 12}));
  EXPECT_EQ(table.Seat(1).FFifth.Tile, 0);
  EXPECT_EQ(table.FPileCount, 1);
  // The own discard is answered with a pass too, like that of any other player.
  EXPECT_EQ(Sent(), std::vector<std::string>{Claim(6)});
}

// The hand 1, 2, 3, 7 is completed by a 7. The claim is of kind 4 when the tile was another
// player's discard, also when it was taken from the pile, and of kind 5 after a draw.
TEST_F(TileTable, OneClaimPerHand) {
  struct Row {
    std::string before;  // 193 action of the own seat, or nothing
    std::string tile;    // the message that brings the completing tile
    std::string claim;
  };
  const std::vector<Row> rows = {
      {"", PayloadBuilder().Byte(195).Int(kOtherId).Byte(7), Claim(4)},
      {PayloadBuilder().Byte(193).Int(kOwnId).Byte(2), Bytes({194, 7}), Claim(5)},
      {PayloadBuilder().Byte(193).Int(kOwnId).Byte(1), Bytes({194, 7}), Claim(4)},
  };
  for (const Row& row : rows) {
    TPell_ChessMJ& table = OwnTurn({1, 2, 3, 7});
    // Action 1 takes a tile from the pile and is refused on an empty one, so a discard has to come
    // first. A 12 does not complete the hand and is passed.
    ASSERT_TRUE(Send(PayloadBuilder().Byte(195).Int(kThirdId).Byte(12)));  // one on the pile
    EXPECT_EQ(Sent(), std::vector<std::string>{Claim(6)});
    if (!row.before.empty()) {
      ASSERT_TRUE(Send(row.before));
    }
    ASSERT_TRUE(Send(row.tile));
    EXPECT_EQ(Sent(), std::vector<std::string>{row.claim});
    EXPECT_TRUE(table.FWinClaimed);
    ASSERT_TRUE(Send(Bytes({194, 7})));
    EXPECT_TRUE(Sent().empty()) << "no second claim";
    // The 7 would complete the hand again, but with the win already claimed the table only passes.
    ASSERT_TRUE(Send(PayloadBuilder().Byte(195).Int(kFourthId).Byte(7)));
    EXPECT_EQ(Sent(), std::vector<std::string>{Claim(6)});
    w.scene.EndStageGame();
    Frames(20);
  }
}

// Seat 2's label starts at x 718, so a box 100 wide would end at 818; it is moved left to start at
// 700. With chips kind 0 no tooltip is drawn.
TEST_F(TileTable, ChipsTooltipKeptOnTheScreen) {
  vdtest::FillerGlyphText text;
  struct Row {
    uint8_t chipKind;
    bool shown;
  };
  for (const Row& row : {Row{2, true}, Row{0, false}}) {
    StartPell(55);
    ASSERT_TRUE(Send(vdtest::TileSeats({kOwnId, kOtherId, kThirdId, kFourthId}, 20, row.chipKind, 10, 20, kTable)));
    ASSERT_TRUE(Send(PayloadBuilder().Byte(189).Int(kOtherId).Int(12345)));
    TPell_ChessMJ& table = *vr_ChessMJ;
    EXPECT_EQ(table.Seat(2).FChips, "12345");
    const TRect& label = table.Seat(2).FChipsRect;
    ASSERT_EQ(label.Left, 718);
    // The mouse position is set without an event, so the frames that follow have to notice the
    // hover.
    w.menus.FMouseX = label.Left + 5;
    w.menus.FMouseY = label.Top + 5;
    Frames(40);
    // "娱乐币:12345": 12 bytes, a box 100 wide ending at x 800.
    int32_t first = -1;
    // Scans one pixel row from the left for the first pixel in either of the tooltip's two
    // colours; -1 remains if there is none.
    for (int32_t x = 600; x < 800 && first < 0; ++x)
      if (Pixel(x, label.Top + 10) == 0xFFE0 || Pixel(x, label.Top + 10) == 0x0841) first = x;
    EXPECT_EQ(first, row.shown ? 702 : -1) << int(row.chipKind);
    w.scene.EndStageGame();
    Frames(20);
  }
}

// Button 2 of the box stays at the table and sends nothing, while button 1 leaves. The claim of
// kind 3 must go out before the stage's own request.
TEST_F(TileTable, LeaveBoxAsksThenLeaves) {
  TPell_ChessMJ& table = Seated();
  Sent();
  w.TakeNotices();
  ClickButton(*table.FLeaveButton);
  ASSERT_NE(vr_PellMsgForm, nullptr);
  EXPECT_TRUE(vr_PellMsgForm->FVisible);
  EXPECT_EQ(w.TakeNotices(), std::vector<std::string>{GBK("现在离开会损失一底筹码，选择离开则扣除一底筹码")});
  ClickButton(*vr_PellMsgForm->FButton2);
  EXPECT_FALSE(vr_PellMsgForm->FVisible);
  EXPECT_TRUE(Sent().empty());
  ClickButton(*table.FLeaveButton);
  ClickButton(*vr_PellMsgForm->FButton1);
  // The table is destroyed with its boxes, so the reference table may not be used after this
  // click.
  EXPECT_EQ(vr_ChessMJ, nullptr);
  EXPECT_EQ(vr_PellMsgForm, nullptr);
  // Sent empties the list as it returns it, so the result is kept for the checks. More requests
  // may follow the two that are compared.
  const std::vector<std::string> sent = Sent();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], Claim(3));
  EXPECT_EQ(sent[1], Bytes({152, 22, 5, 0}));
}

// The sheet offers another hand or the end, and takes the end by itself when nobody answers. Only
// the first choice keeps the table.
TEST_F(TileTable, ResultSheetAgainOverAndTimeout) {
  enum Choice { kAgain, kOver, kTimeout };
  for (Choice choice : {kAgain, kOver, kTimeout}) {
    TPell_ChessMJ& table = OwnTurn({1, 3, 5, 9});
    ASSERT_TRUE(Send(PayloadBuilder().Byte(192).Int(kOwnId).Int(kOtherId).Byte(0x45).Byte(3)));
    TPell_ScoreForm& sheet = *vr_PellScoreForm;
    EXPECT_TRUE(sheet.FVisible);
    EXPECT_EQ(sheet.FKind, 2);
    ASSERT_EQ(sheet.FLines.size(), 2u);
    EXPECT_EQ(sheet.FLines[1].Text, GBK("棋友"));
    // The sum comes from the stakes given in Seated: base 10 plus 3 tai at 20 each makes 70.
    EXPECT_EQ(sheet.FTotal.Text, GBK("总计:") + "3" + GBK("台") + " 70" + GBK("两"));
    EXPECT_TRUE(table.FWinMark->Playing);
    EXPECT_FALSE(table.FMyTurn);
    // Another player's hand is laid open: four tiles, then the fifth, which goes to FFifth.
    ASSERT_TRUE(Send(PayloadBuilder().Byte(196).Int(kOtherId).Byte(1).Byte(2).Byte(3).Byte(7).Byte(7)));
    EXPECT_EQ(table.FState, TPell_ChessMJ::kHandsShown);
    EXPECT_EQ(table.Seat(2).FFifth.Tile, 7);
    // Clears earlier requests, so what follows is the answer to the sheet alone.
    Sent();
    switch (choice) {
      case kAgain:
        ClickButton(*sheet.FButton1);
        EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({152, 186, kTable, 2})});
        EXPECT_FALSE(sheet.FVisible);
        EXPECT_EQ(table.FState, TPell_ChessMJ::kWaitingNextHand);
        // The table is still alive after this choice, so the test has to end it before the next
        // round.
        w.scene.EndStageGame();
        Frames(20);
        break;
      case kOver:
        ClickButton(*sheet.FButton2);
        break;
      case kTimeout:
        // The sheet waits about 15 s: nothing is sent by 14900 ms, and the table has ended by
        // 16100 ms.
        Frames(14900);
        EXPECT_TRUE(Sent().empty());
        Frames(1200);
        break;
    }
    if (choice == kAgain) continue;
    // Button 2 and the timeout share one ending: answer 1, then the stage's request. Neither table
    // nor sheet may be touched here, as both are gone.
    EXPECT_EQ(vr_ChessMJ, nullptr) << choice;
    EXPECT_EQ(vr_PellScoreForm, nullptr) << choice;
    const std::vector<std::string> sent = Sent();
    ASSERT_GE(sent.size(), 2u) << choice;
    EXPECT_EQ(sent[0], Bytes({152, 186, kTable, 1}));
    EXPECT_EQ(sent[1], Bytes({152, 22, 5, 0}));
  }
}

// A bad message makes Send return false. One that is well formed but names an unseated player
// returns true and is mostly passed over; the dealer message is the exception.
TEST_F(TileTable, RefusedMessagesChangeNothing) {
  TPell_ChessMJ& table = OwnTurn({1, 3, 5, 9});
  const std::vector<std::string> refused = {
      Bytes({190, 1, 15}),                                       // a tile outside 0..14
      Bytes({194, 20}),                                          //
      PayloadBuilder().Byte(195).Int(kOtherId).Byte(15),         //
      PayloadBuilder().Byte(193).Int(kOtherId).Byte(1),          // a discard taken from an empty pile
      PayloadBuilder().Byte(196).Int(kOtherId).Byte(1).Byte(2).Byte(3).Byte(4).Byte(99),
      Bytes({191, 1, 2}),                                        // cut short
  };
  // The first byte is cast to unsigned before printing, since a signed char would show 190 as a
  // negative number.
  for (const std::string& msg : refused) EXPECT_FALSE(Send(msg)) << int(static_cast<uint8_t>(msg[0]));
  // The checks come after all the refused messages, so a trace left by any of them would show
  // here.
  EXPECT_EQ(OwnTiles(table), (std::vector<int>{1, 3, 5, 9}));
  EXPECT_EQ(table.Seat(1).FFifth.Tile, 0);
  EXPECT_EQ(table.FPileCount, 0);
  EXPECT_EQ(table.FState, TPell_ChessMJ::kPlaying);
  // Unseated players: a turn, chips and a discard are not applied.
  ASSERT_TRUE(Send(PayloadBuilder().Byte(191).Int(777)));
  // The arrow still points at the own seat, where OwnTurn put it.
  EXPECT_EQ(table.FArrowSeat, 1);
  ASSERT_TRUE(Send(PayloadBuilder().Byte(195).Int(777).Byte(3)));
  EXPECT_EQ(table.FPileCount, 0);
  ASSERT_TRUE(Send(PayloadBuilder().Byte(188).Int(kThirdId)));
  EXPECT_EQ(table.FDealerSeat, 3);
  ASSERT_TRUE(Send(PayloadBuilder().Byte(188).Int(kThirdId).Int(777)));
  // With several ids the last one decides, and an unseated one clears the dealer where the single
  // id before had set seat 3.
  EXPECT_EQ(table.FDealerSeat, 0) << "the last id is not seated";
  EXPECT_TRUE(Sent().empty());
}

// The boxes are reached through globals that the new table has already taken over when the old one
// is released. The old table may therefore clear a global only if it still points to its own box.
TEST_F(TileTable, ANewTableKeepsItsBoxesWhenTheEndedOneGoes) {
  StartPell(55);
  w.scene.EndStageGame();
  // The next table starts before the frame releases the ended one.
  StartPell(55);
  TPell_ChessMJ& table = *vr_ChessMJ;
  Frames(20);
  ASSERT_EQ(vr_ChessMJ, &table);
  EXPECT_EQ(vr_PellMsgForm, table.FLeaveBox);
  EXPECT_EQ(vr_PellScoreForm, table.FSheet);
  EXPECT_EQ(vr_PellFeeling, table.FFeeling);
  // Two null pointers would also have passed the comparisons above.
  ASSERT_NE(vr_PellMsgForm, nullptr);
  // A working click shows that the new box can still be opened, beyond the pointers being right.
  ClickButton(*table.FLeaveButton);
  EXPECT_TRUE(vr_PellMsgForm->FVisible);
}

// The notice must neither end a running table nor start one, and it must send nothing.
TEST_F(TileTable, PlayerLeftNoticeOnly) {
  struct Row {
    bool running;
    int32_t id;
    uint8_t reason;
    std::vector<std::string> notices;
  };
  // Reason 1 tells of too few chips, 2 of leaving, and 3 gives the bare name. The fourth player is
  // named even with no table running, so the name does not depend on the seats; an unknown id
  // leaves it out.
  const std::vector<Row> rows = {
      {true, kThirdId, 1, {GBK("甲筹码不足，无法进行游戏...")}},
      {true, kOtherId, 2, {GBK("棋友离开游戏")}},
      {true, kThirdId, 3, {GBK("甲")}},
      {false, kFourthId, 2, {GBK("乙离开游戏")}},
      {false, 777, 2, {GBK("离开游戏")}},
  };
  for (const Row& row : rows) {
    // The first three rows share one table, which is started only when none is running; the later
    // rows end it first.
    if (row.running && !vr_ChessMJ) Seated();
    if (!row.running && vr_ChessMJ) {
      w.scene.EndStageGame();
      Frames(20);
    }
    Sent();
    w.TakeNotices();
    ASSERT_TRUE(Send(PayloadBuilder().Byte(198).Byte(5).Int(row.id).Byte(row.reason)));
    EXPECT_EQ(w.TakeNotices(), row.notices) << row.id;
    EXPECT_TRUE(Sent().empty()) << "the table stays";
    EXPECT_EQ(vr_ChessMJ != nullptr, row.running);
  }
}

}  // namespace tile_table_test
