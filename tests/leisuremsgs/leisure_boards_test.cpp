// Server message 184, the board games, over the dispatcher: Chinese chess
// moves, ends and clocks, Go and five-in-a-row, the tile and card tables,
// and a player quitting a table.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/tablegames/b_go_bang.h"
#include "features/tablegames/b_go_game.h"
#include "features/tablegames/pell_chess_mj.h"
#include "features/tablegames/pell_poker.h"
#include "features/tablegames/tolv_chess_man.h"
#include "platform/code_page.h"
#include "support/leisure_world.h"
#include "support/payload_builder.h"
#include "ui/now_time.h"

namespace leisure_boards_test {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

constexpr int32_t kOwnId = 500;
constexpr uint8_t kTable = 7;

class LeisureBoards : public ::testing::Test {
 protected:
  LeisureBoards() {
    w.PlaceOwn(kOwnId, 100, 100);
    w.RunTableGame(37, {601, kOwnId}, kTable);
  }
  Ttolv_ChessMan& Chess() {
    if (!vr_ChessMan) vr_ChessMan = new Ttolv_ChessMan();
    return *vr_ChessMan;
  }
  vdtest::LeisureWorld w;
};

TEST_F(LeisureBoards, ChessMovesMirroredForTheSecondPlayer) {
  Ttolv_ChessMan& board = Chess();
  board.FOwnFirst = 0;
  board.FCells[89].Piece = 5;
  board.FCells[80] = {0, 210, 330};
  board.FLastMoved = 2;
  board.FPieces[1].Moved = 1;
  ASSERT_TRUE(w.Send(184, Bytes({70, 5, 1, 10})));
  EXPECT_EQ(board.FCells[89].Piece, 0) << "cell 1 is cell 90 for the second player";
  EXPECT_EQ(board.FCells[80].Piece, 5);
  const Ttolv_ChessMan::TPiece& moved = board.FPieces[4];
  EXPECT_EQ(moved.Cell, 81);
  EXPECT_EQ(moved.X, 210);
  EXPECT_EQ(moved.Hit.Right, 253);
  EXPECT_EQ(moved.Hit.Bottom, 377);
  EXPECT_EQ(moved.Moved, 1);
  EXPECT_EQ(board.FPieces[1].Moved, 0) << "the mark moved on";
  EXPECT_EQ(board.FLastMoved, 5);
  EXPECT_EQ(board.FYourMove, 1);

  // Four bytes ending in 0 capture nothing; a piece named in the fourth is
  // taken off the board.
  board.FOwnFirst = 1;
  board.FPieces[6].Cell = 30;
  ASSERT_TRUE(w.Send(184, Bytes({70, 5, 81, 30, 0})));
  EXPECT_EQ(board.FPieces[6].Captured, 0);
  ASSERT_TRUE(w.Send(184, Bytes({70, 5, 30, 31, 7})));
  EXPECT_EQ(board.FPieces[6].Captured, 1);
  EXPECT_EQ(board.FPieces[6].X, -100);
  EXPECT_EQ(board.FPieces[6].Cell, 0);
  // Pieces and cells outside the board end the message unapplied.
  for (const std::string& bad : {Bytes({70, 33, 1, 2}), Bytes({70, 5, 0, 2}), Bytes({70, 5, 1, 91})}) {
    EXPECT_FALSE(w.Send(184, bad));
  }
  board.FOwnFirst = 0;
  EXPECT_FALSE(w.Send(184, Bytes({70, 5, 92, 2}))) << "a cell above 91 before mirroring";
  EXPECT_EQ(board.FPieces[4].Cell, 31);
}

TEST_F(LeisureBoards, ChessEndsAndTheLeaveAfterARefusal) {
  Ttolv_ChessMan& board = Chess();
  w.Frame(20);
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(74).Int(601).Byte(3)));
  EXPECT_EQ(board.FResults[5], 1);
  EXPECT_STREQ(ChessResultText(3, false), "对方已认输 这盘棋你赢了喔!");
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(74).Int(kOwnId).Byte(4)));
  EXPECT_EQ(board.FResults, (std::array<uint8_t, 8>{0, 0, 0, 0, 0, 0, 1, 0}));
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(74).Int(601).Byte(9)));
  EXPECT_EQ(board.FResults, (std::array<uint8_t, 8>{}));
  EXPECT_EQ(board.FEnded, 1);

  // Kind 2: 5000 ms later the board leaves the table.
  w.Requests();
  board.FContinueAsk = 1;
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(74).Int(601).Byte(2)));
  EXPECT_EQ(board.FContinueAsk, 0);
  for (int i = 0; i < 240; ++i) {
    w.Frame(20);
    w.scene.UpdateStageGame();
  }
  EXPECT_TRUE(w.Requests().empty());
  for (int i = 0; i < 20 && vr_ChessMan; ++i) {
    w.Frame(20);
    w.scene.UpdateStageGame();
  }
  EXPECT_EQ(vr_ChessMan, nullptr);
  // The two leave requests, then what the end of the stage game sends.
  const std::vector<std::string> sent = w.Requests();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], Bytes({152, 190, kTable, 3}));
  EXPECT_EQ(sent[1], Bytes({152, 22, 5, 0}));
}

TEST_F(LeisureBoards, ChessClockFlooredAtZero) {
  Ttolv_ChessMan& board = Chess();
  board.FTurnMinutes = 10;
  board.FOwnFirst = 1;
  board.FYourMove = 1;
  w.Frame(20000);
  struct Row {
    uint16_t ownSeconds;
    std::string text;
  };
  const std::vector<Row> rows = {{75, GBK("8分45秒")}, {600, GBK("0分0秒")}, {1000, GBK("0分0秒")}};
  for (const Row& row : rows) {
    ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(75).Word(row.ownSeconds).Byte(3).Word(12).Byte(2)));
    EXPECT_EQ(board.FClockText, row.text) << row.ownSeconds;
  }
  EXPECT_EQ(board.FClockStarts[1], vr_NowTime - 12000);
  EXPECT_EQ(board.FMoveCounts, (std::array<uint8_t, 2>{3, 2}));
}

TEST_F(LeisureBoards, ChessStartAndTheDrawRefusal) {
  Ttolv_ChessMan& board = Chess();
  // The own player listed first gets the two values the other way round.
  w.scene.FTableSeats = {kOwnId, 601};
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(76).Int(kOwnId).Int(11).Int(22)));
  EXPECT_EQ(board.FStartValue1, 22);
  EXPECT_EQ(board.FStartValue2, 11);
  EXPECT_EQ(board.FOwnFirst, 1);
  // The refusal's text goes 5000 ms after it came.
  ASSERT_TRUE(w.Send(184, Bytes({73, 2})));
  EXPECT_EQ(board.FDrawAnswer[1], 1);
  for (int i = 0; i < 249; ++i) {
    w.Frame(20);
    w.scene.UpdateStageGame();
  }
  EXPECT_EQ(board.FDrawAnswer[1], 1);
  w.Frame(20);
  w.scene.UpdateStageGame();
  EXPECT_EQ(board.FDrawAnswer[1], 0);
}

TEST_F(LeisureBoards, ChessMessagesWithoutABoardAreDropped) {
  for (const std::string& msg : {Bytes({70, 5, 1, 10}), Bytes({71}), Bytes({74, 1, 0, 0, 0, 3}), Bytes({78})})
    EXPECT_TRUE(w.Send(184, msg));
  EXPECT_EQ(vr_ChessMan, nullptr);
}

TEST_F(LeisureBoards, GoAndFiveInARowTakeColumnThenRow) {
  w.RunTableGame(36, {601, kOwnId}, kTable);
  vr_GoGame = new TB_GoGame();
  vr_GoBang = new TB_GoBang();
  ASSERT_TRUE(w.Send(184, Bytes({101, 2, 1, 3, 4, 0x2C, 0x01})));
  ASSERT_TRUE(w.Send(184, Bytes({107})));
  EXPECT_EQ(vr_GoGame->FCells[3][4].Stone, 1) << "column 3, row 4";
  EXPECT_FALSE(w.Send(184, Bytes({101, 0, 1, 3, 4, 0, 0}))) << "side 0";
  EXPECT_FALSE(w.Send(184, PayloadBuilder().Byte(100).Byte(1).Int(5).Int(-1))) << "a negative second score";
  ASSERT_TRUE(w.Send(184, Bytes({111, 1, 2, 3, 4, 0, 0})));
  ASSERT_TRUE(w.Send(184, Bytes({112, 1})));
  ASSERT_TRUE(w.Send(184, Bytes({114})));
  EXPECT_EQ(vr_GoBang->FTableCalls,
            (std::vector<std::string>{"PlaceStone 0 3 4 2", "SetClock 0 0", "ShowWinner 0", "OnGameEnd"}));
}

TEST_F(LeisureBoards, TileAndCardTablesTakeTheBody) {
  vr_ChessMJ = new TPell_ChessMJ();
  ASSERT_TRUE(w.Send(184, Bytes({190, 11, 12, 13})));
  ASSERT_TRUE(w.Send(184, Bytes({202, 1, 2})));  // no card table: nothing
  EXPECT_EQ(vr_ChessMJ->FTableCalls, std::vector<std::string>{"LoadTiles 3 bytes"});
  EXPECT_EQ(vr_ChessMJ->FLastBody, Bytes({11, 12, 13}));
}

TEST_F(LeisureBoards, PlayerQuitting) {
  w.AddPlayer(601, GBK("棋友"));
  struct Row {
    uint8_t kind;
    uint8_t reason;
    std::vector<std::string> notices;
    bool leaves;
  };
  const std::vector<Row> rows = {
      {3, 2, {}, false},  // no board of kind 3
      {2, 1, {GBK("棋友筹码不足，无法进行游戏...")}, true},
      {2, 2, {GBK("棋友离开游戏")}, false},  // the board already left: only the notice
  };
  Chess();
  for (const Row& row : rows) {
    w.Requests();
    ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(198).Byte(row.kind).Int(601).Byte(row.reason)));
    EXPECT_EQ(w.TakeNotices(), row.notices) << int(row.kind);
    const std::vector<std::string> sent = w.Requests();
    EXPECT_EQ(sent.size() >= 2, row.leaves) << int(row.kind);
    if (row.leaves) {
      EXPECT_EQ(sent[0], Bytes({152, 190, kTable, 3}));
      EXPECT_EQ(sent[1], Bytes({152, 22, 5, 0}));
      EXPECT_EQ(vr_ChessMan, nullptr);
    }
  }
  EXPECT_FALSE(w.Send(184, Bytes({198, 2, 1, 0})));
}

}  // namespace leisure_boards_test
