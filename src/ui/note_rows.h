#pragma once
// The row arithmetic both message logs share: which history row is at the top
// of the view, and where the scroll thumb stands for it.
#include <algorithm>
#include <cstdint>

#include "ui/scroll_bar.h"

namespace note_rows {

// Puts the thumb where the top row says; a history that fits the view pins
// it (and the top row) to the start.
inline void UpdateThumb(Tvr_ScrollButton* thumb, int32_t& topRow, int32_t rowCount, int32_t visibleRows) {
  if (!thumb) return;
  if (visibleRows < rowCount) {
    thumb->Top = static_cast<int32_t>(thumb->MinPos +
                                      int64_t{thumb->MaxPos - thumb->MinPos} * topRow / (rowCount - visibleRows));
  } else {
    thumb->Top = thumb->MinPos;
    topRow = 0;
  }
  if (thumb->Top > thumb->MaxPos) thumb->Top = thumb->MaxPos;
}

// The top row for where the thumb was dragged to.
inline int32_t TopRowFromThumb(const Tvr_ScrollButton& thumb, int32_t rowCount, int32_t visibleRows) {
  if (visibleRows < rowCount && thumb.MaxPos > thumb.MinPos)
    return static_cast<int32_t>(int64_t{rowCount - visibleRows} * (thumb.Top - thumb.MinPos) /
                                (thumb.MaxPos - thumb.MinPos));
  return 0;
}

}  // namespace note_rows
