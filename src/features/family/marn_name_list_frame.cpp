/*
 * Keeps one scroll position, FTopRow, in step with a draggable thumb. The arrows change FTopRow
 * and then place the thumb from it; a drag works the other way, and the release puts the thumb on
 * the exact place of the row reached. FCount is only read here, so a window that changes it or
 * FTopRow itself has to call UpdateThumb afterwards.
 */
#include "features/family/marn_name_list_frame.h"

#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"

namespace {
constexpr int32_t kThumbLowest = 78;
}  // namespace

TMarn_NameListFrame::TMarn_NameListFrame() {
  Visible = 0;
  SetBounds(290, 85, 260, 350);
  SetBorder(8);
  LoadFrame2();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId("add010");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->SetBounds(223, 5, 16, 16);
  // The window frees itself: its close button must not hide it afterwards.
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { CloseClicked(); };
  FUpButton = MakeChild<Tvr_Button>(this);
  FUpButton->Picture = canvas.PictureId("scr007");
  FUpButton->SetBounds(230, 60, 12, 12);
  FUpButton->OnClick = [this] { ScrollUp(); };
  FDownButton = MakeChild<Tvr_Button>(this);
  FDownButton->Picture = canvas.PictureId("scr008");
  // Needs the bounds set above: with a Height of 350 the arrow sits at 318 and the thumb's range
  // ends at 300.
  FDownButton->SetBounds(230, Height - 32, 12, 12);
  FDownButton->OnClick = [this] { ScrollDown(); };
  FThumb = MakeChild<Tvr_ScrollButton>(this);
  FThumb->Picture = canvas.PictureId("scr005");
  FThumb->Axis = 1;
  FThumb->SetBounds(231, kThumbLowest, 10, 10);
  FThumb->SetMinPos(kThumbLowest);
  FThumb->SetMaxPos(Height - 50);
  FThumb->OnMove = [this] { ThumbMoved(); };
  FThumb->OnRelease = [this] { UpdateThumb(); };
}

void TMarn_NameListFrame::ScrollUp() {
  if (FTopRow > 0) --FTopRow;
  UpdateThumb();
}

void TMarn_NameListFrame::ScrollDown() {
  // With 20 entries the top row stops at 8, showing rows 8 to 19; with 12 or fewer it stays at 0.
  if (FTopRow < FCount - kRows) ++FTopRow;
  UpdateThumb();
}

void TMarn_NameListFrame::ThumbMoved() {
  const int32_t range = FThumb->MaxPos - FThumb->MinPos;
  if (FCount <= kRows || range <= 0) return;
  // Multiplies before dividing, as whole numbers: 20 entries and a thumb at 189 in 78..300 give 8
  // * 111 / 222 = row 4.
  FTopRow = (FCount - kRows) * (FThumb->Top - FThumb->MinPos) / range;
}

void TMarn_NameListFrame::UpdateThumb() {
  // Also keeps the division below from meeting a zero divisor at exactly 12 entries.
  if (FCount <= kRows) {
    FThumb->Top = FThumb->MinPos;
    return;
  }
  FThumb->Top = FThumb->MinPos + (FThumb->MaxPos - FThumb->MinPos) * FTopRow / (FCount - kRows);
}

void TMarn_NameListFrame::DrawFrame() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  const int32_t track = canvas.PictureId("scr004");
  canvas.DrawPictureRect(track, Left + 239, Top + 85, Rect(0, 0, 10, 40), true);
  // Continues the track where the 40-pixel piece above ends, leaving out the picture's rows 40 to
  // 99.
  canvas.DrawPictureRect(track, Left + 239, Top + 125, Rect(0, 100, 10, 296), true);
}
