// The Q-pet window's drawing: background, the animated figure, the name, the
// hint and, on the first page, the values with their colour scales.
#include <string>

#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/social/qe_pet_form.h"
#include "world/own/role.h"

namespace pet_window_draw {

// 16-bit colours with five bits of red, six of green and five of blue: 0xFFE0 is full red and
// green, which gives yellow.
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kYellow = 0xFFE0;
constexpr uint16_t kRed = 0xF800;

struct TFigurePlace {
  int32_t Appearance, X, Y;
};
// Offsets from the window's corner, searched by id. An id without a row is drawn at the common
// place that FigurePosition returns.
constexpr TFigurePlace kFigurePlaces[] = {
    {20500, 145, 132}, {20501, 145, 121}, {20502, 147, 137}, {20503, 153, 135}, {20504, 152, 145},
    {20505, 142, 133}, {20506, 149, 135}, {20507, 150, 125}, {20508, 146, 105}, {20509, 150, 142},
    {20510, 147, 145}, {20511, 147, 163}, {20512, 148, 113}, {20513, 142, 110}, {20514, 149, 135},
    {20515, 147, 157}, {20516, 147, 108}, {20517, 150, 129}, {20518, 147, 150},
};

// Callers pass 12 of Wrap for each byte of Text: a label of three double-byte characters is 6
// bytes and gets 72. A longer label needs its number raised to match.
void SmallText(int32_t X, int32_t Y, const std::string& Text, int32_t Wrap, uint16_t Fore) {
  WidgetCanvas().DrawText(0, X, Y, 0, Fore, 0, Wrap, 12, Text, true);
}

// A value as decimal text, as wide as its digits.
void Number(int32_t X, int32_t Y, int32_t Value, uint16_t Fore) {
  const std::string text = std::to_string(Value);
  SmallText(X, Y, text, 12 * static_cast<int32_t>(text.size()), Fore);
}

// The mood's text and colour; a class the scale does not name reads as calm.
void MoodText(uint8_t Mood, const std::string*& Text, uint16_t& Colour) {
  // Every case sets both results, so the caller may dereference Text without a test. Text points
  // at the string GBK returns by reference; nothing is copied.
  switch (Mood) {
    case 2:
      Text = &GBK("高兴");
      Colour = kWhite;
      break;
    case 3:
      Text = &GBK("愤怒");
      Colour = kRed;
      break;
    case 4:
      Text = &GBK("伤心");
      Colour = kYellow;
      break;
    default:
      Text = &GBK("正常");
      Colour = kWhite;
      break;
  }
}

}  // namespace pet_window_draw

TPoint Tqe_PetForm::FigurePosition(int32_t Appearance) {
  for (const auto& p : pet_window_draw::kFigurePlaces)
    if (p.Appearance == Appearance) return TPoint{p.X, p.Y};
  return TPoint{145, 145};
}

uint16_t Tqe_PetForm::FrameInterval(uint8_t State, uint8_t Mood) {
  // Illness outranks mood: an ill pet in mood 3 moves at 400 milliseconds per frame, not 50.
  if (State == 1) return 400;
  switch (Mood) {
    case 2:
      return 100;
    case 3:
      return 50;
    case 4:
      return 300;
    default:
      return 150;
  }
}

// Above 100 the scales stop: white.
uint16_t Tqe_PetForm::TamenessColour(int32_t Tameness) {
  // 40 is still red, 41 to 50 yellow, 51 and above white.
  if (Tameness < 41) return pet_window_draw::kRed;
  return Tameness <= 50 ? pet_window_draw::kYellow : pet_window_draw::kWhite;
}

uint16_t Tqe_PetForm::SatietyColour(int32_t Satiety) {
  // The red range ends at 30, ten lower than for tameness; yellow again reaches to 50.
  if (Satiety < 31) return pet_window_draw::kRed;
  return Satiety <= 50 ? pet_window_draw::kYellow : pet_window_draw::kWhite;
}

// By the truncated percentage of 200; above 100 per cent stays red.
uint16_t Tqe_PetForm::FatigueColour(int32_t Fatigue) {
  // Truncation moves the limits: 121 gives 60 and stays white, 122 gives 61 and turns yellow, 181
  // gives 90 and is still yellow, 182 gives 91 and turns red.
  const int32_t percent = Fatigue * 100 / 200;
  if (percent < 61) return pet_window_draw::kWhite;
  return percent <= 90 ? pet_window_draw::kYellow : pet_window_draw::kRed;
}

void Tqe_PetForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void Tqe_PetForm::DrawFigure() {
  if (FAppearance <= 0) return;
  // Set on each paint, so a change of state or mood alters the pace at once.
  FFrameInterval = FrameInterval(FState, FMood);
  // At most one frame is advanced per paint, and the tick is set to now, so after a long pause the
  // figure goes on with the next frame instead of catching up. Frame 7 is followed by 0.
  if (vr_NowTime - FLastFrameTick > FFrameInterval) {
    ++FFrame;
    FLastFrameTick = vr_NowTime;
    if (FFrame > 7) FFrame = 0;
  }
  const TPoint p = FigurePosition(FAppearance);
  WidgetCanvas().DrawSpecialFrame(Left + p.X, Top + p.Y, TRect{}, FAppearance, 2, FDirection, FFrame);
}

void Tqe_PetForm::DrawValues() {
  using namespace pet_window_draw;
  // Paint calls DrawFigure before this, so the figure is drawn from the copy made by the previous
  // paint, or by Open for the first one.
  LoadPetValues();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t len = static_cast<int32_t>(FName.size());
  // The start moves 7 pixels left for each byte, so that names spread to both sides of 146: 6
  // bytes start at 104, 10 bytes at 76.
  canvas.DrawText(2, Left + 146 - 7 * len, Top + 189, 1, 0x07FF, 0, 24 * len, 24, FName, true);
  SmallText(Left + 124, Top + 22, GBK("欲喂食Q宝请在饲料图形上按下滑鼠右键"), 420, 0xA815);
  // The name and the feeding hint above appear on every page, the values only on the first.
  if (FPage != 1) return;
  const int32_t lx = Left + 280, vx = Left + 340;
  SmallText(lx, Top + 65, GBK("驯服度"), 72, kYellow);
  Number(vx, Top + 65, FTameness, TamenessColour(FTameness));
  SmallText(lx, Top + 85, GBK("成长值"), 72, kYellow);
  Number(vx, Top + 85, FGrowth, kWhite);
  SmallText(lx, Top + 105, GBK("饱食度"), 72, kYellow);
  Number(vx, Top + 105, FSatiety, SatietyColour(FSatiety));
  SmallText(lx, Top + 125, GBK("疲劳值"), 72, kYellow);
  Number(vx, Top + 125, FFatigue, FatigueColour(GetCurQPetFatigue()));
  SmallText(lx, Top + 145, GBK("学习力"), 72, kYellow);
  Number(vx, Top + 145, FLearning, kWhite);
  SmallText(lx, Top + 165, GBK("力量"), 48, kYellow);
  Number(vx, Top + 165, FStrength, kWhite);
  SmallText(lx, Top + 185, GBK("体能"), 48, kYellow);
  Number(vx, Top + 185, FStamina, kWhite);
  SmallText(lx, Top + 205, GBK("速度"), 48, kYellow);
  Number(vx, Top + 205, FSpeed, kWhite);
  SmallText(lx, Top + 225, GBK("情绪"), 48, kYellow);
  const std::string* mood = nullptr;
  uint16_t moodColour = kWhite;
  MoodText(FMood, mood, moodColour);
  SmallText(vx, Top + 225, *mood, 12 * static_cast<int32_t>(mood->size()), moodColour);
  SmallText(lx, Top + 245, GBK("状态"), 48, kYellow);
  const std::string& state = FState == 1 ? GBK("生病") : GBK("正常");
  SmallText(vx, Top + 245, state, 12 * static_cast<int32_t>(state.size()), FState == 1 ? kRed : kWhite);
  SmallText(lx, Top + 265, GBK("成长点数"), 96, kYellow);
  // This label has four characters where the others have two or three, so its number stands 20
  // pixels further right than vx.
  Number(Left + 360, Top + 265, FGrowthPoints, kWhite);
}

// The order is the layering: the background must come first or it would cover the figure and the
// values. A hidden window returns before drawing or claiming the hover.
void Tqe_PetForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  DrawFigure();
  DrawValues();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
