/*
 * Handles the mouse and the drawing for both controls. A press stores GrabOffset, captured moves
 * turn the mouse coordinate into a clamped thumb place, and the release ends the drag. In
 * Tvr_ScrollBar the arrows and SetRange derive ThumbOffset from Position, while a drag derives
 * Position from ThumbOffset. Code that calls SetPosition or SetMax has to call UpdateThumb itself
 * to bring the thumb along.
 */
#include "ui/scroll_bar.h"

#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

// ---------------------------------------------------------------------------
// Tvr_ScrollButton

Tvr_ScrollButton::Tvr_ScrollButton(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {
  Enabled = 1;
}

void Tvr_ScrollButton::SetMinPos(int32_t V) {
  MinPos = V;
  if (AxisPos() < V) AxisPos() = V;
}

void Tvr_ScrollButton::SetMaxPos(int32_t V) {
  MaxPos = V;
  if (AxisPos() > V) AxisPos() = V;
}

void Tvr_ScrollButton::DragTo(int32_t C) {
  // A press at 265 on a thumb at 60 stores 205; moving the mouse to 275 then puts the thumb at 70.
  int32_t pos = C - GrabOffset;
  if (pos < MinPos)
    pos = MinPos;
  else if (pos > MaxPos)
    pos = MaxPos;
  AxisPos() = pos;
  if (OnMove) OnMove();
}

void Tvr_ScrollButton::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (!Enabled) return;
  Dragging = 1;
  GrabOffset = Axis == 0 ? X - Left : Y - Top;
}

void Tvr_ScrollButton::CapturedMouseMove(TShiftState, int32_t X, int32_t Y) {
  if (Dragging) DragTo(Axis == 0 ? X : Y);
}

void Tvr_ScrollButton::LeftButtonUp(TShiftState, int32_t, int32_t) {
  if (!Enabled) return;
  // OnRelease runs while Dragging is still 1.
  if (Dragging && OnRelease) OnRelease();
  Dragging = 0;
}

void Tvr_ScrollButton::Draw() {
  TPoint o = ParentOrigin();
  WidgetCanvas().DrawPicture(Picture, o.X + Left, o.Y + Top, true);
}

void Tvr_ScrollButton::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  TPoint o = ParentOrigin();
  if (WidgetCanvas().IsOpaqueAt(Picture, Manager.FMouseX - o.X - Left, Manager.FMouseY - o.Y - Top))
    ClaimHover(Manager);
}

// ---------------------------------------------------------------------------
// Tvr_ScrollBar

Tvr_ScrollBar::Tvr_ScrollBar(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {
  Orientation = 1;
  Enabled = 1;
}

void Tvr_ScrollBar::ApplyStandardLayout(int32_t X, int32_t Y, int32_t TrackLen) {
  SetBounds(X, Y, 26, 166);
  UpPicture = WidgetCanvas().PictureId("scr001");
  DownPicture = WidgetCanvas().PictureId("scr002");
  ThumbPicture = WidgetCanvas().PictureId("scr003");
  LineStep = 1;
  PageStep = 4;
  ThumbWidth = 24;
  ThumbHeight = 20;
  ArrowWidth = 18;
  ArrowHeight = 20;
  TrackWidth = 10;
  // With the default 110 the track runs from 28 to 138, leaving 28 pixels below it as above, and
  // the thumb can travel 110 - 20 = 90.
  TrackLength = TrackLen;
}

void Tvr_ScrollBar::SetRange(int32_t AMin, int32_t AMax, int32_t APosition) {
  Min = AMin;
  Max = AMax;
  Position = APosition;
  Enabled = AMin < AMax ? 1 : 0;
  UpdateThumb();
}

void Tvr_ScrollBar::SetPosition(int32_t V) {
  if (V < Min)
    V = Min;
  else if (V > Max)
    V = Max;
  Position = V;
}

// Never sets Enabled back to 1: after an empty range, SetRange is the call that enables the bar
// again. Returns the bar so that calls can be chained.
Tvr_ScrollBar* Tvr_ScrollBar::SetMax(int32_t V) {
  Max = V < Min ? Min : V;
  if (Position > Max) Position = Max;
  if (Min == Max) Enabled = 0;
  return this;
}

void Tvr_ScrollBar::UpdateThumb() {
  int64_t span = int64_t{Max} - Min;
  // A bar whose window set no track (or an empty range) keeps its thumb at the top.
  if (!Enabled || span == 0) {
    ThumbOffset = 0;
    return;
  }
  // With a range of 0 to 30 and a travel of 90, position 10 puts the thumb at 30. The 64-bit
  // product keeps large ranges from overflowing.
  ThumbOffset = static_cast<int32_t>((int64_t{Position} - Min) * ThumbTravel() / span);
}

void Tvr_ScrollBar::DragThumb(int32_t Y) {
  int32_t offset = Y - GrabOffset;
  // The upper limit is applied first, so a travel below zero still ends at offset 0.
  if (offset > ThumbTravel()) offset = ThumbTravel();
  if (offset < 0) offset = 0;
  ThumbOffset = offset;
  int32_t old = Position;
  // With a range of 0 to 30 and a travel of 90, offset 44 gives position 14; on release
  // UpdateThumb moves the thumb back to 42. Without travel the position is Min.
  Position = ThumbTravel() > 0 ? static_cast<int32_t>(Min + (int64_t{Max} - Min) * ThumbOffset / ThumbTravel()) : Min;
  if (Position != old && OnChange) OnChange();
}

void Tvr_ScrollBar::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (!Enabled) return;
  int32_t old = Position;
  TPoint o = ParentOrigin();
  int32_t lx = X - o.X - Left, ly = Y - o.Y - Top;
  if (ThumbRect().Contains(lx, ly)) {
    Dragging = 1;
    GrabOffset = Y - ThumbOffset;
  } else if (TrackAboveRect().Contains(lx, ly) || TrackBelowRect().Contains(lx, ly)) {
    // The track does not page.
  } else if (UpArrowRect().Contains(lx, ly)) {
    Position -= LineStep;
    UpPressed = 1;
  } else if (DownArrowRect().Contains(lx, ly)) {
    Position += LineStep;
    DownPressed = 1;
  }
  // At Min an up click steps below and is brought back here, so Position equals old and no
  // OnChange follows.
  if (Position < Min)
    Position = Min;
  else if (Position > Max)
    Position = Max;
  if (Position != old) {
    UpdateThumb();
    if (OnChange) OnChange();
  }
}

void Tvr_ScrollBar::CapturedMouseMove(TShiftState, int32_t, int32_t Y) {
  if (Dragging) DragThumb(Y);
}

void Tvr_ScrollBar::LeftButtonUp(TShiftState, int32_t, int32_t) {
  // The thumb snaps onto the place of the position it stands for.
  if (Dragging) UpdateThumb();
  Dragging = 0;
}

void Tvr_ScrollBar::Draw() {
  TPoint o = ParentOrigin();
  int32_t bx = o.X + Left, by = o.Y + Top;
  // Source area in the arrow pictures: the 18 x 20 pixels that start at x = 18.
  const TRect pressedHalf{18, 0, 36, 20};
  if (UpPressed) {
    WidgetCanvas().DrawPictureRect(UpPicture, bx + 4, by + 4, pressedHalf, true);
    UpPressed = 0;
  }
  if (DownPressed) {
    WidgetCanvas().DrawPictureRect(DownPicture, bx + 4, by + Height - ArrowHeight - 4, pressedHalf, true);
    DownPressed = 0;
  }
  WidgetCanvas().DrawPicture(ThumbPicture, bx, by + kTrackTop + ThumbOffset, true);
}

void Tvr_ScrollBar::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (Enabled && MouseInRect(Manager)) ClaimHover(Manager);
}
