#pragma once
// The small counter board some stage games draw in a corner of their play
// area (seconds left, a count): a 60 x 60 board with one big digit for 0..9,
// or the first two small digits of a larger value. Negative values show as 0.
// Pictures "Number" (small digits, 24 x 48 cells), "Number01" (big digits
// 1..9, 48 x 48 cells) and "NumBoard" of pic\MarnGame.mrg, keyed on colour 0.
#include <cstdint>
#include <memory>

class Tvr_Mem8bit;
class Tvr_PlainPic;

class TMarn_Number {
 public:
  // Loads the three pictures; a missing one is left out of the drawing.
  TMarn_Number();
  ~TMarn_Number();
  TMarn_Number(const TMarn_Number&) = delete;
  TMarn_Number& operator=(const TMarn_Number&) = delete;

  // Draws the board at (X, Y) of Target with Value on it. The value 0 has no
  // big digit: it shows as a small 0 in the middle of the board.
  void Draw(int32_t Value, Tvr_PlainPic& Target);
  // The same onto the frame's picture.
  void Draw(int32_t Value);

  // The board's top-left corner; each game sets its own after creating it.
  int32_t X = 90;
  int32_t Y = 60;

 private:
  void SmallDigit(Tvr_PlainPic& Target, int32_t Digit, int32_t AtX) const;
  std::unique_ptr<Tvr_Mem8bit> FSmall;
  std::unique_ptr<Tvr_Mem8bit> FBig;
  std::unique_ptr<Tvr_Mem8bit> FBoard;
};
