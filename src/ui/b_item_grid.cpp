/*
 * Shows a flat list of items in a grid that scrolls by whole rows, with a tooltip once the mouse
 * has rested on an item. Hit test, tooltip and drawing all take their cells from ForEachShownCell,
 * so they agree on which item lies where. Paint keeps HoverIndex up to date and the mouse handlers
 * report that index, so a click means the item found at the last paint.
 */
#include "ui/b_item_grid.h"

#include "ui/image.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"

TB_ItemGrid::TB_ItemGrid(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {
  Visible = 1;
  Enabled = 1;
}

void TB_ItemGrid::SetLayout(uint8_t AColumns, uint8_t ARows) {
  Columns = AColumns;
  Rows = ARows;
  // Replaces the cell rectangles with default ones, so their positions have to be set after this
  // call.
  CellRects.assign(ARows, std::vector<TRect>(AColumns));
  Ready = 1;
  // Rows count from 1; with 0 nothing is shown.
  TopRow = 1;
}

void TB_ItemGrid::AddItem(const TItemGridItem& Item) {
  Items.push_back(Item);
}

void TB_ItemGrid::Clear() {
  Items.clear();
  HoverStart = 0;
}

void TB_ItemGrid::DeleteItem(int32_t Index) {
  if (Index < 0 || Index >= static_cast<int32_t>(Items.size())) return;
  Items.erase(Items.begin() + Index);
}

TItemGridItem TB_ItemGrid::GetItem(int32_t Index) const {
  // An index out of range yields a default item, not an error.
  if (Index < 0 || Index >= static_cast<int32_t>(Items.size())) return {};
  return Items[Index];
}

template <class Fn>
void TB_ItemGrid::ForEachShownCell(Fn&& F) const {
  if (Items.empty() || TopRow == 0) return;
  // With 5 columns and TopRow 3 the first item shown is 10, and the cell in row 1, column 2 (both
  // from 0) holds item 17.
  const int32_t first = (TopRow - 1) * Columns;
  const TPoint o = ParentOrigin();
  for (int32_t i = 0; i < static_cast<int32_t>(CellRects.size()); ++i)
    for (int32_t j = 0; j < static_cast<int32_t>(CellRects[i].size()); ++j) {
      const int32_t e = first + i * Columns + j;
      // Later cells would hold still higher indexes, so the walk ends here.
      if (e >= static_cast<int32_t>(Items.size())) return;
      const TRect& r = CellRects[i][j];
      // F gets the item index and the cell moved by the parent's origin; returning true stops the
      // walk.
      if (F(e, TRect{o.X + r.Left, o.Y + r.Top, o.X + r.Right, o.Y + r.Bottom})) return;
    }
}

int32_t TB_ItemGrid::HitTest() const {
  if (MenuHandler == nullptr) return -1;
  const int32_t mx = MenuHandler->FMouseX, my = MenuHandler->FMouseY;
  int32_t hit = -1;
  ForEachShownCell([&](int32_t e, const TRect& r) {
    if (!r.Contains(mx, my)) return false;
    hit = e;
    return true;
  });
  return hit;
}

void TB_ItemGrid::HideTooltip() {
  // The tooltip is the window manager's open pop-up.
  if (MenuHandler) MenuHandler->OpenPopup(nullptr);
}

void TB_ItemGrid::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  const int32_t a = HitTest();
  if (Items.empty() || Columns == 0 || Rows == 0 || TopRow == 0) return;
  if (a >= 0) ClaimHover(Manager);
  if (a == -1) {
    // Only on leaving an item: HideTooltip closes whichever pop-up is open, so calling it on each
    // paint would shut those of other controls too.
    if (HoverIndex >= 0) {
      HoverIndex = -1;
      HideTooltip();
      TooltipShown = 0;
    }
  } else if (a != HoverIndex) {
    HoverIndex = a;
    // Moving to another item starts the wait afresh.
    HoverStart = vr_NowTime;
    TooltipShown = 0;
    HideTooltip();
  } else if (!TooltipShown && vr_NowTime - HoverStart > kTooltipMs) {
    ForEachShownCell([&](int32_t e, const TRect& r) {
      if (e != a) return false;
      if (vr_ItemInfoForm)
        vr_ItemInfoForm->ShowItem(Items[e].ItemId, Items[e].Value, Items[e].Durability, r.Left, r.Top, -1);
      return true;
    });
    // Set even without an info form, so the tooltip is asked for once per stay on an item.
    TooltipShown = 1;
  }
  ForEachShownCell([&](int32_t e, const TRect& r) {
    WidgetCanvas().DrawItemIcon(r.Left, r.Top, Items[e].ItemId, true);
    return false;
  });
}

void TB_ItemGrid::Fire(const TIdEvent& Event) const {
  // The check for items is needed because Clear leaves HoverIndex as it was, and Paint returns
  // before renewing it while the list is empty.
  if (Enabled && !Items.empty() && HoverIndex >= 0 && Event) Event(HoverIndex);
}

void TB_ItemGrid::DblClick() {
  Fire(OnDblClick);
}
void TB_ItemGrid::LeftButtonDown(TShiftState, int32_t, int32_t) {
  Fire(OnLeftDown);
}
void TB_ItemGrid::LeftButtonUp(TShiftState, int32_t, int32_t) {
  Fire(OnLeftUp);
}
void TB_ItemGrid::RightButtonDown(TShiftState, int32_t, int32_t) {
  Fire(OnRightDown);
}
