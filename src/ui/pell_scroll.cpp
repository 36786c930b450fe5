/*
 * Links a thumb, two arrow buttons and a numeric position in both directions. The arrows change
 * Position and then move the thumb through UpdateThumb, while a drag is read back into Position by
 * ThumbMoved and the release snaps the thumb to it. SetPosition only sets the numbers; moving the
 * thumb and calling OnChange are left to its callers.
 */
#include "ui/pell_scroll.h"

#include <algorithm>

#include "platform/range_error.h"
#include "ui/button.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"

namespace {

// Track pictures are 296 rows high; their last rows are the bottom end piece.
constexpr int32_t kTrackPictureRows = 296;
constexpr int32_t kEndPieceRows = 10;

}  // namespace

TPell_Scroll::TPell_Scroll(Tvr_GrBasic* AForm, uint8_t Axis) : Form(AForm) {
  UpButton = new Tvr_Button(AForm);
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = new Tvr_Button(AForm);
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = new Tvr_ScrollButton(AForm);
  Thumb->Axis = Axis;
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { UpdateThumb(); };
}

void TPell_Scroll::SetupVertical(int32_t X, int32_t Y, int32_t Width, int32_t Length) {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  TrackPicture = canvas.PictureId("scr004");
  // The buttons and the thumb use window coordinates but the track uses screen ones, so the
  // window's origin is added here, once; the window must already be in place.
  const int32_t formLeft = Form ? Form->Left : 0, formTop = Form ? Form->Top : 0;
  SetTrackArea(formLeft + X + 1, formTop + Y + 16, Width, Length - 31);
  UpButton->SetBounds(X, Y + 1, 12, 12);
  UpButton->Picture = canvas.PictureId("scr007");
  DownButton->SetBounds(X, Y + Length - 12, 12, 12);
  DownButton->Picture = canvas.PictureId("scr008");
  Thumb->Picture = canvas.PictureId("scr005");
  Thumb->SetBounds(X + 1, Y + 15, 10, 10);
  Thumb->MinPos = Y + 15;
  // The 10-pixel thumb then ends where the down arrow begins: with Y 10 and Length 200 it stops at
  // 188 and the arrow starts at 198.
  Thumb->MaxPos = Y + Length - 22;
  HasEndPiece = 1;
}

void TPell_Scroll::SetTrackArea(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  TrackX = vd::Narrow<int16_t>(X);
  TrackY = vd::Narrow<int16_t>(Y);
  TrackWidth = vd::Narrow<int16_t>(Width);
  TrackHeight = vd::Narrow<int16_t>(Height);
}

void TPell_Scroll::SetPageSize(int32_t N) {
  PageSize = N;
  First = 0;
  Last = N - 1;
}

void TPell_Scroll::SetMax(int32_t N) {
  Max = N;
  UpdateThumb();
}

void TPell_Scroll::SetPosition(int32_t N) {
  if (N < 0 || N > Max || N == Position) return;
  First = N * PageSize;
  Last = First + PageSize - 1;
  Position = N;
}

void TPell_Scroll::ScrollUp() {
  if (Position <= 0) return;
  SetPosition(Position - 1);
  UpdateThumb();
}

void TPell_Scroll::ScrollDown() {
  if (Position >= Max) return;
  SetPosition(Position + 1);
  UpdateThumb();
}

void TPell_Scroll::ThumbMoved() {
  const int32_t travel = Thumb->MaxPos - Thumb->MinPos;
  // A bar too short for the thumb to travel has no position to read.
  if (travel <= 0) return;
  const int32_t old = Position;
  // Splits the travel into Max + 1 equal bands: with a travel of 100 and Max 4, offset 50 gives 2.
  // The 64-bit product cannot overflow.
  const int64_t pos = int64_t{Thumb->AxisPos() - Thumb->MinPos} * (int64_t{Max} + 1) / travel;
  // The lowest point gives Max + 1, which SetPosition ignores.
  if (pos <= Max) SetPosition(static_cast<int32_t>(pos));
  if (Position != old && OnChange) OnChange();
}

void TPell_Scroll::UpdateThumb() {
  // Max is the divisor below, so 0 parks the thumb at the start.
  if (Max == 0) {
    Thumb->AxisPos() = Thumb->MinPos;
    return;
  }
  Thumb->AxisPos() = Thumb->MinPos + static_cast<int32_t>(int64_t{Thumb->MaxPos - Thumb->MinPos} * Position / Max);
  if (OnChange) OnChange();
}

void TPell_Scroll::DrawTrack() {
  if (TrackPicture == -1) return;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPictureRect(TrackPicture, TrackX, TrackY, Rect(0, 0, TrackWidth, TrackHeight), true);
  if (!HasEndPiece) return;
  const int32_t bottom = TrackY + TrackHeight;
  // A track under 286 rows gets the last 10 picture rows laid over its bottom; a higher one gets
  // rows 10 to 295 set against the bottom, so 400 rows have them at 114 to 399.
  if (TrackHeight < kTrackPictureRows - kEndPieceRows)
    canvas.DrawPictureRect(TrackPicture, TrackX, bottom - kEndPieceRows,
                           Rect(0, kTrackPictureRows - kEndPieceRows, 10, kTrackPictureRows), true);
  else
    canvas.DrawPictureRect(TrackPicture, TrackX, bottom - (kTrackPictureRows - kEndPieceRows),
                           Rect(0, kEndPieceRows, 10, kTrackPictureRows), true);
}

void TPell_Scroll2::RowWindow() {
  // With a page of 10 rows, position 3 gives rows 3 to 12.
  First = Position;
  Last = std::min(Position + PageSize - 1, Max + PageSize - 1);
}

void TPell_Scroll2::ThumbMoved() {
  TPell_Scroll::ThumbMoved();
  RowWindow();
}

void TPell_Scroll2::UpdateThumb() {
  TPell_Scroll::UpdateThumb();
  RowWindow();
}
