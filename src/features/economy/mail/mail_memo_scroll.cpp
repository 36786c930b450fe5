#include "features/economy/mail/mail_memo_scroll.h"

#include <algorithm>

#include "ui/keld_memo.h"

bool MailMemoScrollUp(TKeld_Memo& Memo) {
  if (Memo.TopLine <= 0) return false;
  --Memo.TopLine;
  ++Memo.CaretRow;
  return true;
}

bool MailMemoScrollDown(TKeld_Memo& Memo) {
  if (Memo.TopLine >= Memo.LineCount - Memo.VisibleRows) return false;
  ++Memo.TopLine;
  --Memo.CaretRow;
  return true;
}

// With 40 lines, 18 visible and the thumb at 172, the top line is 61 * 22 / 122 = 11.
void MailMemoThumbMoved(TKeld_Memo& Memo, int32_t ThumbTop) {
  const int32_t lines = Memo.LineCount, visible = Memo.VisibleRows;
  if (visible >= lines) {
    Memo.TopLine = 0;
    return;
  }
  const int32_t oldTop = Memo.TopLine;
  Memo.TopLine = (ThumbTop - kMailThumbMin) * (lines - visible) / (kMailThumbMax - kMailThumbMin);
  Memo.CaretRow = oldTop + Memo.CaretRow - Memo.TopLine;
}

bool MailMemoThumbTop(const TKeld_Memo& Memo, int32_t& ThumbTop) {
  const int32_t lines = Memo.LineCount, visible = Memo.VisibleRows;
  if (visible >= lines) return false;
  // The memo tells of its scrolling before it counts a new line: the thumb
  // stays on its track meanwhile.
  ThumbTop = std::clamp(kMailThumbMin + Memo.TopLine * (kMailThumbMax - kMailThumbMin) / (lines - visible),
                        kMailThumbMin, kMailThumbMax);
  return true;
}
