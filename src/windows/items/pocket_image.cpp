// The waist-pouch slots of the inventory window.
#include "ui/widget_canvas.h"
#include "windows/items/item_form.h"
#include "windows/items/item_image.h"
#include "world/own/role.h"

void TMarn_PocketImage::Draw() {
  if (Dragging) return;
  const TPoint o = OwnerOrigin();
  const int32_t x = o.X + Left, y = o.Y + Top;
  // Without an own character, or with an Id outside 0..6, slot stays null and the image draws as
  // empty.
  const WaistSlot* slot = vr_Role1 && Id >= 0 && Id < 7 ? &vr_Role1->FWaistPack[static_cast<size_t>(Id)] : nullptr;
  const uint16_t id = slot ? slot->ItemId : 0;
  SetEmpty(true);
  if (id != 0) {
    WidgetCanvas().DrawItemIcon(x, y, id, true);
    SetEmpty(false);
  }
  Picture = id;
  // Runs for an empty pouch slot too, with id 0; only a null slot skips it.
  if (slot) TooltipStep(id, slot->Value, slot->Durability, x, y);
}

void TMarn_PocketImage::DblClick() {
  Tvr_Image::DblClick();
  if (FOwner && vr_Role1) vr_Role1->TakeFromWaistPack(Id);
}
