/*
 * Shows an item slot and times its tooltip from inside Draw: MouseEnter stamps the hover start,
 * and a later Draw compares it with vr_NowTime. SetItem supplies the mode and the price that
 * decide whether and how the tooltip opens.
 */
#include "ui/pell_item_image.h"

#include "data/item_table.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "windows/items/item_info_form.h"

TPell_ItemImage::TPell_ItemImage(Tvr_GrBasic* AParent) : Tvr_Image(AParent) {
  SetEmpty(true);
}

void TPell_ItemImage::SetItem(uint16_t ItemId, uint16_t AExtra, uint8_t ADurability, int32_t APrice, uint8_t AMode) {
  Picture = ItemId;
  Extra = AExtra;
  Durability = ADurability;
  Price = APrice;
  Mode = AMode;
  SetEmpty(ItemId == 0);
}

void TPell_ItemImage::MouseEnter() {
  // A repeated enter during one hover must not restart the delay.
  if (!Hovering) {
    HoverStart = vr_NowTime;
    Hovering = true;
  }
  Tvr_Image::MouseEnter();
}

void TPell_ItemImage::MouseLeave() {
  Hovering = false;
  if (MenuHandler) MenuHandler->OpenPopup(nullptr);
  Tvr_Image::MouseLeave();
}

void TPell_ItemImage::Draw() {
  if (Mode != kModeNoIcon) Tvr_Image::Draw();
  if (Empty || !Hovering || vr_NowTime - HoverStart <= kHintDelayMs) return;
  // Cleared before the checks below, so the hover is used up even when the form is missing or the
  // mode has no tooltip.
  Hovering = false;
  if (!vr_ItemInfoForm || (Mode != kModeTablePrice && Mode != kModeOwnPrice)) return;
  int32_t price = Price;
  if (Mode == kModeTablePrice) {
    // Looked up when the tooltip opens; an item without a record is shown with price 0.
    const Item3Record* record = ItemTable.empty() ? nullptr : FindItemRecord(ItemId());
    price = record ? record->Price : 0;
  }
  const TPoint o = ParentOrigin();
  vr_ItemInfoForm->ShowItem(ItemId(), Extra, Durability, o.X + Left, o.Y + Top, price);
}

void TPell_ItemImage::LeftButtonDown(TShiftState, int32_t X, int32_t) {
  if (OnItemClick) OnItemClick(Id, X);
}

void TPell_ItemImage::RightButtonDown(TShiftState, int32_t X, int32_t) {
  if (OnItemRightClick) OnItemRightClick(Id, X);
}
