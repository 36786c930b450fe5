/*
 * Shows the numbers 1 to Count in a pop-up and keeps the clicked one in Id. Derived classes supply
 * the place and the hit rectangle of each number. Painting and clicking both go through NumberAt,
 * so the highlighted number is the one a click chooses.
 */
#include "windows/control/number_pop.h"

#include <string>

#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

namespace {
constexpr uint16_t kPickerNumberColour = 2113;
constexpr uint16_t kPickerHoverColour = 2016;
constexpr uint16_t kPickerHoverBack = 0xF800;
}  // namespace

Tvr_NumberPop::Tvr_NumberPop(int32_t ACount, int32_t X, int32_t Y, int32_t W, int32_t H, const char* PictureName)
    : Count(ACount) {
  Visible = 0;
  Id = 1;
  SetBounds(X, Y, W, H);
  Picture = WidgetCanvas().PictureId(PictureName);
}

int32_t Tvr_NumberPop::NumberAt(int32_t X, int32_t Y) const {
  for (int32_t n = 1; n <= Count; ++n)
    if (NumberRect(n).Contains(X - Left, Y - Top)) return n;
  // Numbers start at 1, which leaves 0 free to mean none.
  return 0;
}

void Tvr_NumberPop::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, false);
  const int32_t hover = NumberAt(Manager.FMouseX, Manager.FMouseY);
  for (int32_t n = 1; n <= Count; ++n) {
    const TPoint p = NumberPlace(n);
    const std::string text = std::to_string(n);
    if (n == hover)
      canvas.DrawText(0, Left + p.X, Top + p.Y, 0, kPickerHoverColour, kPickerHoverBack, Width, 16, text, false);
    else
      canvas.DrawText(0, Left + p.X, Top + p.Y, 0, kPickerNumberColour, 0, Width, 16, text, true);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tvr_NumberPop::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t n = NumberAt(X, Y);
  // A click between the cells keeps the earlier choice.
  if (n != 0) Id = n;
}
