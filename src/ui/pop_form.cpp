/*
 * Places the pop-ups and keeps a scrolling list's TopRow and its thumb in step. SetupScrollBar has
 * to run before UseCarvedScrollBar, which only moves the controls made there and changes their
 * pictures. The arrows change TopRow and then place the thumb from it; a drag goes the other way,
 * from thumb pixel to TopRow, and the release snaps the thumb onto its row.
 */
#include "ui/pop_form.h"

#include <algorithm>
#include <cmath>

#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"

void Tvr_PopForm::PopupAt(int32_t X, int32_t Y) {
  // A zero in either coordinate leaves the pop-up where it is, so PopupAt(0, 0) opens it in place.
  if (X != 0 && Y != 0) {
    SetLeft(X);
    SetTop(Y);
  }
  if (MenuHandler) MenuHandler->OpenPopup(this);
}

void TMarn_PopForm::PopupAt(int32_t X, int32_t Y) {
  if (X != 0 && Y != 0) {
    SetLeft(X);
    SetTop(Y);
  }
  if (MenuHandler) MenuHandler->OpenScrollPopup(this);
}

void TMarn_PopForm::UseCarvedScrollBar(int32_t Inset, int32_t UpTop, int32_t DownGap, int32_t ThumbTop) {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  TrackPicture = c.PictureId("cwugon21");
  UpButton->SetBounds(Width - Inset, UpTop, 15, 15);
  UpButton->Picture = c.PictureId("cwugon22");
  DownButton->SetBounds(Width - Inset, Height - DownGap, 15, 15);
  DownButton->Picture = c.PictureId("cwugon23");
  Thumb->SetBounds(Width - Inset + 1, ThumbTop, 13, 13);
  Thumb->Picture = c.PictureId("cwugon24");
}

void TMarn_PopForm::SetupScrollBar() {
  const int32_t w = Width, h = Height;
  FirstRow = 0;
  ShownRows = 0;
  TopRow = 0;
  TrackPicture = WidgetCanvas().PictureId("ash011");

  // A second call re-lays the same controls out instead of adding more.
  if (!UpButton) UpButton = new Tvr_Button(this);
  UpButton->SetBounds(w - 18, 4, 15, 15);
  UpButton->Picture = WidgetCanvas().PictureId("npg001");
  UpButton->OnClick = [this] { ScrollUp(); };

  if (!DownButton) DownButton = new Tvr_Button(this);
  DownButton->SetBounds(w - 18, h - 19, 15, 15);
  DownButton->Picture = WidgetCanvas().PictureId("npg002");
  DownButton->OnClick = [this] { ScrollDown(); };

  if (!Thumb) Thumb = new Tvr_ScrollButton(this);
  Thumb->SetBounds(w - 15, 20, 10, 10);
  Thumb->Picture = WidgetCanvas().PictureId("scr005");
  Thumb->Axis = 1;
  Thumb->SetMinPos(20);
  // At h - 31 the 10-pixel thumb ends at h - 21, two pixels above the down arrow.
  Thumb->SetMaxPos(h - 31);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { UpdateThumb(); };

  // Rows that fit, less the two the arrows take; a pop-up too low for any
  // row shows none (rather than wrapping the byte round).
  int32_t rows = static_cast<int32_t>(std::nearbyint(static_cast<double>(h) / kRowHeight)) - 2;
  VisibleRows = static_cast<uint8_t>(std::clamp(rows, 0, 255));
  Id = 0;
}

void TMarn_PopForm::SetItemCount(int32_t N) {
  TopRow = 0;
  ItemCount = N;
  ShownRows = std::min<int32_t>(N, VisibleRows);
}

void TMarn_PopForm::ScrollUp() {
  if (TopRow >= 1) {
    --TopRow;
    UpdateThumb();
  }
}

void TMarn_PopForm::ScrollDown() {
  // The last TopRow is ItemCount - VisibleRows; for a list that fits, this is zero or less and
  // nothing moves.
  if (TopRow < ItemCount - VisibleRows) {
    ++TopRow;
    UpdateThumb();
  }
}

void TMarn_PopForm::ThumbMoved() {
  if (!Thumb || VisibleRows >= ItemCount) return;
  int32_t travel = Thumb->MaxPos - Thumb->MinPos;
  // A thumb without room to travel stands for the first row.
  if (travel <= 0) {
    TopRow = 0;
    return;
  }
  // With 25 items, 5 visible rows and limits 20 and 100, a thumb at 60 gives 20 * 40 / 80 = row
  // 10.
  TopRow = static_cast<int32_t>(int64_t{ItemCount - VisibleRows} * (Thumb->Top - Thumb->MinPos) / travel);
}

void TMarn_PopForm::UpdateThumb() {
  if (!Thumb) return;
  // Leaving here also keeps the divisor below above zero.
  if (VisibleRows >= ItemCount) {
    Thumb->Top = Thumb->MinPos;
    return;
  }
  Thumb->Top =
      static_cast<int32_t>(Thumb->MinPos + int64_t{Thumb->MaxPos - Thumb->MinPos} * TopRow / (ItemCount - VisibleRows));
}
