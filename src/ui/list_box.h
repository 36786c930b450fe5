#pragma once
// Text lists.
//
// Tvr_ListBox draws its lines one per row with the selected line and the
// line under the mouse marked, and reports clicks through OnSelect; the list
// variants of the windows derive from it and replace its drawing.
//
// TScrollListBox shows a window of rows out of a longer list, drives a row
// scroll bar standing at its right edge on the same window, and draws its
// lines with the colour markup, so that lines from the server carry their
// own colours.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/gr_basic.h"

class TMarn_ScrollBar;

class Tvr_ListBox : public Tvr_GrBasic {
 public:
  explicit Tvr_ListBox(Tvr_GrBasic* AParent = nullptr);

  // 0, 1 or 2 (8x15, 10x19, 12x24 cells); other sizes keep the cell.
  virtual Tvr_ListBox* SetFontSize(uint8_t Size);
  virtual void Clear();
  // With AutoSize the list grows by a row and widens to the line.
  virtual void AddItem(const std::string& Line);

  // The first row under the point becomes the selection; OnSelect fires
  // with the selection, also when no row was hit.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void Draw() override {}
  void Paint(Tvr_MenuHandler& Manager) override;

  int32_t Selected = -1;
  uint8_t AutoSize = 1;
  uint8_t HoverHighlight = 1;
  uint8_t Selectable = 1;
  uint8_t FontSize = 0;
  std::vector<std::string> Items;  // GBK, possibly with markup blocks
  std::function<void(int32_t Index)> OnSelect;
  uint16_t TextColor = 0xF800;
  uint16_t HoverTextColor = 0x07E0;
  uint16_t HoverBackColor = 0xF800;
  uint16_t SelectedTextColor = 0xFFE0;
  uint16_t SelectedBackColor = 0x001F;
  int32_t CharWidth = 8;
  int32_t CharHeight = 15;

 protected:
  // For a derived list that must join its parent after its own pieces.
  struct Detached {};
  explicit Tvr_ListBox(Detached);
  void Init();
  // Top-left of row 0 on screen.
  TPoint RowOrigin() const;
  // The clickable area of a row of Length bytes at Y.
  TRect RowArea(int32_t Y, int32_t RowHeight, size_t Length) const;
  void FireSelect();
};

class TScrollListBox : public Tvr_ListBox {
 public:
  explicit TScrollListBox(Tvr_GrBasic* AParent);

  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  Tvr_ListBox* SetFontSize(uint8_t Size) override;
  void SetLineSpacing(int32_t Value);
  void AddItem(const std::string& Line) override;
  void Clear() override;
  void SetVisible(bool Value) override;
  void SetTrackStyle(const std::string& Name, uint16_t W, uint16_t H);
  void SetDownButtonStyle(const std::string& Name, uint16_t W, uint16_t H);
  void SetUpButtonStyle(const std::string& Name, uint16_t W, uint16_t H);
  void SetThumbStyle(const std::string& Name, uint16_t W, uint16_t H);

  int32_t RowHeight() const { return CharHeight + LineSpacing; }
  int32_t TopRow() const;

  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void Paint(Tvr_MenuHandler& Manager) override;

  int32_t LineSpacing = 0;
  TMarn_ScrollBar* ScrollBar = nullptr;  // a child of the same window

 private:
  void PlaceBar();
};
