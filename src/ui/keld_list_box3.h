#pragma once
// The lists of the synthesis product window and of the headquarters windows.
//
//   TKeld_ListBox3  the product list, 14 a page: the row under the mouse
//                   shows the product's tooltip once, the selected row
//                   fills the requirements list and shows the large picture
//   TKeld_ListBox4  the selected product's requirements, all rows
//   TKeld_ListBox5  the headquarters toolbar's placeable objects, 10 a page;
//                   the selection is picked up by the toolbar every frame
//   TKeld_ListBox6  the headquarters object stock, 10 a page, with a header;
//                   it never takes the mouse
//   TKeld_ListBox7  the cabinet menu's three commands; any click closes the menu
//
// In the paged lists Selected is a row of the current page (the item is page
// x rows a page + Selected), so a selection survives page turns. The page
// numbers come from the owning windows, of which only one exists each.
#include <cstdint>

#include "ui/list_box.h"

class TKeld_ListBox3 : public Tvr_ListBox {
 public:
  explicit TKeld_ListBox3(Tvr_GrBasic* AParent = nullptr);

  void SetAutoSize(uint8_t Flag) { AutoSize = Flag; }
  // The row height of the list.
  void SetLineHeight(int32_t Pixels) { CharHeight = Pixels; }
  // The inherited bounds, then no product tooltip is shown.
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;

  void Paint(Tvr_MenuHandler& Manager) override;
  // The row hit becomes Selected; a click beside the rows selects the row of
  // the product whose tooltip is shown (the mouse may have moved since the
  // frame). OnSelect fires either way.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  static constexpr int32_t kRowsPerPage = 14;
  // The item whose tooltip is shown, -1 for none.
  int16_t HoverIndex = -1;
};

class TKeld_ListBox4 : public Tvr_ListBox {
 public:
  using Tvr_ListBox::Tvr_ListBox;
  void SetAutoSize(uint8_t Flag) { AutoSize = Flag; }
  void SetLineHeight(int32_t Pixels) { CharHeight = Pixels; }
  // Every row in white; no selection, no hover colours.
  void Paint(Tvr_MenuHandler& Manager) override;
};

class TKeld_ListBox5 : public TKeld_ListBox3 {
 public:
  using TKeld_ListBox3::TKeld_ListBox3;
  void Paint(Tvr_MenuHandler& Manager) override;
  // Selects the row hit and lets the toolbar apply it (the place tool);
  // OnSelect fires, hit or not.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  static constexpr int32_t kRowsPerPage = 10;
};

class TKeld_ListBox6 : public TKeld_ListBox3 {
 public:
  using TKeld_ListBox3::TKeld_ListBox3;
  // Drawn also while hidden; never the hover control.
  void Paint(Tvr_MenuHandler& Manager) override;

  static constexpr int32_t kRowsPerPage = 10;
};

class TKeld_ListBox7 : public TKeld_ListBox3 {
 public:
  using TKeld_ListBox3::TKeld_ListBox3;
  void Paint(Tvr_MenuHandler& Manager) override;
  // Runs the command of the row hit (0 store, 1 take, 2 cancel), fires
  // OnSelect, then queues the cabinet menu for freeing, also for a click
  // beside the rows.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
};

// The header of the stock lists: item name, total count, remaining count.
const std::string& StockListHeader();
// Draws the stock lists' header and the rows of Page (10 a page) of List.
void PaintStockRows(const Tvr_ListBox& List, const Tvr_MenuHandler& Manager, int32_t Page);
