/*
 * Draws an item icon and runs its drag: a press marks the image as drag source in the window
 * manager and the cursor, the release hands OnDrop the object under the mouse, and destruction in
 * mid-drag undoes the cursor state.
 */
#include "ui/image.h"

#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

Tvr_Image::Tvr_Image(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {}

Tvr_Image::~Tvr_Image() {
  if (!Dragging) return;
  // The drop never comes: the cursor stops carrying the icon, so that it
  // follows the hover again and tooltips show. No OnDrop: its owner is going.
  if (MenuHandler && MenuHandler->FDragSource != this) return;
  if (vr_Cursor) {
    vr_Cursor->SetDragging(0);
    vr_Cursor->DragIcon = 0;
  }
}

Tvr_Image* Tvr_Image::SetEmpty(bool Flag) {
  Empty = Flag ? 1 : 0;
  return this;
}

void Tvr_Image::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (Empty) return;
  Dragging = 1;
  if (MenuHandler) MenuHandler->FDragSource = this;
  if (vr_Cursor) {
    vr_Cursor->SetDragging(1);
    vr_Cursor->DragIcon = 1;
  }
  WidgetCanvas().PutIconOnDragSurface(ItemId());
  if (OnDragStart) OnDragStart();
}

void Tvr_Image::LeftButtonUp(TShiftState, int32_t, int32_t) {
  if (!Dragging) return;
  Dragging = 0;
  void* target = nullptr;
  if (MenuHandler) {
    MenuHandler->FDragSource = nullptr;
    // Paint claims no hover while Dragging, so this is what lies beneath the dragged image; it may
    // be a map object instead of a control.
    target = MenuHandler->FHoverObject;
  }
  if (vr_Cursor) vr_Cursor->SetDragging(0);
  if (OnDrop) OnDrop(this, target);
}

void Tvr_Image::DblClick() {
  if (OnDblClick) OnDblClick(Id);
}

void Tvr_Image::Draw() {
  if (Empty) return;
  TPoint o = ParentOrigin();
  WidgetCanvas().DrawItemIcon(o.X + Left, o.Y + Top, ItemId(), true);
}

void Tvr_Image::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  // An empty slot draws nothing but still claims the hover, so it can be a drop target.
  if (!Dragging && MouseInRect(Manager)) ClaimHover(Manager);
}
