#pragma once
// A board table of the game hall over the real host, for the Go,
// five-in-a-row and chess tests: the board archives in a temporary data
// root, the back picture, the clock at 100000 and the own player 500 and
// his opponent 601 ("棋友") in the leisure world.
//
//   class MyBoard : public vdtest::BoardTableTest {};
//   TEST_F(MyBoard, X) { w.scene.StartStageGame(39); Frames(1000); }
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/leisure_world.h"
#include "support/temp_dir.h"

class TB_SGameBtn;

namespace vdtest {

class BoardTableTest : public ::testing::Test {
 protected:
  static constexpr int32_t kOwnId = 500, kOtherId = 601;

  BoardTableTest();

  // The hall seats the own player first (or second) at Table with the time
  // setting Time and starts stage game Game.
  void StartTable(int32_t Game, bool OwnFirst, uint8_t Table, uint8_t Time);
  // Frames of Step ms until Ms have passed, each ticked and drawn by the host.
  void Frames(uint32_t Ms, uint32_t Step = 20);
  // A click on a light button through the host: the mouse over it for a
  // frame, the press, then the 280 ms in which it fires.
  void ClickButton(const TB_SGameBtn& Button);
  // A left click on point (Column, Row) of the Go board through the host.
  void ClickPoint(int Column, int Row);
  // The lines of the shared message box, joined.
  static std::string BoxText();

  TempDir dir;
  LeisureWorld w;
};

}  // namespace vdtest
