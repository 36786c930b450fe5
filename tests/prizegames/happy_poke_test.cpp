// The poke game: the board from the server, the question before a poke,
// the poke request, the server's updates and answers, and its closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/minigames/sivo_happy_poke.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/payload_builder.h"
#include "support/prize_game_world.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"

namespace happy_poke_test {

using vdtest::Bytes;
using vdtest::PrizeGameWorld;

// All bytes of the two numbers differ, so a wrong byte order in the poke request would show.
constexpr uint16_t kGame = 0x1234;
constexpr uint32_t kBoard = 0xA0B1C2D3;

// A board with cell (3, 4) opened.
std::string BoardBytes() {
  // The cells lie column by column, ten to a column, so cell (3, 4) is byte 2 * 10 + 3 = 23.
  std::string b(100, '\0');
  b[(3 - 1) * 10 + (4 - 1)] = 1;
  return b;
}

class HappyPoke : public ::testing::Test {
 protected:
  // Every test begins with the board open and drawn once, and with no requests pending.
  HappyPoke() {
    LoadHappyPokeBoard(BoardBytes(), kGame, kBoard);
    w.ui.Frame();
    w.Sent();
  }
  // Looks the window up anew at each call. It must not be called once the board has closed, as
  // vr_HappyPoke is null then.
  TSivo_HappyPoke& poke() { return *vr_HappyPoke; }
  void ClickCell(int c, int r) {
    const TPoint p = TSivo_HappyPoke::CellPlace(c, r);
    w.ui.Click(p.X + 2, p.Y + 2);
  }
  PrizeGameWorld w;
};

TEST_F(HappyPoke, TheBoardOpensModalWithTheStartCounters) {
  ASSERT_NE(vr_HappyPoke, nullptr);
  EXPECT_EQ(w.ui.menus().FModalForm, vr_HappyPoke);
  EXPECT_EQ(poke().Cell(3, 4), 1);
  // The mirrored cell is still closed, which proves that the column comes first.
  EXPECT_EQ(poke().Cell(4, 3), 0);
  const std::vector<std::string> texts = w.ui.canvas().Texts();
  EXPECT_EQ(texts, (std::vector<std::string>{"55", "5"}));
  // A second board replaces the numbers and cells but keeps the counters.
  poke().UpdateBoard(kBoard, 0, 0, 30, 60, 10);
  LoadHappyPokeBoard(std::string(100, '\0'), 7, 8);
  EXPECT_EQ(poke().FGameId, 7);
  EXPECT_EQ(poke().FBoardId, 8u);
  EXPECT_EQ(poke().Cell(3, 4), 0);
  EXPECT_EQ(poke().FCountWhite, 60);
  EXPECT_EQ(poke().FCountRed, 10);
}

TEST_F(HappyPoke, APokeAsksFirstAndSendsItsCell) {
  // Cell (10, 10) lies at (725, 456); its area reaches x 778 and y 493.
  EXPECT_EQ(TSivo_HappyPoke::CellPlace(10, 10), (TPoint{725, 456}));
  struct Row {
    const char* what;
    int x, y;
    bool asks;
  };
  // The row that asks must stay last: it hides the board and leaves the question open for the
  // steps below. Cell (10, 10) ends 53 pixels right of and 37 below its place, so 779 and 494 just
  // miss it.
  const Row rows[] = {
      {"an opened cell", TSivo_HappyPoke::CellPlace(3, 4).X + 5, TSivo_HappyPoke::CellPlace(3, 4).Y + 5, false},
      {"beside cell (10, 10)", 779, 470, false},
      {"below cell (10, 10)", 740, 494, false},
      {"the last pixel of cell (10, 10)", 778, 493, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    w.ui.Click(r.x, r.y);
    EXPECT_EQ(poke().Visible != 0, !r.asks);
    EXPECT_EQ(w.confirm.Visible != 0, r.asks);
  }
  // "No": back unchanged, nothing sent.
  w.confirm.CancelClick();
  EXPECT_TRUE(poke().Visible);
  EXPECT_EQ(poke().FCanPoke, 1);
  EXPECT_TRUE(w.Sent().empty());
  // "Yes": the poke goes out and the board waits for its answer.
  ClickCell(10, 10);
  w.confirm.OkClick();
  // After the two code bytes come the game and the board number, both low byte first, then column
  // and row.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x46, 0x34, 0x12, 0xD3, 0xC2, 0xB1, 0xA0, 10, 10})});
  EXPECT_EQ(poke().FCanPoke, 0);
  ClickCell(5, 5);
  EXPECT_TRUE(poke().Visible) << "no second poke before the answer";
  // The refused click has not overwritten the cell that is waiting for its answer.
  EXPECT_EQ(poke().FPokeColumn, 10);
  // The answer unlocks the board and opens the cell it names.
  poke().PokeAnswered(kBoard, 3, 10, 10);
  EXPECT_EQ(poke().FCanPoke, 1);
  EXPECT_EQ(poke().Cell(10, 10), 1);
}

TEST_F(HappyPoke, UpdatesAndAnswersFollowOnlyTheirBoard) {
  struct Row {
    const char* what;
    std::function<void(TSivo_HappyPoke&)> step;
    int cell55;
    int white;
    bool open;
  };
  // The steps run one after another on the same board, so each row's values build on the row
  // before: 55 white, then 54, then 53, and cell (5, 5) stays open once opened. Column 0 means
  // that no cell is opened, yet the counters are still taken over.
  const std::vector<Row> rows = {
      {"an update for another board", [](TSivo_HappyPoke& p) { p.UpdateBoard(kBoard + 1, 5, 5, 1, 2, 3); }, 0, 55,
       true},
      {"an update without a cell", [](TSivo_HappyPoke& p) { p.UpdateBoard(kBoard, 0, 5, 38, 54, 5); }, 0, 54, true},
      {"an update with a cell", [](TSivo_HappyPoke& p) { p.UpdateBoard(kBoard, 5, 5, 37, 53, 5); }, 1, 53, true},
      {"an answer with nothing under the cell", [](TSivo_HappyPoke& p) { p.PokeAnswered(kBoard, 5, 6, 6); }, 1, 53,
       true},
      {"an answer for another board closes", [](TSivo_HappyPoke& p) { p.PokeAnswered(kBoard + 1, 2, 6, 6); }, 1, 53,
       false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    r.step(poke());
    // The last step closes the board, so poke() would go through a null pointer. The closing row
    // therefore has to be the last one.
    if (!r.open) break;
    EXPECT_EQ(poke().Cell(5, 5), r.cell55);
    EXPECT_EQ(poke().Cell(6, 6), 0);
    EXPECT_EQ(poke().FCountWhite, r.white);
    EXPECT_TRUE(w.Sent().empty());
  }
  EXPECT_EQ(vr_HappyPoke, nullptr);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x47})});
}

TEST_F(HappyPoke, CellsOffTheBoardAreRangeErrorsAndTheCloseButtonTellsTheServer) {
  // Puts the board in its waiting state, as after a poke. The unlocking must come before the cell
  // is checked, or a bad column would leave the player locked out.
  poke().FCanPoke = 0;
  EXPECT_THROW(poke().PokeAnswered(kBoard, 2, 11, 1), vd::RangeError);
  EXPECT_EQ(poke().FCanPoke, 1) << "the board is not left locked";
  // Row 0 with a real column is an error, unlike column 0. The cell is checked before the counters
  // are stored, so white stays at 55.
  EXPECT_THROW(poke().UpdateBoard(kBoard, 1, 0, 1, 2, 3), vd::RangeError);
  EXPECT_EQ(poke().FCountWhite, 55);
  // One byte short of the 100 cells.
  EXPECT_THROW(LoadHappyPokeBoard(std::string(99, '\0'), 1, 2), vd::RangeError);
  const TRect close = poke().FCloseButton->ScreenRect();
  w.ui.Click(close.Left + 2, close.Top + 2);
  // Gives the button time to carry out its click: 15 frames of 20 ms are 300 ms.
  w.ui.Frames(15);
  EXPECT_EQ(vr_HappyPoke, nullptr);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Bytes({0x31, 0x47})});
  EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
}

}  // namespace happy_poke_test
