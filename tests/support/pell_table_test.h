#pragma once
// A card or tile table of the game hall over the real host: the board
// table's world (the own player 500, known as "我", and 601 "棋友") with the
// table pictures of "pic\PellGame.mrg" and two more players, 602 "甲" (face
// code 130) and 603 "乙" (face code 140).
//
//   class MyTable : public vdtest::PellTableTest {};
//   TEST_F(MyTable, X) { StartPell(55); Send(vdtest::TileSeats(...)); }
#include <cstdint>
#include <string>
#include <vector>

#include "support/board_table_test.h"

class TPell_GameBtn;

namespace vdtest {

class PellTableTest : public BoardTableTest {
 protected:
  static constexpr int32_t kThirdId = 602, kFourthId = 603;

  PellTableTest();

  // The hall starts stage game Game (55 tiles, 56 cards).
  void StartPell(int32_t Game);
  // Server message 184 (sub-code first); false when it was refused.
  bool Send(const std::string& Payload) { return w.Send(184, Payload); }
  // The requests sent since the last call.
  std::vector<std::string> Sent() { return w.Requests(); }
  // A press on a small button through the host: the mouse over it for a
  // frame, the press, then the 280 ms in which it fires.
  void ClickSmallButton(const TPell_GameBtn& Button);
  // A left press at (X, Y) through the host, with nothing under the mouse
  // taking it, then one frame.
  void PressAt(int32_t X, int32_t Y);
  // The back picture's pixel, and the whole picture cleared to 0.
  static uint16_t Pixel(int32_t X, int32_t Y);
  static void ClearScreen();
};

}  // namespace vdtest
