#pragma once
// Small parts the Q-pet shop, the pet trade, the item picker and the boarded
// pet list build their windows from: picture buttons, thumbs, the money
// labels, the 16-pixel texts and the figure's frame step.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/geometry.h"

class Tvr_Button;
class Tvr_FixedLabel;
class Tvr_GrBasic;
class Tvr_ScrollButton;

namespace pet_window_kit {

// A picture name with the trailing "s" of the simplified-character set when
// that set is configured.
std::string PairPicture(const std::string& Name);
// A plain picture button of the window.
Tvr_Button* PictureButton(Tvr_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                          std::function<void()> OnClick);
// A 10 x 10 "scr003" thumb on Axis (0 horizontal, 1 vertical) between Min and Max.
Tvr_ScrollButton* Thumb(Tvr_GrBasic* Parent, uint8_t Axis, int32_t X, int32_t Y, int32_t Min, int32_t Max);
// The 100 x 16 right-aligned amount label: dark text (0x0841) on colour 0.
Tvr_FixedLabel* AmountLabel(Tvr_GrBasic* Parent, int32_t X, int32_t Y);

// A 16-pixel text: line height 12, back colour 0, style 0.
void SmallText(int32_t X, int32_t Y, const std::string& Text, int32_t Wrap, uint16_t Fore);
// A value as decimal text, 12 pixels of wrap per digit.
void NumberText(int32_t X, int32_t Y, int64_t Value, uint16_t Fore);

// One figure step: when more than Interval ms passed since LastTick, the
// frame moves on (0..7, then 0 again) and LastTick becomes now.
void StepFigureFrame(uint16_t Interval, uint32_t& LastTick, uint8_t& Frame);
// Draws the standing figure of an appearance at (X, Y) of the screen.
void DrawPetFigure(int32_t X, int32_t Y, int32_t Appearance, uint8_t Direction, uint8_t Frame);

// A figure place of a window's table by appearance id.
struct TFigurePlace {
  int32_t Appearance, X, Y;
};
template <size_t N>
TPoint FigurePlaceOf(const TFigurePlace (&Table)[N], int32_t Appearance, TPoint Other) {
  for (const TFigurePlace& p : Table)
    if (p.Appearance == Appearance) return TPoint{p.X, p.Y};
  return Other;
}

// The mood text of a class and its colour: 2 高兴, 3 愤怒 (red), 4 伤心
// (yellow), any other 正常; white unless said.
const std::string& MoodText(uint8_t Mood, uint16_t& Colour);

}  // namespace pet_window_kit
