/*
 * Puts a board table under hand-stepped time. The constructor prepares archives, screen, clock and
 * players in dir and w, StartTable seats both men and starts the game, and the frame and click
 * helpers then advance vr_NowTime and pass the mouse to that same scene.
 */
#include "support/board_table_test.h"

#include <vector>

#include "features/tablegames/b_class.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "support/board_game_fixtures.h"
#include "ui/now_time.h"

namespace vdtest {

BoardTableTest::BoardTableTest() {
  WriteGoArchives(dir);
  if (!BackBuffer.Pixels) BackBuffer.SetSize(800, 600);
  vr_NowTime = 100000;
  w.PlaceOwn(kOwnId, 100, 100);
  w.AddPlayer(kOtherId, GBK("棋友"));
}

void BoardTableTest::StartTable(int32_t Game, bool OwnFirst, uint8_t Table, uint8_t Time) {
  w.scene.FSceneKind = 1;
  w.scene.FTableSeats = OwnFirst ? std::vector<int32_t>{kOwnId, kOtherId} : std::vector<int32_t>{kOtherId, kOwnId};
  w.scene.FTableNo = Table;
  w.scene.FTableMinutes = Time;
  w.scene.StartStageGame(Game);
}

void BoardTableTest::Frames(uint32_t Ms, uint32_t Step) {
  // Step must not be 0, or the loop would not end. Time runs in whole steps: Frames(50) with Step
  // 20 moves the clock by 60.
  for (uint32_t t = 0; t < Ms; t += Step) {
    vr_NowTime += Step;
    w.menus.BeginFrame();
    w.scene.UpdateStageGame();
    if (w.scene.FSceneKind == 3) w.scene.DrawStageGame();
  }
}

void BoardTableTest::ClickButton(const TB_SGameBtn& Button) {
  w.menus.FMouseX = Button.FLeft + 5;
  w.menus.FMouseY = Button.FTop + 5;
  Frames(20);
  w.scene.StageGameMouseDown(0, 0, w.menus.FMouseX, w.menus.FMouseY);
  Frames(280);
}

void BoardTableTest::ClickPoint(int Column, int Row) {
  // Column 3, Row 2 gives x = 285 + 63 + 10 = 358 and y = 45 + 42 + 10 = 97.
  const int32_t x = 285 + 21 * Column + 10, y = 45 + 21 * Row + 10;
  w.menus.FMouseX = x;
  w.menus.FMouseY = y;
  // No frame runs before the press, so a hover object left by an earlier ClickButton would still
  // be set.
  w.menus.FHoverObject = nullptr;
  w.scene.StageGameMouseDown(0, 0, x, y);
}

std::string BoardTableTest::BoxText() {
  std::string text;
  if (vr_SGameMsgForm)
    for (const TB_Str& line : vr_SGameMsgForm->FLines) text += line.Text;
  return text;
}

}  // namespace vdtest
