/*
 * Loads the three pictures once and draws a value in layers, the board first and then the digits,
 * each cut from its sheet at the cell width times the digit's place in it.
 */
#include "features/minigames/marn_number.h"

#include <string>

#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "ui/pell_functions.h"

namespace {
constexpr int32_t kSmallDigitW = 24, kSmallDigitH = 48;
constexpr int32_t kBigDigitW = 48, kBigDigitH = 48;
constexpr int32_t kBoardSide = 60;
}  // namespace

TMarn_Number::TMarn_Number() {
  std::unique_ptr<Tvr_MrgFile> archive = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame.mrg");
  FSmall = Pell::LoadMrgPicture8(*archive, "Number");
  FBig = Pell::LoadMrgPicture8(*archive, "Number01");
  FBoard = Pell::LoadMrgPicture8(*archive, "NumBoard");
}

TMarn_Number::~TMarn_Number() = default;

void TMarn_Number::SmallDigit(Tvr_PlainPic& Target, int32_t Digit, int32_t AtX) const {
  if (FSmall) Target.DrawPicRect(AtX, Y + 6, *FSmall, Bounds(kSmallDigitW * Digit, 0, kSmallDigitW, kSmallDigitH), 1);
}

void TMarn_Number::Draw(int32_t Value, Tvr_PlainPic& Target) {
  if (FBoard) Target.DrawPicRect(X, Y, *FBoard, TRect{0, 0, kBoardSide, kBoardSide}, 1);
  if (Value < 0) Value = 0;
  if (Value == 0) {
    // Centred: (60 - 24) / 2 puts the digit 18 pixels from the board's left edge.
    SmallDigit(Target, 0, X + (kBoardSide - kSmallDigitW) / 2);
  } else if (Value <= 9) {
    // This sheet starts at 1, so the value 7 is the seventh cell, from x 288.
    if (FBig) Target.DrawPicRect(X + 6, Y + 6, *FBig, Bounds(kBigDigitW * (Value - 1), 0, kBigDigitW, kBigDigitH), 1);
  } else {
    // The value is at least 10 here, so two characters exist; 123 shows as 12.
    const std::string digits = std::to_string(Value);
    SmallDigit(Target, digits[0] - '0', X + 6);
    SmallDigit(Target, digits[1] - '0', X + 29);
  }
}

void TMarn_Number::Draw(int32_t Value) {
  Draw(Value, BackBuffer);
}
