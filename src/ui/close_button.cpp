/*
 * Draws and fires the small shared buttons on top of the press handling of Tvr_Button. A press
 * must pass AcceptPress before an event fires, and Draw calls EndPressedFrame to bring back the
 * normal frame.
 */
#include "ui/close_button.h"

#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "ui/widget_colours.h"

namespace {
constexpr uint16_t kHintBack = 0xFFE0;
using widget_colour::kDarkText;
}  // namespace

Tvr_CloseButton::Tvr_CloseButton(Tvr_GrBasic* AParent) : Tvr_Button(AParent) {
  CursorKind = 9;
}

void Tvr_CloseButton::Draw() {
  // EndPressedFrame stands first so that the pressed frame ends even when KeepsWindow or a missing
  // parent prevents the hiding.
  if (EndPressedFrame() && !KeepsWindow && Parent && MenuHandler) MenuHandler->QueueHide(Parent);
  if (Picture != -1) DrawStrip(true);
}

void DrawButtonHintBox(const Tvr_GrBasic& Button) {
  TPoint o = Button.ParentOrigin();
  // Eight pixels per byte plus a margin of two on each side: a hint of 10 bytes gives a box 84
  // wide.
  int32_t width = 8 * static_cast<int32_t>(Button.Hint.size()) + 4;
  int32_t x = o.X + Button.Left, y = o.Y + Button.Top;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.FillRect(Bounds(x, y, width, 19), kHintBack);
  canvas.DrawText(0, x + 2, y + 2, 0, kDarkText, 0, width, 19, Button.Hint, true);
}

void Tvr_CardButton::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (!AcceptPress()) return;
  if (OnCardClick) OnCardClick(Id);
}

void TMarn_CartButton::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (!AcceptPress()) return;
  if (OnClick) OnClick();
  if (OnCardClick) OnCardClick(Id);
}

void TMarn_CartButton::Draw() {
  EndPressedFrame();
  if (Picture != -1) DrawStrip(true);
}

void TMarn_CartButton::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (!MouseInRect(Manager)) return;
  TPoint o = ParentOrigin();
  // Frame * Width moves the tested point into the strip's frame now shown.
  if (Picture != -1 &&
      WidgetCanvas().IsOpaqueAt(Picture, Manager.FMouseX - o.X - Left + Frame * Width, Manager.FMouseY - o.Y - Top))
    ClaimHover(Manager);
  if (!Caption.empty())
    WidgetCanvas().DrawText(0, o.X + CaptionX, o.Y + CaptionY + 30, 0, kDarkText, kHintBack, 100, 15, Caption, true);
}
