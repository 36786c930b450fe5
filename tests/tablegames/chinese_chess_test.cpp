// The Chinese chess table over the real host and the code-184 dispatcher:
// the mirrored numbering, drags with the move rules, the check scan, the
// clocks and the concession on time, the dialogs and the end of a game.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "features/tablegames/tolv_chess_man.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "support/board_game_fixtures.h"
#include "support/board_table_test.h"
#include "support/leisure_world.h"
#include "support/payload_builder.h"
#include "support/temp_dir.h"
#include "ui/now_time.h"

namespace chinese_chess_test {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

constexpr uint8_t kTable = 7;

class ChineseChess : public vdtest::BoardTableTest {
 protected:
  // The own player holds side 1 (moves first) or side 2; Minutes a move.
  Ttolv_ChessMan& Start(bool sideOne = true, uint8_t minutes = 10) {
    StartTable(37, true, kTable, minutes);
    EXPECT_NE(vr_ChessMan, nullptr);
    EXPECT_TRUE(w.Send(184, PayloadBuilder().Byte(76).Int(sideOne ? kOwnId : kOtherId).Int(100).Int(200)));
    w.Requests();
    return *vr_ChessMan;
  }
  // Only the listed pieces on the board: (id, screen cell).
  static void Position(Ttolv_ChessMan& game, const std::vector<std::pair<int, int>>& pieces) {
    for (int id = 1; id <= 32; ++id) game.PlacePiece(id, 0);
    for (const auto& [id, cell] : pieces) game.PlacePiece(id, cell);
  }
  static int32_t CellX(int cell) { return vr_ChessMan->FCells[cell].X + 20; }
  static int32_t CellY(int cell) { return vr_ChessMan->FCells[cell].Y + 20; }
  // Press on screen cell From, release on To, through the host.
  void Drag(int from, int to) {
    w.menus.FHoverObject = nullptr;
    w.menus.FMouseX = CellX(from);
    w.menus.FMouseY = CellY(from);
    w.scene.StageGameMouseDown(0, 0, CellX(from), CellY(from));
    w.menus.FMouseX = CellX(to);
    w.menus.FMouseY = CellY(to);
    w.scene.StageGameMouseUp(0, 0, CellX(to), CellY(to));
  }
  void Press(int32_t x, int32_t y) {
    w.menus.FHoverObject = nullptr;
    w.scene.StageGameMouseDown(0, 0, x, y);
    w.scene.StageGameMouseUp(0, 0, x, y);
  }
};

TEST_F(ChineseChess, SetUpFromTheOwnSide) {
  Ttolv_ChessMan& side1 = Start(true);
  EXPECT_EQ(side1.FPieces[1].Cell, 86);
  EXPECT_EQ(side1.FPieces[17].Cell, 5);
  EXPECT_EQ(side1.FCells[86].General, 1);
  EXPECT_EQ(side1.FCells[90].X, 650);
  EXPECT_EQ(side1.FCells[90].Y, 434);
  EXPECT_EQ(side1.FMyTurn, 1);
  EXPECT_EQ(side1.FHisName, GBK("棋友"));
  Frames(20);
  EXPECT_EQ(BackBuffer.PixelAt(side1.FPieces[7].X + 20, side1.FPieces[7].Y + 30), vdtest::GoFixtureColours::kBlack);
  EXPECT_EQ(BackBuffer.PixelAt(side1.FPieces[23].X + 20, side1.FPieces[23].Y + 30), vdtest::GoFixtureColours::kWhite);

  // A side-2 player sees his own general on screen cell 86; his chariot's
  // move from 82 to 73 goes out as 9 to 18.
  Ttolv_ChessMan& side2 = Start(false);
  EXPECT_EQ(side2.FPieces[17].Cell, 86);
  EXPECT_EQ(side2.FPieces[1].Cell, 5);
  EXPECT_EQ(side2.FMyTurn, 0);
  ASSERT_TRUE(w.Send(184, Bytes({70, 12, 55, 46})));
  EXPECT_EQ(side2.FPieces[12].Cell, 45);
  Drag(82, 73);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({152, 60, kTable, 23, 9, 18, 0})});
  EXPECT_EQ(side2.FPieces[23].Cell, 73);
  EXPECT_EQ(side2.FMyTurn, 0);
}

TEST_F(ChineseChess, MoveRules) {
  struct Row {
    const char* name;
    std::vector<std::pair<int, int>> pieces;  // (id, screen cell), the own side 1
    int from, to;
    bool moves;
  };
  // Own general 1, advisor 2, elephant 4, chariot 6, horse 8, cannon 10,
  // soldier 12; the enemy general 17 and chariot 22.
  const std::vector<Row> rows = {
      {"pinned piece off the column", {{1, 86}, {17, 5}, {6, 50}}, 50, 49, false},
      {"pinned piece along the column", {{1, 86}, {17, 5}, {6, 50}}, 50, 41, true},
      {"general onto the open column", {{1, 85}, {17, 5}}, 85, 86, false},
      {"general onto a closed column", {{1, 85}, {17, 5}, {22, 50}}, 85, 86, true},
      {"general out of the palace", {{1, 84 + 1}, {17, 4}}, 85, 84, false},
      {"advisor corner to centre", {{1, 86}, {17, 4}, {2, 85}}, 85, 77, true},
      {"advisor corner to corner", {{1, 86}, {17, 4}, {2, 85}}, 85, 67, false},
      {"elephant with a free eye", {{1, 86}, {17, 4}, {4, 84}}, 84, 64, true},
      {"elephant with a blocked eye", {{1, 86}, {17, 4}, {4, 84}, {12, 74}}, 84, 64, false},
      {"elephant across the river", {{1, 86}, {17, 4}, {4, 48}}, 48, 28, false},
      {"horse wrapping the row", {{1, 86}, {17, 4}, {8, 10}}, 10, 17, false},
      {"horse two rows down", {{1, 86}, {17, 4}, {8, 10}}, 10, 29, true},
      {"horse across", {{1, 86}, {17, 4}, {8, 10}}, 10, 21, true},
      {"horse with a blocked leg", {{1, 86}, {17, 4}, {8, 10}, {12, 11}}, 10, 21, false},
      {"soldier wrapping the row", {{1, 86}, {17, 4}, {12, 37}}, 37, 36, false},
      {"soldier sideways over the river", {{1, 86}, {17, 4}, {12, 37}}, 37, 38, true},
      {"soldier back", {{1, 86}, {17, 4}, {12, 37}}, 37, 46, false},
      {"soldier sideways at home", {{1, 86}, {17, 4}, {12, 55}}, 55, 56, false},
      {"soldier forward at home", {{1, 86}, {17, 4}, {12, 55}}, 55, 46, true},
      {"chariot through a piece", {{1, 86}, {17, 4}, {6, 73}, {12, 64}}, 73, 55, false},
      {"chariot onto an own piece", {{1, 86}, {17, 4}, {6, 73}, {12, 64}}, 73, 64, false},
      {"cannon over one onto empty", {{1, 86}, {17, 4}, {10, 73}, {12, 64}}, 73, 55, false},
      {"cannon over nothing onto empty", {{1, 86}, {17, 4}, {10, 73}}, 73, 55, true},
  };
  for (const Row& row : rows) {
    Ttolv_ChessMan& game = Start(true);
    Position(game, row.pieces);
    const int id = [&] {
      for (const auto& [pid, cell] : row.pieces)
        if (cell == row.from) return pid;
      return 0;
    }();
    Drag(row.from, row.to);
    const std::vector<std::string> sent = w.Requests();
    const bool moved = !sent.empty() && sent[0][1] == 60;
    EXPECT_EQ(moved, row.moves) << row.name;
    EXPECT_EQ(game.FPieces[id].Cell, row.moves ? row.to : row.from) << row.name;
    EXPECT_EQ(game.FMyTurn, row.moves ? 0 : 1) << row.name;
    EXPECT_EQ(game.FPieces[id].Marked, 1) << row.name;
  }
  // A cannon over one piece onto an enemy piece takes it.
  Ttolv_ChessMan& game = Start(true);
  Position(game, {{1, 86}, {17, 4}, {10, 73}, {12, 64}, {22, 55}});
  Drag(73, 55);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({152, 60, kTable, 10, 73, 55, 22})});
  EXPECT_EQ(game.FPieces[22].Captured, 1);
  EXPECT_EQ(game.FPieces[22].X, -100);
}

TEST_F(ChineseChess, CheckScanAfterEveryRelease) {
  Ttolv_ChessMan& game = Start(true);
  // The chariot attacks the enemy general on the open column; releasing it
  // where it stands sends the check again.
  Position(game, {{1, 87}, {17, 5}, {6, 41}, {8, 82}});
  Drag(41, 41);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({152, 66, kTable, 6, 41, 5})});
  Drag(82, 65);
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{Bytes({152, 60, kTable, 8, 82, 65, 0}),
                                                    Bytes({152, 66, kTable, 6, 41, 5})}));
  // Side 2 sends both cells mirrored.
  Ttolv_ChessMan& side2 = Start(false);
  ASSERT_TRUE(w.Send(184, Bytes({70, 12, 55, 46})));
  Position(side2, {{17, 87}, {1, 5}, {22, 41}});
  Drag(41, 41);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({152, 66, kTable, 22, 50, 86})});
}

TEST_F(ChineseChess, ClocksAndTheConcessionOnTime) {
  Ttolv_ChessMan& game = Start(true, 1);
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(75).Word(15).Byte(3).Word(45).Byte(2)));
  EXPECT_EQ(game.FMyMoves, 3);
  EXPECT_EQ(game.FHisMoves, 2);
  EXPECT_EQ(game.FIdleClock, GBK("0分15秒")) << "the opponent's time during the own turn";
  EXPECT_EQ(Ttolv_ChessMan::ClockText(125000), GBK("2分5秒"));
  Frames(44000);
  EXPECT_TRUE(w.Requests().empty());
  Frames(2000);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({152, 63, kTable, 2})});
  EXPECT_EQ(game.FTimedOut, 1);
  EXPECT_EQ(game.FMyTurn, 0);
  // The opponent's move gives the turn back; the concession stays single.
  ASSERT_TRUE(w.Send(184, Bytes({70, 22, 1, 10})));
  Frames(200);
  EXPECT_TRUE(w.Requests().empty());
  // A new game starts the clocks again.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(76).Int(kOwnId).Int(1).Int(2)));
  EXPECT_EQ(game.FTimedOut, 0);
  Frames(200);
  EXPECT_TRUE(w.Requests().empty());
}

TEST_F(ChineseChess, DialogsAndTheEndOfAGame) {
  Ttolv_ChessMan& game = Start(true);
  ASSERT_TRUE(w.Send(184, Bytes({72})));
  Drag(90, 81);
  EXPECT_TRUE(w.Requests().empty()) << "only the dialog answers";
  Press(490, 310);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({152, 62, kTable, 1})});
  ASSERT_TRUE(w.Send(184, Bytes({77})));
  Press(490, 310);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({152, 65, kTable, 1})});
  EXPECT_NE(vr_ChessMan, nullptr) << "yes keeps the board";
  // After a resignation the buttons are dead until the next game.
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(74).Int(kOwnId).Byte(3)));
  EXPECT_EQ(game.FOverMsg[2], 1);
  Press(720, 260);
  Press(720, 200);
  EXPECT_TRUE(w.Requests().empty());
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(76).Int(kOwnId).Int(1).Int(2)));
  Press(720, 260);
  Press(720, 200);
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{Bytes({152, 63, kTable, 1}), Bytes({152, 61, kTable})}));
  // The draw answers: a refusal shows for 5000 ms.
  ASSERT_TRUE(w.Send(184, Bytes({73, 2})));
  Frames(5000);
  EXPECT_EQ(game.FDrawAnswer[1], 1);
  Frames(40);
  EXPECT_EQ(game.FDrawAnswer[1], 0);
  // "No" to the continue question sends the answer and leaves.
  ASSERT_TRUE(w.Send(184, Bytes({77})));
  Press(570, 310);
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{Bytes({152, 65, kTable, 2}), Bytes({152, 190, kTable, 3}),
                                                    Bytes({152, 22, 5, 0}), Bytes({36, 5, 1})}));
  EXPECT_EQ(vr_ChessMan, nullptr);
}

TEST_F(ChineseChess, RefusalToGoOnLeavesAfterFiveSeconds) {
  Start(true);
  ASSERT_TRUE(w.Send(184, Bytes({77})));
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(74).Int(kOtherId).Byte(2)));
  EXPECT_EQ(vr_ChessMan->FContinueAsked, 0);
  EXPECT_EQ(vr_ChessMan->FOverMsg[5], 1);
  Frames(5000);
  EXPECT_TRUE(w.Requests().empty());
  Frames(40);
  EXPECT_EQ(w.Requests(),
            (std::vector<std::string>{Bytes({152, 190, kTable, 3}), Bytes({152, 22, 5, 0}), Bytes({36, 5, 1})}));
  EXPECT_EQ(vr_ChessMan, nullptr);
}

// The server ends the game whatever reason it gives: a reason without a text
// still stops the buttons and the pieces, and only reason 2 leaves.
TEST_F(ChineseChess, AGameOverWithoutATextStillEndsTheGame) {
  Ttolv_ChessMan& game = Start(true);
  ASSERT_TRUE(w.Send(184, PayloadBuilder().Byte(74).Int(kOtherId).Byte(9)));
  EXPECT_EQ(game.FGameOver, 1);
  for (uint8_t shown : game.FOverMsg) EXPECT_EQ(shown, 0);
  Press(720, 260);
  Press(720, 200);
  Drag(90, 81);
  Frames(6000);
  EXPECT_TRUE(w.Requests().empty()) << "no move, no button, no leave";
  EXPECT_EQ(game.FPieces[7].Cell, 90);
  EXPECT_NE(vr_ChessMan, nullptr);
}

}  // namespace chinese_chess_test
