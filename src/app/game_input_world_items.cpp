// Dragging ground items and remains with the mouse: a left press on one
// begins the drag, the release (or a cursor reset) drops it onto the thing
// under the mouse, which picks it up when that is the own man.
#include <cstdint>

#include "app/game_input_world.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "world/people/body_manager.h"
#include "world/people/gd_item_manager.h"

namespace game_input_items_detail {

// The hover object as a live ground item or remains of the tables, else null:
// only pointers the tables hold are ever dereferenced.
Tvr_GroundItem* LiveGroundItem(const void* Obj) {
  if (!Obj || !vr_GdItemManager) return nullptr;
  const int32_t slot = vr_GdItemManager->SlotOf(static_cast<const Tvr_GroundItem*>(Obj));
  return slot >= 0 ? vr_GdItemManager->ItemAt(slot) : nullptr;
}

Tvr_Body* LiveRemains(const void* Obj) {
  if (!Obj || !vr_BodyManager) return nullptr;
  const int32_t slot = vr_BodyManager->IndexOfBody(static_cast<const Tvr_Body*>(Obj));
  return slot >= 0 ? vr_BodyManager->BodyAt(slot) : nullptr;
}

}  // namespace game_input_items_detail

bool Tvr_GameInputWorld::IsGroundThing(const void* HoverObject) {
  using namespace game_input_items_detail;
  return LiveGroundItem(HoverObject) != nullptr || LiveRemains(HoverObject) != nullptr;
}

bool Tvr_GameInputWorld::PressGroundThing(void* HoverObject) {
  using namespace game_input_items_detail;
  if (Tvr_GroundItem* item = LiveGroundItem(HoverObject)) {
    item->BeginDrag();
    return true;
  }
  if (Tvr_Body* body = LiveRemains(HoverObject)) {
    body->BeginDrag();
    return true;
  }
  return false;
}

bool Tvr_GameInputWorld::DropHeldThing() {
  using namespace game_input_items_detail;
  if (!vr_Cursor || !vr_Cursor->Holding || !vr_Cursor->HeldMapItem) return false;
  const void* target = MenuHandler ? MenuHandler->FHoverObject : nullptr;
  if (Tvr_GroundItem* item = LiveGroundItem(vr_Cursor->HeldMapItem)) {
    item->EndDrag(target);
    return true;
  }
  if (Tvr_Body* body = LiveRemains(vr_Cursor->HeldMapItem)) {
    body->EndDrag(target);
    return true;
  }
  return false;
}

bool Tvr_GameInputWorld::DropCarried(int32_t /*X*/, int32_t /*Y*/) {
  return DropHeldThing();
}
