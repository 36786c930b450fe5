/*
 * Draws an item slot and asks the item info window for a tooltip after the mouse has rested on it.
 * The mouse handlers only start or stop the rest by FHover and FHoverTime; the time is checked
 * while drawing, so the tooltip depends on the slot being drawn again.
 */
#include "windows/social/prize_image.h"

#include "data/item_table.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"

void Tvr_PrizeImage::MouseEnter() {
  if (!FHover) {
    FHoverTime = vr_NowTime;
    FHover = 1;
  }
  Tvr_Image::MouseEnter();
}

void Tvr_PrizeImage::MouseLeave() {
  FHover = 0;
  if (MenuHandler) MenuHandler->OpenPopup(nullptr);
  Tvr_Image::MouseLeave();
}

void Tvr_PrizeImage::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  Tvr_Image::LeftButtonDown(Shift, X, Y);
  FHover = 0;
}

void Tvr_PrizeImage::DrawIconAndTooltip(bool TooltipAllowed) {
  const TPoint o = ParentOrigin();
  const int32_t x = o.X + Left, y = o.Y + Top;
  WidgetCanvas().DrawItemIcon(x, y, ItemId(), true);
  if (!TooltipAllowed || !FHover || vr_NowTime - FHoverTime <= kTooltipDelayMs) return;
  // Cleared before the tooltip is asked for, so one rest asks once and not on every later draw;
  // MouseEnter has to start the next rest.
  FHover = 0;
  const Item3Record* record = FindItemRecord(ItemId());
  // An item without a record still gets its tooltip, with durability 0.
  const uint8_t durability = record ? record->FullDurability : 0;
  if (vr_ItemInfoForm) vr_ItemInfoForm->ShowItem(ItemId(), 0, durability, x, y, -1);
}

void Tvr_PrizeImage::Draw() {
  if (Dragging || ItemId() == 0) return;
  DrawIconAndTooltip(true);
}

void Tvr_OrderImage::Draw() {
  if (ItemId() == 0) return;
  // A slot holding an item can always be dragged.
  SetEmpty(false);
  DrawIconAndTooltip(!Empty);
}
