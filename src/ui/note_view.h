#pragma once
// What both message logs share: a history of wrapped rows seen through a
// view of some visible rows, scrolled by buttons and a thumb, and the rows'
// places on the screen.
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_ScrollButton;

class Tvr_NoteView : public Tvr_Form {
 public:
  // Height of one row of the history, in pixels.
  static constexpr int32_t kRowPitch = 16;

  explicit Tvr_NoteView(int32_t VisibleRows) : FVisibleRows(VisibleRows) {}

  // The longest prefix of at most N bytes that does not end inside a
  // double-byte character.
  static std::string CutToWidth(const std::string& Text, int32_t N);
  // 8x15, 10x19, 12x24 cells for 0, 1, 2; other sizes keep the cell.
  void SetFontSize(int32_t Size);

  int32_t Columns() const { return (Width - 32) / FCharWidth; }
  // Window y of visible row Row; -1 outside the view.
  int32_t RowTop(int32_t Row) const;
  // Visible row under the mouse; -1 when none.
  int32_t RowAtMouse() const;
  void ScrollUp();
  void ScrollDown();
  void ScrollToEnd();
  // The top row for where the thumb was dragged to.
  void ThumbMoved();
  // Puts the thumb where the top row says; a history that fits the view
  // pins it (and the top row) to the start.
  void UpdateThumb();

  int32_t FRowCount = 0;
  int32_t FTopRow = 0;
  int32_t FVisibleRows;
  int32_t FCharWidth = 8;
  int32_t FCharHeight = 15;
  Tvr_ScrollButton* FThumb = nullptr;
};
