#pragma once
// The letter list of the mail list window: one row per letter with a mark
// box in front for deleting several letters at once. The window scrolls it
// through TopIndex and shows VisibleRows rows.
//
// A click on a letter's text selects it and asks the server for the letter;
// a click on its mark box selects it and flips its mark. The first 20 pixels
// of the text take no clicks, so a slightly missed mark box reads nothing.
// Letters past row 255 are shown but take no clicks (requests carry a row as
// one byte).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/gr_basic.h"

class TKeld_ListBox : public Tvr_GrBasic {
 public:
  // 20 x 20, growing with its letters, font size 0, nothing selected.
  explicit TKeld_ListBox(Tvr_GrBasic* AParent = nullptr);

  // Empties the letters and marks; nothing selected.
  virtual void Clear();
  // 0, 1 or 2 (8x15, 10x19, 12x24 cells); other sizes keep the cell.
  void SetFontSize(uint8_t Size);
  void SetAutoSize(uint8_t Flag) { AutoSize = Flag; }
  // Appends a letter; with AutoSize the list grows by a row and widens to
  // the text. The window appends the letter's mark itself.
  void AddItem(const std::string& Text);

  void Draw() override {}
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // True when letter Index is marked (an entry other than "0").
  bool IsMarked(size_t Index) const { return Index < Marks.size() && Marks[Index] != "0"; }

  uint8_t AutoSize = 1;
  int32_t Selected = -1;
  uint8_t FontSize = 0;
  std::vector<std::string> Items;  // GBK, one per letter
  int32_t CharWidth = 8;
  int32_t CharHeight = 15;
  int32_t TopIndex = 0;
  int32_t VisibleRows = 0;
  std::vector<std::string> Marks;  // "0" unmarked, "1" marked

 private:
  // The shown letters: TopIndex .. TopIndex + VisibleRows - 1 that exist.
  int64_t FirstShown() const { return TopIndex < 0 ? 0 : TopIndex; }
  int64_t EndShown() const;
};
