/*
 * Buttons whose picture is a strip of frames, with frame 1 shown for a short time after a press. A
 * press sets Frame and PressTime, and a later Draw notices that the time is over and returns to
 * frame 0. Plain buttons call their handlers at the press, while the closing kinds use the end of
 * the pressed frame to queue the hiding of their parent. The drag button follows the captured
 * mouse and tells a drop from a click on release.
 */
#include "ui/button.h"

#include "ui/markup_text.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"

namespace {

// Frame n of a strip: (n * W, 0, n * W + W, H).
TRect StripFrame(int32_t Frame, int32_t W, int32_t H) {
  return TRect{Frame * W, 0, Frame * W + W, H};
}

void DrawStripOf(const Tvr_GrBasic& c, int32_t Frame, bool Keyed) {
  TPoint o = c.ParentOrigin();
  WidgetCanvas().DrawPictureRect(c.Picture, o.X + c.Left, o.Y + c.Top, StripFrame(Frame, c.Width, c.Height), Keyed);
}

// The mouse lies in the button's rectangle and on an opaque pixel of the
// frame shown; a button without picture is never hit.
bool StripHit(const Tvr_GrBasic& c, int32_t Frame, const Tvr_MenuHandler& m) {
  TPoint o = c.ParentOrigin();
  int32_t lx = m.FMouseX - o.X - c.Left, ly = m.FMouseY - o.Y - c.Top;
  if (!TRect{0, 0, c.Width, c.Height}.Contains(lx, ly)) return false;
  // The point is moved into the shown frame: x 5 in a button 40 wide is tested at 45 while frame 1
  // is up.
  return WidgetCanvas().IsOpaqueAt(c.Picture, lx + Frame * c.Width, ly);
}

// Returns true once per press, because it resets Frame itself; the closing buttons rely on this to
// act a single time.
bool PressedFrameOver(int32_t& Frame, uint32_t PressTime) {
  if (Frame == 1 && vr_NowTime - PressTime > kPressedFrameMs) {
    Frame = 0;
    return true;
  }
  return false;
}

}  // namespace

Tvr_Button::Tvr_Button(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {
  Picture = -1;
  Enabled = 1;
  SetFontSize(0);
  FontColor = 0x0841;
}

void Tvr_Button::SetFontSize(uint8_t Size) {
  FontSize = Size;
  // Starts from the current size, so that whatever FontCellSize leaves unset keeps its value. The
  // caption is not centred again here.
  TFontCell cell{CharWidth, CharHeight};
  FontCellSize(Size, cell);
  CharWidth = cell.Width;
  CharHeight = cell.Height;
}

// Counts bytes, so a two-byte character takes two cells. With Left 100, Width 60, four bytes and a
// CharWidth of 6, the caption starts at 100 + (60 - 24) / 2 = 118. The result includes Left and
// Top, which is why each setter that moves or resizes the button calls this; writing those fields
// directly does not move the caption.
void Tvr_Button::CenterCaption() {
  CaptionY = Top + (Height - CharHeight) / 2;
  CaptionX = Left + (Width - static_cast<int32_t>(Caption.size()) * CharWidth) / 2;
}

Tvr_GrBasic* Tvr_Button::SetLeft(int32_t Value) {
  Tvr_GrBasic::SetLeft(Value);
  CenterCaption();
  return this;
}

Tvr_GrBasic* Tvr_Button::SetTop(int32_t Value) {
  Tvr_GrBasic::SetTop(Value);
  CenterCaption();
  return this;
}

void Tvr_Button::SetWidth(int32_t Value) {
  Tvr_GrBasic::SetWidth(Value);
  CenterCaption();
}

void Tvr_Button::SetHeight(int32_t Value) {
  Tvr_GrBasic::SetHeight(Value);
  CenterCaption();
}

void Tvr_Button::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  Tvr_GrBasic::SetBounds(ALeft, ATop, AWidth, AHeight);
  CenterCaption();
}

void Tvr_Button::SetCaption(const std::string& Value) {
  Tvr_GrBasic::SetCaption(Value);
  CenterCaption();
}

bool Tvr_Button::AcceptPress() {
  // A press during the pressed frame is refused, so quick repeated clicks count as one.
  if (!Enabled || Frame == 1) return false;
  PressTime = vr_NowTime;
  Frame = 1;
  // Counts the press as a draw, so that the next paint is not taken for a missed one.
  if (MenuHandler) DrawnAt = MenuHandler->FPaintSerial;
  return true;
}

// Has to run in every Draw to keep DrawnAt current. Pressed at serial 50 and drawn at 51, the
// press goes on; drawn next at 80, it is dropped and false is returned, so no close follows.
bool Tvr_Button::EndPressedFrame() {
  if (MenuHandler) {
    // Missed frames mean the window was hidden since: a close button would
    // otherwise close it again the moment it reappears.
    bool missed = MenuHandler->FPaintSerial - DrawnAt > 1;
    DrawnAt = MenuHandler->FPaintSerial;
    if (missed && Frame == 1) {
      Frame = 0;
      return false;
    }
  }
  return PressedFrameOver(Frame, PressTime);
}

void Tvr_Button::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (!AcceptPress()) return;
  if (OnClick) OnClick();
  if (OnClickId) OnClickId(Id);
}

void Tvr_Button::RightButtonDown(TShiftState, int32_t, int32_t) {
  if (Enabled && OnRightClick) OnRightClick();
}

void Tvr_Button::DrawStrip(bool Keyed) {
  DrawStripOf(*this, Frame, Keyed);
}

void Tvr_Button::DrawCaption() {
  if (Caption.empty()) return;
  TPoint o = ParentOrigin();
  WidgetCanvas().DrawText(0, o.X + CaptionX, o.Y + CaptionY, 0, FontColor, BackColor, Width, CharHeight, Caption, true);
}

void Tvr_Button::Draw() {
  // Runs before the strip is drawn, so an expired press already shows frame 0. The result is not
  // needed, since the click was reported at the press.
  EndPressedFrame();
  if (Picture != -1) DrawStrip(true);
  DrawCaption();
}

void Tvr_Button::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  // Tested after Draw, which may have changed Frame, so the hit matches the picture on screen.
  if (StripHit(*this, Frame, Manager)) ClaimHover(Manager);
}

void Tvr_ModalButton::Draw() {
  // Waiting for the pressed frame to end lets it be seen before the window goes.
  if (EndPressedFrame() && Parent && MenuHandler) MenuHandler->QueueHide(Parent);
  DrawStrip(true);
  DrawCaption();
}

void Tvr_ModalButton2::Draw() {
  EndPressedFrame();
  DrawStrip(Transparent != 0);
  DrawCaption();
}

void Tvr_DoCloseButton::LeftButtonDown(TShiftState, int32_t, int32_t) {
  // Only starts the pressed frame; OnClick follows from Draw once that frame has ended.
  AcceptPress();
}

void Tvr_DoCloseButton::Draw() {
  if (EndPressedFrame()) {
    if (Parent && MenuHandler) MenuHandler->QueueHide(Parent);
    if (OnClick) OnClick();
  }
  DrawStrip(true);
}

Tvr_DragButton::Tvr_DragButton(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {
  Enabled = 1;
}

void Tvr_DragButton::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (!Enabled || Frame == 1) return;
  PressTime = vr_NowTime;
  Frame = 1;
}

void Tvr_DragButton::CapturedMouseMove(TShiftState, int32_t X, int32_t Y) {
  Moved = 1;
  // Centres the button on the mouse: at X 200 a button 32 wide gets Left 184.
  Left = X - Width / 2;
  Top = Y - Height / 2;
}

void Tvr_DragButton::LeftButtonUp(TShiftState, int32_t, int32_t) {
  // One captured move is enough to make the release a drop. Moved is cleared only after the
  // handler, and nothing here puts the button back where it started.
  if (Moved) {
    if (OnDrop) OnDrop(this, MenuHandler ? MenuHandler->FHoverObject : nullptr);
  } else if (OnClick) {
    OnClick(Id);
  }
  Moved = 0;
}

void Tvr_DragButton::Draw() {
  PressedFrameOver(Frame, PressTime);
  if (Picture != -1) DrawStripOf(*this, Frame, true);
}

void Tvr_DragButton::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  // While it is carried it sits under the mouse: it must not hide the control
  // it is about to be dropped on.
  if (!Moved && StripHit(*this, Frame, Manager)) ClaimHover(Manager);
}
