#pragma once
// A riddle lantern of the lantern festival on map 2808: five frames of a
// 95 x 204 picture that swing every 250 ms, a head marker while its riddle
// is open, and under the mouse the riddle, its answer, the winner and the
// prize. A click on an open lantern asks the server for its riddle.
#include <cstdint>
#include <string>

class TMarn_GuessLight {
 public:
  static constexpr int32_t kWidth = 95, kHeight = 204, kFrames = 5;
  static constexpr uint32_t kFrameMs = 250;

  // Draws the lantern at the view origin (VX, VY), its marker while open,
  // and makes it the hover object when the mouse is on an opaque pixel.
  void HoverTest(int32_t VX, int32_t VY);
  // The swing: a new frame every 250 ms, drawn at (x - VX, y - VY).
  void DrawLantern(int32_t VX, int32_t VY);
  // The head marker of Kind (1..4) centred on (X, Y).
  void DrawMark(int32_t Kind, int32_t X, int32_t Y);
  // The riddle, and once it is solved its answer, winner and prize, under
  // the lantern.
  void DrawHoverInfo();
  // Asks for the riddle: request 148/15 with the lantern number, unless a
  // riddle quiz is open or the lantern holds no open riddle.
  void Click();

  int32_t FBlink = 0;
  int32_t FFrame = 0;
  int32_t FX = 0, FY = 0;
  int32_t FIndex = 0;  // 1..20
  int32_t FPicture = -1;
  uint32_t FFrameTick = 0;
  uint8_t FActive = 0;
  std::string FRiddleText, FAnswerText, FWinnerName, FPrizeName;
  int32_t FRiddleNo = 0;  // 1-based record of the riddle file; 0 once answered
};
