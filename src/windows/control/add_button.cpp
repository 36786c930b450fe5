/*
 * Draws one frame of a button strip and reports presses through OnAdd. A press sets the pressed
 * frame, and the next Draw shows it and then returns to the normal one.
 */
#include "windows/control/add_button.h"

#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

namespace {

TRect AddButtonFrame(int32_t Frame, int32_t W, int32_t H) {
  // Frame 2 at width 20 covers columns 40 to 60.
  return TRect{Frame * W, 0, Frame * W + W, H};
}

}  // namespace

void Tvr_AddButton::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (!Enabled) return;
  Frame = kPressedFrame;
  // Called after Frame is set, so a handler that calls SetActive(false) keeps its disabled frame.
  if (OnAdd) OnAdd(Id);
}

void Tvr_AddButton::Draw() {
  TPoint o = ParentOrigin();
  WidgetCanvas().DrawPictureRect(Picture, o.X + Left, o.Y + Top, AddButtonFrame(Frame, Width, Height), true);
  // The pressed frame lasts one drawn frame.
  if (Frame == kPressedFrame) Frame = kNormalFrame;
}

void Tvr_AddButton::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  TPoint o = ParentOrigin();
  const int32_t x = Manager.FMouseX - o.X - Left, y = Manager.FMouseY - o.Y - Top;
  if (x < 0 || y < 0 || x >= Width || y >= Height) return;
  if (WidgetCanvas().IsOpaqueAt(Picture, x + Frame * Width, y)) ClaimHover(Manager);
}

void Tvr_AddButton::SetActive(bool On) {
  Enabled = On ? 1 : 0;
  Frame = On ? kNormalFrame : kDisabledFrame;
}
