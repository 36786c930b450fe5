/*
 * Drives a card or tile table through the scene as a player would. The constructor writes the
 * pictures and adds the other players, StartPell opens a game, and the click helpers set the
 * mouse, press and let frames pass. Drawn results are read from the back buffer.
 */
#include "support/pell_table_test.h"

#include <algorithm>

#include "features/tablegames/pell_game_btn.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "support/pell_game_fixtures.h"

namespace vdtest {

PellTableTest::PellTableTest() {
  WritePellGameArchive(dir);
  // The own player is known as every other.
  w.AddPlayer(kOwnId, GBK("我")).FFaceCode = 1;
  w.AddPlayer(kThirdId, GBK("甲")).FFaceCode = 130;
  w.AddPlayer(kFourthId, GBK("乙")).FFaceCode = 140;
}

void PellTableTest::StartPell(int32_t Game) {
  w.scene.FSceneKind = 1;
  w.scene.FTableNo = 7;
  w.scene.StartStageGame(Game);
  // Drops the requests made by starting, so the test's next Sent holds its own alone.
  Sent();
}

void PellTableTest::ClickSmallButton(const TPell_GameBtn& Button) {
  w.menus.FMouseX = Button.FLeft + 5;
  w.menus.FMouseY = Button.FTop + 5;
  Frames(20);
  w.scene.StageGameMouseDown(0, 0, w.menus.FMouseX, w.menus.FMouseY);
  Frames(280);
}

void PellTableTest::PressAt(int32_t X, int32_t Y) {
  w.menus.FMouseX = X;
  w.menus.FMouseY = Y;
  w.menus.FHoverObject = nullptr;
  w.scene.StageGameMouseDown(0, 0, X, Y);
  Frames(20);
}

uint16_t PellTableTest::Pixel(int32_t X, int32_t Y) {
  return BackBuffer.PixelAt(X, Y);
}

void PellTableTest::ClearScreen() {
  // Goes through Row for each line, so it does not rely on lines being adjacent in memory.
  for (int32_t y = 0; y < BackBuffer.Height; ++y) std::fill_n(BackBuffer.Row(y), BackBuffer.Width, uint16_t{0});
}

}  // namespace vdtest
