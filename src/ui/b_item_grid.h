#pragma once
// A list of items shown as 36x36 icons in cells the owning window lays out
// itself, scrolled by whole rows. No drag and drop and no tabs: it reports
// clicks by item index and shows the item tooltip after the mouse has rested
// on an item for more than two seconds.
#include <cstdint>
#include <vector>

#include "ui/gr_basic.h"

struct TItemGridItem {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Durability = 0;
  bool operator==(const TItemGridItem&) const = default;
};

class TB_ItemGrid : public Tvr_GrBasic {
 public:
  // Visible and enabled; nothing shown until SetLayout.
  explicit TB_ItemGrid(Tvr_GrBasic* AParent);

  // Rows x Columns empty rectangles, which the owner fills in.
  void SetLayout(uint8_t AColumns, uint8_t ARows);
  void AddItem(const TItemGridItem& Item);
  void Clear();
  void DeleteItem(int32_t Index);
  TItemGridItem GetItem(int32_t Index) const;
  uint16_t ItemCount() const { return static_cast<uint16_t>(Items.size()); }
  // The item under the window manager's mouse point; -1 when none.
  int32_t HitTest() const;

  void Draw() override {}
  void Paint(Tvr_MenuHandler& Manager) override;
  void DblClick() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  static constexpr uint32_t kTooltipMs = 2000;

  uint32_t HoverStart = 0;
  uint8_t Ready = 0;
  uint8_t Columns = 0, Rows = 0;
  std::vector<TItemGridItem> Items;
  int32_t HoverIndex = -1;
  uint8_t TooltipShown = 0;
  TIdEvent OnDblClick;
  TIdEvent OnLeftDown;
  TIdEvent OnLeftUp;
  TIdEvent OnRightDown;
  // [row][column], (x, y, width, height) from the parent's client origin.
  std::vector<std::vector<TRect>> CellRects;
  // First shown row plus 1; 0 shows nothing.
  uint8_t TopRow = 0;

 private:
  // Visits the cells row by row while their items exist: Fn(index, screen rect)
  // returns true to stop.
  template <class Fn>
  void ForEachShownCell(Fn&& F) const;
  void Fire(const TIdEvent& Event) const;
  void HideTooltip();
};
