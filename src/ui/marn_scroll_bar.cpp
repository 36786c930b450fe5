/*
 * Keeps the top row of a list and the thumb of its scroll bar in step. The buttons and track
 * clicks change TopRow through ScrollUp and ScrollDown, and UpdateThumb then moves the thumb; a
 * drag goes the other way, from the thumb through ThumbMoved to TopRow. Relayout derives the
 * track, the thumb's travel and VisibleRows from the buttons and clears ItemCount, so SetItemCount
 * has to follow a layout. A press on the track sets UpHeld or DownHeld, and Paint repeats the step
 * while the flag stands.
 */
#include "ui/marn_scroll_bar.h"

#include <algorithm>

#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"

TMarn_ScrollBar::TMarn_ScrollBar(Tvr_GrBasic* AParent) : Tvr_GrBasic(nullptr) {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  UpButton = new Tvr_Button(AParent);
  UpButton->SetBounds(230, 60, 15, 15);
  UpButton->Picture = c.PictureId("cwugon22");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = new Tvr_Button(AParent);
  DownButton->SetBounds(230, Height - 32, 15, 15);
  DownButton->Picture = c.PictureId("cwugon23");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = new Tvr_ScrollButton(AParent);
  Thumb->SetBounds(231, 78, 13, 13);
  Thumb->Picture = c.PictureId("cwugon24");
  Thumb->Axis = 1;
  Thumb->MinPos = 78;
  Thumb->MaxPos = Height - 50;
  Thumb->OnMove = [this] { ThumbMoved(); };
  // During a drag the thumb may stand between the places of two rows; the release snaps it onto
  // that of TopRow.
  Thumb->OnRelease = [this] { UpdateThumb(); };
  Thumb->Visible = 1;
  TrackPicture = c.PictureId("cwugon21");
  TrackBackground = c.PictureId("vscrBG");
  // The pieces come first among the parent's children, the bar last.
  if (AParent) AParent->AddChild(this);
}

void TMarn_ScrollBar::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  Tvr_GrBasic::SetBounds(ALeft, ATop, AWidth, AHeight);
  UpButton->SetLeft(ALeft);
  UpButton->SetTop(ATop);
  DownButton->SetLeft(ALeft);
  DownButton->SetTop(ATop + AHeight - DownButton->Height);
  Relayout();
}

// When both buttons move, the first call lays out against the old place of the other one, and the
// second call settles the geometry.
void TMarn_ScrollBar::SetUpButtonBounds(uint16_t ALeft, uint16_t ATop, uint16_t AWidth, uint16_t AHeight) {
  UpButton->SetLeft(ALeft);
  UpButton->SetTop(ATop);
  UpButton->SetWidth(AWidth);
  UpButton->SetHeight(AHeight);
  Relayout();
}

void TMarn_ScrollBar::SetDownButtonBounds(uint16_t ALeft, uint16_t ATop, uint16_t AWidth, uint16_t AHeight) {
  DownButton->SetLeft(ALeft);
  DownButton->SetTop(ATop);
  DownButton->SetWidth(AWidth);
  DownButton->SetHeight(AHeight);
  Relayout();
}

// Left and Top last only until the next Relayout, which puts the thumb under the up button. The
// height stays and decides MaxPos.
void TMarn_ScrollBar::SetThumbBounds(uint16_t ALeft, uint16_t ATop, uint16_t AWidth, uint16_t AHeight) {
  Thumb->Tvr_GrBasic::SetLeft(ALeft);
  Thumb->Tvr_GrBasic::SetTop(ATop);
  Thumb->Tvr_GrBasic::SetWidth(AWidth);
  Thumb->Tvr_GrBasic::SetHeight(AHeight);
}

void TMarn_ScrollBar::SetUpPicture(const std::string& Name) {
  UpButton->Picture = WidgetCanvas().PictureId(Name);
}
void TMarn_ScrollBar::SetDownPicture(const std::string& Name) {
  DownButton->Picture = WidgetCanvas().PictureId(Name);
}
void TMarn_ScrollBar::SetThumbPicture(const std::string& Name) {
  Thumb->Picture = WidgetCanvas().PictureId(Name);
}
void TMarn_ScrollBar::SetTrackPicture(const std::string& Name) {
  TrackPicture = WidgetCanvas().PictureId(Name);
}
void TMarn_ScrollBar::SetTrackBackground(const std::string& Name) {
  TrackBackground = WidgetCanvas().PictureId(Name);
}

// With Top 60, height 200, buttons 15 high and a thumb of 13, the up button ends at 75 and the
// down button starts at 245. That gives MinPos 78, MaxPos 230, TrackLength 166 and, at 20 pixels a
// row, 8 VisibleRows. TopRow is kept although the thumb goes to the top.
void TMarn_ScrollBar::Relayout() {
  const int32_t upBottom = UpButton->Top + UpButton->Height;
  Thumb->Left = UpButton->Left;
  Thumb->Top = upBottom + 3;
  Thumb->MinPos = Thumb->Top;
  TrackLength = static_cast<uint16_t>(DownButton->Top - upBottom - 4);
  TrackTop = upBottom + 2;
  TrackLeft = UpButton->Left;
  Thumb->MaxPos = DownButton->Top - 2 - Thumb->Height;
  VisibleRows = RowHeight > 0 ? TrackLength / RowHeight : 0;
  // Draw joins two pieces of the track picture so that its lower end stays intact. For length 166
  // these are rows 0 to 146 and 180 to 200; for length 300, rows 0 to 180 and 80 to 200.
  if (TrackLength > 20 && TrackLength < TrackPictureHeight) {
    TrackTopPart = static_cast<uint16_t>(TrackLength - 20);
    TrackBottomStart = static_cast<uint16_t>(TrackPictureHeight - 20);
  } else {
    TrackTopPart = static_cast<uint16_t>(TrackPictureHeight - 20);
    TrackBottomStart = static_cast<uint16_t>(2 * TrackPictureHeight - 20 - TrackLength);
  }
  SetItemCount(0);
}

void TMarn_ScrollBar::SetItemCount(int32_t N) {
  ItemCount = N;
  ShownRows = std::min(N, VisibleRows);
  if (N >= 0 && N <= 10)
    RepeatInterval = 200;
  else if (N >= 11 && N <= 20)
    RepeatInterval = 150;
  else if (N >= 21 && N <= 30)
    RepeatInterval = 100;
  else
    RepeatInterval = 60;
}

void TMarn_ScrollBar::ScrollToTop() {
  TopRow = 0;
  Thumb->Top = UpButton->Top + UpButton->Height + 3;
}

// A list that fits is left as it is. Otherwise, given thumb travel, the steps end at ItemCount -
// VisibleRows, which is 22 for 30 rows with 8 visible.
void TMarn_ScrollBar::ScrollToBottom() {
  if (VisibleRows >= ItemCount) return;
  TopRow = 0;
  Thumb->Top = Thumb->MinPos;
  // Bounded by the rows as well, so a thumb without travel cannot hold us here.
  while (Thumb->Top < Thumb->MaxPos && TopRow < ItemCount - VisibleRows) ScrollDown();
}

void TMarn_ScrollBar::ScrollUp() {
  if (TopRow >= 1) {
    --TopRow;
    UpdateThumb();
  }
}

void TMarn_ScrollBar::ScrollDown() {
  if (TopRow < ItemCount - VisibleRows) {
    ++TopRow;
    UpdateThumb();
  }
}

// The thumb's share of its travel, rounded down, becomes the row: with travel 78 to 230, 30 rows
// and 8 visible, a thumb at 154 gives 22 * 76 / 152 = 11.
void TMarn_ScrollBar::ThumbMoved() {
  if (VisibleRows < ItemCount && Thumb->MaxPos > Thumb->MinPos)
    TopRow = static_cast<int32_t>(int64_t{ItemCount - VisibleRows} * (Thumb->Top - Thumb->MinPos) /
                                  (Thumb->MaxPos - Thumb->MinPos));
}

void TMarn_ScrollBar::UpdateThumb() {
  // Also keeps the division below from a zero divisor when the rows fit exactly.
  if (VisibleRows >= ItemCount) {
    Thumb->Top = Thumb->MinPos;
    return;
  }
  Thumb->Top =
      static_cast<int32_t>(Thumb->MinPos + int64_t{Thumb->MaxPos - Thumb->MinPos} * TopRow / (ItemCount - VisibleRows));
}

void TMarn_ScrollBar::SetVisible(bool Value) {
  // A bar hidden while a part of its track is held never gets the release
  // (the window's hide takes the focus away): the hold ends with it, so the
  // list does not run on by itself when the window is shown again.
  if (!Value) UpHeld = DownHeld = 0;
  // The pieces are siblings of the bar, not its children, so each has to be switched by itself.
  UpButton->SetVisible(Value);
  DownButton->SetVisible(Value);
  Thumb->SetVisible(Value);
  Tvr_GrBasic::SetVisible(Value);
}

void TMarn_ScrollBar::Draw() {
  if (!Visible || TrackPicture < 0) return;
  const TPoint o = ParentOrigin();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPictureRect(TrackPicture, o.X + TrackLeft, o.Y + TrackTop, TRect{0, 0, TrackWidth, TrackTopPart}, true);
  c.DrawPictureRect(TrackPicture, o.X + TrackLeft, o.Y + TrackTop + TrackTopPart,
                    TRect{0, TrackBottomStart, TrackWidth, TrackPictureHeight}, true);
}

TRect TMarn_ScrollBar::TrackAbove() const {
  const TPoint o = ParentOrigin();
  return TRect{o.X + TrackLeft, o.Y + TrackTop, o.X + TrackLeft + TrackWidth, o.Y + Thumb->Top};
}

TRect TMarn_ScrollBar::TrackBelow() const {
  const TPoint o = ParentOrigin();
  return TRect{o.X + TrackLeft, o.Y + Thumb->Top + Thumb->Height, o.X + TrackLeft + TrackWidth,
               o.Y + TrackTop + TrackLength};
}

void TMarn_ScrollBar::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  const TPoint o = ParentOrigin();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const bool shade = TrackBackground >= 0 && VisibleRows < ItemCount;
  // The repeat goes on wherever the mouse is, until the flag is cleared or ScrollUp has no row
  // left.
  if (UpHeld) {
    if (vr_NowTime - LastRepeat > RepeatInterval) {
      ScrollUp();
      LastRepeat = vr_NowTime;
    }
    if (shade)
      c.DrawPictureRect(TrackBackground, o.X + Left, o.Y + TrackTop,
                        TRect{0, 0, TrackWidth, Thumb->Top - UpButton->Top - UpButton->Height}, true);
  }
  if (DownHeld) {
    if (vr_NowTime - LastRepeat > RepeatInterval) {
      ScrollDown();
      LastRepeat = vr_NowTime;
    }
    // The shade uses the last rows of the background picture, so its lower end stays put while the
    // thumb moves. In the layout with TrackLength 166, a thumb at 154 takes rows 224 to 300 and
    // draws them from 166 to 242.
    if (shade)
      c.DrawPictureRect(
          TrackBackground, o.X + Left, o.Y + Thumb->Top + Thumb->Height - 1,
          TRect{0, Thumb->Top + BackgroundHeight - TrackLength - UpButton->Top - 4, TrackWidth, BackgroundHeight},
          true);
  }
  // The 2 pixels next to the thumb belong to neither part: the thumb keeps the mouse there.
  const TRect above{o.X + TrackLeft, o.Y + TrackTop, o.X + TrackLeft + TrackWidth, o.Y + Thumb->Top - 2};
  const TRect below{o.X + TrackLeft, o.Y + Thumb->Top + Thumb->Height + 2, o.X + TrackLeft + TrackWidth,
                    o.Y + TrackTop + TrackLength};
  // The bar's own rectangle also spans the buttons and the thumb, so only the two track parts are
  // tested.
  if (above.Contains(Manager.FMouseX, Manager.FMouseY) || below.Contains(Manager.FMouseX, Manager.FMouseY))
    ClaimHover(Manager);
}

void TMarn_ScrollBar::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (TrackAbove().Contains(X, Y)) {
    ScrollUp();
    UpHeld = 1;
    // The press itself has made one step; the first repeat waits a full RepeatInterval from here.
    LastRepeat = vr_NowTime;
  } else if (TrackBelow().Contains(X, Y)) {
    ScrollDown();
    DownHeld = 1;
    LastRepeat = vr_NowTime;
  } else {
    UpHeld = DownHeld = 0;
  }
}

void TMarn_ScrollBar::LeftButtonUp(TShiftState, int32_t, int32_t) {
  UpHeld = DownHeld = 0;
}
