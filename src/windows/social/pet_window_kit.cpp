/*
 * Shared building blocks for the pet windows: factories that make and set up child controls, and
 * drawing helpers that go straight to the widget canvas. The factories return the child so the
 * caller can adjust it further. The figure's animation state belongs to the caller, who passes the
 * last tick and the frame by reference to the step function and then hands the frame to the
 * drawing function.
 */
#include "windows/social/pet_window_kit.h"

#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"

namespace pet_window_kit {

std::string PairPicture(const std::string& Name) {
  return IsSimplifiedChinese(false) ? Name + "s" : Name;
}

Tvr_Button* PictureButton(Tvr_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                          std::function<void()> OnClick) {
  auto* b = MakeChild<Tvr_Button>(Parent);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(X, Y, W, H);
  b->OnClick = std::move(OnClick);
  return b;
}

Tvr_ScrollButton* Thumb(Tvr_GrBasic* Parent, uint8_t Axis, int32_t X, int32_t Y, int32_t Min, int32_t Max) {
  auto* t = MakeChild<Tvr_ScrollButton>(Parent);
  t->Picture = WidgetCanvas().PictureId("scr003");
  t->Axis = Axis;
  t->SetBounds(X, Y, 10, 10);
  t->SetMinPos(Min);
  t->SetMaxPos(Max);
  return t;
}

Tvr_FixedLabel* AmountLabel(Tvr_GrBasic* Parent, int32_t X, int32_t Y) {
  auto* l = MakeChild<Tvr_FixedLabel>(Parent);
  l->SetBounds(X, Y, 100, 16);
  l->SetAlignment(2);
  l->SetFontColor(0x0841);
  l->SetBackColor(0);
  l->Transparent = 1;
  return l;
}

void SmallText(int32_t X, int32_t Y, const std::string& Text, int32_t Wrap, uint16_t Fore) {
  WidgetCanvas().DrawText(0, X, Y, 0, Fore, 0, Wrap, 12, Text, true);
}

void NumberText(int32_t X, int32_t Y, int64_t Value, uint16_t Fore) {
  const std::string text = std::to_string(Value);
  // The sign counts as a character as well: -15 has three, so the wrap width is 36. The width
  // grows with the text, which keeps the number on one line.
  SmallText(X, Y, text, 12 * static_cast<int32_t>(text.size()), Fore);
}

void StepFigureFrame(uint16_t Interval, uint32_t& LastTick, uint8_t& Frame) {
  // Exactly Interval ms is not enough, it takes more. A call makes at most one step, and LastTick
  // becomes now rather than LastTick + Interval, so a long pause is not caught up by a burst of
  // frames.
  if (vr_NowTime - LastTick <= Interval) return;
  ++Frame;
  LastTick = vr_NowTime;
  // Checked after the increment: 7 becomes 8 and then 0, so callers see 0 to 7 after a step.
  if (Frame > 7) Frame = 0;
}

void DrawPetFigure(int32_t X, int32_t Y, int32_t Appearance, uint8_t Direction, uint8_t Frame) {
  WidgetCanvas().DrawSpecialFrame(X, Y, TRect{}, Appearance, 2, Direction, Frame);
}

// Each branch writes Colour, so the caller need not set it beforehand; whatever it held is lost.
const std::string& MoodText(uint8_t Mood, uint16_t& Colour) {
  switch (Mood) {
    case 2:
      Colour = 0xFFFF;
      return GBK("高兴");
    case 3:
      Colour = 0xF800;
      return GBK("愤怒");
    case 4:
      Colour = 0xFFE0;
      return GBK("伤心");
    default:
      Colour = 0xFFFF;
      return GBK("正常");
  }
}

}  // namespace pet_window_kit
