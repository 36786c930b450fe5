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

// Sets every test up with the own player seated second at table 7 in game 37. Tests then act
// through w.Send, whose result tells whether the message could be read, and check the board
// objects behind the global pointers.
class LeisureBoards : public ::testing::Test {
 protected:
  LeisureBoards() {
    w.PlaceOwn(kOwnId, 100, 100);
    w.RunTableGame(37, {601, kOwnId}, kTable);
  }
  // Creates the board on first use and returns the same one afterwards. A test that never calls it
  // runs without a board, which ChessMessagesWithoutABoardAreDropped depends on.
  Ttolv_ChessMan& Chess() {
    if (!vr_ChessMan) vr_ChessMan = new Ttolv_ChessMan();
    return *vr_ChessMan;
  }
  vdtest::LeisureWorld w;
};

TEST_F(LeisureBoards, ChessMessagesReachTheBoard) {
  // The own player holds side 2: cells arrive in side 1's numbering.
  Ttolv_ChessMan& board = Chess();
  // The two amounts come in seat order, so the second one, 22, belongs to the own player.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(76).Int(601).Int(11).Int(22)));
  EXPECT_EQ(board.FSideOne, 0);
  EXPECT_EQ(board.FMyCoins, 22) << "the own player sits second";
  // Piece 6 goes from cell 82 to cell 73. For side 2 a cell is turned round as 91 minus its
  // number, so 82 becomes 9 and 73 becomes 18. The opponent has moved, so the turn passes to the
  // own player.
  ASSERT_TRUE(w.Send(184, Bytes({70, 6, 82, 73})));
  EXPECT_EQ(board.FPieces[6].Cell, 18) << "table cell 73 is screen cell 18";
  EXPECT_EQ(board.FCells[18].Side, 1);
  EXPECT_EQ(board.FCells[9].Side, 0);
  EXPECT_EQ(board.FMyTurn, 1);
  // Each row breaks one rule: piece 33, a start cell 0, a target cell 91 (cells run from 1 to 90),
  // a byte too many after a move, and message 73 with the value 3.
  for (const std::string& bad : {Bytes({70, 33, 1, 2}), Bytes({70, 5, 0, 2}), Bytes({70, 5, 1, 91}),
                                 Bytes({70, 5, 1, 2, 40}), Bytes({73, 3})})
    EXPECT_FALSE(w.Send(184, bad));
  // A game-over reason without a text still ends the game.
  ASSERT_TRUE(w.Send(184, Bytes({74, 1, 0, 0, 0, 5})));
  EXPECT_EQ(board.FGameOver, 1);
  ASSERT_TRUE(w.Send(184, Bytes({71})));
  ASSERT_TRUE(w.Send(184, Bytes({72})));
  ASSERT_TRUE(w.Send(184, Bytes({77})));
  ASSERT_TRUE(w.Send(184, Bytes({78})));
  // Messages 71, 72, 77 and 78 each raise one flag. The sum shows that all four are up, but a
  // failure does not tell which one is missing.
  EXPECT_EQ(board.FLostBanner + board.FDrawAsked + board.FContinueAsked + board.FCheck, 4);
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(74).Int(601).Byte(3)));
  EXPECT_EQ(board.FOverMsg[6], 1);
  // The clocks also come in seat order, a word and a move count for each side: 3 moves for the
  // opponent, then 2 for the own player.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(75).Word(75).Byte(3).Word(12).Byte(2)));
  EXPECT_EQ(board.FMyMoves, 2);
  EXPECT_EQ(board.FHisMoves, 3);
}

TEST_F(LeisureBoards, ChessMessagesWithoutABoardAreDropped) {
  // These messages are well formed, so Send still reports success. They must neither fail nor
  // create a board.
  for (const std::string& msg : {Bytes({70, 5, 1, 10}), Bytes({71}), Bytes({74, 1, 0, 0, 0, 3}), Bytes({78})})
    EXPECT_TRUE(w.Send(184, msg));
  EXPECT_EQ(vr_ChessMan, nullptr);
}

TEST_F(LeisureBoards, GoAndFiveInARowTakeColumnThenRow) {
  w.RunTableGame(36, {601, kOwnId}, kTable);
  // Both boards exist at once, so the checks also show that 101 reaches only the Go board and 111
  // the five-in-a-row board: the same cell ends with stone 1 on one and stone 2 on the other.
  vr_GoGame = new TB_GoGame();
  vr_GoBang = new TB_GoBang();
  // After the side come the stone, the column and the row. The last two bytes are a word with the
  // low byte first: 0x2C, 0x01 is 300.
  ASSERT_TRUE(w.Send(184, Bytes({101, 2, 1, 3, 4, 0x2C, 0x01})));
  ASSERT_TRUE(w.Send(184, Bytes({107})));
  EXPECT_EQ(vr_GoGame->FCells[3][4].Stone, 1) << "column 3, row 4";
  EXPECT_FALSE(w.Send(184, Bytes({101, 0, 1, 3, 4, 0, 0}))) << "side 0";
  EXPECT_FALSE(w.Send(184, PayloadBuilder().Byte(100).Byte(1).Int(5).Int(-1))) << "a negative second score";
  ASSERT_TRUE(w.Send(184, Bytes({111, 1, 2, 3, 4, 0, 0})));
  EXPECT_EQ(vr_GoBang->FCells[3][4].Stone, 2);
  EXPECT_FALSE(w.Send(184, Bytes({111, 1, 2, 19, 4, 0, 0}))) << "a column off the board";
  EXPECT_FALSE(w.Send(184, Bytes({112, 0}))) << "winner seat 0";
  ASSERT_TRUE(w.Send(184, Bytes({112, 1})));
  EXPECT_EQ(vr_GoBang->FWinPending, 1);
}

TEST_F(LeisureBoards, TileAndCardTablesTakeTheBody) {
  vr_ChessMJ = new TPell_ChessMJ();
  ASSERT_TRUE(w.Send(184, Bytes({190, 13, 11, 12})));
  ASSERT_TRUE(w.Send(184, Bytes({202, 1, 2})));  // no card table: nothing
  std::vector<int> tiles;
  // Copies the tile numbers into plain integers so that the whole list is compared at once. The
  // message brings three tiles, but the list has four entries; the one left at 0 sorts to the
  // front.
  for (const TPell_MjTile& t : vr_ChessMJ->Seat(1).FTiles) tiles.push_back(t.Tile);
  EXPECT_EQ(tiles, (std::vector<int>{0, 11, 12, 13})) << "the own tiles, sorted";
  EXPECT_EQ(vr_ChessMJ->FState, TPell_ChessMJ::kPlaying);
  EXPECT_FALSE(w.Send(184, Bytes({190, 15}))) << "a tile outside 0..14";
}

TEST_F(LeisureBoards, PlayerQuitting) {
  w.AddPlayer(601, GBK("棋友"));
  struct Row {
    uint8_t kind;
    uint8_t reason;
    std::vector<std::string> notices;
    bool leaves;
  };
  // The rows run in order on one board. The second row frees it, and the third relies on its being
  // gone.
  const std::vector<Row> rows = {
      {3, 2, {}, false},  // no board of kind 3
      {2, 1, {GBK("棋友筹码不足，无法进行游戏...")}, true},
      {2, 2, {GBK("棋友离开游戏")}, false},  // the board already left: only the notice
  };
  Chess();
  for (const Row& row : rows) {
    // Empties the recorded requests, so that what an earlier row sent is not counted for this one.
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
  // The message stops after two of the four id bytes, so it cannot be read.
  EXPECT_FALSE(w.Send(184, Bytes({198, 2, 1, 0})));
}

}  // namespace leisure_boards_test
