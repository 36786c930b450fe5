/*
 * Paints parts of pictures with a text on top, turns left presses into callbacks and lets a window
 * be dragged. An image fixes the screen position of its text in SetText, not in Paint, so its
 * bounds, its alignment and the parent's position have to be set before. A drag goes from the
 * press that stores the grab offset, through the captured moves, to the release.
 */
#include "ui/b_image.h"

#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "ui/widget_colours.h"

namespace {
using widget_colour::kDarkText;
}

TB_Image::TB_Image(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {
  Enabled = 1;
  BackColor = 0;
  FontColor = kDarkText;
  Picture = -1;
}

void TB_Image::SetText(const std::string& S) {
  Text = S;
  // Eight pixels per byte, so a two-byte GBK character takes 16. Six bytes make 48, which in a
  // Width of 100 start at 26 when centred and at 52 when right-aligned.
  TextWidth = 8 * static_cast<int32_t>(S.size());
  // The parent's outer corner, not its client origin.
  const int32_t rx = Parent ? Parent->Left : 0;
  const int32_t ry = Parent ? Parent->Top : 0;
  TextY = ry + Top + (Height - LineHeight) / 2;
  switch (TextAlign) {
    case 0:
      TextX = rx + Left;
      break;
    case 1:
      TextX = rx + Left + (Width - TextWidth) / 2;
      break;
    case 2:
      TextX = rx + Left + Width - TextWidth;
      break;
    // An unknown alignment keeps the previous TextX.
    default:
      break;
  }
}

void TB_Image::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  Tvr_GrBasic::SetBounds(ALeft, ATop, AWidth, AHeight);
  // Overwrites a part chosen earlier, so another source rectangle has to be set after the bounds.
  SourceRect = TRect{0, 0, Width, Height};
}

void TB_Image::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible || Picture < 0) return;
  const TPoint o = ParentOrigin();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPictureRect(Picture, o.X + Left, o.Y + Top, SourceRect, true);
  if (!Text.empty()) c.DrawText(0, TextX, TextY, 0, FontColor, BackColor, TextWidth, LineHeight, Text, true);
  // Claimed only after the checks above, so a hidden image takes no mouse input through this path.
  if (MouseInRect(Manager)) ClaimHover(Manager);
}

void TB_Image::LeftButtonDown(TShiftState, int32_t X, int32_t) {
  if (Enabled && OnMouseDown) OnMouseDown(Id, X);
}

void TB_Image::LeftButtonUp(TShiftState, int32_t X, int32_t) {
  if (Enabled && OnMouseUp) OnMouseUp(Id, X);
}

TB_Label::TB_Label(Tvr_GrBasic* AParent) : Tvr_Label(AParent) {
  Enabled = 1;
}

void TB_Label::LeftButtonDown(TShiftState, int32_t X, int32_t) {
  if (Enabled && OnClick) OnClick(Id, X);
}

Ttolv_FloatForm::Ttolv_FloatForm(uint8_t ADraggable) {
  if (ADraggable == 0 || ADraggable == 1) Draggable = ADraggable;
}

void Ttolv_FloatForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (!Draggable) return;
  if (X < Left || X >= Left + Width || Y < Top || Y >= Top + Height) return;
  Dragging = 1;
  // A press at X 120 in a window at Left 100 stores 20; a move to 150 then sets Left to 130,
  // keeping the same spot under the mouse.
  GrabX = X - Left;
  GrabY = Y - Top;
}

void Ttolv_FloatForm::LeftButtonUp(TShiftState, int32_t, int32_t) {
  Dragging = 0;
}

void Ttolv_FloatForm::CapturedMouseMove(TShiftState, int32_t X, int32_t Y) {
  if (!Dragging) return;
  SetLeft(X - GrabX);
  SetTop(Y - GrabY);
}
