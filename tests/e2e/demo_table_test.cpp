// The demo world's Go table with the real client over TCP, reached as a
// player reaches it: the command panel's game-hall command, Go in the game
// list, Bob's table in the lobby and the join button. The player holds black
// and moves first; Bob answers each stone beside it; the player resigns
// (the blinking turn mark goes with the game), plays another game, resigns
// again and declines, and the map comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/demo_session.h"
#include "features/activities/marn_casino.h"
#include "features/activities/marn_casino_menu.h"
#include "features/tablegames/b_class.h"
#include "features/tablegames/b_go_game.h"
#include "platform/code_page.h"
#include "support/board_game_fixtures.h"
#include "ui/tab_button.h"
#include "windows/control/command_form.h"
#include "windows/control/sys_button.h"

namespace e2e {

namespace {

using C = vdtest::GoFixtureColours;

// The area a stone of a point covers on screen.
TRect StoneArea(const TB_GoGame::TB_GoCell& Cell) {
  return TRect{Cell.Left, Cell.Top, Cell.Left + vdtest::kGoStonesWidth / 2, Cell.Top + vdtest::kGoStonesHeight};
}

}  // namespace

class DemoTable : public DemoSession {
 protected:
  // A light button of the board: the mouse over it, then the click.
  void ClickLight(const TB_SGameBtn& Button) {
    Input(platform::InputKind::MouseMove, Button.FLeft + 5, Button.FTop + 5);
    for (int i = 0; i < 2; ++i) Serve(), Frame(true);
    ClickAt(Button.FLeft + 5, Button.FTop + 5);
    for (int i = 0; i < 20; ++i) Serve(), Frame(true);
  }
  // The pixels of the blinking turn mark (该你啦, cyan at (458, 450)) over
  // a second and more of frames, so that both its phases are drawn.
  int32_t TurnMarkPixels() {
    int32_t count = 0;
    for (int i = 0; i < 60; ++i) {
      Serve(), Frame(true);
      count += vdtest::ScreenProbe::OfLastFrame().Count(TRect{458, 450, 544, 498}, 0x07FF);
    }
    return count;
  }
  // The board with Bob, reached as a player reaches it: the command panel's
  // game-hall command, Go, Bob's table, the join button and the rules box's
  // button; the own clock runs. With Shots the list, the hall and the board
  // are saved and checked.
  void SitDownWithBob(bool Shots) {
    ASSERT_NO_FATAL_FAILURE(EnterDemoWorld());
    mapSceneKind = vr_SceneCtrl->FSceneKind;
    // The command panel's second page, the game hall (row 3, sixth column).
    Click(vr_SysButtons[3]);
    ASSERT_TRUE(Until([] { return vr_CommandForm && vr_CommandForm->Visible; })) << "the command panel opens";
    Click(vr_CommandForm->FTabButtons[1]);
    for (int i = 0; i < 3; ++i) Serve(), Frame(true);
    const TRect panel = vr_CommandForm->ScreenRect();
    ASSERT_EQ(Tvr_CommandForm::ActionOfCommand(2021), 2024);
    ClickAt(panel.Left + 85 + 40 * 5 + 18, panel.Top + 177 + 40 * 2 + 18);
    ASSERT_TRUE(Until([] { return vr_CasinoMenu != nullptr; }, 100)) << "the game list opens";
    Input(platform::InputKind::MouseMove, 100, 300);
    if (Shots) {
      const vdtest::ScreenProbe list = Screen();
      ASSERT_NO_FATAL_FAILURE(Shot("30-game-list"));
      // The games (pure blue) and the question above them (dark green) read on
      // the list's picture.
      const TRect menu = vr_CasinoMenu->ScreenRect();
      EXPECT_GE(TextContrast(list, TRect{menu.Left, menu.Top + 85, menu.Right, menu.Bottom}, 0x001F), kReadable)
          << "the games";
      EXPECT_GE(TextContrast(list, TRect{menu.Left, menu.Top + 40, menu.Right, menu.Top + 85}, 0x0540), kReadable)
          << "the question";
    }
    // Go, the first row.
    ClickAt(450, 207);
    ASSERT_TRUE(Until([] { return vr_Casino && vr_Casino->Visible; })) << "the lobby with Bob's table";
    EXPECT_EQ(vr_Casino->FGameKind, 1);
    if (Shots) {
      const vdtest::ScreenProbe lobby = Screen();
      ASSERT_NO_FATAL_FAILURE(Shot("31-game-hall"));
      // The first table (the lobby at 263, 0) and Bob's figure at its first seat.
      EXPECT_GT(lobby.Count(TRect{263 + 44, 53, 263 + 146, 159}, vdtest::kDemoHallFelt), 2000) << "the hall's tables";
      EXPECT_GT(lobby.Count(TRect{263 + 50, 79, 263 + 76, 105}, vdtest::kDemoHallManCoat), 50) << "Bob at his table";
      EXPECT_EQ(lobby.Count(TRect{263 + 44 + 117, 53, 263 + 146 + 117, 159}, vdtest::kDemoHallManCoat), 0)
          << "nobody at the second";
    }
    // Bob's table (the first), then the join button.
    ClickAt(263 + 95, 106);
    for (int i = 0; i < 3; ++i) Serve(), Frame(true);
    ASSERT_EQ(vr_Casino->FJoinAllowed, 1) << "a free seat at Bob's table";
    Click(vr_Casino->FJoinButton);
    ASSERT_TRUE(Until([] { return vr_GoGame != nullptr; })) << "the board opens";
    EXPECT_EQ(vr_SceneCtrl->FStageGame, 36);
    // The rules box is confirmed with its one button; the game starts.
    ClickAt(302 + 74 + 10, 228 + 100 + 10);
    ASSERT_TRUE(Until([] { return vr_GoGame && vr_GoGame->FClockRunning[1] && !vr_SGameMsgForm->FShown; }))
        << "the own clock runs: black moves first";
  }
  // The shared message box is open with Tag, its lines reading Text.
  static bool BoxAsks(int32_t Tag, const std::string& Text) {
    if (!vr_SGameMsgForm || !vr_SGameMsgForm->FShown || vr_SGameMsgForm->FTag != Tag) return false;
    std::string lines;
    for (const TB_Str& line : vr_SGameMsgForm->FLines) lines += line.Text;
    return lines == Text;
  }
  // The map's scene kind, before the game hall.
  uint8_t mapSceneKind = 0;
  // Requests of code 152 the client sent, as bytes.
  std::vector<std::string> TableRequests() const {
    std::vector<std::string> out;
    for (const auto& r : seen)
      if (r.code == 152) out.push_back(r.Bytes());
    return out;
  }
};

TEST_F(DemoTable, BobPlaysGoAtTheGameHall) {
  ASSERT_NO_FATAL_FAILURE(SitDownWithBob(true));
  const vdtest::ScreenProbe board = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("32-go-board"));
  EXPECT_GT(board.Count(TRect{285, 45, 285 + 19 * 21, 45 + 19 * 21}, vdtest::kDemoGoBoard), 19 * 21 * 19 * 21 / 2)
      << "the board's own picture";
  // The top panel: the status plate (from row 11) covers the name and the
  // score written under it; nothing of them shows between the plate and
  // the portrait (from row 37).
  EXPECT_GT(board.Count(TRect{709, 11, 789, 27}, C::kStatus), 1000) << "the status plate";
  EXPECT_EQ(board.Count(TRect{705, 27, 795, 37}, 0xFFFF), 0) << "no text between the plate and the portrait";

  // Three stones each way: the own black one where clicked, Bob's white one beside it.
  const int moves[3][2] = {{3, 3}, {15, 15}, {9, 9}};
  for (const auto& m : moves) {
    const TB_GoGame::TB_GoCell own = vr_GoGame->FCells[m[0]][m[1]];
    const TB_GoGame::TB_GoCell bob = vr_GoGame->FCells[m[0] + 1][m[1]];
    const vdtest::ScreenProbe before = Screen();
    EXPECT_EQ(before.Count(StoneArea(own), C::kBlack), 0);
    ClickAt(285 + 21 * m[0] + 10, 45 + 21 * m[1] + 10);
    ASSERT_TRUE(Until([&] {
      return vr_GoGame && vr_GoGame->FCells[m[0] + 1][m[1]].Stone != 0 && vr_GoGame->FClockRunning[1];
    })) << "Bob answers";
    // The mouse off the board, so that the point marker leaves the stone.
    Input(platform::InputKind::MouseMove, 100, 300);
    const vdtest::ScreenProbe after = Screen();
    EXPECT_GT(after.Count(StoneArea(own), C::kBlack), 250) << "the own black stone on the board";
    // Bob's stone, the last one, lies under the mark of the last move.
    EXPECT_GT(after.Count(StoneArea(bob), C::kWhite) + after.Count(StoneArea(bob), C::kMarker), 250)
        << "Bob's white stone beside it";
    EXPECT_GT(after.Count(StoneArea(bob), C::kMarker), 40) << "the mark of the last move";
  }
  ASSERT_NO_FATAL_FAILURE(Shot("33-go-moves"));

  // The player resigns, then declines another game: the map comes back.
  EXPECT_GT(TurnMarkPixels(), 0) << "the turn mark blinks in the own turn";
  ClickLight(*vr_GoGame->FResignButton);
  ASSERT_TRUE(Until([] { return vr_SGameMsgForm && vr_SGameMsgForm->FShown && vr_SGameMsgForm->FTag == 1; }, 100))
      << "the resign question";
  ClickAt(332 + 10, 328 + 10);
  ASSERT_TRUE(Until([] { return vr_SGameMsgForm && vr_SGameMsgForm->FShown && vr_SGameMsgForm->FTag == 5; }, 200))
      << "the game over asks for another";
  ASSERT_NO_FATAL_FAILURE(Shot("34-go-over"));
  EXPECT_EQ(TurnMarkPixels(), 0) << "no turn mark under the game-over question";
  // Yes to another game: a fresh board, black to move again.
  ClickAt(332 + 10, 328 + 10);
  ASSERT_TRUE(Until([] { return vr_GoGame && vr_GoGame->FCells[3][3].Stone == 0 && vr_GoGame->FClockRunning[1]; }))
      << "another game";
  const vdtest::ScreenProbe fresh = Screen();
  EXPECT_EQ(fresh.Count(StoneArea(vr_GoGame->FCells[3][3]), C::kBlack), 0) << "the board cleared";
  // Resigned again, and no to another: the map comes back.
  ClickLight(*vr_GoGame->FResignButton);
  ASSERT_TRUE(Until([] { return vr_SGameMsgForm && vr_SGameMsgForm->FShown && vr_SGameMsgForm->FTag == 1; }, 100));
  ClickAt(332 + 10, 328 + 10);
  ASSERT_TRUE(Until([] { return vr_SGameMsgForm && vr_SGameMsgForm->FShown && vr_SGameMsgForm->FTag == 5; }, 200));
  ClickAt(415 + 10, 328 + 10);
  ASSERT_TRUE(Until([] { return vr_GoGame == nullptr; }, 200)) << "the board closes";
  EXPECT_EQ(vr_SceneCtrl->FSceneKind, mapSceneKind);
  const std::vector<std::string> sent = TableRequests();
  EXPECT_NE(std::find(sent.begin(), sent.end(), vdtest::Bytes({152, 26, 1, vdtest::kDemoGoTable})), sent.end())
      << "the join went to the server";
}

// A draw or a stop offered is answered: Bob turns down the first offer of a
// game (the game goes on, and so does the own turn) and agrees to the next,
// which ends the game with the question of another. Yes to it after the
// draw, no after the stop: the map comes back.
TEST_F(DemoTable, BobAnswersADrawAndAStopOffer) {
  ASSERT_NO_FATAL_FAILURE(SitDownWithBob(false));
  struct Offer {
    int32_t Tag;  // 2 the draw, 4 the stop

    const char *Question, *Agreed;
  };
  const Offer offers[] = {{2, "确定要求和？", "对方愿意和局 是否愿意继续下一局"},
                          {4, "确定要中止？", "对方答应中止。是否再玩一局？"}};
  for (const Offer& o : offers) {
    SCOPED_TRACE(o.Question);
    const std::string question = platform::Utf8ToGbk(o.Question);
    auto offer = [&] {
      ClickLight(o.Tag == 2 ? *vr_GoGame->FDrawButton : *vr_GoGame->FAbortButton);
      ASSERT_TRUE(Until([&] { return BoxAsks(o.Tag, question); }, 100)) << "the question";
      ClickAt(332 + 10, 328 + 10);
    };
    ASSERT_NO_FATAL_FAILURE(offer());
    ASSERT_TRUE(Until([] { return BoxAsks(0, GBK("对方不答应，游戏继续。")); }, 200)) << "Bob turns it down";
    if (o.Tag == 2) {
      ASSERT_NO_FATAL_FAILURE(Shot("33a-go-draw-refused"));
    }
    ClickAt(302 + 74 + 10, 228 + 100 + 10);
    ASSERT_TRUE(Until([] { return !vr_SGameMsgForm->FShown; }, 50)) << "the box's button closes it";
    EXPECT_EQ(vr_GoGame->FActive, 1) << "the game goes on";
    ClickAt(285 + 21 * 3 + 10, 45 + 21 * 3 + 10);
    ASSERT_TRUE(Until([] { return vr_GoGame->FCells[4][3].Stone != 0 && vr_GoGame->FClockRunning[1]; }))
        << "a stone, and Bob answers it";
    ASSERT_NO_FATAL_FAILURE(offer());
    ASSERT_TRUE(Until([&] { return BoxAsks(5, platform::Utf8ToGbk(o.Agreed)); }, 200)) << "Bob agrees";
    EXPECT_EQ(vr_GoGame->FActive, 0) << "the game is over";
    if (o.Tag == 2) {
      ClickAt(332 + 10, 328 + 10);
      ASSERT_TRUE(Until([] { return vr_GoGame && vr_GoGame->FCells[3][3].Stone == 0 && vr_GoGame->FClockRunning[1]; }))
          << "yes: another game";
    }
  }
  ClickAt(415 + 10, 328 + 10);
  ASSERT_TRUE(Until([] { return vr_GoGame == nullptr; }, 200)) << "no to another: the board closes";
  EXPECT_EQ(vr_SceneCtrl->FSceneKind, mapSceneKind);
}

}  // namespace e2e
