/*
 * Draws a bag cell from the entry its derived class returns in ShownEntry, read afresh on each
 * Draw. MouseEnter stamps the hover time, Draw opens the tooltip once the delay has passed, and
 * MouseLeave or a press cancels the wait.
 */
#include "features/economy/items/bag_item_cell.h"

#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"

TBagItemCell::TBagItemCell(Tvr_GrBasic* AParent) : Tvr_Image(AParent) {
  SetEmpty(true);
  Picture = 0;
}

void TBagItemCell::Refresh(const TShown& E) {
  SetEmpty(E.ItemId == 0);
  Picture = E.ItemId;
}

void TBagItemCell::Draw() {
  const TShown e = ShownEntry();
  // While the cell is dragged, Picture and Empty stay as they were at the press.
  if (!Dragging) Refresh(e);
  if (Dragging || e.ItemId == 0) return;
  const TPoint o = ParentOrigin();
  WidgetCanvas().DrawItemIcon(o.X + Left, o.Y + Top, e.ItemId, true);
  if (FHover == 0 || vr_NowTime - FHoverStart <= kHintDelayMs) return;
  // Cleared so that one hover opens the tooltip once, not again every frame.
  FHover = 0;
  if (vr_ItemInfoForm) vr_ItemInfoForm->ShowItem(e.ItemId, e.Value, e.Byte, o.X + Left, o.Y + Top, -1);
}

void TBagItemCell::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (!Dragging && MouseInRect(Manager)) ClaimHover(Manager);
}

void TBagItemCell::MouseEnter() {
  if (FHover == 0) {
    FHover = 1;
    FHoverStart = vr_NowTime;
  }
  Tvr_Image::MouseEnter();
}

void TBagItemCell::MouseLeave() {
  FHover = 0;
  if (MenuHandler) MenuHandler->OpenPopup(nullptr);
  Tvr_Image::MouseLeave();
}

void TBagItemCell::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  Refresh(ShownEntry());
  FHover = 0;
  if (Empty) return;
  Tvr_Image::LeftButtonDown(Shift, X, Y);
}
