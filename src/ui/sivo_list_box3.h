#pragma once
// The lists of the house windows.
//
//   TSIVO_ListBox3  the base: paged by the synthesis window like the product
//                   list, without tooltips (no window uses it itself)
//   TSIVO_ListBox5  the house toolbar's 22 furniture categories, 10 a page;
//                   the selection is picked up by the toolbar every frame
//   TSIVO_ListBox6  the house furniture stock, 10 a page, with a header; it
//                   never takes the mouse
#include <cstdint>

#include "ui/list_box.h"

class TSIVO_ListBox3 : public Tvr_ListBox {
 public:
  using Tvr_ListBox::Tvr_ListBox;

  void SetAutoSize(uint8_t Flag) { AutoSize = Flag; }
  // The row height of the list.
  void SetLineHeight(int32_t Pixels) { CharHeight = Pixels; }

  void Paint(Tvr_MenuHandler& Manager) override;
  // The row hit becomes Selected; OnSelect fires, hit or not.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  static constexpr int32_t kRowsPerPage = 14;
};

class TSIVO_ListBox5 : public TSIVO_ListBox3 {
 public:
  using TSIVO_ListBox3::TSIVO_ListBox3;
  void Paint(Tvr_MenuHandler& Manager) override;
  // Selects the row hit and lets the toolbar apply it (placing state 0);
  // OnSelect fires, hit or not.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  static constexpr int32_t kRowsPerPage = 10;
};

class TSIVO_ListBox6 : public TSIVO_ListBox3 {
 public:
  using TSIVO_ListBox3::TSIVO_ListBox3;
  // Drawn also while hidden; never the hover control.
  void Paint(Tvr_MenuHandler& Manager) override;
};
