// The five-in-a-row table over the real host and the code-184 dispatcher:
// the own five and its direction, the echo of the own move, the blinking
// line, the move timers, the draw limit, the delayed win box and the boxes
// that end a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "features/tablegames/b_class.h"
#include "features/tablegames/b_go_bang.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "support/board_table_test.h"
#include "support/leisure_world.h"
#include "support/payload_builder.h"
#include "support/temp_dir.h"
#include "ui/now_time.h"

namespace five_in_a_row_test {

using vdtest::Bytes;
using vdtest::PayloadBuilder;

constexpr uint8_t kTable = 7;

class FiveInARow : public vdtest::BoardTableTest {
 protected:
  // Seat 0 own, black first (own turn); the table allows Seconds a move.
  TB_GoBang& Start(uint8_t seconds = 30, uint8_t blackFlag = 1) {
    StartTable(39, true, kTable, seconds);
    EXPECT_NE(vr_GoBang, nullptr);
    EXPECT_FALSE(vr_SGameMsgForm->FShown) << "no rules box";
    EXPECT_TRUE(w.Send(184, PayloadBuilder().Byte(110).Byte(blackFlag).Int(30).Int(12)));
    w.Requests();
    return *vr_GoBang;
  }
};

TEST_F(FiveInARow, OwnFiveIsClaimedWithItsDirection) {
  using Points = std::vector<std::pair<int, int>>;
  struct Row {
    const char* name;
    Points stones;  // own black stones laid before the click on (5, 5)
    int direction;  // -1: no five
  };
  const std::vector<Row> rows = {
      {"column", {{5, 1}, {5, 2}, {5, 3}, {5, 4}}, 0},
      {"rising diagonal", {{9, 1}, {8, 2}, {7, 3}, {6, 4}}, 1},
      {"row", {{1, 5}, {2, 5}, {3, 5}, {4, 5}}, 2},
      {"falling diagonal", {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, 3},
      {"column before row", {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 6}, {5, 7}, {5, 8}, {5, 9}}, 0},
      {"six", {{5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 6}}, 0},
      {"gap", {{5, 1}, {5, 2}, {5, 4}, {5, 6}}, -1},
      {"four", {{5, 2}, {5, 3}, {5, 4}}, -1},
  };
  for (const Row& row : rows) {
    TB_GoBang& game = Start();
    for (const auto& [c, r] : row.stones) game.FCells[c][r].Stone = 1;
    ClickPoint(5, 5);
    std::vector<std::string> expected{Bytes({152, 110, kTable, 1, 1, 5, 5})};
    if (row.direction >= 0) expected.push_back(Bytes({152, 113, kTable, 1, 1, 5, 5, uint8_t(row.direction)}));
    EXPECT_EQ(w.Requests(), expected) << row.name;
    EXPECT_EQ(game.FMoveTimers[1].FRunning != 0, row.direction < 0) << row.name << ": the turn stays after a five";
    EXPECT_EQ(game.FPanelTexts[0][TB_GoBang::prMoves].Text, GBK("第1手"));
    EXPECT_EQ(game.FBlinkTimers.empty(), row.direction < 0) << row.name;
  }
  // At the board's edge only places on the board count: five from the
  // corner, and four whose line would need places beyond the edge.
  const std::vector<std::pair<int, int>> edges = {{5, 2}, {4, -1}};
  for (const auto& [length, direction] : edges) {
    TB_GoBang& game = Start();
    for (int c = 0; c < length; ++c) game.FCells[c][0].Stone = 1;
    EXPECT_EQ(game.CheckFive(length - 1, 0, 1), direction) << length;
  }
}

TEST_F(FiveInARow, EchoOfTheOwnMoveOnlyMovesTheClock) {
  TB_GoBang& game = Start();
  ClickPoint(3, 3);
  w.Requests();
  ASSERT_TRUE(w.Send(184, Bytes({111, 1, 1, 3, 3, 7, 0})));
  EXPECT_EQ(game.FMoveCount[0], 1);
  EXPECT_EQ(game.FMoveTimers[0].FRunning, 0);
  EXPECT_EQ(game.FMoveTimers[1].FRunning, 1) << "still the opponent's turn";
  EXPECT_EQ(game.FMoveTimers[0].FRemaining, 3000 - 700);
  EXPECT_FALSE(game.FLastMark->FVisible);
  // The opponent's move passes the turn back.
  ASSERT_TRUE(w.Send(184, Bytes({111, 2, 2, 4, 4, 2, 0})));
  EXPECT_EQ(game.FCells[4][4].Stone, 2);
  EXPECT_EQ(game.FMoveCount[1], 1);
  EXPECT_EQ(game.FMoveTimers[0].FRunning, 1);
  EXPECT_TRUE(game.FTurnLabel.FVisible);
}

TEST_F(FiveInARow, FoundLineBlinksForFiveSeconds) {
  TB_GoBang& game = Start();
  for (int r = 1; r <= 4; ++r) game.FCells[5][r].Stone = 1;
  ClickPoint(5, 5);
  // Shown in the first half of each second, hidden in the second.
  const std::vector<std::pair<uint32_t, bool>> rows = {{100, true}, {300, true},  {200, false},
                                                       {300, false}, {200, true}, {3300, true},
                                                       {300, false}, {400, true}, {200, true}};
  for (const auto& [ms, shown] : rows) {
    Frames(ms);
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(game.FShown[5][r] != 0, shown) << ms << " row " << r;
  }
  EXPECT_TRUE(std::all_of(game.FBlinkTimers.begin(), game.FBlinkTimers.end(), [](const auto& t) { return !t; }));
  // A five in the opponent's move ends the game at once, without a request.
  TB_GoBang& next = Start(30, 2);
  for (int c = 1; c <= 4; ++c) next.FCells[c][9].Stone = 1;
  ASSERT_TRUE(w.Send(184, Bytes({111, 2, 1, 5, 9, 0, 0})));
  EXPECT_EQ(next.FActive, 0);
  EXPECT_TRUE(w.Requests().empty());
}

TEST_F(FiveInARow, MoveTimerCountsDownAndTheOwnTimeOutAsks) {
  TB_GoBang& game = Start(30);
  EXPECT_EQ(game.FMoveTimers[0].FSeconds, 30);
  Frames(20);
  EXPECT_EQ(game.FPanelTexts[0][TB_GoBang::prTime].Text, GBK("剩余29秒"));
  Frames(1000);
  EXPECT_EQ(game.FPanelTexts[0][TB_GoBang::prTime].Text, GBK("剩余28秒"));
  EXPECT_EQ(game.FPanelTexts[1][TB_GoBang::prTime].Text, GBK("剩余30秒"));
  EXPECT_TRUE(w.Requests().empty());
  Frames(29100);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({152, 111, kTable, 1, 3, 0})});
  EXPECT_TRUE(vr_SGameMsgForm->FShown);
  EXPECT_EQ(BoxText(), GBK("时间到！是否再玩一局？"));
  EXPECT_EQ(game.FActive, 0);
  Frames(1000);
  EXPECT_TRUE(w.Requests().empty()) << "once";
  // "No" leaves the table and ends the game.
  vr_SGameMsgForm->NoClick();
  EXPECT_EQ(w.Requests(),
            (std::vector<std::string>{Bytes({152, 112, kTable, 2}), Bytes({152, 190, kTable, 3}), Bytes({152, 22, 5, 0}),
                                      Bytes({36, 5, 1})}));
  EXPECT_EQ(vr_GoBang, nullptr);
}

TEST_F(FiveInARow, FourthDrawRequestIsRefused) {
  TB_GoBang& game = Start();
  for (int n = 0; n < 3; ++n) {
    ClickButton(*game.FDrawButton);
    EXPECT_EQ(BoxText(), GBK("确定要求和？"));
    vr_SGameMsgForm->YesClick();
    EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({152, 111, kTable, 1, 2, 0})});
  }
  ClickButton(*game.FDrawButton);
  EXPECT_EQ(BoxText(), GBK("求和的次数已超过三次，无法再使用"));
  EXPECT_EQ(vr_SGameMsgForm->FStyle, 0);
  EXPECT_TRUE(w.Requests().empty());
}

TEST_F(FiveInARow, WinBoxOpensThreeSecondsAfterTheAnnouncement) {
  const std::vector<std::pair<uint8_t, std::string>> rows = {{1, GBK("你赢了！是否再玩一局？")},
                                                             {2, GBK("你输了！是否再玩一局？")}};
  for (const auto& [seat, text] : rows) {
    Start();
    ASSERT_TRUE(w.Send(184, Bytes({112, seat})));
    Frames(2980);
    EXPECT_FALSE(vr_SGameMsgForm->FShown);
    Frames(40);
    EXPECT_TRUE(vr_SGameMsgForm->FShown);
    EXPECT_EQ(BoxText(), text);
    // "Yes" asks for another game and waits on the same object.
    vr_SGameMsgForm->YesClick();
    EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({152, 112, kTable, 1})});
    EXPECT_NE(vr_GoBang, nullptr);
  }
}

TEST_F(FiveInARow, RequestsAndGameOverBoxes) {
  struct Row {
    std::string request;  // 113 payload
    std::string box;      // after 114
  };
  const std::vector<Row> rows = {
      {Bytes({113, 2, 1, 0}), GBK("对方认输了 是否愿意继续下一局")},
      {Bytes({113, 2, 3, 0}), GBK("对方时间到！你赢了！是否再玩一局？")},
      {Bytes({113, 1, 3, 0}), GBK("时间到！你输了！是否再玩一局？")},
  };
  for (const Row& row : rows) {
    Start();
    ASSERT_TRUE(w.Send(184, row.request));
    ASSERT_TRUE(w.Send(184, Bytes({114})));
    EXPECT_EQ(BoxText(), row.box);
  }
  // The opponent asks for a draw; the answer goes without a further box.
  Start();
  ASSERT_TRUE(w.Send(184, Bytes({113, 2, 2, 0})));
  EXPECT_EQ(vr_SGameMsgForm->FTag, 12);
  vr_SGameMsgForm->YesClick();
  EXPECT_EQ(w.Requests(), std::vector<std::string>{Bytes({152, 111, kTable, 1, 2, 1})});
  EXPECT_FALSE(vr_SGameMsgForm->FShown);
  EXPECT_FALSE(w.Send(184, Bytes({113, 2, 2}))) << "the answer byte is missing";
  // The opponent left: the box, then the leave and the closing request.
  ASSERT_TRUE(w.Send(184, Bytes({113, 2, 5})));
  EXPECT_EQ(BoxText(), GBK("对方已离开此局"));
  EXPECT_TRUE(w.Requests().empty());
  vr_SGameMsgForm->YesClick();
  // The stage game's end request comes between the leave and the closing request.
  EXPECT_EQ(w.Requests(), (std::vector<std::string>{Bytes({152, 190, kTable, 3}), Bytes({152, 22, 5, 0}),
                                                    Bytes({36, 5, 1}), Bytes({152, 111, kTable, 1, 0, 0})}));
  EXPECT_EQ(vr_GoBang, nullptr);
}

}  // namespace five_in_a_row_test
