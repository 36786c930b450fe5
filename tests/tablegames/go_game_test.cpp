// The Go table over the real host and the code-184 dispatcher: colours and
// turns, the move counter, captures, the ko point, clocks, the request
// limits, the end boxes and a player leaving.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/tablegames/b_class.h"
#include "features/tablegames/b_go_game.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "support/board_game_fixtures.h"
#include "support/board_table_test.h"
#include "support/leisure_world.h"
#include "support/payload_builder.h"
#include "support/temp_dir.h"
#include "ui/now_time.h"

namespace go_game_test {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

// Comes back as the third byte of the expected 152 requests whose second byte is 80, 82, 83 or
// 190.
constexpr uint8_t kTable = 7;

// Start opens the table, then NewGame and Move play the server by sending code 184, whose first
// byte picks the message: 100 opens a game, 101 is a move. Requests() hands out only what was sent
// since its previous call, so its position in a test decides which requests are compared.
class GoGame : public vdtest::BoardTableTest {
 protected:
  // Seats in order, the own player in OwnSeat; the table allows Minutes.
  TB_GoGame& Start(int ownSeat = 0, uint8_t minutes = 10) {
    // Only seats 0 and 1 make sense here: the second argument says whether the own player sits
    // first, so another value of ownSeat would count as seat 1.
    StartTable(36, ownSeat == 0, kTable, minutes);
    EXPECT_NE(vr_GoGame, nullptr);
    // EXPECT and not ASSERT, because gtest's fatal assertions need a function returning void.
    EXPECT_TRUE(vr_SGameMsgForm && vr_SGameMsgForm->FShown) << "the rules";
    // The rules box has to be answered before play, and whatever the opening has sent is thrown
    // away, so that a test compares only its own requests.
    vr_SGameMsgForm->YesClick();
    w.Requests();
    // The reference is good only while the game lives. After an answer or message that ends it,
    // tests look at vr_GoGame instead.
    return *vr_GoGame;
  }
  // The flag is the black seat counted from 1. The two numbers are the scores of seats 0 and 1. A
  // failing ASSERT leaves only this helper, and the calling test goes on.
  void NewGame(uint8_t flag) { ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(100).Byte(flag).Int(30).Int(12))); }
  // The seat counts from 1, column and row from 0. The seconds come off the mover's clock.
  void Move(uint8_t seatPlusOne, uint8_t stone, uint8_t column, uint8_t row, uint16_t seconds = 0) {
    ASSERT_TRUE(
        w.Send(184, PayloadBuilder().Byte(101).Byte(seatPlusOne).Byte(stone).Byte(column).Byte(row).Word(seconds)));
  }
};

// Start has already confirmed the rules box. Its text and style outlast the closing, so they can
// still be read here.
TEST_F(GoGame, OpensWithTheRulesAndTheBoard) {
  TB_GoGame& go = Start();
  ASSERT_NE(vr_SGameMsgForm, nullptr);
  EXPECT_EQ(BoxText(), GBK("胜利条件1.食子数大于对手或2.已方总棋子数>180"));
  EXPECT_EQ(vr_SGameMsgForm->FStyle, 2);
  EXPECT_EQ(w.scene.FSceneKind, 3);
  // Cells are 21 pixels wide and high: 285 + 19 * 21 = 684 for the right edge, 45 + 19 * 21 = 444
  // for the bottom.
  EXPECT_EQ(go.FCells[0][0].Left, 285);
  EXPECT_EQ(go.FCells[18][18].Right, 684);
  EXPECT_EQ(go.FCells[18][18].Bottom, 444);
  EXPECT_EQ(go.FCells[0][0].StoneX, 285);  // (285 + 306) / 2 - 40 / 4, truncated
  // The same sum downwards: (45 + 66) / 2 - 10 = 45.5, cut to 45.
  EXPECT_EQ(go.FCells[0][0].StoneY, 45);
  // The back buffer shows the table only after a frame has been drawn, so this must come before
  // the pixel checks.
  Frames(20);
  EXPECT_EQ(BackBuffer.PixelAt(300, 5), vdtest::GoFixtureColours::kBoard);
  EXPECT_EQ(BackBuffer.PixelAt(710, 150), vdtest::GoFixtureColours::kButtonFrames[1]) << "hover buttons idle";
  EXPECT_TRUE(w.Requests().empty());
}

// The own player is black when the flag equals the own seat plus one, and black (colour 1) moves
// first. Own seat 1 with flag 2 is therefore black and on turn, while own seat 0 with flag 2 is
// white and waits.
TEST_F(GoGame, ColoursAndTurnsFromTheBlackSeatFlag) {
  struct Row {
    int ownSeat;
    uint8_t flag;
    uint8_t colour;
    bool ownTurn;
  };
  for (const Row& row : {Row{0, 2, 2, false}, Row{0, 1, 1, true}, Row{1, 2, 1, true}, Row{1, 1, 2, false}}) {
    TB_GoGame& go = Start(row.ownSeat);
    NewGame(row.flag);
    EXPECT_EQ(go.FMySeat, row.ownSeat);
    EXPECT_EQ(go.FMyColor, row.colour) << row.ownSeat << " " << int(row.flag);
    // Clocks are indexed by seat, panel texts by side: panel 0 belongs to the own player even on
    // seat 1, which is why it then shows the score 12.
    EXPECT_EQ(go.FClockRunning[go.FMySeat] != 0, row.ownTurn);
    EXPECT_EQ(go.FTurnLabel.FVisible != 0, row.ownTurn);
    // Without a role name the fallback goes by the seat, although the text stands in the own panel
    // either way.
    const std::string ownName =
        w.role.MyName().empty() ? platform::Utf8ToGbk(row.ownSeat == 0 ? "我方" : "对方") : w.role.MyName();
    EXPECT_EQ(go.FPanelTexts[0][TB_GoGame::prName].Text, ownName);
    EXPECT_EQ(go.FPanelTexts[1][TB_GoGame::prName].Text, GBK("棋友"));
    EXPECT_EQ(go.FPanelTexts[0][TB_GoGame::prScore].Text, row.ownSeat == 0 ? "30" : "12");
  }
  // Flag 2 and own seat 0: the first move is seat 1's; then the own white stone.
  TB_GoGame& go = Start(0);
  NewGame(2);
  ClickPoint(5, 6);
  EXPECT_TRUE(w.Requests().empty()) << "not the own turn";
  // Seat 1 opens with black, which hands the turn to the own white. The same click that was
  // ignored above now sends a request.
  Move(2, 1, 3, 4, 5);
  ClickPoint(5, 6);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({152, 80, kTable, 1, 2, 5, 6})});
  // The own stone is laid and the own clock stopped by the click itself, before the server has
  // confirmed the move.
  EXPECT_EQ(go.FCells[5][6].Stone, 2);
  EXPECT_FALSE(go.FClockRunning[0]);
  ClickPoint(5, 7);
  EXPECT_TRUE(w.Requests().empty()) << "the turn passes with the server's move";
}

// The move text changes in steps of 25: after 24 moves each it still reads 1, and the 25th brings
// it to 25.
TEST_F(GoGame, TwentyFiveMoveBlocks) {
  TB_GoGame& go = Start();
  NewGame(1);
  for (int n = 1; n <= 25; ++n) {
    // Division and remainder by 19 give each stone a point of its own: seat 0 fills rows 0 and 1,
    // seat 1 rows 10 and 11. Move 25 lands on column 6 of row 1 or row 11.
    Move(1, 1, static_cast<uint8_t>(n % 19), static_cast<uint8_t>(n / 19));
    Move(2, 2, static_cast<uint8_t>(n % 19), static_cast<uint8_t>(10 + n / 19));
    if (n == 24) {
      EXPECT_EQ(go.FPanelTexts[0][TB_GoGame::prMoves].Text, GBK("1手"));
    }
  }
  EXPECT_EQ(go.FPanelTexts[0][TB_GoGame::prMoves].Text, GBK("25手"));
  EXPECT_EQ(go.FPanelTexts[1][TB_GoGame::prMoves].Text, GBK("25手"));
  EXPECT_TRUE(go.FLastMark->FVisible);
  EXPECT_EQ(go.FLastMark->FLeft, 410) << "(411 + 432 - 24) / 2 = 409.5, the half to the even neighbour";
  // The last stone is at column 6, row 11, so (276 + 297 - 24) / 2 = 274.5. The half goes to the
  // even neighbour again, this time downwards.
  EXPECT_EQ(go.FLastMark->FTop, 274);
}

// The bytes after 102 are pairs of column and row. The three points cover the three cases: an own
// stone on (1, 1), an opponent's on (2, 2) and nothing on (3, 3).
TEST_F(GoGame, CapturesCountEmptyPointsForTheOwnSide) {
  TB_GoGame& go = Start();
  NewGame(1);  // own black
  go.FCells[1][1].Stone = 1;
  go.FCells[2][2].Stone = 2;
  ASSERT_TRUE(w.Send(184, Bytes({102, 1, 1, 2, 2, 3, 3})));
  EXPECT_EQ(go.FCaptures[0], 2) << "the opponent's stone and the empty point";
  // The own stone taken from (1, 1) is credited to the opponent.
  EXPECT_EQ(go.FCaptures[1], 1);
  EXPECT_EQ(go.FCells[1][1].Stone, 0);
  EXPECT_EQ(go.FPanelTexts[0][TB_GoGame::prCaptures].Text, GBK("食子:2"));
  EXPECT_EQ(go.FPanelTexts[1][TB_GoGame::prCaptures].Text, GBK("食子:1"));
}

TEST_F(GoGame, KoPointIsRefusedUntilTheNextMove) {
  TB_GoGame& go = Start();
  NewGame(1);
  // Message 106 names the ko point. It does not pass the turn, so the refusal below comes from the
  // point and not from a wrong turn.
  ASSERT_TRUE(w.Send(184, Bytes({106, 5, 6})));
  ClickPoint(5, 6);
  EXPECT_EQ(w.TakeNotices(), std::vector<std::string>{GBK("此点为打劫点，下一手才能下")});
  EXPECT_TRUE(w.Requests().empty());
  ASSERT_TRUE(w.Send(184, Bytes({103, 1})));  // the own pass: the opponent's turn
  EXPECT_FALSE(go.FKoSet);
  // The opponent plays elsewhere to give the turn back while (5, 6) stays free. The click that was
  // refused is then sent.
  Move(2, 2, 10, 10);
  ClickPoint(5, 6);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({152, 80, kTable, 1, 1, 5, 6})});
}

TEST_F(GoGame, OutOfRangeMessagesAreDropped) {
  TB_GoGame& go = Start();
  NewGame(1);
  // Seats run from 1 to 2 and columns and rows from 0 to 18, so 0, 3 and 19 lie just outside. The
  // last message ends before its row.
  const std::vector<std::string> dropped = {
      Bytes({101, 3, 1, 2, 2, 0, 0}),
      Bytes({101, 1, 1, 19, 2, 0, 0}),
      Bytes({101, 1, 1, 2, 19, 0, 0}),
      Bytes({102, 1, 1, 2, 19}),
      Bytes({104, 3, 1}),
      Bytes({104, 0, 1}),
      Bytes({106, 19, 0}),
      Bytes({101, 1, 1, 2}),
  };
  for (const std::string& message : dropped) EXPECT_FALSE(w.Send(184, message)) << message.size();
  EXPECT_EQ(go.FCells[1][1].Stone, 0);
  // A message is checked as a whole before it takes effect. In the 102 message the first point (1,
  // 1) is valid and empty, and would have counted for the own side had it been applied before (2,
  // 19) was rejected.
  EXPECT_EQ(go.FCaptures[0] + go.FCaptures[1], 0);
  EXPECT_TRUE(go.FActive);
  EXPECT_FALSE(go.FKoSet);
}

TEST_F(GoGame, Clocks) {
  // ClockText takes milliseconds. Seconds are padded to two digits, minutes are not.
  EXPECT_EQ(TB_GoGame::ClockText(61000), "1:01");
  EXPECT_EQ(TB_GoGame::ClockText(9000), "0:09");
  TB_GoGame& go = Start(0, 10);
  NewGame(2);
  // Ten minutes are 600 seconds, and 600 - 539 leaves 61, shown as 1:01. The move also starts the
  // own clock, which then runs down to 9:58.
  Move(2, 1, 3, 4, 539);
  EXPECT_EQ(go.FPanelTexts[1][TB_GoGame::prClock].Text, "1:01");
  Frames(2000);
  EXPECT_EQ(go.FPanelTexts[0][TB_GoGame::prClock].Text, "9:58");
  EXPECT_EQ(go.FPanelTexts[1][TB_GoGame::prClock].Text, "1:01") << "stopped";
}

TEST_F(GoGame, OwnTimeOutOnlyInAStartedGame) {
  TB_GoGame& go = Start(0, 1);
  // More than the table's one minute passes before the game is opened, and the clock must not run
  // yet.
  Frames(61000, 1000);
  EXPECT_TRUE(w.Requests().empty()) << "no game yet";
  NewGame(1);
  // Exactly the whole minute is not yet a time-out. The request goes out in the frames after it.
  Frames(60000, 1000);
  EXPECT_TRUE(w.Requests().empty());
  Frames(40);
  // The time-out is 4 in the request but 6 in FEndReason. The two use different numbers.
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({152, 82, kTable, 1, 4, 0})});
  EXPECT_FALSE(go.FActive);
  EXPECT_EQ(go.FEndReason[0], 6);
  EXPECT_EQ(go.FPanelTexts[0][TB_GoGame::prClock].Text, "0:00");
  Frames(1000);
  EXPECT_TRUE(w.Requests().empty()) << "inactive";
}

// The count rises with each confirmed request. The fourth press opens a plain notice of style 0
// instead of the question, so nothing is sent and the count stays at 3.
TEST_F(GoGame, DrawRequestsAreLimitedToThree) {
  TB_GoGame& go = Start();
  NewGame(1);
  for (int i = 0; i < 3; ++i) {
    ClickButton(*go.FDrawButton);
    EXPECT_EQ(BoxText(), GBK("确定要求和？"));
    ClickButton(*vr_SGameMsgForm->FYesButton);
  }
  EXPECT_EQ(w.Requests(), std::vector<std::string>(3, Bytes({152, 82, kTable, 1, 2, 0})));
  ClickButton(*go.FDrawButton);
  EXPECT_EQ(BoxText(), GBK("求和的次数已超过三次，无法再使用"));
  EXPECT_EQ(vr_SGameMsgForm->FStyle, 0);
  EXPECT_EQ(go.FDrawRequests, 3);
  // A "no" does not count.
  go.FAbortRequests = 2;
  ClickButton(*go.FAbortButton);
  // The count rises on "Yes" alone; had the "No" counted, it would be 3 now.
  ClickButton(*vr_SGameMsgForm->FNoButton);
  EXPECT_EQ(go.FAbortRequests, 2);
  EXPECT_TRUE(w.Requests().empty());
}

TEST_F(GoGame, OpponentRequestsAndTheEnd) {
  TB_GoGame& go = Start();
  NewGame(1);
  // Without a further byte, 104 with 2 is the opponent's question. The answer repeats the 2 and
  // ends in 1, where an own request ends in 0.
  ASSERT_TRUE(w.Send(184, Bytes({104, 2, 2})));
  EXPECT_EQ(BoxText(), GBK("要求和局...，同意吗？"));
  vr_SGameMsgForm->YesClick();
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({152, 82, kTable, 1, 2, 1})});
  EXPECT_EQ(BoxText(), GBK("是否再玩一局？"));

  struct Row {
    uint8_t own, other;
    const char* text;
  };
  // The reasons are set directly, own seat first, and message 105 turns the pair into a text. The
  // same number reads differently by side: {1, 0} is an own loss, {7, 1} the opponent's
  // resignation.
  for (const Row& row : {Row{1, 0, "你输了！是否再玩一局？"}, Row{0, 6, "对方时间到！你赢了！是否再玩一局？"},
                         Row{7, 1, "对方认输了 是否愿意继续下一局"}, Row{2, 0, "对方愿意和局 是否愿意继续下一局"},
                         Row{4, 3, "对方答应中止。是否再玩一局？"}}) {
    // The text outlasts the closing of the box, so without clearing it a row could pass on the
    // text of the row before.
    vr_SGameMsgForm->FLines.clear();
    go.FEndReason = {row.own, row.other};
    ASSERT_TRUE(w.Send(184, Bytes({105})));
    EXPECT_EQ(BoxText(), platform::Utf8ToGbk(row.text));
    EXPECT_FALSE(go.FActive);
  }
  vr_SGameMsgForm->YesClick();
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({152, 83, kTable, 1})});
  EXPECT_EQ(vr_GoGame, &go) << "waits for the next game";
  go.FEndReason = {1, 0};
  ASSERT_TRUE(w.Send(184, Bytes({105})));
  // "No" sends the refusal first, then the leave, and ends the scene last. The game is released
  // here, so go must not be used any more.
  vr_SGameMsgForm->NoClick();
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{Bytes({152, 83, kTable, 2}), Bytes({152, 190, kTable, 3}),
                                                    Bytes({152, 22, 5, 0}), Bytes({36, 5, 1})}));
  EXPECT_EQ(vr_GoGame, nullptr);
  EXPECT_EQ(vr_SGameMsgForm, nullptr);
  EXPECT_EQ(w.scene.FSceneKind, 1);
}

// Every end of the game takes the blinking turn mark off the board: the own
// resignation confirmed, and the hall's resignation, accepted draw and
// leaving of the opponent (the drawn mark: the demo table's end-to-end test).
TEST_F(GoGame, TheTurnMarkGoesWithTheEndOfTheGame) {
  struct Row {
    const char* end;
    std::vector<std::string> messages;
    bool ownResign, ownDraw;
  };
  const std::vector<Row> rows = {
      {"own resignation", {}, true, false},
      {"opponent's resignation", {Bytes({104, 2, 1})}, false, false},
      {"accepted draw", {Bytes({104, 2, 2, 1})}, false, true},
      {"opponent left", {Bytes({104, 2, 6})}, false, false},
  };
  for (const Row& row : rows) {
    TB_GoGame& go = Start();
    NewGame(1);  // own black: the own turn
    ASSERT_TRUE(go.FTurnLabel.FVisible) << row.end;
    if (row.ownResign) {
      ClickButton(*go.FResignButton);
      ClickButton(*vr_SGameMsgForm->FYesButton);
      EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({152, 82, kTable, 1, 1, 0})});
    }
    // The 104 message with a final 1 is the opponent's answer, so the own request has to go out
    // first.
    if (row.ownDraw) {
      ClickButton(*go.FDrawButton);
      ClickButton(*vr_SGameMsgForm->FYesButton);
      EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({152, 82, kTable, 1, 2, 0})});
    }
    for (const std::string& m : row.messages) ASSERT_TRUE(w.Send(184, m)) << row.end;
    // Longer than one full blink, about a second, so a mark that was still blinking would have had
    // time to come back.
    Frames(1200);
    EXPECT_FALSE(go.FActive) << row.end;
    EXPECT_FALSE(go.FTurnLabel.FVisible) << row.end << ": no turn mark after the end";
  }
}

// The own player is on seat 1, so the closing request must carry 2. It goes out after the leave
// and the scene's end, and must still know the seat.
TEST_F(GoGame, OpponentLeftBoxClosesWithTheSeatItHad) {
  Start(1);
  NewGame(1);
  ASSERT_TRUE(w.Send(184, Bytes({104, 1, 6})));
  EXPECT_EQ(BoxText(), GBK("对方已离开此局"));
  // The leave goes out as soon as the message arrives. The scene's end and the closing request
  // wait for the box.
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{Bytes({152, 190, kTable, 3}), Bytes({152, 22, 5, 0})}));
  // The confirm button fires inside the game's Draw; the game is released after it.
  ClickButton(*vr_SGameMsgForm->FYesButton);
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{Bytes({152, 190, kTable, 3}), Bytes({152, 22, 5, 0}),
                                                    Bytes({36, 5, 1}), Bytes({152, 82, kTable, 2, 0, 0})}));
  EXPECT_EQ(vr_GoGame, nullptr);
  // The button under the mouse goes with the game, so the menu handler must not keep pointing to
  // it.
  EXPECT_EQ(w.menus.FHoverObject, nullptr);
  // Further frames would run into anything that still referred to the released game.
  Frames(40);
}

// Message 198 carries a player id and, as its last byte, the reason: 2 for leaving, 1 for too few
// chips. A negative id is rejected.
TEST_F(GoGame, PlayerLeft) {
  // Without a game: the notice only.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(198).Byte(1).Int(kOtherId).Byte(2)));
  EXPECT_EQ(w.TakeNotices(), std::vector<std::string>{GBK("棋友离开游戏")});
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_FALSE(w.Send(184, PayloadBuilder().Byte(198).Byte(1).Int(-5).Byte(2)));
  // With one: the panel's name, one leave and the end.
  TB_GoGame& go = Start();
  NewGame(1);
  // A name unlike the general one used without a game shows that the notice takes it from the
  // opponent's panel.
  go.FPanelTexts[1][TB_GoGame::prName].Text = GBK("对手");
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(198).Byte(1).Int(kOtherId).Byte(1)));
  EXPECT_EQ(w.TakeNotices(), std::vector<std::string>{GBK("对手筹码不足，无法进行游戏...")});
  // Unlike the leaving reported by 104, no box is waited for and no closing request 82 follows.
  EXPECT_EQ(w.Requests(),
            (std::vector<std::string>{Bytes({152, 190, kTable, 3}), Bytes({152, 22, 5, 0}), Bytes({36, 5, 1})}));
  EXPECT_EQ(vr_GoGame, nullptr);
}

// In these rows the men's numbers start from code 1 and the women's from code 128: 1 gives man01
// and 128 gives woman01, so 14 ends in 04 but 142, which is 128 + 14, in 05.
TEST_F(GoGame, FaceCodesToPortraits) {
  struct Row {
    uint8_t code;
    const char* entry;
  };
  for (const Row& row :
       {Row{1, "man01"}, Row{14, "bman04"}, Row{128, "woman01"}, Row{142, "bwoman05"}, Row{5, ""}, Row{133, ""}})
    EXPECT_EQ(FaceAvatarEntry(row.code), row.entry) << int(row.code);
}

}  // namespace go_game_test
