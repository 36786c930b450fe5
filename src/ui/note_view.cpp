/*
 * Keeps the scroll position of a row history and its thumb in agreement. FTopRow is the shared
 * state: the scroll methods change it and then place the thumb through UpdateThumb, while
 * ThumbMoved goes the other way and derives it from a dragged thumb. Its useful range runs from 0
 * to FRowCount - FVisibleRows.
 */
#include "ui/note_view.h"

#include <algorithm>

#include "ui/markup_text.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"

std::string Tvr_NoteView::CutToWidth(const std::string& Text, int32_t N) {
  if (N <= 0) return std::string();
  if (static_cast<int32_t>(Text.size()) <= N) return Text;
  // Any byte from 0x80 up starts a double-byte character here, as in the
  // logs' wrapping.
  int32_t i = 0;
  while (i < N) {
    int32_t step = static_cast<uint8_t>(Text[static_cast<size_t>(i)]) >= 0x80 ? 2 : 1;
    if (i + step > N) break;
    i += step;
  }
  return Text.substr(0, static_cast<size_t>(i));
}

void Tvr_NoteView::SetFontSize(int32_t Size) {
  TFontCell cell{FCharWidth, FCharHeight};
  FontCellSize(Size, cell);
  FCharWidth = cell.Width;
  FCharHeight = cell.Height;
}

int32_t Tvr_NoteView::RowTop(int32_t Row) const {
  if (Row < 0 || Row >= FVisibleRows) return -1;
  // The 32-pixel offset and the row pitch must match the area tested in RowAtMouse.
  return 32 + Row * kRowPitch;
}

int32_t Tvr_NoteView::RowAtMouse() const {
  if (!MenuHandler || FVisibleRows <= 0) return -1;
  const TRect area{Left + 20, Top + 32, Left + 20 + Columns() * 8, Top + 32 + FVisibleRows * kRowPitch};
  if (!area.Contains(MenuHandler->FMouseX, MenuHandler->FMouseY)) return -1;
  return (MenuHandler->FMouseY - area.Top) / kRowPitch;
}

void Tvr_NoteView::ScrollUp() {
  if (FTopRow >= 1) {
    --FTopRow;
    UpdateThumb();
  }
}

void Tvr_NoteView::ScrollDown() {
  // With 50 rows and 10 visible, the last top row is 40.
  if (FTopRow < FRowCount - FVisibleRows) {
    ++FTopRow;
    UpdateThumb();
  }
}

void Tvr_NoteView::ScrollToEnd() {
  FTopRow = std::max(0, FRowCount - FVisibleRows);
  UpdateThumb();
}

void Tvr_NoteView::ThumbMoved() {
  if (!FThumb) return;
  FTopRow = 0;
  // Both tests keep the divisor and the scroll range above zero. A thumb halfway along its track
  // with 40 hidden rows gives top row 20.
  if (FVisibleRows < FRowCount && FThumb->MaxPos > FThumb->MinPos)
    FTopRow = static_cast<int32_t>(int64_t{FRowCount - FVisibleRows} * (FThumb->Top - FThumb->MinPos) /
                                   (FThumb->MaxPos - FThumb->MinPos));
}

void Tvr_NoteView::UpdateThumb() {
  if (!FThumb) return;
  if (FVisibleRows < FRowCount) {
    FThumb->Top = static_cast<int32_t>(FThumb->MinPos +
                                       int64_t{FThumb->MaxPos - FThumb->MinPos} * FTopRow / (FRowCount - FVisibleRows));
  } else {
    FThumb->Top = FThumb->MinPos;
    FTopRow = 0;
  }
  // A top row left too large after the history shrank would push the thumb past its track; only
  // the thumb is limited here.
  if (FThumb->Top > FThumb->MaxPos) FThumb->Top = FThumb->MaxPos;
}
