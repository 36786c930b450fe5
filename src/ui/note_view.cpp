#include "ui/note_view.h"

#include <algorithm>

#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"

int32_t Tvr_NoteView::RowTop(int32_t Row) const {
  if (Row < 0 || Row >= FVisibleRows) return -1;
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
  if (FThumb->Top > FThumb->MaxPos) FThumb->Top = FThumb->MaxPos;
}
